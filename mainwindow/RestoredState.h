// The rules by which the main window brings back, while it is still hidden,
// what the last run stored: the kind of the current mask, the window's
// placement, the option check marks and the radio choices. The window's
// load reads the stored texts and applies what these rules decide.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mainwindow/MainMenuOptions.h"

// -1 no mask, 0 PNG mask, 1 animated GIF border, 2 template package: by the
// extension of ImageMask (after its last dot, any case), when the file is in
// the mask folder (given with its trailing separator). A value that is no
// plain file name (a path, "..", a device) names no mask, as the
// composition treats it.
int32_t MaskKindOf(std::u16string_view imageMask, std::u16string_view maskFolder,
                   const std::function<bool(const std::u16string& path)>& fileExists);

// A stored text as the window reads it; none when the value is missing (the
// caller's default applies) or not of the text type.
using StoredText = std::function<std::optional<std::u16string>(std::u16string_view name)>;

struct TwipsRect {
    int32_t left = 0, top = 0, width = 0, height = 0;
    bool operator==(const TwipsRect&) const = default;
};

struct PlacementPlan {
    int16_t windowState = 0;   // 0 normal, 1 minimised, 2 maximised
    bool applyRect = false;    // size and position only in the normal state
    TwipsRect rect;            // in twips
};

// The screens a stored placement is put on, in twips.
struct PlacementScreens {
    int32_t screenWidth = 0, screenHeight = 0;  // the primary screen, which the defaults centre on
    std::vector<TwipsRect> workAreas;           // every monitor's, the primary one first
    int32_t captionHeight = 0;                  // the window's caption
    int32_t twipsPerPixel = 15;
    // The largest window the system makes.
    int32_t maxWidth = 0, maxHeight = 0;
};

// Of a window there, how much of its caption must lie on a work area for
// the user to take it and drag it: this much of its width (or all of it),
// and the caption's whole height.
inline constexpr int32_t kReachableCaptionPixels = 120;
// The smallest window of use, in pixels: the settings panel (210 wide)
// beside a work area as wide, and the status bar under a few of the
// panel's rows. A stored size below it is taken for no size at all.
inline constexpr int32_t kSmallestWindowWidth = 420, kSmallestWindowHeight = 300;

// Whether the user can take the window's caption on the work area.
bool CaptionReachable(const TwipsRect& window, const TwipsRect& workArea, int32_t captionHeight,
                      int32_t reachableWidth);

// WindowState "1" or "2" gives that state and reads nothing more; any other
// state (a number the window does not take, or no number) is normal: the
// stored width and height (defaults 13500 and 9000 twips), then the left and
// top edges, whose defaults centre the window on the screen with the size
// just set. A text that is no number keeps that property as `current` has
// it. The window always opens where it can be used: a width or height below
// the smallest of use is the default one, one beyond the largest the
// system makes is that largest; a window whose caption cannot be taken on
// any monitor's work area (CaptionReachable with kReachableCaptionPixels)
// is centred on the screen with its size kept, its caption at the top at
// the highest. One partly outside stays.
PlacementPlan PlanPlacement(const StoredText& stored, const TwipsRect& current, const PlacementScreens& screens);

// The check marks in the order the load sets them, each from its settings
// value (SettingNameOf); mnuOptionToolbar(1) comes after the toolbar
// transparency's tag, as the last one.
const std::array<OptionMark, 15>& RestoredCheckMarks();

// The radio arrays in the order the load restores them: the toolbar
// transparency and the work-area background directly, then the other eight
// through their click handlers.
struct RestoredRadio {
    RadioMenu radio;
    std::u16string_view handler;  // the click handler's name; empty: set directly
};
const std::array<RestoredRadio, 10>& RestoredRadios();

// "True", "False" in any case and numbers (0 is False) read; anything else
// is unchecked.
bool ReadCheckMark(std::u16string_view text);
// A decimal number rounded to an integer; none for a text that is no number.
std::optional<int16_t> ReadChoiceIndex(std::u16string_view text);
