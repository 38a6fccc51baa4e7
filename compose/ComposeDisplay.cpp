// The display of a composition: the source alone with edit mode off, or the
// work area's background, the picture in its middle, the rulers, the save
// step or the border preview; and the status text with the elapsed time.
#include <cstdio>
#include <string>

#include "app/modLanguage.h"
#include "base/Numbers.h"
#include "compose/Composition.h"
#include "compose/RulerTicks.h"
#include "palette/anigif/IAniGifPlayer.h"

namespace {
// Widens each char to one UTF-16 unit, which is right only for ASCII; the callers pass nothing but
// formatted numbers.
std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Three decimals keep whole milliseconds visible: 1234 gives "1.234".
std::u16string Seconds(double milliseconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", milliseconds / 1000.0);
    return Ascii(text);
}

struct Background {
    int32_t style = -1;  // -1: no fill
    int32_t color = 0;
    int32_t rulerColor = 0;
};

// An item outside 0 to 3 gets style -1, which makes ShowOnWorkArea skip the fill and the kept
// backdrop.
Background BackgroundFor(int32_t item, int32_t frameColor, const AppState& app) {
    switch (item) {
    case 0: return {0, app.ThemeLightColor, app.ThemeTextColor};
    // The rulers must stand out from the frame colour. The comparison is numeric, so the highest
    // colour byte decides: 0x800001 gets black rulers, while 0x800000 and 0x00FFFF get white ones.
    case 1: return {1, frameColor, frameColor > 8388608 ? 0x000000 : 0xFFFFFF};
    case 2: return {2, app.ThemeLightColor, app.ThemeTextColor};
    case 3: return {2, 0x000000, 0xFFFFFF};
    default: return {-1, 0, 0x000000};
    }
}

// The rulers above and left of a picture of W x H at `origin`.
void DrawRulers(IComposeToolkit& toolkit, HDC__* dc, const PictureOrigin& origin, int32_t W, int32_t H,
                int32_t areaWidth, int32_t color) {
    const float offX = static_cast<float>(origin.x), offY = static_cast<float>(origin.y);
    // One height, that of "M", serves all the labels above the picture, so they share a line
    // whatever their digits.
    const int32_t mHeight = toolkit.MeasureRulerLabel(dc, u"M").Height;
    for (const RulerTick& tick : HorizontalRulerTicks(W, areaWidth, origin.x)) {
        const float x = static_cast<float>(tick.position);
        // Ticks start 15 pixels outside the picture; a long one ends 3 pixels from it, a short one
        // 7, so they are 12 and 8 long.
        toolkit.DrawRulerLine(dc, x, offY - 15, x, tick.longTick ? offY - 3 : offY - 7, color);
        const std::u16string label = Ascii(std::to_string(tick.label));
        const PixelSize size = toolkit.MeasureRulerLabel(dc, label);
        toolkit.DrawRulerLabel(dc, label, x - size.Width / 2.0f, static_cast<float>(origin.rawY - mHeight - 20),
                                color);
    }
    for (const RulerTick& tick : VerticalRulerTicks(H, origin.y)) {
        const float y = static_cast<float>(tick.position);
        toolkit.DrawRulerLine(dc, offX - 15, y, tick.longTick ? offX - 3 : offX - 7, y, color);
        const std::u16string label = Ascii(std::to_string(tick.label));
        const PixelSize size = toolkit.MeasureRulerLabel(dc, label);
        // Subtracting the label's own width aligns the labels on the right, each ending 20 pixels
        // left of rawX.
        toolkit.DrawRulerLabel(dc, label, static_cast<float>(origin.rawX - size.Width - 20), y - size.Height / 2.0f,
                                color);
    }
}
}  // namespace

void Composition::ShowSourceOnly() {
    // The source shows alone: neither side panel stays over it (outside
    // edit mode neither can be closed by its bar or F2).
    if (host_.SettingsPanelVisible()) host_.SlideSettingsPanel(true);
    host_.CloseElementPanel();
    // Without a loaded source the host gets an empty span, whatever SourceBytes still holds.
    host_.ShowSourceOnly(app_.SourceLoaded ? std::span<const uint8_t>(state_.SourceBytes) : std::span<const uint8_t>());
    endMessage_ = UiText(367) + u" [" + Seconds(host_.TickCount() - state_.ComposeStartTick) + u"s]";
    host_.SetStatusText(endMessage_);
    app_.Window.Set(WindowState::Idle);
    host_.Resize();
}

void Composition::ShowOnWorkArea(bool saveNow) {
    const int32_t W = app_.OutputWidth, H = app_.OutputHeight;
    state_.OutputImage.LoadDIBinDC(false);
    HDC__* dc = host_.WorkAreaDC();
    const int32_t ww = host_.WorkAreaWidth(), wh = host_.WorkAreaHeight();
    const Background back =
        BackgroundFor(host_.RadioIndex(ComposeRadio::CreateCheckerBoard), state_.Settings.ImageFrameColor, app_);
    const bool highQuality = host_.Option(ComposeOption::HighQuality);
    const bool rulers = host_.Option(ComposeOption::OutputInfo);
    const int32_t reserved = host_.ToolButtonHeight() + host_.StatusBarHeight();
    const PictureOrigin origin = PictureOriginOnWorkArea(ww, wh, W, H, reserved);

    if (back.style >= 0) {
        // The background with its rulers, kept or drawn (and kept); the
        // picture goes over it.
        const PixelSize font = toolkit_.MeasureRulerLabel(dc, u"0123456789");
        // Whatever the drawn backdrop depends on belongs in this key; a value left out would let
        // an outdated backdrop be shown. The measured digits stand for the ruler font, so a change
        // in its size forces a redraw.
        const WorkAreaBackdropKey key{ww, wh, W, H, reserved, back.style, back.color, back.rulerColor,
                                      highQuality, rulers, font.Width, font.Height};
        if (backdrop_.Holds(key)) {
            toolkit_.PutWorkArea(dc, backdrop_.Picture());
        } else {
            // Forgotten before drawing, so that if keeping is off or the copy fails, no old key
            // remains to match. The new key is set only after the copy has succeeded.
            backdrop_.Forget();
            toolkit_.FillWorkArea(dc, ww, wh, back.color, highQuality, back.style);
            if (rulers) DrawRulers(toolkit_, dc, origin, W, H, ww, back.rulerColor);
            if (keepBackdrop_ && backdrop_.Reuse() && toolkit_.CopyWorkArea(dc, ww, wh, backdrop_.Picture()))
                backdrop_.Keep(key);
        }
        toolkit_.ShowPicture(dc, state_.OutputImage, origin.x + 1, origin.y + 1);
    } else {
        // No background: the rulers go over whatever the work area holds.
        toolkit_.ShowPicture(dc, state_.OutputImage, origin.x + 1, origin.y + 1);
        if (rulers) DrawRulers(toolkit_, dc, origin, W, H, ww, back.rulerColor);
    }

    host_.SetControlTransparent(false);
    IAniGifPlayer& player = host_.Player();
    player.SetPlayerVisible(false);
    // Both flags are cleared before the save step, since EndCall reads them to choose its message;
    // a result from an earlier run must not count.
    app_.SaveFlags[0] = false;
    app_.SaveDeclined = false;
    // A drag ends here: it neither saves nor starts the animated preview.
    if (Dragging()) return;
    if (!state_.OutputPath.empty() && saveNow) {
        // With no save step set, SaveFlags[0] stays false and EndCall shows text 499 instead of
        // the path.
        if (save_) save_(*this, extension_);
        return;
    }
    if (extension_ == u"gif" && !saveNow && GifBorderInForce()) {
        player.SetBackStyle(0);
        player.SetStretch(2);
        // The player takes the same one-pixel offset as ShowPicture, so it covers the still
        // picture exactly.
        player.PlacePlayer(static_cast<float>(origin.x + 1), static_cast<float>(origin.y + 1), static_cast<float>(W),
                           static_cast<float>(H));
        player.LoadAnimatedGIF_Array(app_.SharedByteBuffer);
        player.SetDelayAnimation(1);
        player.SetPlayerVisible(true);
    }
}

void Composition::EndCall(bool saveNow) {
    const int32_t t1 = RoundHalfEven(host_.TickCount() - state_.ComposeStartTick);
    std::u16string time = u" [" + Seconds(t1);
    // A run of 1234 ms with a placement time of 56 ms reads " [1.234s/0.056s]"; with no placement
    // time it is " [1.234s]".
    if (state_.SourcePlacementTime > 0) time += u"s/" + Seconds(state_.SourcePlacementTime);
    time += u"s]";
    // A declined save puts back the saved flag, both output paths and the status text held in
    // beforeSave_, so the earlier state shows again, without a new time. This must be tested
    // first, as the next branch would also match while a path is set.
    if (saveNow && app_.SaveDeclined && beforeSave_) {
        app_.SaveFlags[0] = beforeSave_->saved;
        app_.OutputPath = beforeSave_->appPath;
        state_.OutputPath = beforeSave_->path;
        endMessage_ = beforeSave_->text;
    } else if (!state_.OutputPath.empty() && saveNow) {
        endMessage_ = (app_.SaveFlags[0] ? UiText(349) + u" " + state_.OutputPath : UiText(499) + u" ") + time;
    } else {
        endMessage_ = UiText(367) + time;
    }
    host_.SetStatusText(endMessage_);
    host_.KeepWorkAreaPicture();
    host_.Resize();
    app_.Window.Set(WindowState::Idle);
}
