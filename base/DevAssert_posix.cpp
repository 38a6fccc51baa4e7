/*
 * Writes the line to stderr as it stands; the caller supplies the newline.
 */
#include <cstdio>

#include "base/DevAssert.h"

void WriteDevAssertLine(const char* line) { std::fputs(line, stderr); }
