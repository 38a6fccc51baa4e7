// The slideshow player's window: the album window (the album picture's
// size within the screen's work area, and a tool strip below it), the
// full-screen screen saver, or the screen saver drawn into the display
// settings' preview window. It shows the album picture and the slides as
// the configuration says: layer order, placement, time per slide,
// cross-fade, file names, album buttons and the six tool buttons.
#pragma once
#include <windows.h>

#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "base/WinHandles_win.h"
#include "image/c32bppDIB.h"
#include "player/PlayerMusic_win.h"
#include "player/SlideRules.h"
#include "player/SlideshowConfig.h"
#include "player/SlideshowPayload.h"

// A memory bitmap with its own device context, the bitmap selected in
// while it lives.
class FrameBuffer {
public:
    FrameBuffer() = default;
    ~FrameBuffer() { Reset(); }
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;
    bool Make(HDC like, int32_t width, int32_t height);
    HDC dc() const { return dc_.get(); }

private:
    void Reset();
    UniqueGdiObject bitmap_;
    UniqueMemoryDC dc_;
    HGDIOBJ old_ = nullptr;
};

// Loads a picture the player can show into `out`: decoded by the loading
// chain, which refuses what a picture's headers declare beyond the budget or
// beyond what its data hold before anything is decoded; not empty.
bool LoadShownPicture(std::span<const uint8_t> bytes, c32bppDIB& out);

class PlayerWindow {
public:
    // `album` empty: the album picture could not be shown; the player says
    // so on its first frame and goes on with the slides.
    PlayerWindow(SlideshowPayload& payload, SlideshowConfig config, c32bppDIB& album);
    ~PlayerWindow();
    // Creates the window for `start`; false when it cannot be made.
    bool Create(const PlayerStart& start);
    HWND hWnd() const { return wnd_; }
    // The information box: the title and the author lines.
    static void ShowInformation(HWND owner, const SlideshowConfig& config);

private:
    static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);
    void CreateTools(const std::vector<SlideshowBox>& boxes);
    void Play(bool on);
    void Step(int32_t by);
    // The frame of slide `slide` (-1: the album picture alone) into `dc`.
    void ComposeFrame(HDC dc, int32_t slide);
    bool LoadSlide(int32_t slide, c32bppDIB& out, std::u16string& name);
    void ShowFrame(int32_t slide);
    void Paint(HDC dc);
    void OpenButtonAt(int32_t x, int32_t y);
    int32_t ButtonAt(int32_t x, int32_t y) const;

    SlideshowPayload& payload_;
    SlideshowConfig config_;
    c32bppDIB& album_;
    PlayerRun run_ = PlayerRun::Album;
    HWND wnd_ = nullptr;
    std::vector<int32_t> slides_;  // the slides' payload entries
    int32_t current_ = -1;         // position in slides_, -1 the album picture alone
    bool titleShown_ = false;      // layer order 2: the title phase is over
    bool playing_ = false;
    // The stage every frame is drawn on, with the album picture's place on
    // it. It is never larger than the screen, so three frames of it stay
    // within reason whatever the album picture's size.
    StageLayout stage_;
    // The frame shown and, during a cross-fade, the next one and its weight.
    FrameBuffer shown_, next_, back_;
    int32_t fadeStep_ = 0;  // 0: no fade running
    int32_t fadeNext_ = -1;
    std::mt19937 random_;
    POINT firstMouse_{-1, -1};
    LoopingMusic music_;
};
