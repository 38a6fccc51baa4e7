// The list's window: creation of its children, its saved set and life
// cycle, and the window side of the list model.
#include "controls/list/ctlListbox_win.h"

#include <algorithm>

#include "controls/list/ListPainter_win.h"
#include "controls/list/ListPicture_win.h"
#include "forms/Form_win.h"
#include "forms/MessageLoop_win.h"
#include "forms/PictureResources_win.h"
#include "forms/ScreenMetrics_win.h"

ctlListbox::ctlListbox(Container& container, std::u16string name, int16_t index)
    : UserControl(container, std::move(name), index) {}

ctlListbox::~ctlListbox() {
    // The children go while the list can still hear their last notices.
    End();
    Children().Clear();
    ctlScrollbar1_ = nullptr;
    cmbCombo_ = nullptr;
    cmbComboMW_ = nullptr;
    txtText_ = nullptr;
}

void ctlListbox::UserControl_Initialize() {
    ctlScrollbar1_ = Children().Add<VScrollBar>(u"ctlScrollbar1");
    cmbCombo_ = Children().Add<ComboBox>(u"cmbCombo");
    cmbComboMW_ = Children().Add<ComboBox>(u"cmbComboMW");
    txtText_ = Children().Add<TextBox>(u"txtText");
    Canvas().SetFillStyle(1);
    if (cmbCombo_) {
        cmbCombo_->SetVisible(false);
        cmbCombo_->ZOrder(0);
    }
    if (txtText_) {
        txtText_->SetBorderStyle(0);
        if (cmbCombo_) txtText_->SetHeight(cmbCombo_->Height());
        txtText_->SetVisible(false);
        txtText_->ZOrder(0);
    }
    tmrTimer_.SetEnabled(false);
    tmrTimer_.SetInterval(10);
    if (ctlScrollbar1_) {
        ctlScrollbar1_->SetMax(kScrollBarMax);
        ctlScrollbar1_->SetMin(0);
    }
    if (cmbComboMW_) {
        cmbComboMW_->SetVisible(false);
        cmbComboMW_->ZOrder(0);
        for (const char16_t* item : {u"Up", u"Idle", u"Down"}) cmbComboMW_->AddItem(item);
        cmbComboMW_->SetListIndex(1);
        cmbComboMW_->Move(-2 * cmbComboMW_->Width(), -2 * cmbComboMW_->Height(), cmbComboMW_->Width(),
                          cmbComboMW_->Height());
        cmbComboMW_->SetVisible(true);
    }
    ConnectChildren();
    // Every property starts with its creation value (the model's own).
}

void ctlListbox::ConnectChildren() {
    if (ctlScrollbar1_) {
        const auto changed = [this] {
            if (ctlScrollbar1_) ScrollBarChanged(ctlScrollbar1_->Value());
        };
        ctlScrollbar1_->Change.Connect(changed);
        ctlScrollbar1_->Scroll.Connect(changed);
        ctlScrollbar1_->GotFocus.Connect([this] { ScrollBarGotFocus(); });
        ctlScrollbar1_->LostFocus.Connect([this] { ScrollBarLostFocus(); });
    }
    if (cmbComboMW_) {
        // Back on "Idle" after every step, so the next key or notch moves it
        // again (setting it raises Click once more, which then does nothing).
        cmbComboMW_->Click.Connect([this] {
            if (cmbComboMW_ && cmbComboMW_->ListIndex() != 1) cmbComboMW_->SetListIndex(1);
        });
    }
}

void ctlListbox::UserControl_ReadProperties(const PropertySet& set) { RestoreSavedSet(set, AmbientFont()); }

void ctlListbox::UserControl_WriteProperties(PropertySet& set) { WriteSavedSet(set, AmbientFont()); }

void ctlListbox::UserControl_Resize() { LayOut(); }

void ctlListbox::UserControl_Show() { Redraw(0, u"UserControl_Show"); }

void ctlListbox::UserControl_Terminate() {
    End();
    tmrTimer_.SetEnabled(false);
    Children().Remove(u"ctlScrollbar1");
    ctlScrollbar1_ = nullptr;
    Children().Remove(u"cmbComboMW");
    cmbComboMW_ = nullptr;
}

void ctlListbox::SetListImage(int32_t index, ComPtr<IPicture> picture) {
    ListboxModel::SetListImage(index, MakeListPicture(std::move(picture)));
}

void ctlListbox::RenderThumb(HDC dc, IPicture* picture, int32_t x, int32_t y, int32_t width, int32_t height) {
    ::RenderThumb(dc, picture, x, y, width, height, ThumbBlack());
}

int32_t ctlListbox::SurfaceWidth() const { return static_cast<int32_t>(ScaleWidth()); }
int32_t ctlListbox::SurfaceHeight() const { return static_cast<int32_t>(ScaleHeight()); }

void ctlListbox::PaintList(int32_t mode) {
    if (!CanRepaint()) return;
    Canvas().SetBackColor(BackColor());
    ListPaintTarget target;
    target.dc = hDC();
    target.width = SurfaceWidth();
    target.height = SurfaceHeight();
    target.scrollTimerRunning = ScrollTimerOn();
    target.control = this;
    lastPaint_ = PaintListbox(*this, mode, target);
    Canvas().Refresh();
}

void ctlListbox::SizeScrollBar(int32_t height, bool visible) {
    if (!ctlScrollbar1_) return;
    const RECT r = ctlScrollbar1_->PixelRect();
    // Every repaint asks; the window moves only when its height changes.
    if (r.bottom - r.top != std::max(height, 0))
        ctlScrollbar1_->Move(static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right - r.left),
                             static_cast<float>(std::max(height, 0)));
    if (ctlScrollbar1_->Visible() != visible) ctlScrollbar1_->SetVisible(visible);
}

void ctlListbox::PlaceScrollBar(int32_t left, int32_t top, int32_t width) {
    if (!ctlScrollbar1_) return;
    const RECT r = ctlScrollbar1_->PixelRect();
    ctlScrollbar1_->Move(static_cast<float>(left), static_cast<float>(top), static_cast<float>(std::max(width, 0)),
                         static_cast<float>(r.bottom - r.top));
}

void ctlListbox::SetScrollBarValue(int32_t value) {
    if (ctlScrollbar1_) ctlScrollbar1_->SetValue(value);
}

void ctlListbox::SetScrollBarSteps(int32_t smallStep, int32_t largeStep) {
    if (!ctlScrollbar1_) return;
    ctlScrollbar1_->SetSmallChange(smallStep);
    ctlScrollbar1_->SetLargeChange(largeStep);
}

bool ctlListbox::TextEditorShown() const { return txtText_ && txtText_->Visible(); }
bool ctlListbox::ComboEditorShown() const { return cmbCombo_ && cmbCombo_->Visible(); }
std::u16string ctlListbox::TextEditorText() const { return txtText_ ? txtText_->Text() : std::u16string(); }
std::u16string ctlListbox::ComboEditorText() const { return cmbCombo_ ? cmbCombo_->Text() : std::u16string(); }

void ctlListbox::HideEditors() {
    if (txtText_) txtText_->SetVisible(false);
    if (cmbCombo_) cmbCombo_->SetVisible(false);
}

void ctlListbox::SetScrollTimer(bool on) { tmrTimer_.SetEnabled(on); }
bool ctlListbox::ScrollTimerOn() const { return tmrTimer_.Running(); }

void ctlListbox::FocusCatcher() {
    if (cmbComboMW_) cmbComboMW_->SetFocus();
}

void ctlListbox::LetMessagesRun() { DoEvents(); }

void ctlListbox::MovePointerToRow(int32_t rowTop, int32_t rowHeight) {
    Form& form = ParentForm();
    RECT client{};
    GetClientRect(form.hWnd(), &client);
    const RECT placed = PixelRect();
    PointerFrame f;
    f.formLeft = form.Left() / TwipsPerPixelX();
    f.formTop = form.Top() / TwipsPerPixelY();
    f.formOuterWidth = form.Width() / TwipsPerPixelX();
    f.formOuterHeight = form.Height() / TwipsPerPixelY();
    f.formInnerWidth = client.right;
    f.formInnerHeight = client.bottom;
    f.controlLeft = placed.left;
    f.controlTop = placed.top;
    f.controlWidth = SurfaceWidth();
    const PointerPosition p = PointerAtRow(f, PaintState().StripWidth, rowTop, rowHeight, ScrollOffset());
    SetCursorPos(p.x, p.y);
}

void ctlListbox::AnnounceProperty(std::u16string_view name) { PropertyChanged(name); }

void ctlListbox::ApplyFont(const FontSpec& font) {
    Control::SetFont(font);
    Canvas().SetFont(font);
    if (txtText_) txtText_->SetFont(font);
    if (cmbCombo_) cmbCombo_->SetFont(font);
}

ListPictureRef ctlListbox::LoadSavedPicture(const PictureRef& picture) {
    return MakeListPicture(LoadPictureResource(picture));
}
