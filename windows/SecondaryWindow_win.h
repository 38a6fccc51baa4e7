// What the modal windows over the main window share as they open: their
// design unit, placing the window centred on its owner with a given client
// size, taking the owner's icon, the secondary-window opacity, the header
// strip, and the theme's dress for buttons and lists.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct AppState;
class Form;
class Label;
class PictureBox;
class ctlButton;
class ctlListbox;
class ctlText;

// The windows are designed in twips, 15 to a pixel.
inline float DesignPx(int32_t twips) { return static_cast<float>(twips / 15); }

// The settings values a window reads (with the default its call site
// passes) and writes; the registry under the settings key in the program,
// a plain map in tests.
struct WindowSettings {
    std::function<std::u16string(std::u16string_view name, std::u16string_view defaultValue)> read;
    std::function<void(std::u16string_view name, std::u16string_view value)> write;
};
WindowSettings StoredWindowSettings();
// The settings as the main window's composition host reads and writes them.
class IComposeHost;
WindowSettings HostWindowSettings(IComposeHost& host);

// Centres `window` over `owner` (over the work area without an owner),
// its size kept.
void CentreOverOwner(HWND window, HWND owner);
// Client area of width x height pixels, centred on the owner (the work
// area when there is none).
void PlaceCentredOver(HWND window, HWND owner, int32_t clientWidth, int32_t clientHeight);
// The owner's big icon becomes the window's big and small icon.
void TakeOwnerIcon(HWND window, HWND owner);
// 255 - (4 - WindowsOpacity) x 15 with WindowsOpacity read with the default
// "5": a missing value leaves the window opaque and not layered.
void ApplySecondaryWindowOpacity(HWND window,
                                 const std::function<std::u16string(std::u16string_view, std::u16string_view)>& read);
// Style, colours (hover +0.01, pressed -0.1, border hover the theme colour)
// and rounded corners, in the order the button derives its own colours.
void DressThemedButton(ctlButton& button, const AppState& app);
// An empty status bar in the theme's colours, without a frame.
void DressThemedStatusBar(ctlText& status, const AppState& app);
// Text, items, background, pressed items and grid lines in the theme's
// shades.
void DressThemedList(ctlListbox& list, const AppState& app);

// The header strip across the top of a window: the caption panel Text1,
// widthTwips wide and 975 twips high, holding the picture Image1 (720 twips
// square at 240, 120) and the title Label2 without a back, which the window
// places.
struct WindowHeader {
    ctlText* panel;
    PictureBox* picture;
    Label* title;
};
WindowHeader AddWindowHeader(Form& form, int32_t widthTwips);
