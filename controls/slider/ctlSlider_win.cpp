/*
 * Joins the slider model to a real control: properties go down to the model, and the model calls
 * back here for size, repaints and message pumping. The pictures live here, while the model only
 * knows whether they are present, so each change of a picture has to be reported to it. Redraw
 * paints everything anew from the model's state, from the back to the front: background, rail,
 * thumb, tip and finally the container's picture.
 */
#include "controls/slider/ctlSlider_win.h"

#include "base/LocaleFormat.h"
#include "base/WideText_win.h"
#include "controls/slider/SliderPictures_win.h"
#include "forms/ControlFactory_win.h"
#include "forms/MessageLoop_win.h"
#include "forms/PictureResources_win.h"

namespace {
// Has to equal the corner colour that MakeThumbPicture paints, or the thumb's corners would show.
constexpr COLORREF kKeyWhite = RGB(255, 255, 255);

// The edge kinds of RailStyle and SliderStyle 0 to 4; none outside.
UINT EdgeKind(int32_t style) {
    switch (style) {
    case 0: return EDGE_SUNKEN;
    case 1: return EDGE_RAISED;
    case 2: return BDR_SUNKENOUTER;
    case 3: return BDR_RAISEDINNER;
    // Style 4, the SliderStyle of a new slider, ends here, and so does a RailStyle of 99 without a
    // picture; callers take 0 as nothing to draw.
    default: return 0;
    }
}

int32_t Resolved(int32_t color) { return static_cast<int32_t>(ResolveColor(color)); }

ComPtr<IPicture> Held(IPicture* picture) {
    // The slider takes a reference for itself, so the caller's own stays the caller's.
    if (picture) picture->AddRef();
    return ComPtr<IPicture>(picture);
}
}  // namespace

ctlSlider::ctlSlider(Container& container, std::u16string name, int16_t index)
    : UserControl(container, std::move(name), index), model_(*this) {}

void ctlSlider::UserControl_InitProperties() { model_.InitProperties(); }

// The model goes first because it fills the two references the pictures are loaded from. A
// reference that yields no picture counts as having none. The base class is given the colour
// directly, since going through the slider's own setter would store it in the model again and
// repaint.
void ctlSlider::UserControl_ReadProperties(const PropertySet& set) {
    model_.ReadProperties(set, sliderIconRef_, railPictureRef_);
    sliderIcon_ = LoadPictureResource(sliderIconRef_);
    railPicture_ = LoadPictureResource(railPictureRef_);
    model_.AdoptPictures(static_cast<bool>(sliderIcon_), static_cast<bool>(railPicture_));
    UserControl::SetBackColor(model_.BackColor());
}

void ctlSlider::UserControl_WriteProperties(PropertySet& set) {
    // A reference is saved only while its picture is held; otherwise an empty one is written.
    model_.WriteProperties(set, sliderIcon_ ? sliderIconRef_ : PictureRef{}, railPicture_ ? railPictureRef_ : PictureRef{});
}

void ctlSlider::SetBackColor(int32_t color) {
    UserControl::SetBackColor(color);
    model_.SetBackColor(color);
}

void ctlSlider::SetSliderIcon(IPicture* picture) {
    // Stored before the model is told, because that call lays out and repaints with the new
    // picture.
    sliderIcon_ = Held(picture);
    sliderIconRef_ = {};  // a picture given in code has no resource to save
    model_.SetHasSliderIcon(picture != nullptr);
}

void ctlSlider::SetRailPicture(IPicture* picture) {
    railPicture_ = Held(picture);
    railPictureRef_ = {};
    model_.SetHasRailPicture(picture != nullptr);
}

void ctlSlider::SetInnerSize(int32_t width, int32_t height) {
    // The new size comes back through Resize, whose layout finds it right.
    if (settingSize_) return;
    settingSize_ = true;
    Move(Left(), Top(), ContainerOf().ToChildScaleX(width), ContainerOf().ToChildScaleY(height));
    settingSize_ = false;
}

void ctlSlider::PumpMessages() { DoEvents(); }

void ctlSlider::Redraw() {
    HDC dc = hDC();
    if (!dc || !CanRepaint()) return;
    const int32_t W = InnerWidth(), H = InnerHeight();
    const SliderColors colors = model_.Colors(Resolved);
    if (model_.TransparentBack()) {
        BlendContainerPicture(dc, 255);
    } else {
        UniqueGdiObject brush(CreateSolidBrush(ResolveColor(model_.BackColor())));
        const RECT all{0, 0, W, H};
        FillRect(dc, &all, static_cast<HBRUSH>(brush.get()));
    }

    if (model_.PictureRail()) {
        const int32_t p = model_.Padding();
        // The padding shortens the picture at both ends of the slider's length only: with W = 120
        // and a padding of 3 it is 114 wide, starting at 3. A padding that leaves less than one
        // pixel draws no rail.
        if (model_.Horizontal()) DrawStretchedPicture(dc, railPicture_.get(), p, 0, W - 2 * p, H);
        else DrawStretchedPicture(dc, railPicture_.get(), 0, p, W, H - 2 * p);
    } else {
        const SliderRect& r = model_.RailRect();
        RECT rail{r.left, r.top, r.right, r.bottom};
        if (model_.RailStyle() == 98) {
            UniqueGdiObject brush(CreateSolidBrush(static_cast<COLORREF>(colors.railOutline)));
            RECT outline{r.left, r.top, r.right + 1, r.bottom + 1};  // both corners
            FrameRect(dc, &outline, static_cast<HBRUSH>(brush.get()));
        } else if (const UINT edge = EdgeKind(model_.RailStyle())) {
            DrawEdge(dc, &rail, edge, BF_RECT);
        }
    }

    // A disabled slider shows its rail and tip but no thumb.
    if (model_.Enabled()) {
        const int32_t x = model_.ThumbLeft(), y = model_.ThumbTop();
        const int32_t tw = model_.ThumbWidth(), th = model_.ThumbHeight();
        if (model_.SliderStyle() == 99 && sliderIcon_) {
            // Drawn at the picture's own size; the model's travel and hit test still use its fixed
            // thumb size.
            DrawKeyedPicture(dc, sliderIcon_.get(), x, y, -1, -1, kKeyWhite);
        } else {
            // Built anew for each repaint, so it follows the current colours and orientation
            // without a cache to keep in step.
            const ComPtr<IPicture> thumb = MakeThumbPicture(tw, th, ResolveColor(model_.BackColor()),
                                                            static_cast<COLORREF>(colors.thumbBorder));
            DrawKeyedPicture(dc, thumb.get(), x, y, -1, -1, kKeyWhite);
            if (model_.SliderStyle() >= 0 && model_.SliderStyle() < 4) {
                RECT box{x, y, x + tw, y + th};
                if (const UINT edge = EdgeKind(model_.SliderStyle())) DrawEdge(dc, &box, edge, BF_RECT);
            }
        }
    }

    const std::wstring tip = ToWide(model_.TipText(CurrentLocaleFormats().decimal));
    if (!tip.empty()) {
        SetBkMode(dc, TRANSPARENT);
        if (model_.Enabled()) {
            // The shadow goes first, one pixel right and down, so that the text lands on top of
            // it.
            SetTextColor(dc, static_cast<COLORREF>(colors.tipShadow));
            RECT shadow{1, 1, W + 1, H + 1};
            DrawTextW(dc, tip.c_str(), static_cast<int>(tip.size()), &shadow, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        const int32_t color = !model_.Enabled() ? static_cast<int32_t>(0x80000011)
                              : model_.Dragging() ? model_.ForeColor()
                                                  : colors.tipText;
        // ForeColor may be a system colour, which SetTextColor does not understand, so it is
        // resolved here.
        SetTextColor(dc, ResolveColor(color));
        RECT all{0, 0, W, H};
        DrawTextW(dc, tip.c_str(), static_cast<int>(tip.size()), &all, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }

    // Comes after all other drawing, so it affects rail, thumb and tip as well as the background;
    // 0 skips it.
    if (model_.Transparent() != 0) BlendContainerPicture(dc, model_.Transparent());
    Canvas().Refresh();
    // Pending messages run here, so handlers may change the slider before Redraw returns. Code
    // that calls Redraw should not rely on state it read beforehand.
    DoEvents();
}

void RegisterSliderControl() { RegisterControlKind(u"ctlSlider", MakerOf<ctlSlider>()); }
