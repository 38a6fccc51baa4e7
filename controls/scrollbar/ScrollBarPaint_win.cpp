// The scroll bar's five looks, part by part in the order of PartsInOrder,
// then the see-through blend.
#include <string>

#include "base/WinHandles_win.h"
#include "controls/scrollbar/ScrollBarLook.h"
#include "controls/scrollbar/VisualStyleApi_win.h"
#include "controls/scrollbar/ctlScrollbar_win.h"
#include "forms/Surface_win.h"

namespace {
// BarRect already leaves its right and bottom edges outside, as RECT does, so the four numbers
// carry over without adjustment.
RECT Win(const BarRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// A null brush leaves the area as it was. That happens with the track pattern when
// UserControl_Initialize could not create it, so callers pass patternBrush_ on without a test.
void Fill(HDC dc, const BarRect& r, HBRUSH brush) {
    const RECT rect = Win(r);
    if (brush) FillRect(dc, &rect, brush);
}

// The brush is handed to FillRect and never selected into dc, so it can go at the end of the call
// without restoring anything.
void FillColor(HDC dc, const BarRect& r, int32_t color) {
    UniqueGdiObject brush(CreateSolidBrush(ResolveColor(color)));
    Fill(dc, r, static_cast<HBRUSH>(brush.get()));
}

// FrameRect draws its one-pixel border inside the rectangle, so an outline drawn after a fill of
// the same rectangle covers the fill's outer pixels and does not spill into the neighbouring part.
void Outline(HDC dc, const BarRect& r, int32_t color) {
    UniqueGdiObject brush(CreateSolidBrush(ResolveColor(color)));
    const RECT rect = Win(r);
    FrameRect(dc, &rect, static_cast<HBRUSH>(brush.get()));
}

bool IsArrow(BarPart part) { return part == BarPart::Arrow1 || part == BarPart::Arrow2; }

// The flat arrow: the frame control drawn flat into a bitmap, then copied
// as it is (0), inverted (1, pressed) or as a highlight glyph on a shadow
// square (2, hot).
void DrawFlatArrow(HDC dc, const RECT& r, UINT kind, int32_t state) {
    const int32_t w = r.right - r.left, h = r.bottom - r.top;
    if (w < 1 || h < 1) return;
    UniqueMemoryDC colorDc(CreateCompatibleDC(dc));
    UniqueMemoryDC monoDc(CreateCompatibleDC(dc));
    // Made compatible with dc and not with colorDc: a new memory DC holds a 1 by 1 monochrome
    // bitmap, so a bitmap compatible with it would lose the colours.
    UniqueGdiObject colorBitmap(CreateCompatibleBitmap(dc, w, h));
    UniqueGdiObject monoBitmap(CreateBitmap(w, h, 1, 1, nullptr));
    if (!colorDc || !monoDc || !colorBitmap || !monoBitmap) return;
    HGDIOBJ oldColor = SelectObject(colorDc.get(), colorBitmap.get());
    HGDIOBJ oldMono = SelectObject(monoDc.get(), monoBitmap.get());
    RECT local{0, 0, w, h};
    DrawFrameControl(colorDc.get(), &local, DFC_SCROLL, kind | DFCS_FLAT);
    if (state == 2) {
        // Copying colour to monochrome sets a bit to 1 where the pixel equals the source's
        // background colour and to 0 elsewhere. With the button text colour as background, the
        // glyph becomes 1 and its surroundings 0.
        SetBkColor(colorDc.get(), GetSysColor(COLOR_BTNTEXT));
        BitBlt(monoDc.get(), 0, 0, w, h, colorDc.get(), 0, 0, SRCCOPY);
        // Copying monochrome to colour goes the other way: 1 bits take the target's background
        // colour and 0 bits its text colour. The glyph therefore comes out in the highlight colour
        // and the square in the shadow colour. Both settings belong to the caller's dc and are put
        // back after the copy.
        const COLORREF oldBk = SetBkColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        const COLORREF oldText = SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
        BitBlt(dc, r.left, r.top, w, h, monoDc.get(), 0, 0, SRCCOPY);
        SetBkColor(dc, oldBk);
        SetTextColor(dc, oldText);
    } else {
        if (state == 1) InvertRect(colorDc.get(), &local);
        BitBlt(dc, r.left, r.top, w, h, colorDc.get(), 0, 0, SRCCOPY);
    }
    // The bitmaps are declared after the DCs and so are destroyed before them. A bitmap still
    // selected into a DC cannot be deleted, so the old ones must go back first.
    SelectObject(monoDc.get(), oldMono);
    SelectObject(colorDc.get(), oldColor);
}
}  // namespace

// Paints the parts for the current style, then blends. The blend must come last because it works
// on the finished bar, including what a host drew for style 3. A style outside the listed numbers
// draws no parts, but the blend still runs.
void ctlScrollbar::PaintBar(HDC dc) {
    if (!dc) return;
    switch (model_.Style()) {
    case 0: PaintClassic(dc, false); break;
    case 1: PaintClassic(dc, true); break;
    case 2:
        // isThemed_ is the answer from the last DetectVisualStyle, so painting does not test the
        // system each time. Without an active visual style, the bar falls back to the classic
        // look.
        if (isThemed_) PaintVisualStyle(dc);
        else PaintClassic(dc, false);
        break;
    case 3: PaintByHost(dc); break;
    case 99: PaintFlatColours(dc); break;
    default: break;
    }
    if (model_.Transparent() != 0) BlendContainerPicture(dc, model_.Transparent());
}

void ctlScrollbar::PaintClassic(HDC dc, bool flat) {
    const bool enabled = model_.Enabled(), vertical = model_.Vertical();
    HBRUSH pattern = static_cast<HBRUSH>(patternBrush_.get());
    for (const BarPartState& p : PartsInOrder(model_)) {
        RECT r = Win(p.rect);
        if (IsArrow(p.part)) {
            const UINT kind = ArrowKind(p.part, vertical);
            // DrawFlatArrow knows only normal, pressed and hot. A disabled flat arrow therefore
            // takes the frame-control path, where ClassicArrowState receives both the enabled and
            // the flat flag.
            if (flat && enabled) DrawFlatArrow(dc, r, kind, FlatArrowState(p.hot, p.pressed));
            else DrawFrameControl(dc, &r, DFC_SCROLL, kind | ClassicArrowState(enabled, p.pressed, flat));
            continue;
        }
        if (p.part == BarPart::Thumb) {
            // A disabled bar fills its thumb like its tracks.
            if (!enabled) {
                Fill(dc, p.rect, pattern);
            } else if (!flat) {
                // DrawEdge with BF_RECT draws only the border, so the face has to be filled first.
                Fill(dc, p.rect, GetSysColorBrush(COLOR_BTNFACE));
                DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
            } else if (p.hot || p.pressed) {
                Fill(dc, p.rect, GetSysColorBrush(COLOR_BTNSHADOW));
            } else {
                // The flat thumb at rest: a button face in a button-shadow frame.
                Fill(dc, p.rect, GetSysColorBrush(COLOR_BTNFACE));
                FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
            }
            continue;
        }
        // Only a track half of an enabled bar turns black while held; the undivided band keeps the
        // pattern whatever its pressed flag says.
        const bool pressedTrack = enabled && p.pressed && p.part != BarPart::Band;
        Fill(dc, p.rect, pressedTrack ? static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)) : pattern);
    }
}

void ctlScrollbar::PaintVisualStyle(HDC dc) {
    const bool enabled = model_.Enabled(), vertical = model_.Vertical();
    // Each part opens the style data, draws with its rectangle as both the
    // drawing and the clipping rectangle, and closes it again.
    auto draw = [&](const BarRect& rect, ThemePartState numbers) {
        IVisualStyleApi& api = VisualStyleApi();
        HTHEME theme = api.Open(hWnd(), L"Scrollbar");
        // When the style data cannot be opened, this part is left out and the others are still
        // tried, since each call opens its own handle.
        if (!theme) return;
        const RECT r = Win(rect);
        api.DrawBackground(theme, dc, numbers.part, numbers.state, r, r);
        api.Close(theme);
    };
    std::vector<BarPartState> parts = PartsInOrder(model_);
    // Disabled, the track before the thumb is drawn even without a thumb
    // (its rectangle then empty).
    if (!enabled && !model_.ThumbShown())
        parts.insert(parts.begin() + 2, BarPartState{BarPart::Track1, model_.RectTrack1(), false, false});
    for (const BarPartState& p : parts) {
        draw(p.rect, VisualStylePart(p.part, vertical, enabled, p.pressed, p.hot));
        // The gripper is a second drawing over the thumb in the same rectangle, so it must follow
        // the thumb. Below kGripperFromSize the thumb stays plain.
        if (p.part == BarPart::Thumb && model_.ThumbSize() >= kGripperFromSize)
            draw(p.rect, VisualStyleGripper(vertical, enabled, p.pressed, p.hot));
    }
}

// Raises OnPaint once for each part, in drawing order and while the paint is still in progress.
// Handlers must draw into the dc they are given and finish before they return, because the caller
// ends or releases it afterwards.
void ctlScrollbar::PaintByHost(HDC dc) {
    for (const BarPartState& p : PartsInOrder(model_)) {
        const HostPaintPart numbers = HostPaintNumbers(p.part, p.pressed, p.hot);
        OnPaint.Raise(dc, p.rect.left, p.rect.top, p.rect.right, p.rect.bottom, numbers.part, numbers.state);
    }
}

// Works in two passes over one part list: first the arrows, which need the symbol font and
// transparent text, then the tracks and thumb once font and mode are restored.
void ctlScrollbar::PaintFlatColours(HDC dc) {
    const FlatBarColors c = FlatColors(backColor_, [](int32_t color) { return static_cast<int32_t>(ResolveColor(color)); });
    const bool enabled = model_.Enabled();
    // The whole client area is filled first, so spots that no part covers also get the surface
    // colour.
    FillColor(dc, BarRect{0, 0, ClientWidth(), ClientHeight()}, c.surface);
    // A brush made from a one-bit bitmap takes its colours from the DC: 1 bits use the background
    // colour and 0 bits the text colour. This setting thus decides half the pixels of the pattern
    // on a disabled bar.
    SetBkColor(dc, ResolveColor(c.surface));
    const std::vector<BarPartState> parts = PartsInOrder(model_);
    LOGFONTW lf{};
    lf.lfHeight = 14;
    // Marlett holds small window symbols in place of digits and letters; the symbol character set
    // keeps Windows from choosing an ordinary text font.
    lf.lfCharSet = SYMBOL_CHARSET;
    wcscpy_s(lf.lfFaceName, L"Marlett");
    UniqueGdiObject font(CreateFontIndirectW(&lf));
    // If the font could not be made, the dc keeps its current one, and the null oldFont skips the
    // restore below.
    HGDIOBJ oldFont = font ? SelectObject(dc, font.get()) : nullptr;
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    for (const BarPartState& p : parts) {
        if (!IsArrow(p.part)) continue;
        RECT r = Win(p.rect);
        if (!enabled) {
            DrawFrameControl(dc, &r, DFC_SCROLL, ArrowKind(p.part, model_.Vertical()) | kInactive | kFlat);
            continue;
        }
        FillColor(dc, p.rect, c.surface);
        // Hot is tested before pressed, so an arrow that is both gets the hot glyph colour.
        SetTextColor(dc, ResolveColor(p.hot ? c.hotGlyph : p.pressed ? c.pressedGlyph : c.idleGlyph));
        DrawTextW(dc, p.part == BarPart::Arrow1 ? L"5" : L"6", 1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    SetBkMode(dc, oldMode);
    // The font must leave the dc before its owner deletes it at the end of the method.
    if (oldFont) SelectObject(dc, oldFont);
    HBRUSH pattern = static_cast<HBRUSH>(patternBrush_.get());
    for (const BarPartState& p : parts) {
        if (IsArrow(p.part)) continue;
        if (!enabled) {
            Fill(dc, p.rect, pattern);
        } else if (p.part == BarPart::Thumb) {
            FillColor(dc, p.rect, backColor_);
            // The outline reacts to a press on any part, not just the thumb: holding an arrow also
            // changes it. Hot again wins over pressed.
            Outline(dc, p.rect, p.hot ? c.idleGlyph : model_.AnyPressed() ? c.pressedOutline : c.pressedTrack);
        } else if (p.part == BarPart::Band) {
            FillColor(dc, p.rect, c.idleGlyph);
        } else {
            FillColor(dc, p.rect, p.pressed ? c.pressedTrack : c.surface);
        }
    }
}
