// The commands by which a picture enters the main window: Open, Create,
// Clear, Exit, Paste, the screen, window and webcam captures, and files
// dropped on the window. Each prepares the source and hands it to the
// composition's OpenImage; nothing here composes or saves a result.
#pragma once
#include <oaidl.h>

#include <cstdint>
#include <functional>

#include "base/LocaleFormat.h"
#include "base/WinHandles_win.h"

struct MainContext;
class ICompositionRequests;
class TonePlayer;
class modWebcam;

// What the commands use of the system beyond the window, as seams.
struct FileCommandServices {
    ICompositionRequests* composition = nullptr;  // null: the window's composition
    std::function<DateTimeValue()> clock = LocalNow;
    std::function<ComPtr<IDispatch>()> captureScreen;        // null: CaptureScreen
    std::function<ComPtr<IDispatch>()> captureActiveWindow;  // null: CaptureActiveWindow
    std::function<void(uint32_t milliseconds)> wait;         // null: Sleep
    // Starts the timer that closes the next message box (id, delay).
    std::function<void(uintptr_t id, uint32_t milliseconds)> startBoxTimer;  // null: SetTimer on the window
    TonePlayer* tones = nullptr;                             // null: the program's player
    modWebcam* webcam = nullptr;                             // null: the program's, over the system's capture
    // Shows the webcam window modally over the main window.
    std::function<void(HWND owner, ICompositionRequests& composition)> showWebcam;  // null: frmVideo
};

void RegisterFileCommands(MainContext& context);
void RegisterFileCommands(MainContext& context, FileCommandServices services);
