// imgbench gifplay: the animated-GIF player on an 8-frame 480 x 320
// animation (made here, or read from FILE): loading against cGIF's reader
// of the same bytes, and one frame step drawn at 1000 x 667, stretched,
// through the canvas and mask. Windows build only (the player draws with
// GDI); run it under Xvfb.
#pragma once
#include <string>
#include <vector>

// Arguments: [FILE]; --out writes the made animation. The exit code.
int GifPlayerCommand(const std::vector<std::string>& args, const std::string& out, int repeat);
