// The player's plain rules: the stage it draws on and the album window
// around it, where a slide goes in its area, how the program was started,
// and what an album button's target may open.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// The size the album picture takes on the stage: its own, or for an album
// picture that cannot be shown (0 x 0) the extent of its slide area, or
// 640 x 480 when that is empty too.
struct PictureExtent {
    int64_t width = 0, height = 0;
    bool operator==(const PictureExtent&) const = default;
};
PictureExtent AlbumExtent(int32_t width, int32_t height, const SlideshowBox& slideArea);

// The stage every frame is composed on, and the album picture on it.
struct StageLayout {
    int32_t width = 0, height = 0;
    // The album picture (or its extent) centred, shrunk in proportion when
    // it is larger than the stage.
    SlideshowBox album;
    double scale = 1;  // stage pixels per album picture pixel, at most 1
    // A box in the album picture's pixels (the slide area, an album
    // button) where it lies on the stage.
    SlideshowBox ToStage(const SlideshowBox& inAlbum) const;
    bool operator==(const StageLayout&) const = default;
};
StageLayout PlaceOnStage(const PictureExtent& album, int32_t stageWidth, int32_t stageHeight);

// The system's numbers the album window is sized by, in pixels.
struct WindowMetrics {
    SlideshowBox workArea;             // the screen less its task bars
    int32_t frameWidth = 0, frameHeight = 0;  // what caption and borders add to a client area
    int32_t minWidth = 0, minHeight = 0;      // the smallest window the system makes
};

constexpr int32_t kToolStripHeight = 30;
constexpr int32_t kToolButtons = 6;  // play, pause, back, forward, information, close

struct AlbumWindowLayout {
    StageLayout stage;
    SlideshowBox window;               // on the screen, frame included, centred on the work area
    int32_t clientWidth = 0, clientHeight = 0;  // the stage with the tool strip below it
    std::vector<SlideshowBox> tools;   // the tool buttons in client pixels; none without the strip
};
// The album window: the stage is the album picture's size, but never
// narrower than the tool strip nor smaller than the smallest window, and
// the window with its frame and strip never larger than the work area
// (the album picture shrinks to fit); the stage left beside the album
// picture is the back colour's.
AlbumWindowLayout LayOutAlbumWindow(const PictureExtent& album, bool tools, const WindowMetrics& metrics);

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
