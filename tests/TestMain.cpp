// Shared entry of every test executable. A failed development check fails
// the test that ran into it. The Windows executables set up the system part
// of the lower layers first, as the program does.
#include <gtest/gtest.h>

#include "base/DevAssert.h"
#ifdef _WIN32
#include "image/ImagePlatform_win.h"
#include "palette/dib/cDIB_win.h"
#endif

namespace {
void FailTheTest(const char* condition, const char* file, int line) {
    ADD_FAILURE_AT(file, line) << "development check failed: " << condition;
}
}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    InstallWin32ImagePlatform();
    InstallDibSectionMemory();
#endif
    SetDevAssertReporter(FailTheTest);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
