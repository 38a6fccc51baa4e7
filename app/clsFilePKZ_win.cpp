/*
 * Builds a handler that copies the message into a wide string, unit by unit, and shows it in a
 * message box over the captured owner window.
 */
#include "app/clsFilePKZ_win.h"

#include <string>

clsFilePKZ::ErrorHandler ArchiveErrorMessageBox(HWND owner) {
    return [owner](const std::u16string& message) {
        const std::wstring text(message.begin(), message.end());
        MessageBoxW(owner, text.c_str(), L"Error", MB_OK | MB_ICONEXCLAMATION);
    };
}
