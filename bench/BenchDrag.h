// imgbench drag: what one mouse move of an element drag costs on a 1200 x
// 900 work area (the selection overlay with a 300 x 200 element image, the
// frame, the handles and the output's outline), beside one composition of
// the ten-element scene at that size. Prints both and their ratio.
#pragma once
#include <string>

// PHOTO is the source picture of the composition.
int DragBenchCommand(const std::string& photo, int repeat);
