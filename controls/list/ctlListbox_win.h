// ctlListbox: the owner-drawn list and property grid every list of the
// program stands on (the settings grid, the element list and editor, the
// pop-up panel and the secondary windows' lists). Its rows, members and
// events are those of ListboxModel; this is its window: the user control,
// its five children (the system scroll bar ctlScrollbar1, the inline
// editors txtText and cmbCombo, the keyboard and wheel catcher cmbComboMW,
// the smooth-scroll timer tmrTimer), its surface and its saved set.
//
//     auto* list = form.Children().Add<ctlListbox>(u"Listbox1", kNoIndex, &savedSet);
//     list->SetRefresh(false);
//     list->AddItem({.ListKey = u"ImageSize", .Text = u"800x600", .Title = u"图片尺寸",
//                    .ComboBoxItems = u"800x600|1024x768", .ModeStyle = kRowChoice});
//     list->SetRefresh(true);
//     list->ItemChange.Connect([](int32_t index, int32_t count) { ... });
//
// It is also the composition's ISettingsRows and IElementList.
#pragma once
#include <windows.h>
#include <ocidl.h>

#include <array>
#include <string>

#include "controls/ISeeThroughControl.h"
#include "controls/list/ListPainter_win.h"
#include "controls/list/ListboxModel.h"
#include "forms/ComboBox_win.h"
#include "forms/ScrollBar_win.h"
#include "forms/TextBox_win.h"
#include "forms/Timer_win.h"
#include "forms/UserControl_win.h"

class ctlListbox : public UserControl, public ListboxModel, public ISeeThroughControl {
public:
    ctlListbox(Container& container, std::u16string name, int16_t index);
    ~ctlListbox() override;
    std::u16string_view Kind() const override { return u"ctlListbox"; }

    // The list's own events and members where the control base has the
    // same names.
    using ListboxModel::Click;
    using ListboxModel::DblClick;
    using ListboxModel::KeyDown;
    using ListboxModel::KeyUp;
    using ListboxModel::MouseDown;
    using ListboxModel::MouseMove;
    using ListboxModel::MouseUp;
    using ListboxModel::BackColor;
    using ListboxModel::Enabled;
    using ListboxModel::Font;
    using ListboxModel::ForeColor;
    using ListboxModel::Refresh;
    // The window stays enabled while the list is not, so key releases
    // still reach it.
    void SetEnabled(bool on) override { ListboxModel::SetEnabled(on); }
    void SetFont(const FontSpec& font) override { ListboxModel::SetFont(font); }
    void SetForeColor(int32_t color) override { ListboxModel::SetForeColor(color); }
    void SetBackColor(int32_t color) override { ListboxModel::SetBackColor(color); }
    void SetRefresh(bool on) override { ListboxModel::SetRefresh(on); }
    uint8_t Transparent() const override { return ListboxModel::Transparent(); }
    void SetTransparent(uint8_t alpha) override { ListboxModel::SetTransparent(alpha); }
    void BlendBackgroundAgain() override { Redraw(0, u"BlendBackgroundAgain"); }

    // Picture objects of the forms layer for the rows and the properties.
    using ListboxModel::SetListImage;
    void SetListImage(int32_t index, ComPtr<IPicture> picture);

    // The thumbnail painter of the rows, public as the list's own method.
    void RenderThumb(HDC dc, IPicture* picture, int32_t x, int32_t y, int32_t width, int32_t height);
    // The list's information box, under the program's name.
    void About();

    // The children, for the window tests.
    VScrollBar* ScrollBarChild() const { return ctlScrollbar1_; }
    TextBox* TextEditor() const { return txtText_; }
    ComboBox* ComboEditor() const { return cmbCombo_; }
    ComboBox* Catcher() const { return cmbComboMW_; }
    Timer& ScrollTimer() { return tmrTimer_; }
    // What the last repaint left (the check box size, the index text).
    const ListPaintResult& LastPaint() const { return lastPaint_; }

protected:
    void UserControl_Initialize() override;
    void UserControl_ReadProperties(const PropertySet& set) override;
    void UserControl_WriteProperties(PropertySet& set) override;
    void UserControl_Resize() override;
    void UserControl_Show() override;
    void UserControl_Terminate() override;
    void UserControl_MouseDown(int16_t button, int16_t shift, float x, float y) override;
    void UserControl_MouseMove(int16_t button, int16_t shift, float x, float y) override;
    void UserControl_MouseUp(int16_t button, int16_t shift, float x, float y) override;
    void UserControl_KeyDown(int16_t& keyCode, int16_t shift) override;
    void UserControl_KeyUp(int16_t& keyCode, int16_t shift) override;
    void UserControl_DblClick() override;
    void UserControl_GotFocus() override;
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

    // ListboxModel's window side.
    int32_t SurfaceWidth() const override;
    int32_t SurfaceHeight() const override;
    void PaintList(int32_t mode) override;
    void SizeScrollBar(int32_t height, bool visible) override;
    void PlaceScrollBar(int32_t left, int32_t top, int32_t width) override;
    void SetScrollBarValue(int32_t value) override;
    void SetScrollBarSteps(int32_t smallStep, int32_t largeStep) override;
    bool TextEditorShown() const override;
    bool ComboEditorShown() const override;
    std::u16string TextEditorText() const override;
    std::u16string ComboEditorText() const override;
    void HideEditors() override;
    void SetScrollTimer(bool on) override;
    bool ScrollTimerOn() const override;
    void FocusCatcher() override;
    void LetMessagesRun() override;
    void MovePointerToRow(int32_t rowTop, int32_t rowHeight) override;
    void AnnounceProperty(std::u16string_view name) override;
    void ApplyFont(const FontSpec& font) override;
    ListPictureRef LoadSavedPicture(const PictureRef& picture) override;
    int32_t TextEditorHeight() const override;
    int32_t ComboEditorHeight() const override;
    void ShowTextEditor(const EditorBox& box, const std::u16string& text, bool readOnly,
                        const EditorLook& look) override;
    void ShowComboEditor(const EditorBox& box, const RowChoices& choices, const std::u16string& text,
                         bool keepVisibility, const EditorLook& look) override;
    bool PickColor(int32_t color, int32_t& chosen) override;
    bool PickFile(const std::u16string& filter, const std::u16string& initialFolder,
                    std::u16string& path) override;
    std::u16string PickFolder(const std::u16string& prompt) override;
    std::u16string PickFont(const FontSpec& font) override;

private:
    void ConnectChildren();
    void ConnectTextEditor();
    void FillChoices(const RowChoices& choices);
    // The editor in the list's font without bold, in the row's colours.
    void DressEditor(Control& editor, const EditorLook& look);

    VScrollBar* ctlScrollbar1_ = nullptr;
    ComboBox* cmbCombo_ = nullptr;
    ComboBox* cmbComboMW_ = nullptr;
    TextBox* txtText_ = nullptr;
    Timer tmrTimer_;
    ListPaintResult lastPaint_;
    // Set while the list itself fills an editor, whose notices then mean
    // nothing.
    bool filling_ = false;
    // Set while the catcher has a wheel notch the list handed it, so that
    // one it hands back goes on to the form rather than round again.
    bool handingNotch_ = false;
    // The colour dialog's custom colours of this list (filled at its first
    // dialog, kept while it lives).
    std::array<COLORREF, 16> customColors_{};
    bool customColorsFilled_ = false;
};
