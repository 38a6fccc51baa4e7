// Development checks of states the code takes to be impossible. A failed
// check reports the condition with its file and line, and the program goes
// on; builds without QM_DEV_ASSERTS (the Release configuration) compile the
// checks away, condition and all.
#pragma once

using DevAssertReporter = void (*)(const char* condition, const char* file, int line);

// Puts `reporter` in force and returns the one before; null returns to the
// default, which writes a line to the debugger output (Windows) and stderr.
DevAssertReporter SetDevAssertReporter(DevAssertReporter reporter);
void ReportDevAssert(const char* condition, const char* file, int line);

#ifdef QM_DEV_ASSERTS
#define QM_DEV_ASSERT(condition) ((condition) ? (void)0 : ReportDevAssert(#condition, __FILE__, __LINE__))
#else
#define QM_DEV_ASSERT(condition) ((void)sizeof(!(condition)))
#endif

// The system's part of the default reporter: one line of text.
void WriteDevAssertLine(const char* line);
