// imgbench cropview PHOTO: the crop view over a photo in a hidden window:
// entering it (the photo scaled once into a 1200 x 800 area, kept plain and
// dimmed, the rectangle drawn) and then 100 drag moves (the rectangle moved
// and drawn again with its frame and caption, high quality on, then off). Prints the
// median of N runs of entering and the mean of one move. Windows build only.
#pragma once
#include <string>
#include <vector>

int CropViewCommand(const std::vector<std::string>& positional, int repeat);
