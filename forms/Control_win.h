// The base of everything placed on a form: the standard controls, picture
// boxes and user controls. It owns the control's window and gives what the
// runtime gives every control:
//
// - the extender: Name and Index, the placement (Left, Top, Width, Height in
//   the container's scale), Visible, Enabled, Tag, ToolTipText, ZOrder,
//   MousePointer, the container and the form;
// - Font, ForeColor and BackColor where the kind shows them;
// - the common events: Click, DblClick, KeyDown, KeyPress, KeyUp, MouseDown,
//   MouseMove, MouseUp, GotFocus, LostFocus. A double click gives MouseDown,
//   MouseUp, Click, DblClick, MouseUp. Key codes are references: KeyCode or
//   KeyAscii set to 0 swallows the key. Before the control's own key events
//   the form sees them (when its KeyPreview is on), then every user control
//   the control is a part of, outermost first (not one the form's layout
//   merely put it into);
// - mouse X and Y in the container's scale (a surface reports its own).
//
// Controls are made through their container's Children().Add<Kind>(name)
// (which sites them), not constructed directly, and removed with
// Children().Remove(name). Every kind's constructor takes (container, name,
// index) and makes the window; Site then applies the design values.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "base/WinHandles_win.h"
#include "forms/ControlEvent.h"
#include "forms/FormLayout.h"
#include "forms/PropertySet.h"

class Container;
class Form;
class UserControl;

class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::u16string& Name() const { return name_; }
    int16_t Index() const { return index_; }
    // The kind as a layout names it ("CommandButton", "ctlButton").
    virtual std::u16string_view Kind() const = 0;
    HWND hWnd() const { return hwnd_; }
    Container& ContainerOf() const { return container_; }
    Form& ParentForm() const;

    float Left() const;
    float Top() const;
    float Width() const;
    float Height() const;
    void Move(float left, float top, float width, float height);
    void SetLeft(float left) { Move(left, Top(), Width(), Height()); }
    void SetTop(float top) { Move(Left(), top, Width(), Height()); }
    void SetWidth(float width) { Move(Left(), Top(), width, Height()); }
    void SetHeight(float height) { Move(Left(), Top(), Width(), height); }
    // The placement in pixels of the container's client area.
    RECT PixelRect() const;

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);
    const std::u16string& Tag() const { return tag_; }
    void SetTag(std::u16string tag) { tag_ = std::move(tag); }
    const std::u16string& ToolTipText() const { return toolTip_; }
    void SetToolTipText(std::u16string text);
    // 0 default, 1 arrow, 2 cross, 3 I-beam, 5 move, 6 NE-SW, 7 N-S,
    // 8 NW-SE, 9 W-E, 10 up arrow, 11 hourglass, 12 no drop, 13 arrow and
    // hourglass, 14 arrow and question mark.
    int16_t MousePointer() const { return mousePointer_; }
    void SetMousePointer(int16_t pointer) { mousePointer_ = pointer; }
    // 0 in front of its siblings, 1 behind them.
    void ZOrder(int32_t position = 0);
    void SetFocus();

    const FontSpec& Font() const { return font_; }
    virtual void SetFont(const FontSpec& font);
    HFONT FontHandle() const { return static_cast<HFONT>(fontHandle_.get()); }
    int32_t ForeColor() const { return foreColor_; }
    virtual void SetForeColor(int32_t color);
    int32_t BackColor() const { return backColor_; }
    virtual void SetBackColor(int32_t color);

    Event<> Click;
    Event<> DblClick;
    Event<int16_t& /*KeyCode*/, int16_t /*Shift*/> KeyDown;
    Event<int16_t& /*KeyAscii*/> KeyPress;
    Event<int16_t& /*KeyCode*/, int16_t /*Shift*/> KeyUp;
    Event<int16_t /*Button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/> MouseDown;
    Event<int16_t, int16_t, float, float> MouseMove;
    Event<int16_t, int16_t, float, float> MouseUp;
    Event<> GotFocus;
    Event<> LostFocus;

    // The control of a window the forms layer made, or null.
    static Control* FromHandle(HWND wnd);
    // The shift keys held now (1 shift, 2 ctrl, 4 alt).
    static int16_t ShiftState();
    // The shift keys held when a mouse message was made (its wParam), not
    // when it is handled: Shift and Ctrl as the message carries them, Alt
    // as the keyboard holds it.
    static int16_t ShiftOfMouseMessage(WPARAM wp);

    // Called once by the container after construction: the design values of
    // the layout (the extender keys Left, Top, Width, Height, Visible,
    // Enabled, Tag, ToolTipText, then the kind's own), or none.
    virtual void Site(const PropertySet* design);
    // Called by the container before it deletes the control.
    virtual void Unsite() {}
    // The form unloaded while an event of it still runs: from now on the
    // window's messages go past the control (no events, no handling of its
    // own) until the control is deleted once that event is over.
    void Disconnect() { disconnected_ = true; }
    bool Disconnected() const { return disconnected_; }
    // The container passes back what the control's window sent it
    // (WM_COMMAND, WM_HSCROLL, WM_DRAWITEM, WM_CTLCOLOR...); true when handled.
    virtual bool OnReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

protected:
    Control(Container& container, std::u16string name, int16_t index);

    // The window, a child of the container's: a system class is hooked
    // through the common controls' subclass chain, the forms' own class
    // (kOwnClass) dispatches here through its procedure.
    bool CreateControlWindow(const wchar_t* className, DWORD style, DWORD exStyle, const std::wstring& text,
                             int32_t width = 0, int32_t height = 0);
    // A further window of the control (a combo box's edit part) whose keys,
    // mouse and focus count as the control's.
    void HookPartWindow(HWND part);

    // Every message of the window before its own procedure. The default
    // raises the common events and passes the message on.
    virtual LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT DefaultProc(UINT msg, WPARAM wp, LPARAM lp);
    // The common events of one message of the control's window or a part
    // window; true when the message is swallowed (result set).
    bool RaiseInputEvents(HWND from, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
    // Kinds whose Click comes from their own notice (buttons, combo boxes)
    // say false; kinds without a DblClick say false there.
    virtual bool ClicksOnRelease() const { return true; }
    virtual bool RaisesDblClick() const { return true; }
    // Mouse coordinates of the events.
    virtual float EventX(int32_t pixels) const;
    virtual float EventY(int32_t pixels) const;
    // The previews and the control's own key events; false when swallowed.
    bool RaiseKeyDown(int16_t& keyCode, int16_t shift);
    bool RaiseKeyPress(int16_t& keyAscii);
    bool RaiseKeyUp(int16_t& keyCode, int16_t shift);
    // Where the common events go: the events above, or a user control's own
    // notices.
    virtual void RaiseClick() { Click.Raise(); }
    virtual void RaiseDblClick() { DblClick.Raise(); }
    virtual void RaiseMouseDown(int16_t button, int16_t shift, float x, float y) { MouseDown.Raise(button, shift, x, y); }
    virtual void RaiseMouseMove(int16_t button, int16_t shift, float x, float y) { MouseMove.Raise(button, shift, x, y); }
    virtual void RaiseMouseUp(int16_t button, int16_t shift, float x, float y) { MouseUp.Raise(button, shift, x, y); }
    virtual void RaiseOwnKeyDown(int16_t& keyCode, int16_t shift) { KeyDown.Raise(keyCode, shift); }
    virtual void RaiseOwnKeyPress(int16_t& keyAscii) { KeyPress.Raise(keyAscii); }
    virtual void RaiseOwnKeyUp(int16_t& keyCode, int16_t shift) { KeyUp.Raise(keyCode, shift); }
    virtual void RaiseGotFocus() { GotFocus.Raise(); }
    virtual void RaiseLostFocus() { LostFocus.Raise(); }
    // The design keys of the kind itself (Caption, Text, Value ...), after
    // the extender, Font, ForeColor, BackColor and MousePointer.
    virtual void ReadDesign(const PropertySet& design) {}
    // Reads the extender keys of a design set.
    void ReadExtender(const PropertySet& design);
    // The sunken edge of BorderStyle 1.
    void SetClientEdge(bool on);

    static constexpr const wchar_t* kOwnClass = L"QmFormsControl";
    // A press on a window of the forms' own class gives it the focus
    // unless the kind never takes it (a label).
    virtual bool FocusOnPress() const { return true; }
    // A key message the control's window uses up itself, raising no key
    // event and reaching no key handler above it (the form's, a user
    // control's).
    virtual bool KeyIsOwn(UINT msg, WPARAM key) { return false; }
    // The window height for a requested one (a combo box adds its list).
    virtual int32_t WindowHeightFor(int32_t pixels) const { return pixels; }
    // Makes the window again with other styles (kinds whose style is fixed
    // at creation), keeping placement, visibility, font and text.
    bool RecreateWindow(const wchar_t* className, DWORD style, DWORD exStyle);

private:
    friend LRESULT CALLBACK ControlWindowProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK SubclassProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR ref);
    static LRESULT CALLBACK PartProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR ref);
    LRESULT Dispatch(UINT msg, WPARAM wp, LPARAM lp);
    void ReleaseWindow();

    Container& container_;
    std::u16string name_;
    int16_t index_;
    HWND hwnd_ = nullptr;
    bool ownClass_ = false;
    bool visible_ = true;
    bool enabled_ = true;
    std::u16string tag_;
    std::u16string toolTip_;
    int16_t mousePointer_ = 0;
    FontSpec font_;
    UniqueGdiObject fontHandle_;
    int32_t foreColor_ = static_cast<int32_t>(0x80000012);
    int32_t backColor_ = static_cast<int32_t>(0x8000000F);
    UniqueGdiObject backBrush_;
    int16_t buttonsDown_ = 0;
    bool afterDoubleClick_ = false;
    bool disconnected_ = false;
    HWND part_ = nullptr;
};
