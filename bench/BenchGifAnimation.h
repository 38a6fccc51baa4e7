// imgbench gifanim: an animated GIF built from 32-bit frames the way the
// program builds its animated borders (frames reduced to 8 bits with the
// adapted palette of the first frame), written plainly and optimised.
#pragma once
#include <string>
#include <vector>

// Arguments: PLAIN.gif OPTIMISED.gif FRAME.pam...; the delay in hundredths
// of a second per frame. Prints both sizes and the median time of one
// build, write and optimisation. The exit code of the command.
int GifAnimationCommand(const std::vector<std::string>& args, int delay, int repeat);
