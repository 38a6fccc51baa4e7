// imgbench compose: one whole composition (CreateImage) of a photo at a
// given output size with the default settings otherwise, drawn by the
// Windows toolkit into a headless host, nothing saved. Prints the median
// time, each drawing stage's share and the peak working set.
#pragma once
#include <string>
#include <vector>

// args: PHOTO --size WxH [--save OUT [--border GIF]]: with --save the
// composition is also saved there (over the animated border GIF, laid as
// the mask). 0 on success, 2 for a usage error.
int ComposeBenchCommand(const std::vector<std::string>& args, int repeat);
