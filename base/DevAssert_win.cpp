#include <windows.h>

#include <cstdio>

#include "base/DevAssert.h"

// A program without a console shows the line in a debugger; tests under Wine
// show it on stderr.
void WriteDevAssertLine(const char* line) {
    OutputDebugStringA(line);
    std::fputs(line, stderr);
}
