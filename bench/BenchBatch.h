// imgbench batch: the batch run of the main window over the composition's
// headless host: every file of FOLDER matching PATTERN composed at the given
// size with the default settings and saved as PNG into OUT. Prints the
// files, the whole run's time and the mean per file.
#pragma once
#include <string>
#include <vector>

// args: FOLDER PATTERN OUT --size WxH [--subfolders]. 0 on success, 1 when
// a picture was not saved, 2 for a usage error.
int BatchBenchCommand(const std::vector<std::string>& args);
