// PaintField: the plan of FieldPaintPlan carried out on the hidden surface
// sPicBox, then shown at once or faded in by the fade timer.
#include <algorithm>

#include "base/WideText_win.h"
#include "base/WinHandles_win.h"
#include "controls/ControlDrawing_win.h"
#include "controls/text/ctlText_win.h"
#include "forms/Form_win.h"
#include "forms/MessageLoop_win.h"
#include "render/primitives/DrawPrimitives_win.h"

namespace {
int32_t Resolved(int32_t color) { return static_cast<int32_t>(ResolveColor(color)); }

// The height of the text as the surface measures it; an empty text counts
// as one line, so the default text shown in its place stays visible.
int32_t TextHeight(HDC dc, const std::u16string& text) {
    if (!dc) return 0;
    if (text.empty()) {
        TEXTMETRICW tm{};
        return GetTextMetricsW(dc, &tm) ? tm.tmHeight : 0;
    }
    // DT_CALCRECT draws nothing and only sets the rectangle. Without word wrapping the height
    // depends on the line breaks alone, and DT_NOPREFIX measures "&" as an ordinary character.
    RECT r{0, 0, 32767, 0};
    const std::wstring wide = ToWide(text);
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &r, DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX);
    return r.bottom - r.top;
}

// The DrawOp overloads are chosen by operand type; PaintField reaches them through std::visit for
// the mixed list in plan.top.
void DrawOp(HDC dc, const LineOp& op) { PenLine(dc, op.x1, op.y1, op.x2, op.y2, 1, op.color); }

void DrawOp(HDC dc, const BoxOp& op) {
    // The box's right and bottom edges belong to it, while FillRect and FrameRect leave theirs
    // out, hence the + 1: left 0 and right 9 cover ten pixels.
    const RECT r{op.left, op.top, op.right + 1, op.bottom + 1};
    if (r.right <= r.left || r.bottom <= r.top) return;
    UniqueGdiObject brush(CreateSolidBrush(ResolveColor(op.color)));
    if (op.filled) FillRect(dc, &r, static_cast<HBRUSH>(brush.get()));
    else FrameRect(dc, &r, static_cast<HBRUSH>(brush.get()));
}

void DrawOp(HDC dc, const TextOp& op) {
    RECT r{op.left, op.top, op.right, op.bottom};
    const std::wstring text = ToWide(op.text);
    SetTextColor(dc, ResolveColor(op.color));
    SetBkMode(dc, TRANSPARENT);
    UniqueGdiObject glyphFont;
    HGDIOBJ previous = nullptr;
    // Marlett is a symbol font whose characters are drawn as window glyphs, so it needs
    // SYMBOL_CHARSET. If it cannot be created, the text is drawn in the font already selected.
    if (op.marlett) {
        LOGFONTW lf{};
        lf.lfHeight = 14;
        lf.lfCharSet = SYMBOL_CHARSET;
        wcscpy_s(lf.lfFaceName, L"Marlett");
        glyphFont.reset(CreateFontIndirectW(&lf));
        if (glyphFont) previous = SelectObject(dc, glyphFont.get());
    }
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, op.format);
    // Has to happen before glyphFont goes out of scope, which deletes the font.
    if (previous) SelectObject(dc, previous);
}
}  // namespace

// Gathers everything the plan depends on into one value, so that PlanFieldPaint gets no access to
// the control itself. The size and text height come from the hidden surface, the grip from the
// last resize. A new property that affects the drawing has to be copied here too.
FieldPaintInput ctlText::PaintInput(int32_t state, bool fadeAllowed) {
    FieldPaintInput in;
    in.width = sPicBox_->ScaleWidth();
    in.height = sPicBox_->ScaleHeight();
    in.state = state;
    in.fadeAllowed = fadeAllowed;
    in.style = model_.Style();
    in.backColor = model_.BackColor();
    in.progressColor = model_.ProgressColor();
    in.value = model_.Value();
    in.max = model_.Max();
    in.transparentBack = model_.TransparentBack();
    in.transparent = model_.Transparent();
    in.showBorder = model_.ShowBorder();
    in.borderColor = model_.BorderColor();
    in.showCorner = model_.ShowCorner();
    in.enabled = model_.Enabled();
    in.foreColor = model_.StoredForeColor();
    in.titleText = model_.TitleText();
    in.titleWidth = model_.TitleWidth();
    in.showSegmentationLine = model_.ShowSegmentationLine();
    in.modeStyle = model_.ModeStyle();
    in.text = model_.Text();
    in.defaultNullListText = model_.DefaultNullListText();
    in.alignment = model_.Alignment();
    in.showDropDownSymbol = model_.ShowDropDownSymbol();
    in.statusBarResize = model_.StatusBarResize();
    in.windowNormal = HoldingWindowNormal();
    in.editBoxVisible = MyTxt_ && MyTxt_->Visible();
    in.passwordChar = model_.PasswordChar();
    in.gripLeft = gripRect_.left;
    in.gripTop = gripRect_.top;
    in.gripRight = gripRect_.right;
    in.gripBottom = gripRect_.bottom;
    in.textHeight = TextHeight(sPicBox_->hDC(), model_.Text());
    in.showEffect = model_.ShowEffect();
    in.resolveColor = Resolved;
    return in;
}

// Does nothing while refreshing is off, the control cannot repaint or the surface is gone.
// Otherwise the whole field is drawn anew on the hidden surface, and the canvas changes only at
// the end, through ShowDrawing or the fade timer. The drawing steps lie on top of one another, so
// their order decides what stays visible.
void ctlText::PaintField(int32_t state, bool fadeAllowed) {
    if (!model_.Refresh() || !CanRepaint() || !sPicBox_) return;
    const FieldPaintPlan plan = PlanFieldPaint(PaintInput(state, fadeAllowed));
    sPicBox_->Cls();
    HDC dc = sPicBox_->hDC();
    if (!dc) return;
    if (plan.copyContainer) BlendContainerPicture(dc, 255);
    for (const GradientOp& g : plan.background) DrawGradient(dc, g.x1, g.y1, g.x2, g.y2, 1, g.top, g.bottom);
    for (const GradientOp& g : plan.band) DrawGradient(dc, g.x1, g.y1, g.x2, g.y2, 1, g.top, g.bottom);
    if (plan.frame) {
        // The hollow brush keeps RoundRect from filling over the gradients. Both old objects are
        // selected back before the pen is deleted at the end of the block.
        UniqueGdiObject pen(CreatePen(PS_SOLID, 1, ResolveColor(plan.frame->color)));
        HGDIOBJ oldPen = SelectObject(dc, pen.get());
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        RoundRect(dc, 0, 0, plan.frame->right, plan.frame->bottom, plan.frame->corner, plan.frame->corner);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
    }
    for (const LineOp& edge : plan.edges) DrawOp(dc, edge);
    // Blended in after background and frame, so the container shows through those, while the
    // operations in plan.top are drawn afterwards at full strength.
    if (plan.blendAlpha != 0) BlendContainerPicture(dc, plan.blendAlpha);
    for (const PaintOp& op : plan.top) std::visit([dc](const auto& o) { DrawOp(dc, o); }, op);

    if (plan.roundRegion) {
        HRGN region = CreateRoundRectRgn(0, 0, plan.roundRegion->first, plan.roundRegion->second, 5, 5);
        // The window owns a region it takes.
        if (region && !SetWindowRgn(hWnd(), region, TRUE)) DeleteObject(region);
        regionSet_ = true;
    } else if (regionSet_) {
        SetWindowRgn(hWnd(), nullptr, TRUE);
        regionSet_ = false;
    }

    // Nothing is copied to the canvas here: it still shows the old picture, and FadeTick blends
    // the new one over it. The interval of 1 brings the first tick quickly; that tick then sets
    // the real speed.
    if (plan.startFade) {
        fade_.Start();
        tmrTimer_.SetInterval(1);
        tmrTimer_.SetEnabled(true);
        return;
    }
    fade_.ShowAtOnce();
    ShowDrawing();
    // Pending messages may run here and paint again, so this stays the last step.
    DoEvents();
}

void ctlText::ShowDrawing() {
    // Copied straight onto the persistent surface: it then holds what is
    // shown, as a picture of it would, without a picture made per paint
    // (progress steps repaint many times a second).
    HDC shown = Canvas().hDC();
    if (!shown) return;
    BitBlt(shown, 0, 0, Canvas().PixelWidth(), Canvas().PixelHeight(), sPicBox_->hDC(), 0, 0, SRCCOPY);
    Canvas().Refresh();
}

// Each tick blends the finished drawing on sPicBox_ over what the canvas holds, so the steps add
// up: two at alpha 128 leave about a quarter of the old picture. When fade_ has no further alpha
// to give, the timer stops and ShowDrawing copies the drawing exactly, removing what remains of
// the old one.
void ctlText::FadeTick() {
    // An EffectSpeed below 1 would stop the timer and leave the fade half done.
    tmrTimer_.SetInterval(std::max<int32_t>(model_.EffectSpeed(), 1));
    if (!sPicBox_) return;
    if (const std::optional<uint8_t> alpha = fade_.Tick()) {
        // With the last member 0 the surface's own alpha bytes are ignored and *alpha applies to
        // all pixels alike.
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, *alpha, 0};
        const int32_t w = Canvas().PixelWidth(), h = Canvas().PixelHeight();
        AlphaBlend(Canvas().hDC(), 0, 0, w, h, sPicBox_->hDC(), 0, 0, sPicBox_->Canvas().PixelWidth(),
                   sPicBox_->Canvas().PixelHeight(), blend);
        Canvas().Refresh();
        DoEvents();
        return;
    }
    tmrTimer_.SetEnabled(false);
    ShowDrawing();
    DoEvents();
}

void ctlText::DrawFrame(int32_t color) {
    // Over what is shown (the surface keeps the last drawing or fade step).
    Canvas().SetDrawWidth(1);
    Canvas().Line(0, 0, ScaleWidth() - 1, ScaleHeight() - 1, color, LineKind::Box);
    PaintField(0, true);
}

HWND ctlText::HoldingWindow() const { return ParentForm().hWnd(); }

bool ctlText::HoldingWindowNormal() const { return ParentForm().WindowState() == 0; }
