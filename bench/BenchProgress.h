// imgbench progress: one pixel effect on a photo, timed without a progress
// sink and with a status-bar field (ctlText, 1200 x 23, Style 14, a text) as
// its sink, so the cost of showing progress can be read off. Windows only.
#pragma once
#include <string>
#include <vector>

// Arguments: PHOTO [EFFECT] (effect 0 by default). Prints both medians and
// the share the field adds. The exit code of the command.
int ProgressCommand(const std::vector<std::string>& args, int repeat);
