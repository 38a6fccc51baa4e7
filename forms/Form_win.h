// A top-level window of the program. A window derives from Form, makes its
// controls in Form_Load (from code, or from its layout resource through
// LoadLayout) and handles their events and its menu commands:
//
//     class frmExample : public Form {
//     public:
//         frmExample() : Form(u"frmExample") {}
//     protected:
//         void Form_Load() override {
//             cmdOK = Children().Add<CommandButton>(u"cmdOK");
//             cmdOK->Move(1200, 900, 1215, 375);  // in the form's scale
//             cmdOK->Click.Connect([this] { Unload(); });
//         }
//     private:
//         CommandButton* cmdOK = nullptr;
//     };
//
// - Load makes the window hidden and runs Form_Load once; Show shows it,
//   modeless or modal over an owner (a modal Show returns when the form is
//   hidden or unloaded and the owner is enabled again). Modal shows go
//   through the dialog seam, so tests drive and close them.
// - Unload asks Form_QueryUnload (Cancel by reference, with the reason),
//   then Form_Unload (Cancel by reference), then ends every control
//   (user controls hear their end notice) and the window. Closing the window
//   from its system menu is an unload with UnloadMode::ControlMenu.
//   Unloading while an event of the form runs (a handler of one of its
//   controls, a message pump inside one) hides the window and lets go of it
//   and its controls at once, so the form counts as unloaded when Unload
//   returns (and may be loaded again), while the controls and the window
//   live on, deaf to input, until the outermost such event has returned:
//   the control that raised the event and the handler after its Unload
//   still use them safely.
// - Left, Top, Width and Height are the outer placement in twips; the
//   children are placed in the form's ScaleMode (twips unless set to 3).
// - The form keeps a persistent surface (AutoRedraw drawing survives).
// - Controls() lists every control on the form by order, name and index,
//   those in picture boxes and frames included, not those inside user
//   controls; ActiveControl is the one with the focus (a user control when
//   the focus is on one of its children).
// - Menus() is the form's menu model; BuildMenus mirrors it into the
//   window's menu bar, Commands() routes clicks as (name, index).
// - KeyPreview: Form_KeyDown, Form_KeyPress and Form_KeyUp see the keys of
//   every control first.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/modXpThemeSupport_win.h"
#include "forms/CommandTable.h"
#include "forms/Container_win.h"
#include "forms/FormLayout.h"
#include "forms/MenuModel.h"
#include "forms/Surface_win.h"

class FormMenus;
class UserControl;

enum class ShowMode { Modeless, Modal };

// Why a form is being unloaded.
enum class UnloadMode : int32_t { ControlMenu = 0, Code = 1 };

class Form : public Container {
public:
    explicit Form(std::u16string name);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::u16string& Name() const { return name_; }
    HWND hWnd() const { return hwnd_; }
    bool Loaded() const { return hwnd_ != nullptr; }
    static Form* FromHandle(HWND wnd);

    // The window style before Load: 0 none, 1 fixed single, 2 sizable,
    // 3 fixed dialog, 4 fixed tool window, 5 sizable tool window.
    void SetBorderStyle(int16_t style) { borderStyle_ = style; }
    // Makes the window (hidden) and runs Form_Load; true when loaded.
    bool Load(Form* owner = nullptr);
    void Show(ShowMode mode = ShowMode::Modeless, Form* owner = nullptr);
    void Hide();
    bool Visible() const;
    // False when Form_QueryUnload or Form_Unload cancelled.
    bool Unload(UnloadMode mode = UnloadMode::Code);
    // The modal loop itself (the system's dialog seam calls it): disables
    // the owner, shows the form, runs `entered` once the loop runs, and
    // returns when the form is hidden or unloaded, the owner enabled again.
    void RunModal(HWND owner, const std::function<void()>& entered);

    std::u16string Caption() const;
    void SetCaption(const std::u16string& caption);
    float Left() const;
    float Top() const;
    float Width() const;
    float Height() const;
    void Move(float left, float top, float width, float height);
    // 0 normal, 1 minimised, 2 maximised.
    int16_t WindowState() const;
    void SetWindowState(int16_t state);

    Surface& Canvas() { return surface_; }
    int16_t ScaleMode() const { return surface_.ScaleMode(); }
    bool SetScaleMode(int16_t mode) { return surface_.SetScaleMode(mode); }
    float ScaleWidth() const { return surface_.ScaleWidth(); }
    float ScaleHeight() const { return surface_.ScaleHeight(); }
    const FontSpec& Font() const { return font_; }
    void SetFont(const FontSpec& font) { font_ = font; surface_.SetFont(font); }
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool on) { keyPreview_ = on; }

    // Every control on the form in creation order.
    const std::vector<Control*>& Controls() const { return controls_; }
    Control* FindControl(std::u16string_view name, int16_t index = kNoIndex) const;
    Control* ActiveControl() const { return active_; }

    MenuModel& Menus() { return menus_; }
    CommandTable& Commands() { return commands_; }
    // Mirrors the menu model into the window: visible top menus on the
    // menu bar, hidden ones kept for PopupMenu. Call once the model is built.
    bool BuildMenus();
    // Shows a top menu (hidden ones too) at the pointer, or at (x, y) in
    // the form's scale, through the dialog seam; a chosen item is dispatched.
    void PopupMenu(MenuItem& topMenu);
    void PopupMenu(MenuItem& topMenu, float x, float y);
    // A click on a menu item as the system menu reports it.
    bool ClickMenu(uint16_t commandId);
    // A key that is a menu shortcut of this form; true when it ran one.
    bool HandleShortcut(uint16_t virtualKey, int16_t shift);

    // The frames and graphical buttons of the form, as the visual-style
    // fix-up takes them, and the fix-up itself over them.
    std::vector<ThemeFixTarget> ThemeFixTargets() const;
    bool ApplyThemeFix();

    // Creates the controls of a layout (its children, in order) with their
    // design values, and takes the form's own keys (Caption, ScaleMode,
    // Width, Height, KeyPreview, Font). Unknown kinds are skipped.
    void LoadLayout(const LayoutNode& layout);

    // Container
    HWND ContainerWindow() const override { return hwnd_; }
    Form& OwningForm() override { return *this; }
    int16_t ChildScaleMode() const override { return surface_.ScaleMode(); }
    Surface* PersistentSurface() override { return &surface_; }
    FontSpec FontForChildren() const override { return font_; }

    // A user control's change notice (a property changed, by its key).
    Event<UserControl&, std::u16string_view> ControlPropertyChanged;

    // Observers told when an unload goes ahead, before any control ends
    // (each button unhooks the form then). An observer that ends first
    // takes its entry back.
    void ObserveUnload(const void* observer, std::function<void()> onUnload);
    void StopObservingUnload(const void* observer);

    // For the controls: what they tell their form.
    void NoteControl(Control& control);
    void ForgetControl(Control& control);
    void NoteFocus(Control& control);
    void SetToolTip(HWND control, const std::wstring& text);
    void PreviewKeyDown(int16_t& keyCode, int16_t shift);
    void PreviewKeyPress(int16_t& keyAscii);
    void PreviewKeyUp(int16_t& keyCode, int16_t shift);

protected:
    // The notices of the form.
    virtual void Form_Load() {}
    virtual void Form_QueryUnload(bool& cancel, UnloadMode mode) {}
    virtual void Form_Unload(bool& cancel) {}
    virtual void Form_Resize() {}
    virtual void Form_KeyDown(int16_t& keyCode, int16_t shift) {}
    virtual void Form_KeyPress(int16_t& keyAscii) {}
    virtual void Form_KeyUp(int16_t& keyCode, int16_t shift) {}

    // The window's messages. The default does the runtime's work (paint,
    // size, menu commands, the notifications of the controls, closing) and
    // passes the rest to DefaultProc.
    virtual LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT DefaultProc(UINT msg, WPARAM wp, LPARAM lp);

private:
    static LRESULT CALLBACK WindowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
    struct RetiredWindow;
    void NotifyShown();
    void EndWindow();
    // The unload inside an event: the window and controls set aside.
    void RetireWindow();
    void EndRetired(const RetiredWindow* retired);
    void PopupMenuAt(MenuItem& topMenu, POINT screen);

    std::u16string name_;
    HWND hwnd_ = nullptr;
    int16_t borderStyle_ = 2;
    int16_t windowState_ = 0;  // applied at the next Show while hidden
    std::function<void()> modalEntered_;
    Surface surface_{kScaleTwips};
    FontSpec font_;
    bool keyPreview_ = false;
    bool loading_ = false;
    bool unloading_ = false;
    std::vector<Control*> controls_;
    Control* active_ = nullptr;
    MenuModel menus_;
    CommandTable commands_;
    std::unique_ptr<FormMenus> systemMenus_;
    HWND toolTips_ = nullptr;
    std::vector<std::pair<const void*, std::function<void()>>> unloadObservers_;
    std::vector<std::unique_ptr<RetiredWindow>> retired_;
};
