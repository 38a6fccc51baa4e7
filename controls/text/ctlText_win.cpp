/*
 * Builds the field from its child controls and ties them to model_, which holds the properties.
 * Initialization creates a hidden drawing surface, an edit box and a choice list, and connects
 * their events to the handlers that edit, repaint or raise the field's own events. Calls then run
 * both ways: the children report to the model, and fonts, items and refresh state are passed on to
 * the children. A child may be null, so its pointer is tested before use. Termination undoes the
 * edit box, the timers and the timer callback.
 */
#include "controls/text/ctlText_win.h"

#include "base/Numbers.h"
#include "base/WideText_win.h"
#include "controls/ShellOpenPath_win.h"
#include "controls/text/FieldEditBox_win.h"
#include "controls/text/FieldValueTexts.h"
#include "forms/ControlFactory_win.h"
#include "forms/MessageLoop_win.h"
#include "forms/ScreenFonts_win.h"

// model_ keeps to the adapter made just before it, so editAdapter_ has to be declared ahead of
// model_ in the class: members are initialised in declaration order. The adapter exists before
// there is an edit box and is attached to one later.
ctlText::ctlText(Container& container, std::u16string name, int16_t index)
    : UserControl(container, std::move(name), index),
      editAdapter_(std::make_unique<FieldEditBox>()),
      model_(*this, *editAdapter_) {}

ctlText::~ctlText() = default;

void ctlText::UserControl_Initialize() {
    sPicBox_ = Children().Add<PictureBox>(u"sPicBox");
    if (sPicBox_) {
        sPicBox_->SetVisible(false);
        sPicBox_->SetScaleMode(kScalePixels);
        sPicBox_->SetBorderStyle(0);
        sPicBox_->SetBackColor(0xFFFFFF);
        sPicBox_->SetAutoRedraw(true);
    }
    tmrTimer_.SetEnabled(false);
    tmrTimer_.SetInterval(10);
    tmrTimer_.Tick.Connect([this] { FadeTick(); });

    MyTxt_ = Children().Add<TextBox>(u"MyTxt");
    if (MyTxt_) {
        MyTxt_->SetBorderStyle(0);
        MyTxt_->SetVisible(false);
        MyTxt_->ZOrder(0);
        editAdapter_->Attach(MyTxt_);
        // Also runs when code sets the text, as PrepareEditBox does, not only when the user types.
        MyTxt_->Change.Connect([this] { model_.OnEditChange(); });
        MyTxt_->GotFocus.Connect([this] {
            NoteFocusInside();
            DrawFrame(model_.BorderColorFocus());
        });
        MyTxt_->KeyDown.Connect([this](int16_t& key, int16_t shift) { OnEditKeyDown(key, shift); });
        MyTxt_->KeyPress.Connect([this](int16_t& ascii) { OnEditKeyPress(ascii); });
        MyTxt_->LostFocus.Connect([this] { OnEditLostFocus(); });
        MyTxt_->MouseMove.Connect([this](int16_t button, int16_t shift, float x, float y) {
            // The box reports positions relative to itself; adding its corner gives field
            // coordinates: x 3 in a box at 64 becomes 67.
            float X = x + MyTxt_->Left(), Y = y + MyTxt_->Top();
            MouseMove.Raise(button, shift, X, Y);
        });
        MyTxt_->Click.Connect([this] { Click.Raise(); });
        MyTxt_->DblClick.Connect([this] { DblClick.Raise(); });
    }
    cmbCombo_ = Children().Add<ComboBox>(u"cmbCombo");
    if (cmbCombo_) {
        cmbCombo_->SetStyle(2);
        cmbCombo_->SetVisible(false);
        cmbCombo_->ZOrder(0);
        cmbCombo_->Click.Connect([this] { OnChoiceClick(); });
        cmbCombo_->KeyPress.Connect([this](int16_t& ascii) {
            // Enter takes the selected item the way a click does.
            if (ascii == 13) OnChoiceClick();
        });
        cmbCombo_->GotFocus.Connect([this] { NoteFocusInside(); });
        cmbCombo_->LostFocus.Connect([this] { OnChoiceLostFocus(); });
    }
    ApplyFont(model_.Font());
    model_.Initialize();
    // The bound procedure is what SetStateTimer passes to Windows; it stays valid until
    // UserControl_Terminate frees it.
    timerProc_ = timerCallback_.cb_Callback(
        [this](HWND wnd, UINT msg, UINT_PTR id, DWORD time) { StateTimerProc(wnd, msg, id, time); });
}

void ctlText::UserControl_ReadProperties(const PropertySet& set) {
    model_.ReadProperties(set);
    // Goes to the base class directly, since the model has just read the value and only the base
    // still lacks it.
    UserControl::SetRefresh(model_.Refresh());
}

void ctlText::UserControl_WriteProperties(PropertySet& set) { model_.WriteProperties(set); }

void ctlText::UserControl_Resize() {
    const float W = ScaleWidth(), H = ScaleHeight();
    // A square at the right end, one pixel in from the edges: 200 by 20 gives left 181, top 1,
    // right 199, bottom 19. It is set, and the surface resized, before PaintField, which reads
    // both.
    gripRect_ = RECT{RoundHalfEven(W - H + 1), 1, RoundHalfEven(W - 1), RoundHalfEven(H - 1)};
    if (sPicBox_) sPicBox_->Move(0, 0, W, H);
    PaintField(0, true);
    Resize.Raise();
}

// The pointer is cleared and the adapter detached right after the edit box is removed, so later
// calls find no box instead of a destroyed one. Both state timers are stopped before the callback
// is freed, because a timer still running would call into released memory.
void ctlText::UserControl_Terminate() {
    Children().Remove(u"MyTxt");
    MyTxt_ = nullptr;
    editAdapter_->Attach(nullptr);
    tmrTimer_.SetEnabled(false);
    mouse_.SetStateTimer(false, FieldMouseState::kHoverTimer);
    mouse_.SetStateTimer(false, FieldMouseState::kActivationTimer);
    timerCallback_.FreeCallbackThunk();
    timerProc_ = nullptr;
}

void ctlText::SetRefresh(bool on) {
    UserControl::SetRefresh(on);
    model_.SetRefresh(on);
}

void ctlText::ApplyFont(const FontSpec& font) {
    UserControl::SetFont(font);
    if (MyTxt_) MyTxt_->SetFont(font);
    if (sPicBox_) sPicBox_->SetFont(font);
    if (cmbCombo_) {
        // The list is never bold: weight 700 becomes 400, while a lighter 300 stays.
        FontSpec plain = font;
        plain.bold = false;
        if (plain.weight > 400) plain.weight = 400;
        cmbCombo_->SetFont(plain);
    }
}

void ctlText::FillChoices(const std::vector<std::u16string>& items, const std::u16string& text) {
    if (!cmbCombo_) return;
    // Clicks raised while the list is refilled are not the user's. The flag is lowered before
    // SelectChoice, which raises and lowers it itself.
    settingChoices_ = true;
    cmbCombo_->Clear();
    for (const std::u16string& item : items) cmbCombo_->AddItem(item);
    settingChoices_ = false;
    SelectChoice(text);
}

std::vector<std::u16string> ctlText::ScreenFontNames() {
    std::vector<std::u16string> names;
    for (const std::wstring& name : ::ScreenFontNames()) names.push_back(ToU16(name));
    return names;
}

void ctlText::Value(int32_t value) {
    // The clamped value is compared, so a call that would leave the current value as it is skips
    // SetValue.
    if (ClampProgressValue(value, model_.Min(), model_.Max()) != model_.Value()) model_.SetValue(value);
}

void ctlText::PumpMessages() { DoEvents(); }

std::u16string ctlText::GetFilePath(const std::u16string& path, const std::u16string& delimiter) {
    // Without the :: this member would call itself without end.
    return ::GetFilePath(path, delimiter);
}

void ctlText::ShellOpen() { OpenExistingPath(hWnd(), ToWide(model_.Text())); }

void RegisterFieldControl() { RegisterControlKind(u"ctlText", MakerOf<ctlText>()); }
