/*
 * Paints one whole frame of the list into a DC, layer by layer, with later layers covering earlier
 * ones. PaintListbox builds a short-lived Painter, whose Run takes sizes and reserves from the
 * target and the model's paint state, draws the visible rows, then the overlays, and returns a
 * small result for the caller. PaintRow passes non-separator rows to RowContents, which calls
 * TitleColumn before it draws the value side. The row methods leave their latest colours in shared
 * fields that TipBox reads afterwards, so the order in Run matters. Helper functions supply the
 * rectangles and row colours.
 */
#include "controls/list/ListPainter_win.h"

#include <ocidl.h>

#include <algorithm>

#include "base/ColorRoutines.h"
#include "base/Numbers.h"
#include "base/WideText_win.h"
#include "controls/list/ListDrawing_win.h"
#include "controls/list/ListGeometry.h"
#include "controls/list/ListPicture_win.h"
#include "controls/list/ListboxModel.h"
#include "forms/Surface_win.h"
#include "forms/UserControl_win.h"

// The int32_t in, int32_t out signature lets this function be passed by name to RowBackgroundColor
// and RowColorsOf, which take it as their colour resolver.
int32_t ResolvedListColor(int32_t color) { return static_cast<int32_t>(ResolveColor(color)); }

namespace {
// Formats that get TextAlign or TitleAlign ORed in (both value formats, the comment format and the
// title ones) keep their two lowest bits clear. The group, centred and overlay formats are used as
// they stand and already have low bits set, so they must not be combined with an alignment.
constexpr UINT kGroupFormat = 0x26;
constexpr UINT kTitleTop = 0x4060;
constexpr UINT kTitleBottom = 0x4068;
constexpr UINT kTitleCentred = 0x4064;
constexpr UINT kValueEditable = 0x24;
constexpr UINT kValuePlain = 0x4040;
constexpr UINT kCommentFormat = 0x4068;
constexpr UINT kCentredFormat = 0x25;
constexpr UINT kOverlayFormat = 0x4041;

RECT ToRect(const PixelRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

SIZE TextExtent(HDC dc, const std::wstring& text) {
    // The size stays 0 by 0 if the measuring call fails. No font is passed in, so the result is
    // for the font selected into the DC at that moment.
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

// A picture object stretched into the rectangle (no picture, nothing).
void RenderPicture(HDC dc, IPicture* picture, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!picture) return;
    OLE_XSIZE_HIMETRIC w = 0;
    OLE_YSIZE_HIMETRIC h = 0;
    // Without both dimensions the source rectangle below cannot be given, so a failure draws
    // nothing.
    if (FAILED(picture->get_Width(&w)) || FAILED(picture->get_Height(&h))) return;
    // HIMETRIC heights count upwards, so the source starts at h and runs by -h. With 0 and +h the
    // picture would come out upside down.
    picture->Render(dc, x, y, width, height, 0, h, w, -h, nullptr);
}

class Painter {
public:
    // The small size is one less than the font size, rounded to a whole number: 8.25 gives 7.25
    // and then 7. The list and the target are kept by reference and must outlive the painter.
    Painter(const ListboxModel& list, int32_t mode, const ListPaintTarget& t)
        : list_(list), p_(list.Properties()), mode_(mode), t_(t), dc_(t.dc),
          fontName_(ToWide(p_.Font.name)), fontSize_(p_.Font.size),
          smallSize_(static_cast<float>(RoundHalfEven(p_.Font.size - 1.0))) {}

    ListPaintResult Run() {
        const ListPaintState& s = list_.PaintState();
        // These fields are read by the drawing methods below, so they are filled before anything
        // is drawn. The tip and strip sizes come from the paint state rather than from the
        // properties, which keeps the drawing in step with the row range chosen there.
        W_ = t_.width;
        H_ = t_.height;
        tip_ = s.TipReserve;
        strip_ = s.StripWidth;
        // Resolved once here because the shading calls work on colour channels, which a system
        // colour index does not have.
        backColor_ = ResolvedListColor(p_.BackColor);
        // Outlines leave the inside as it is.
        HGDIOBJ oldBrush = SelectObject(dc_, GetStockObject(NULL_BRUSH));
        // Cleared when the default image takes the place of the rows. That also suppresses the
        // title or scroll-index box, while the later layers are still drawn.
        bool rows = true;
        // A see-through background wins over the default image: with both set and an empty list,
        // the container's pixels are copied and the image is not drawn.
        if (p_.TransparentBack && t_.control) {
            CopyContainerBackground(*t_.control, 255);
        } else if (p_.DefaultImage.picture && list_.ListCount() == 0) {
            // The height stops short of the tip reserve, so the image is not squeezed in behind
            // the tip box.
            RenderPicture(dc_, PictureObjectOf(p_.DefaultImage.picture), 0, 0, W_, H_ - tip_);
            rows = false;
        }
        // RenderThumb sets no stretch mode of its own and relies on this one. Windows asks for the
        // brush origin to be set again after HALFTONE is chosen, or brushes can come out
        // misaligned.
        SetStretchBltMode(dc_, HALFTONE);
        SetBrushOrgEx(dc_, 0, 0, nullptr);
        if (rows) {
            // The range includes LastRow, so the count is tested first; an empty list must not
            // reach the loop on whatever range the state holds.
            if (list_.ListCount() > 0)
                for (int32_t i = s.FirstRow; i <= s.LastRow; ++i) PaintRow(i, s);
            OverlayBox(s);
        }
        EmptyListText();
        TipBox();
        ScrollStrip();
        FocusBar();
        Border();
        // The null brush is swapped back out so that the caller's DC keeps its own brush after the
        // repaint.
        SelectObject(dc_, oldBrush);
        // The blend comes last because it has to affect the finished picture, including the
        // border. A Transparent value of 0 skips it.
        if (p_.Transparent != 0 && t_.control) CopyContainerBackground(*t_.control, p_.Transparent);
        return result_;
    }

private:
    // Draws background and focus rectangle, then contents, then the grid line, in that order so
    // that the fill cannot cover the rest. It also leaves the row's colours in colors_ for the
    // methods that follow.
    void PaintRow(int32_t i, const ListPaintState& s) {
        const ListboxItem* row = list_.Row(i);
        // A row number the model has no item for is skipped without touching the colours left by
        // the previous row.
        if (!row) return;
        const int32_t offset = list_.ScrollOffset();
        // T is the row's top in the full, unscrolled list and y0 its top on the surface. Row 3 at
        // height 64 has T = 193, and with a scroll offset of 100 it lands at y0 = 93. The bands
        // need both T and the offset as well as y0.
        const int32_t T = i * p_.ItemHeight + 1;
        const int32_t y0 = T - offset;
        // No colour means that the row keeps what lies behind it. The focus rectangle is inside
        // this block, so such a row gets none either.
        if (const auto bg = RowBackgroundColor(p_, *row, i, list_.ListIndex(), ResolvedListColor)) {
            for (const BandFill& b : RowBackgroundBands(p_.Style, *bg, y0, p_.ItemHeight, T, offset, W_, W_ - strip_)) {
                // A band carries either four corner colours or a top and a bottom colour, and the
                // flag says which set is valid.
                if (b.corners)
                    DrawCornerGradient(dc_, b.rect.left, b.rect.top, b.rect.right - b.rect.left,
                                       b.rect.bottom - b.rect.top, b.topLeft, b.topRight, b.bottomLeft,
                                       b.bottomRight);
                else
                    DrawListGradient(dc_, b.rect.left, b.rect.top, b.rect.right, b.rect.bottom, 1, b.top, b.bottom);
            }
            if (p_.ShowFocus) {
                const RECT focus = ToRect(RowFocusRect(p_, y0, W_, strip_));
                // The text colour is pinned to black just for the focus rectangle and then put
                // back, so that the colour left by earlier drawing does not matter here.
                const COLORREF oldText = SetTextColor(dc_, 0);
                DrawFocusRect(dc_, &focus);
                SetTextColor(dc_, oldText);
            }
        }
        colors_ = RowColorsOf(p_, *row, i, list_.ListIndex(), ResolvedListColor);
        rowDrawn_ = true;
        // With no colour for this row, swatch_ keeps the value from an earlier row, or 0 at the
        // start.
        if (const auto swatch = RowSwatchColor(p_, *row)) swatch_ = *swatch;
        if (row->ModeStyle == kRowSeparator) {
            const auto [a, b] = SeparatorLineRows(y0, p_.ItemHeight);
            for (int32_t y : {a, b}) DrawLine(dc_, p_.padding, y, W_ - p_.padding - strip_, y, kSys3DHighlight, 1);
        } else {
            RowContents(i, *row, y0);
        }
        // The product is widened to 64 bits first: 40 million rows of 64 pixels would exceed an
        // int32_t.
        const bool rowsOverflow = static_cast<int64_t>(list_.ListCount()) * p_.ItemHeight > H_ - tip_ - 2;
        // The last drawn row loses its grid line when the rows do not all fit. Ten rows of 64 need
        // 640 pixels, so in a surface 400 high the line is left out, while three rows (192) keep
        // theirs under the last one.
        if (p_.ShowGridLine && !(i == s.LastRow && rowsOverflow))
            DrawLine(dc_, 0, y0 + p_.ItemHeight - 1, W_ - strip_, y0 + p_.ItemHeight - 1, p_.GridLineColor, 1);
    }

    void Text(const std::u16string& text, const PixelRect& r, int32_t color, UINT format, float size) {
        if (text.empty()) return;
        DrawItemText(dc_, ToWide(text), ToRect(r), color, format, 0, 0, fontName_, size, false, true);
    }
    void EffectText(const std::u16string& text, const PixelRect& r, int32_t color, UINT format) {
        DrawTextEffect(dc_, ToWide(text), ToRect(r), format, color, p_.TextEffectColor, p_.TextEffect, fontName_,
                       fontSize_, false);
    }

    // Works from one RowLayout so that title, lines, check box and value agree on their edges.
    // Shapes are drawn before the text that lies on them.
    void RowContents(int32_t i, const ListboxItem& row, int32_t y0) {
        const RowLayout l = LayOutRow(p_, row, y0, W_, strip_);
        // A group row is its title across the full text width. Returning here skips the title
        // column, the value side and the check box size in the result.
        if (row.ModeStyle == kRowGroup) {
            Text(row.Title, {p_.padding, l.y0, l.textRight, l.y1}, colors_.fore, kGroupFormat, fontSize_);
            return;
        }
        TitleColumn(i, row, l);
        if (p_.ShowSegmentationLine) {
            // The segmentation line replaces the plain column line and brings its own
            // grid-coloured companion two pixels to the right: a column width of 64 puts them at x
            // = 64 and x = 66.
            DrawLine(dc_, l.titleColumnWidth, l.y0, l.titleColumnWidth, l.y1 - 1, p_.SegmentationLineColor, 3);
            DrawLine(dc_, l.titleColumnWidth + 2, l.y0, l.titleColumnWidth + 2, l.y1 - 1, p_.GridLineColor, 1);
        } else if (p_.ShowGridLine && l.titleColumnWidth > 0) {
            DrawLine(dc_, l.titleColumnWidth, l.y0, l.titleColumnWidth, l.y1 - 1, p_.GridLineColor, 1);
        }
        // Set even when this row shows no check box, so the result tells that an ordinary row was
        // drawn and not that a box exists.
        result_.checkBoxSize = kCheckBoxSize;
        if (const auto box = CheckBoxRect(p_, row, l)) {
            DrawBox(dc_, box->left, box->top, box->right, box->bottom, colors_.frame, 1, false);
            if (row.ItemChecked) {
                // A supplied tick picture goes one pixel inside the box, which leaves the frame
                // visible. Without one, the tick is set pixel by pixel.
                if (IPicture* tick = PictureObjectOf(p_.PictureCheckBox.picture)) {
                    RenderPicture(dc_, tick, box->left + 1, box->top + 1, 11, 11);
                } else {
                    // SetPixel takes a real colour value, so the mark is resolved before the loop.
                    const COLORREF mark = ResolveColor(colors_.mark);
                    for (const auto& [dx, dy] : TickPixels()) SetPixel(dc_, box->left + dx, box->top + dy, mark);
                }
            }
        }
        // The height of a capital M stands for one line of text when the value rectangle is laid
        // out.
        const int32_t h = TextExtent(dc_, L"M").cy;
        PixelRect value = ValueTextRect(p_, row, l, h);
        const UINT valueFormat = static_cast<UINT>(p_.TextAlign) | (p_.Editable ? kValueEditable : kValuePlain);
        if (row.ModeStyle == kRowButton) {
            // Mode 3 alone does not press a button; the row must also be the selected one.
            const bool pressed = mode_ == 3 && i == list_.ListIndex();
            const ButtonFace f = ButtonFaceOf(p_, l, W_, strip_, pressed, backColor_);
            DrawListGradient(dc_, f.rect.left, f.rect.top, f.rect.right, f.rect.bottom, 1, f.top, f.bottom);
            DrawBox(dc_, f.rect.left, f.rect.top, f.rect.right, f.rect.bottom, f.frame, 1, false);
        }
        // Drawn while value still has its laid-out height, because the button case further down
        // changes its top and bottom.
        if (!row.TextComment.empty() && row.ShowTextComment)
            Text(row.TextComment, value, colors_.comment, static_cast<UINT>(p_.TextAlign) | kCommentFormat,
                 smallSize_);
        // Colour and button rows draw Text plus AddString even when Text is empty. Other rows need
        // a non-empty Text: an empty one with an AddString of "kg" shows DefaultNullListText, or
        // nothing if that is empty too.
        if (row.ModeStyle == kRowColor) {
            const Swatch sw = SwatchOf(p_, l, value);
            DrawBox(dc_, sw.frame.left, sw.frame.top, sw.frame.right, sw.frame.bottom, 0x404040, 1, true);
            DrawBox(dc_, sw.inner.left, sw.inner.top, sw.inner.right, sw.inner.bottom, swatch_, 1, true);
            EffectText(row.Text + row.AddString, sw.text, colors_.fore, kCentredFormat);
        } else if (row.ModeStyle == kRowButton) {
            // The caption is centred over the row height less 4 pixels at each end instead of in
            // the normal value rectangle.
            value.top = l.y0 + 4;
            value.bottom = l.y1 - 4;
            EffectText(row.Text + row.AddString, value, colors_.fore, kCentredFormat);
        } else if (!row.Text.empty()) {
            EffectText(row.Text + row.AddString, value, colors_.fore, valueFormat);
        } else if (!p_.DefaultNullListText.empty()) {
            EffectText(p_.DefaultNullListText, value, colors_.fore, valueFormat);
        }
        if (const auto sq = ExpandSquareOf(p_, row, l)) {
            DrawBox(dc_, sq->frame.left, sq->frame.top, sq->frame.right, sq->frame.bottom, colors_.frame, 1, false);
            if (sq->mark) DrawBox(dc_, sq->mark->left, sq->mark->top, sq->mark->right, sq->mark->bottom, colors_.mark, 1, true);
        }
        if (const auto bar = ProgressBarOf(p_, row, l)) {
            // Resolved up front because the frame colour below is computed from it by
            // AdjustColorLightness.
            const int32_t barColor = ResolvedListColor(p_.ProgressBarColor);
            // The fill may be absent. Markers go over the fill and the frame goes last, so its
            // outline stays whole where they touch.
            if (bar->fill) DrawBox(dc_, bar->fill->left, bar->fill->top, bar->fill->right, bar->fill->bottom, barColor, 1, true);
            for (const PixelRect& m : bar->barMarkers) DrawBox(dc_, m.left, m.top, m.right, m.bottom, barColor, 1, true);
            for (const PixelRect& m : bar->pointMarkers)
                DrawBox(dc_, m.left, m.top, m.right, m.bottom, p_.ProgressBarPointColor, 1, true);
            DrawBox(dc_, bar->frame.left, bar->frame.top, bar->frame.right, bar->frame.bottom,
                    AdjustColorLightness(barColor, 0.5f), 1, false);
        }
    }

    // Style 1 draws a thumbnail and style 2 draws text; other styles leave the column empty.
    void TitleColumn(int32_t i, const ListboxItem& row, const RowLayout& l) {
        const int32_t pad = p_.padding;
        if (p_.TitleStyle == 1) {
            // Padding is taken off both sides: with a width and height of 64 and padding 8 the
            // thumbnail box is 48 by 48. Its height follows ItemHeight, not the bottom edge in the
            // layout.
            const int32_t bx = pad, by = l.y0 + pad, bw = p_.TitleWidth - 2 * pad, bh = p_.ItemHeight - 2 * pad;
            const auto thumb = [&](const ListPictureRef& picture) {
                // RenderThumb would fill a black box even for a null picture object, so an empty
                // reference is stopped here.
                if (picture) RenderThumb(dc_, PictureObjectOf(picture), bx, by, bw, bh, p_.ThumbBlack);
            };
            // Type 5 takes the row's own image, 1 to 4 take pictures shared through the
            // properties, and 6 is a plain filled box without a picture.
            switch (row.SelectThumbPictureType) {
            case 5: thumb(row.Image); break;
            case 1: thumb(p_.PictureVideo.picture); break;
            case 2: thumb(p_.PictureAudio.picture); break;
            case 3: thumb(p_.PictureImage.picture); break;
            case 4: thumb(p_.PictureOther.picture); break;
            case 6: DrawBox(dc_, pad + 1, l.y0 + pad + 1, p_.TitleWidth - pad - 1, l.y1 - pad - 1, 0x808080, 1, true); break;
            default: break;
            }
            // Drawn after the thumbnail so that the frame is not covered, and for rows without a
            // picture as well.
            if (p_.ThumbBlack) DrawBox(dc_, pad, l.y0 + pad, p_.TitleWidth - pad, l.y1 - pad, kSysButtonFace, 1, false);
        } else if (p_.TitleStyle == 2) {
            if (!row.TitleComment.empty() || p_.ShowListIndexInTitle) {
                const PixelRect r{pad, l.y0 + pad, p_.TitleWidth - pad, l.y1 - pad};
                std::u16string index;
                if (p_.ShowListIndexInTitle) {
                    // Rows count from 0 but are shown from 1. Each row overwrites the result, so
                    // after the loop it holds the text of the last one drawn.
                    index = IndexText(i + 1, list_.ListCount());
                    result_.indexText = index;
                }
                // The space is added just when an index was built, so a comment on its own starts
                // at the edge.
                const std::u16string second = index + (index.empty() ? u"" : u" ") + row.TitleComment;
                const UINT align = static_cast<UINT>(p_.TitleAlign);
                // Both texts share the rectangle r and are kept apart by their formats alone.
                Text(second, r, colors_.comment, align | kTitleBottom, smallSize_);
                Text(row.Title, r, colors_.fore, align | kTitleTop, smallSize_);
            } else {
                Text(row.Title, {pad, l.y0, p_.TitleWidth - pad, l.y1}, colors_.fore,
                     static_cast<UINT>(p_.TitleAlign) | kTitleCentred, fontSize_);
            }
        }
    }

    // The scroll index goes before the title. With the index switched off, a running timer still
    // allows the title in mode 0, while modes 1 and 3 never show it. An editable list gets no box
    // at all.
    void OverlayBox(const ListPaintState& s) {
        if (p_.Editable) return;
        std::u16string text;
        int32_t top = p_.padding;
        if ((t_.scrollTimerRunning || mode_ == 1) && list_.ListCount() > 0 && p_.ShowScrollIndex) {
            // Every index style shows the first drawn row's number; the
            // styles other than 0 put it at the last drawn row.
            text = IndexText(s.FirstRow + 1, list_.ListCount());
            // Same arithmetic as a row's top, plus the padding. Last row 9, height 64, padding 8
            // and offset 300 give 576 + 1 + 8 - 300 = 285.
            if (p_.ScrollIndexStyle != 0) top = s.LastRow * p_.ItemHeight + 1 + p_.padding - list_.ScrollOffset();
        } else if (!p_.ListTitle.empty() && mode_ == 0) {
            text = p_.ListTitle;
        } else {
            return;
        }
        const std::wstring wide = ToWide(text);
        const SIZE size = TextExtent(dc_, wide);
        const PixelRect r = OverlayBoxRect(p_, W_, strip_, top, size.cx, size.cy);
        // Styles 0 and 10 get a flat fill, the others a gradient that ends in the background
        // colour. The frame below uses the same edges as the fill.
        if (p_.Style != 0 && p_.Style != 10)
            DrawListGradient(dc_, r.left, r.top, r.right - 1, r.bottom - 1, 1, AdjustColorLightness(backColor_, 0.2f),
                             backColor_);
        else
            DrawBox(dc_, r.left, r.top, r.right - 1, r.bottom - 1, AdjustColorLightness(backColor_, 0.1f), 1, true);
        DrawBox(dc_, r.left, r.top, r.right - 1, r.bottom - 1, p_.BorderColor, 1, false);
        DrawTextEffect(dc_, wide, ToRect(r), kOverlayFormat, p_.ForeColor, p_.TextEffectColor, p_.TextEffect,
                       fontName_, fontSize_, false);
    }

    // Centres across the full width around the height cy. It passes 0 as the text effect, whatever
    // the property says.
    void CentredText(const std::u16string& text, double cy, int32_t color) {
        const std::wstring wide = ToWide(text);
        const SIZE size = TextExtent(dc_, wide);
        const PixelRect r = CenteredTextRect(W_ / 2.0, cy, size.cx, size.cy);
        DrawTextEffect(dc_, wide, ToRect(r), kOverlayFormat, color, p_.TextEffectColor, 0, fontName_, fontSize_,
                       false);
    }

    void EmptyListText() {
        if (p_.DefaultText.empty() || list_.ListCount() != 0) return;
        // The text is pure white or black, chosen by whether ForeColor is light, and not ForeColor
        // itself.
        CentredText(p_.DefaultText, H_ / 2.0, IsLightColor(p_.ForeColor) ? 0xFFFFFF : 0);
    }

    void TipBox() {
        if (p_.ListTipText.empty() || !p_.ShowListTip) return;
        // Filled after the rows because a partly visible last row can reach into this area. With a
        // height of 300 and a reserve of 25 the box starts at y = 275 and its text is centred on
        // 287.5.
        DrawBox(dc_, 0, H_ - tip_, W_, H_ - 1, p_.BackColor, 1, true);
        DrawLine(dc_, 0, H_ - tip_, W_, H_ - tip_, p_.BorderColor, 1);
        // Takes the text colour of the last row painted in this frame, or black when no row was.
        CentredText(p_.ListTipText, H_ - tip_ / 2.0, rowDrawn_ ? colors_.fore : 0);
    }

    void ScrollStrip() {
        if (p_.ShowSystemScrollBar || strip_ <= 0) return;
        // The thumb is darker than a light background and lighter than a dark one, so it stays
        // visible on both.
        const int32_t c = AdjustColorLightness(backColor_, IsLightColor(p_.BackColor) ? -0.2f : 0.2f);
        // Both ends have the same colour, so this is a flat fill. It is skipped for a see-through
        // list to keep the container's pixels.
        if (!p_.TransparentBack) DrawListGradient(dc_, W_ - strip_, 1, W_ - 1, H_ - tip_ - 1, 0, backColor_, backColor_);
        const auto thumb = StripThumbBox(W_, H_, tip_, strip_, list_.PaintState().ThumbLength, list_.ScrollOffset(),
                                         list_.MaxScrollOffset());
        if (!thumb) return;
        UniqueGdiObject pen(CreatePen(PS_SOLID, 1, static_cast<COLORREF>(c)));
        UniqueGdiObject brush(CreateSolidBrush(static_cast<COLORREF>(c)));
        HGDIOBJ oldPen = SelectObject(dc_, pen.get());
        HGDIOBJ oldBrush = SelectObject(dc_, brush.get());
        RoundRect(dc_, thumb->left, thumb->top, thumb->right, thumb->bottom, 1, 1);
        // Both old objects go back before pen and brush leave scope, since GDI does not delete an
        // object that is still selected.
        SelectObject(dc_, oldBrush);
        SelectObject(dc_, oldPen);
    }

    void FocusBar() {
        if (const auto r = FocusBarRect(p_.FocusStyle, W_, H_, tip_, strip_))
            DrawBox(dc_, r->left, r->top, r->right, r->bottom, p_.FocusColor, 1, true);
    }

    void Border() {
        if (!p_.ShowBorder) return;
        if (p_.BorderStyle == 0) {
            DrawBox(dc_, 0, 0, W_, H_, p_.BorderColor, 1, false);
            return;
        }
        static constexpr UINT kEdges[] = {9, 6, 5, 10};
        // Guards the table index: styles 1 to 4 map to entries 0 to 3, and another value draws no
        // border.
        if (p_.BorderStyle < 1 || p_.BorderStyle > 4) return;
        RECT r{0, 0, W_, H_};
        DrawEdge(dc_, &r, kEdges[p_.BorderStyle - 1], BF_RECT);
    }

    const ListboxModel& list_;
    const ListboxProperties& p_;
    const int32_t mode_;
    const ListPaintTarget& t_;
    HDC dc_;
    // The initialisers read p_, so these members must stay declared after it.
    const std::wstring fontName_;
    const float fontSize_;
    const float smallSize_;
    int32_t W_ = 0, H_ = 0, tip_ = 0, strip_ = 0, backColor_ = 0;
    // Colours of the row being painted; they outlive the row loop for TipBox. rowDrawn_ tells
    // whether they hold anything yet.
    RowColors colors_{};
    bool rowDrawn_ = false;
    int32_t swatch_ = 0;
    ListPaintResult result_;
};
}  // namespace

ListPaintResult PaintListbox(const ListboxModel& list, int32_t mode, const ListPaintTarget& target) {
    // Without a DC nothing is painted and the result has a check box size of 0 and an empty index
    // text.
    if (!target.dc) return {};
    return Painter(list, mode, target).Run();
}
