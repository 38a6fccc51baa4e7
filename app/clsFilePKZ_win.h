// The archive's failure message on Windows.
#pragma once
#include <windows.h>

#include "app/clsFilePKZ.h"

// Shows DeleteEntry's failure text in a message box with an exclamation icon
// and the title "Error".
clsFilePKZ::ErrorHandler ArchiveErrorMessageBox(HWND owner = nullptr);
