// ctlAniGIF: the program's animated-GIF player. It reads a GIF's frame
// index with its own parser, keeps every frame's colour indices side by
// side in one 8-bit strip, composes frames on a canvas and mask where the
// GIF's disposal or transparency needs it, and draws the current frame
// scaled, mirrored and offset on its surface at each one-shot frame timer.
//
// It stands over the container like a windowless control: where it draws
// nothing the container's persistent picture shows (so BackStyle 0 lets the
// composed picture show through a border's transparent pixels), and its
// whole rectangle takes the mouse. The frame timers are window timers on
// the container's window, two ids per player (play and the decoding tick),
// bound to the player through the callback kit.
//
// Members follow the runtime's property names; the repaint member is
// Repaint (Refresh is the forms layer's repaint gate).
#pragma once
#include <windows.h>
#include <ocidl.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "app/cSubclass_win.h"
#include "base/WinHandles_win.h"
#include "controls/anigif/AniGifSurfaces_win.h"
#include "forms/UserControl_win.h"
#include "palette/anigif/AniGifIndex.h"
#include "palette/anigif/AniGifPlayback.h"
#include "palette/anigif/IAniGifPlayer.h"

class ctlAniGIF : public UserControl, public IAniGifPlayer, private IAniGifPlaybackHost {
public:
    ctlAniGIF(Container& container, std::u16string name, int16_t index);
    ~ctlAniGIF() override;
    std::u16string_view Kind() const override { return u"ctlAniGIF"; }

    // The current frame as a picture of its own; none without a GIF.
    ComPtr<IPicture> AnimatedGIF() const;
    // In a designer only: the picture's GIF file becomes the GIF and is
    // loaded (none empties it). Ignored in run mode.
    void SetAnimatedGIF(IPicture* picture);
    int32_t CurrentFrame() const { return playback_.CurrentFrame(); }
    bool AutoSize() const { return (stretchWord_ & 8) != 0; }
    void SetAutoSize(bool on);
    void SetEnabled(bool enabled) override;
    int32_t FrameCount() const { return CurrentFrame() ? index_.FrameCount() : 0; }
    // The GIF's size in the container's units, rounded down.
    int32_t ActualWidth() const;
    int32_t ActualHeight() const;
    int32_t Stretch() const { return stretchWord_ & 7; }
    void SetStretch(int32_t mode) override;
    int32_t MinFrameDelay() const { return playback_.MinFrameDelay(); }
    void SetMinFrameDelay(int32_t milliseconds);
    int32_t Loops() const { return playback_.Loops(); }
    void SetLoops(int32_t count);
    int32_t LoopsRemaining() const { return playback_.LoopsRemaining(); }
    int32_t Mirrored() const { return mirrored_; }
    void SetMirrored(int32_t style);
    int32_t Action() const override { return playback_.Action(); }
    // Ignored in a designer.
    void SetAction(int32_t act) override;
    int32_t DelayAnimation() const { return delayAnimation_; }
    void SetDelayAnimation(int32_t mode) override;
    // The surface's custom cursor, shown while MousePointer is 99; setting
    // none also sets MousePointer to 0.
    const PictureRef& MouseIcon() const { return mouseIcon_; }
    void SetMouseIcon(const PictureRef& icon);
    void SetMousePointer(int16_t pointer);
    int32_t OffsetX() const { return offsetX_; }
    int32_t OffsetY() const { return offsetY_; }
    void SetOffsetX(int32_t offset);
    void SetOffsetY(int32_t offset);
    void SetBackColor(int32_t color) override;
    int32_t BackStyle() const { return backStyle_; }
    void SetBackStyle(int32_t style) override;
    int32_t SteppedDelay() const { return playback_.SteppedDelay(); }
    void SetSteppedDelay(int32_t milliseconds);

    // True when at least one frame was loaded. Names are opened with the
    // wide file functions whatever characters they hold.
    bool LoadAnimatedGIF_File(std::u16string_view fileName) override;
    bool LoadAnimatedGIF_Array(std::span<const uint8_t> bytes) override;
    // Downloads the GIF at an address (the container's asynchronous read of
    // "remoteGIF"): a GIF brought raises RemoteLoadComplete and is loaded
    // unless its handler sets Cancel; a failed read, or data of 14 bytes or
    // fewer or without a GIF header, raises RemoteLoadFailure. An empty
    // address is ignored.
    void LoadAnimatedGIF_Remote(std::u16string_view remotePath);
    // Frame 0 the global table, otherwise the frame's local table; entries
    // 0x00RRGGBB. None without such a table.
    std::optional<std::vector<int32_t>> GetPalette(int32_t frameIndex) const;
    bool SetPalette(int32_t frameIndex, std::span<const int32_t> entries);
    void Repaint();
    bool CacheColorTables();
    bool RestoreColorTables(bool releaseCache);

    // IAniGifPlayer
    bool PlayerVisible() const override { return Visible(); }
    void SetPlayerVisible(bool visible) override { SetVisible(visible); }
    void PlacePlayer(float left, float top, float width, float height) override { Move(left, top, width, height); }
    void ClearPlayer() override;

    // The timer ids on the container's window.
    UINT_PTR PlayTimerId() const { return reinterpret_cast<UINT_PTR>(this); }
    UINT_PTR DecodeTimerId() const { return UINT_PTR{0} - PlayTimerId(); }
    // The scale factors of the last sizing.
    float ScaleX() const { return scaleX_; }
    float ScaleY() const { return scaleY_; }

    NumberedEvent<1> Click;
    NumberedEvent<2, int16_t /*Button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/> MouseDown;
    NumberedEvent<3, int16_t, int16_t, float, float> MouseUp;
    NumberedEvent<4, int16_t, int16_t, float, float> MouseMove;
    NumberedEvent<5> LoopsEnded;
    NumberedEvent<6, int32_t /*FrameIndex*/, bool /*viaTimer*/> FrameChanged;
    // The GIF's screen size in the container's units, rounded down.
    NumberedEvent<7, float /*gifWidth*/, float /*gifHeight*/, bool& /*Cancel*/> RemoteLoadComplete;
    NumberedEvent<8> RemoteLoadFailure;

protected:
    void UserControl_InitProperties() override {}
    void UserControl_ReadProperties(const PropertySet& set) override;
    void UserControl_WriteProperties(PropertySet& set) override;
    void UserControl_Resize() override;
    void UserControl_Show() override;
    void UserControl_Hide() override;
    void UserControl_Terminate() override;
    void UserControl_Click() override { Click.Raise(); }
    void UserControl_MouseDown(int16_t b, int16_t s, float x, float y) override;
    void UserControl_MouseMove(int16_t b, int16_t s, float x, float y) override;
    void UserControl_MouseUp(int16_t b, int16_t s, float x, float y) override;
    void UserControl_AsyncReadProgress(const AsyncProperty& property) override;
    void UserControl_AsyncReadComplete(const AsyncProperty& property) override;

private:
    // IAniGifPlaybackHost
    bool SetFrameTimer(AniTimer kind, uint32_t milliseconds) override;
    void KillFrameTimer(AniTimer kind) override;
    void ShowCurrentFrame() override { Repaint(); }
    void RaiseFrameChanged(int32_t frameIndex, bool viaTimer) override { FrameChanged.Raise(frameIndex, viaTimer); }
    void RaiseLoopsEnded() override { LoopsEnded.Raise(); }
    void DecodeRemainingFrames() override { BuildRemainingFrames(); }
    void KeepFirstFrameOnly() override;

    // A form designer hosts the control: the GIF bytes stay after loading,
    // only frame 1 is decoded, no timer runs and the surface is outlined.
    bool DesignMode() const { return !AmbientUserMode(); }
    void DrawDesignOutline(HDC dc, int32_t width, int32_t height);
    int32_t LoadGIFData();
    void ClearGIF();
    bool BuildFrames();
    void BuildRemainingFrames();
    void ResizeToPicture();
    void AnimationTimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
    AniDisplaySize DisplaySize();
    void RaiseMouse(Event<int16_t, int16_t, float, float>& event, int16_t b, int16_t s, float x, float y);

    std::vector<uint8_t> gifBytes_;
    AniGifIndex index_;
    AniGifSurfaces surfaces_;
    AniGifPlayback playback_{*this};
    int32_t stripFrames_ = 0;
    int32_t stretchWord_ = 1;
    int32_t delayAnimation_ = 1;
    int32_t mirrored_ = 0;
    int32_t offsetX_ = 0, offsetY_ = 0;
    int32_t backStyle_ = 0;
    float scaleX_ = 0, scaleY_ = 0;
    bool resizing_ = false;
    bool firstOriented_ = false;  // frame 1 mirrored before the others are decoded
    PictureRef mouseIcon_;
    std::optional<std::vector<AniColorTable>> tableCache_;
    cTimerCallback timerCallback_{L"ctlAniGIF"};
    TIMERPROC timerProc_ = nullptr;
    HWND timerWindow_ = nullptr;
};
