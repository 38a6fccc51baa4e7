// The player's plain rules: where a slide goes in its area, how the
// program was started, and what an album button's target may open.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "player/SlideshowConfig.h"

// The part of the slide shown and where it goes.
struct SlidePlacement {
    SlideshowBox source;
    SlideshowBox dest;
    bool operator==(const SlidePlacement&) const = default;
};

// Places a slide of `width` x `height` pixels in `area` as the composition
// places a picture for its crop positions: centre, high and low (and
// random, `random` in [0, 1) choosing the offset) fill the area, cutting
// what overflows; stretch fills it out of proportion; auto fits the whole
// slide inside, centred. Nothing (zero sizes) for an empty slide or area.
SlidePlacement PlaceSlide(SlideMode mode, int32_t width, int32_t height, const SlideshowBox& area, double random);

// How the player runs: as the album window, or as a screen saver started
// with "/s" (full screen), "/p <window>" (drawn into that window) or "/c"
// (and without an argument: the information box).
enum class PlayerRun { Album, ScreenSaver, Preview, Information };
struct PlayerStart {
    PlayerRun run = PlayerRun::Album;
    uint64_t previewWindow = 0;  // for Preview: the window's handle value
};
// `screenSaver`: the program's own file ends in ".scr". The system passes
// "/s", "/p 1234" and "/c:1234" (in any case, "-" for "/" too).
PlayerStart ReadPlayerStart(std::u16string_view commandLine, bool screenSaver);

// The folders an album button's target names by its macros.
struct TargetFolders {
    std::u16string app, windows, system, temp;  // without a trailing backslash
};
// "#AppPath#", "#WinPath#", "#SysPath#" and "#TmpPath#" replaced (case as
// written); the rest stays.
std::u16string ExpandTargetMacros(std::u16string_view target, const TargetFolders& folders);

enum class TargetKind { Nothing, WebAddress, MailAddress, LocalPath };
// What a target is: a web address ("http://", "https://", "www."), a mail
// address ("mailto:"), or a path to open when it exists; anything else
// (another protocol, parameters, an empty text) opens nothing.
TargetKind ClassifyTarget(std::u16string_view expanded);
