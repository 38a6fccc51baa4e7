/*
 * Routes failed checks through one replaceable function pointer, which starts as the reporter that
 * formats a line and hands it to WriteDevAssertLine.
 */
#include "base/DevAssert.h"

#include <cstdio>

namespace {
void DefaultReporter(const char* condition, const char* file, int line) {
    char text[512];
    std::snprintf(text, sizeof text, "%s(%d): development check failed: %s\n", file, line, condition);
    WriteDevAssertLine(text);
}

DevAssertReporter g_reporter = DefaultReporter;
}  // namespace

DevAssertReporter SetDevAssertReporter(DevAssertReporter reporter) {
    const DevAssertReporter previous = g_reporter;
    // g_reporter is never null, so ReportDevAssert calls it without a test.
    g_reporter = reporter ? reporter : DefaultReporter;
    return previous;
}

void ReportDevAssert(const char* condition, const char* file, int line) { g_reporter(condition, file, line); }
