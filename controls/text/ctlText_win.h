// ctlText, the program's field control: caption or header panel, edit
// field, drop-down choice field, colour, file, folder and font picker, and
// status bar with progress band and size grip. Its data and property rules
// are FieldModel's, its look is planned by PlanFieldPaint and its mouse
// tracking is FieldMouseState; this class is the window around them.
//
//     ctlText* field = form.Children().Add<ctlText>(u"Text1");
//     field->Move(0, 0, 400, 23);
//     field->SetStyle(14);
//     field->SetModeStyle(kModeStatusBar);
//     field->SetText(u"就绪");
//     field->ValueChange.Connect([&] { ... field->Text() ... });
//
// It holds the children sPicBox (the hidden drawing surface), MyTxt (the
// in-place edit box), cmbCombo (the choice list) and the fade timer, and it
// is a container: other controls may be placed in it. As the status bar it
// is the progress sink of long operations.
#pragma once
#include <windows.h>
#include <objidl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/cSubclass_win.h"
#include "base/ProgressSink.h"
#include "controls/ISeeThroughControl.h"
#include "controls/text/FieldModel.h"
#include "controls/text/FieldMouseState.h"
#include "controls/text/FieldPaintPlan.h"
#include "forms/ComboBox_win.h"
#include "forms/PictureBox_win.h"
#include "forms/TextBox_win.h"
#include "forms/Timer_win.h"
#include "forms/UserControl_win.h"

// Declared without its body, which is enough for a unique_ptr member. The destructor is therefore
// defined elsewhere, where the class is complete; an inline one here would not compile.
class FieldEditBox;

// A property write goes down to model_, which can come back up through the private IFieldHost
// overrides to report a change, repaint or raise an event. Mouse tracking comes back the same way
// through IFieldTracker. Both bases are private, so outside code cannot use a ctlText as either of
// them and cannot trigger a repaint or an event behind the model's back.
class ctlText : public UserControl, public IProgressSink, public ISeeThroughControl, private IFieldHost,
                private IFieldTracker {
public:
    ctlText(Container& container, std::u16string name, int16_t index);
    ~ctlText() override;
    std::u16string_view Kind() const override { return u"ctlText"; }

    // Events, numbered from 1 in declaration order.
    NumberedEvent<1> Click;
    NumberedEvent<2> DblClick;
    NumberedEvent<3> Change;
    // The codes are declared as references, in this and the key and mouse events below, so a
    // handler can write to the variable that the raising code passed. Code that raises one should
    // read its variable again afterwards.
    NumberedEvent<4, int16_t& /*KeyAscii*/> InputError;
    NumberedEvent<5, int16_t& /*KeyAscii*/> KeyPress;
    NumberedEvent<6, int16_t& /*KeyCode*/, int16_t& /*Shift*/> KeyDown;
    NumberedEvent<7, int16_t& /*Button*/, int16_t& /*Shift*/, float& /*X*/, float& /*Y*/> MouseDown;
    NumberedEvent<8, int16_t&, int16_t&, float&, float&> MouseMove;
    NumberedEvent<9, int16_t&, int16_t&, float&, float&> MouseUp;
    // Raised by nothing yet: the forms layer has no OLE drop targets.
    NumberedEvent<10, IDataObject*& /*Data*/, int32_t /*Effect*/, int16_t, int16_t, float, float> OLEDragDrop;
    NumberedEvent<11> Resize;
    NumberedEvent<12> ValueChange;
    NumberedEvent<13> TextChange;
    NumberedEvent<14> ExitSized;

    // Properties (see FieldModel for what each write does).
    bool ShowSegmentationLine() const { return model_.ShowSegmentationLine(); }
    // The property pairs keep no copy in this class: each getter reads model_ and each inline
    // setter writes it. A rule about a property's values belongs in FieldModel, where each of
    // these writes passes.
    void SetShowSegmentationLine(bool on) { model_.SetShowSegmentationLine(on); }
    bool Editable() const { return model_.Editable(); }
    void SetEditable(bool on) { model_.SetEditable(on); }
    int32_t ModeStyle() const { return model_.ModeStyle(); }
    void SetModeStyle(int32_t mode) { model_.SetModeStyle(mode); }
    bool Refresh() const { return model_.Refresh(); }
    void SetRefresh(bool on) override;
    int32_t ListIndex() const { return model_.ListIndex(); }
    void SetListIndex(int32_t index) { model_.SetListIndex(index); }
    // The count comes back as text, unlike ListIndex, so a caller has to convert it before
    // comparing the two.
    std::u16string ListCount() const { return model_.ListCount(); }
    int32_t ShowDropDownSymbol() const { return model_.ShowDropDownSymbol(); }
    void SetShowDropDownSymbol(int32_t symbol) { model_.SetShowDropDownSymbol(symbol); }
    // Reads the model. SetValue hands each write on to the model, while the overload
    // Value(int32_t) further down is the progress sink's write, which skips repeats.
    int32_t Value() const { return model_.Value(); }
    void SetValue(int32_t value) { model_.SetValue(value); }
    int32_t Max() const override { return model_.Max(); }
    void SetMax(int32_t max) override { model_.SetMax(max); }
    int32_t Min() const { return model_.Min(); }
    void SetMin(int32_t min) { model_.SetMin(min); }
    int32_t Alignment() const { return model_.Alignment(); }
    void SetAlignment(int32_t alignment) { model_.SetAlignment(alignment); }
    int32_t ShowBorder() const { return model_.ShowBorder(); }
    void SetShowBorder(int32_t border) { model_.SetShowBorder(border); }
    bool FileClear() const { return model_.FileClear(); }
    void SetFileClear(bool on) { model_.SetFileClear(on); }
    bool StatusBarResize() const { return model_.StatusBarResize(); }
    void SetStatusBarResize(bool on) { model_.SetStatusBarResize(on); }
    bool ShowCorner() const { return model_.ShowCorner(); }
    void SetShowCorner(bool on) { model_.SetShowCorner(on); }
    // The field's own enabled state; its window stays enabled.
    bool Enabled() const { return model_.Enabled(); }
    // Writes the model without calling a base setter. Windows gives no mouse or keyboard input to
    // a disabled window, so code that reacts to input has to ask the model for the enabled state
    // and cannot rely on the window's.
    void SetEnabled(bool on) override { model_.SetEnabled(on); }
    uint8_t Transparent() const override { return model_.Transparent(); }
    void SetTransparent(uint8_t alpha) override { model_.SetTransparent(alpha); }
    // Goes straight to the painter and changes no property. State 0 is passed whatever the mouse
    // is doing at the time, and a fade is allowed.
    void BlendBackgroundAgain() override { PaintField(0, true); }
    bool TransparentBack() const { return model_.TransparentBack(); }
    void SetTransparentBack(bool on) { model_.SetTransparentBack(on); }
    int32_t Style() const { return model_.Style(); }
    void SetStyle(int32_t style) { model_.SetStyle(style); }
    int32_t ProgressColor() const { return model_.ProgressColor(); }
    void SetProgressColor(int32_t color) { model_.SetProgressColor(color); }
    int16_t ScaleMode() const { return kScalePixels; }
    int32_t BackColor() const { return model_.BackColor(); }
    void SetBackColor(int32_t color) override { model_.SetBackColor(color); }
    // The model gets the font here and can hand one back through the private ApplyFont, so this
    // setter by itself does not touch the children.
    void SetFont(const FontSpec& font) override { model_.SetFont(font); }
    int32_t ForeColor() const { return model_.ForeColor(); }
    void SetForeColor(int32_t color) override { model_.SetForeColor(color); }
    bool Locked() const { return model_.Locked(); }
    void SetLocked(bool on) { model_.SetLocked(on); }
    int32_t MaxLength() const { return model_.MaxLength(); }
    void SetMaxLength(int32_t length) { model_.SetMaxLength(length); }
    std::u16string PasswordChar() const { return model_.PasswordChar(); }
    void SetPasswordChar(const std::u16string& c) { model_.SetPasswordChar(c); }
    int32_t SelStart() const { return model_.SelStart(); }
    void SetSelStart(int32_t start) { model_.SetSelStart(start); }
    std::u16string SelText() const { return model_.SelText(); }
    void SetSelText(const std::u16string& text) { model_.SetSelText(text); }
    int32_t SelLength() const { return model_.SelLength(); }
    void SetSelLength(int32_t length) { model_.SetSelLength(length); }
    // The getters that return a const reference hand out the model's own string and not a copy.
    // Take a copy where the old text is still needed after a later write to the same property.
    const std::u16string& ComboBoxItems() const { return model_.ComboBoxItems(); }
    void SetComboBoxItems(const std::u16string& items) { model_.SetComboBoxItems(items); }
    const std::u16string& TitleText() const { return model_.TitleText(); }
    void SetTitleText(const std::u16string& text) { model_.SetTitleText(text); }
    const std::u16string& TitleTextLong() const { return model_.TitleTextLong(); }
    void SetTitleTextLong(const std::u16string& text) { model_.SetTitleTextLong(text); }
    int32_t TextFormat() const { return model_.TextFormat(); }
    void SetTextFormat(int32_t format) { model_.SetTextFormat(format); }
    const std::u16string& FileFilter() const { return model_.FileFilter(); }
    void SetFileFilter(const std::u16string& filter) { model_.SetFileFilter(filter); }
    const std::u16string& Text() const { return model_.Text(); }
    void SetText(const std::u16string& text) { model_.SetText(text); }
    bool ShowEffect() const { return model_.ShowEffect(); }
    void SetShowEffect(bool on) { model_.SetShowEffect(on); }
    int32_t EffectSpeed() const { return model_.EffectSpeed(); }
    void SetEffectSpeed(int32_t ms) { model_.SetEffectSpeed(ms); }
    bool HoverSelection() const { return model_.HoverSelection(); }
    void SetHoverSelection(bool on) { model_.SetHoverSelection(on); }
    const std::u16string& DefaultNullListText() const { return model_.DefaultNullListText(); }
    void SetDefaultNullListText(const std::u16string& text) { model_.SetDefaultNullListText(text); }
    int32_t TitleWidth() const { return model_.TitleWidth(); }
    void SetTitleWidth(int32_t width) { model_.SetTitleWidth(width); }
    // The edit box's tool tip.
    std::u16string ToolTipText() const { return model_.ToolTipText(); }
    void SetToolTipText(const std::u16string& text) { model_.SetToolTipText(text); }
    int32_t BorderColor() const { return model_.BorderColor(); }
    void SetBorderColor(int32_t color) { model_.SetBorderColor(color); }
    int32_t BorderColorFocus() const { return model_.BorderColorFocus(); }
    void SetBorderColorFocus(int32_t color) { model_.SetBorderColorFocus(color); }

    // The click handling, then with fullselect the open edit box's whole
    // text selected.
    void ClickIt(bool fullselect);
    // Opens Text through the shell when it names an existing file or folder.
    void ShellOpen();
    // See FieldValueTexts.h.
    static std::u16string GetFilePath(const std::u16string& path, const std::u16string& delimiter);

    // IProgressSink: Value is written only when the clamped value changes
    // (callers repeat each percentage), PumpMessages runs DoEvents.
    void Value(int32_t value) override;
    // Other handlers can run inside this call. A long operation that pumps between its steps must
    // not assume that its controls, or the data behind them, are the same afterwards.
    void PumpMessages() override;

    // For tests: the fade in progress and the children.
    const FieldFade& Fade() const { return fade_; }
    const FieldMouseState& MouseState() const { return mouse_; }
    TextBox* EditBox() const { return MyTxt_; }
    ComboBox* ChoiceBox() const { return cmbCombo_; }
    PictureBox* DrawingBox() const { return sPicBox_; }
    Timer& FadeTimer() { return tmrTimer_; }

protected:
    void UserControl_Initialize() override;
    void UserControl_ReadProperties(const PropertySet& set) override;
    // A property must be written under the name that UserControl_ReadProperties asks for; under a
    // different one the stored value is not found on loading.
    void UserControl_WriteProperties(PropertySet& set) override;
    void UserControl_Resize() override;
    void UserControl_Terminate() override;
    void UserControl_Click() override;
    void UserControl_MouseDown(int16_t button, int16_t shift, float x, float y) override;
    void UserControl_MouseMove(int16_t button, int16_t shift, float x, float y) override;
    void UserControl_MouseUp(int16_t button, int16_t shift, float x, float y) override;
    // The key code is a reference and the shift state a plain value, so this override can change
    // the code for its caller but not the shift state.
    void UserControl_KeyDown(int16_t& keyCode, int16_t shift) override;
    void UserControl_GotFocus() override;
    void UserControl_LostFocus() override;
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    // IFieldHost
    void Report(std::u16string_view key) override { PropertyChanged(key); }
    // The model says for each repaint whether a fade may run, whereas the tracker's Paint below
    // allows one each time. Both end in PaintField, so a change there affects property writes and
    // mouse tracking alike.
    void Repaint(int32_t state, bool fadeAllowed) override { PaintField(state, fadeAllowed); }
    void DrawFrame(int32_t color) override;
    void RaiseChange() override { Change.Raise(); }
    void RaiseValueChange() override { ValueChange.Raise(); }
    void RaiseTextChange() override { TextChange.Raise(); }
    void ApplyFont(const FontSpec& font) override;
    void FillChoices(const std::vector<std::u16string>& items, const std::u16string& text) override;
    std::vector<std::u16string> ScreenFontNames() override;
    // The qualification is needed: inside this override a plain AmbientFont() would find the
    // override itself and recurse without end.
    FontSpec AmbientFont() override { return UserControl::AmbientFont(); }
    // IFieldTracker
    void SetStateTimer(int32_t id, uint32_t milliseconds) override;
    void KillStateTimer(int32_t id) override;
    bool HoldsCapture() override;
    // Hides the Windows function of the same name within this class. A member function that means
    // the system call has to write ::ReleaseCapture(), or it ends up here.
    void ReleaseCapture() override;
    bool HasKeyboardFocus() override;
    void NoteFocusTopWindow() override;
    bool CursorOverField() override;
    bool ForegroundIsFocusTop() override;
    // Asked of the model on each call, so mouse_ needs no notice when HoverSelection changes; the
    // new value counts from the next question on.
    bool ShowsHover() override { return model_.HoverSelection(); }
    void Paint(int32_t state) override { PaintField(state, true); }
    // Raises the event and does not run ClickHandling, which is a separate step for whoever
    // handles the click.
    void RaiseTrackedClick() override { Click.Raise(); }

    // Painting (ctlTextPaint_win.cpp).
    void PaintField(int32_t state, bool fadeAllowed);
    FieldPaintInput PaintInput(int32_t state, bool fadeAllowed);
    void ShowDrawing();
    void FadeTick();
    // Modes and pickers (ctlTextModes_win.cpp).
    void ClickHandling();
    void PrepareEditBox(int32_t W, int32_t H, int32_t t);
    void PrepareChoiceBox(int32_t W, int32_t H, int32_t t);
    void PickColorMode();
    void PickFileMode();
    void PickFolderMode();
    void PickFontMode();
    void ToggleDropDown();
    void SelectChoice(const std::u16string& text);
    void OnChoiceClick();
    void OnChoiceLostFocus();
    void OnEditKeyDown(int16_t& keyCode, int16_t shift);
    // Windows delivers a key-down before the character it produces, so what OnEditKeyDown notes
    // can be used here for the same keystroke. Keys such as the arrows produce no character, so a
    // key-down need not be followed by this call.
    void OnEditKeyPress(int16_t& keyAscii);
    void OnEditLostFocus();
    // Focus (ctlTextMouse_win.cpp).
    void NoteFocusInside();
    // Windows gives the keyboard focus to one window at a time. A move from the field to its own
    // edit box is thus a loss for the field's window too, and a loss message alone does not show
    // that the focus has left the control as a whole.
    void CheckFocusLeft();
    // Has the parameters of a Windows timer procedure but is a member function, so it needs an
    // object that a plain function pointer cannot carry. timerCallback_ and timerProc_ stand
    // beside it for that reason: the system can call just a plain TIMERPROC.
    void StateTimerProc(HWND wnd, UINT msg, UINT_PTR idEvent, DWORD time);
    HWND HoldingWindow() const;
    bool HoldingWindowNormal() const;

    // Members are destroyed in reverse order of declaration, so the adapter outlives model_. Keep
    // it first: whatever model_ holds of it then stays valid while the model is torn down.
    std::unique_ptr<FieldEditBox> editAdapter_;
    FieldModel model_;
    // Receives this object as its tracker while the constructor is still running. At that point it
    // may keep the reference but must not call back, because the members below it are not built
    // yet.
    FieldMouseState mouse_{*this};
    FieldFade fade_;
    // Held by value, so it ends with the control. It is declared after model_ and fade_ and is
    // therefore destroyed before them.
    Timer tmrTimer_;
    // The three children are plain pointers that start out null and are not freed by this class's
    // member destructors. Code that can run before a child exists has to test its pointer first,
    // and the test accessors above can return null too.
    PictureBox* sPicBox_ = nullptr;
    TextBox* MyTxt_ = nullptr;
    ComboBox* cmbCombo_ = nullptr;
    cTimerCallback timerCallback_{L"ctlText"};
    TIMERPROC timerProc_ = nullptr;
    // Starts as an empty rectangle, which contains no point by the rule of PtInRect.
    RECT gripRect_{};
    // A handle that is noted, not owned. It is null at first and can go stale once the window it
    // names is destroyed.
    HWND focusTopWindow_ = nullptr;
    // The system's colour dialog reads and writes exactly sixteen custom colours, so a shorter
    // array would be overrun. As a member it can carry the user's colours from one opening of the
    // dialog to the next.
    std::array<COLORREF, 16> customColors_{};
    // Zero is itself a colour, black, so the array cannot show whether it has been filled; a
    // separate flag can.
    bool customColorsUsed_ = false;
    int32_t caretAtKeyDown_ = 0;
    bool settingChoices_ = false;
    bool focusInside_ = false;
    bool regionSet_ = false;
};

void RegisterFieldControl();
