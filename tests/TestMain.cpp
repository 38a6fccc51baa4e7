// Shared entry of every test executable. The Windows ones set up the system
// part of the lower layers first, as the program does.
#include <gtest/gtest.h>

#ifdef _WIN32
#include "image/ImagePlatform_win.h"
#include "palette/dib/cDIB_win.h"
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    InstallWin32ImagePlatform();
    InstallDibSectionMemory();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
