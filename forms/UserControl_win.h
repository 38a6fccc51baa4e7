// The base of the program's own controls (ctlListbox, ctlButton, ctlText,
// ctlSlider, ctlScrollbar, ctlAniGIF). A control derives from UserControl,
// answers the notices it needs and declares its events:
//
//     class ctlExample : public UserControl {
//     public:
//         ctlExample(Container& c, std::u16string name, int16_t index)
//             : UserControl(c, std::move(name), index) {}
//         std::u16string_view Kind() const override { return u"ctlExample"; }
//         NumberedEvent<1> Click;                        // events from 1,
//         NumberedEvent<2, int16_t&, int16_t> KeyDown;   // in declaration order
//     protected:
//         void UserControl_InitProperties() override { height_ = 64; }
//         void UserControl_ReadProperties(const PropertySet& s) override {
//             height_ = s.ReadInt32(u"ItemHeight", 64);
//         }
//         void UserControl_WriteProperties(PropertySet& s) override {
//             s.WriteInt32(u"ItemHeight", height_, 64);
//         }
//         void UserControl_Click() override { Click.Raise(); }
//     };
//
// The notices, in the order they come: UserControl_Initialize at creation;
// UserControl_InitProperties when there is no saved set, else
// UserControl_ReadProperties with it; UserControl_Resize at the first
// layout and after every change of size; UserControl_Show each time the
// control becomes visible on a shown form (the first time after reading),
// UserControl_Hide when it stops being; UserControl_WriteProperties when the
// host saves the set; UserControl_Terminate at the end, after which Refresh
// is False. The forms run in run mode; AmbientUserMode tells a control
// hosted by a container that says otherwise.
//
// The surface (Canvas) keeps its drawing (persistent picture, pixel scale
// unless changed); mouse and key notices come in its scale. Children are
// made with Children().Add<Kind>(name) and removed with Remove(name); their
// events are connected by the control, and their keys reach the control's
// UserControl_KeyDown, KeyPress and KeyUp before their own.
#pragma once
#include <windows.h>
#include <ocidl.h>

#include <cstdint>

#include "forms/AsyncRead_win.h"
#include "forms/Container_win.h"
#include "forms/CustomCursor_win.h"
#include "forms/Surface_win.h"

// A container that hosts user controls in a form designer says whether it
// runs the program through this interface; every other container does (the
// forms of the program all do).
class IDesignerContainer {
public:
    virtual ~IDesignerContainer() = default;
    virtual bool UserMode() const = 0;
};

class UserControl : public ControlContainer {
public:

    Surface& Canvas() { return surface_; }
    HDC hDC() { return surface_.hDC(); }
    float ScaleWidth() const { return surface_.ScaleWidth(); }
    float ScaleHeight() const { return surface_.ScaleHeight(); }

    // The repaint gate: while False the control paints nothing (each
    // control's repaint asks CanRepaint). False after the end.
    bool Refresh() const { return refresh_; }
    virtual void SetRefresh(bool on) { refresh_ = on; }
    bool CanRepaint() const { return refresh_ && !ended_; }

    // The container's font.
    FontSpec AmbientFont() const { return ContainerOf().FontForChildren(); }
    // Whether the container runs the program (run mode) or a form designer
    // hosts the control (design mode): the nearest container around it that
    // is an IDesignerContainer says; without one, run mode.
    bool AmbientUserMode() const;

    // The custom cursor of MousePointer 99, made from an icon, cursor or
    // bitmap picture; null or a picture without pixels sets none (99 then
    // shows the default cursor).
    void SetMouseIcon(IPicture* picture) { mouseIcon_ = CursorFromPicture(picture); }
    HCURSOR MouseIconCursor() const { return mouseIcon_.get(); }

    // Lays the container's persistent picture under the control (its pixels
    // at the control's position, whatever the container's scale) over
    // target with the constant alpha: 0 leaves target, 255 shows only the
    // container. The container's settings are not touched; a container
    // without a persistent picture (a frame) changes nothing.
    void BlendContainerPicture(HDC target, uint8_t alpha);

    // The host saves the control's set.
    void WriteProperties(PropertySet& set) { UserControl_WriteProperties(set); }

    // Reads target (an address or a file) as bytes, through the system's
    // download (a cached copy when the network fails), without holding up
    // this thread: its reports come back here as UserControl_AsyncReadProgress
    // and, with the data, UserControl_AsyncReadComplete; a failed read ends
    // with one progress report of kAsyncStatusError. False when it cannot
    // start. The reads of a name end unreported by CancelAsyncRead, and all
    // of them when the control ends.
    bool AsyncRead(std::u16string target, std::u16string propertyName);
    void CancelAsyncRead(std::u16string_view propertyName) { reads_.Cancel(propertyName); }

    void SetVisible(bool visible) override;
    // The form tells its user controls when it is shown or hidden.
    void UpdateShown();
    // The previews of the keys of the control's children.
    void PreviewKeyDown(int16_t& keyCode, int16_t shift) { UserControl_KeyDown(keyCode, shift); }
    void PreviewKeyPress(int16_t& keyAscii) { UserControl_KeyPress(keyAscii); }
    void PreviewKeyUp(int16_t& keyCode, int16_t shift) { UserControl_KeyUp(keyCode, shift); }
    // While a form puts the controls of its layout into this control, they
    // count among the form's Controls.
    void SetHostsFormControls(bool on) { hostsFormControls_ = on; }

    void Site(const PropertySet* design) override;
    void Unsite() override;

    int16_t ChildScaleMode() const override { return surface_.ScaleMode(); }
    Surface* PersistentSurface() override { return &surface_; }
    bool ListsOnForm() const override { return hostsFormControls_; }

protected:
    UserControl(Container& container, std::u16string name, int16_t index);

    virtual void UserControl_Initialize() {}
    virtual void UserControl_InitProperties() {}
    virtual void UserControl_ReadProperties(const PropertySet& set) {}
    virtual void UserControl_WriteProperties(PropertySet& set) {}
    virtual void UserControl_Resize() {}
    virtual void UserControl_Show() {}
    virtual void UserControl_Hide() {}
    virtual void UserControl_Terminate() {}
    virtual void UserControl_Click() {}
    virtual void UserControl_DblClick() {}
    virtual void UserControl_MouseDown(int16_t button, int16_t shift, float x, float y) {}
    virtual void UserControl_MouseMove(int16_t button, int16_t shift, float x, float y) {}
    virtual void UserControl_MouseUp(int16_t button, int16_t shift, float x, float y) {}
    virtual void UserControl_KeyDown(int16_t& keyCode, int16_t shift) {}
    virtual void UserControl_KeyPress(int16_t& keyAscii) {}
    virtual void UserControl_KeyUp(int16_t& keyCode, int16_t shift) {}
    virtual void UserControl_GotFocus() {}
    virtual void UserControl_LostFocus() {}
    virtual void UserControl_AsyncReadProgress(const AsyncProperty& property) {}
    virtual void UserControl_AsyncReadComplete(const AsyncProperty& property) {}

    // The change notice of a property, by its key, for the host.
    void PropertyChanged(std::u16string_view key);

    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    float EventX(int32_t pixels) const override { return surface_.ToScaleX(pixels); }
    float EventY(int32_t pixels) const override { return surface_.ToScaleY(pixels); }

    void RaiseClick() override { UserControl_Click(); }
    void RaiseDblClick() override { UserControl_DblClick(); }
    void RaiseMouseDown(int16_t b, int16_t s, float x, float y) override { UserControl_MouseDown(b, s, x, y); }
    void RaiseMouseMove(int16_t b, int16_t s, float x, float y) override { UserControl_MouseMove(b, s, x, y); }
    void RaiseMouseUp(int16_t b, int16_t s, float x, float y) override { UserControl_MouseUp(b, s, x, y); }
    void RaiseOwnKeyDown(int16_t& key, int16_t shift) override { UserControl_KeyDown(key, shift); }
    void RaiseOwnKeyPress(int16_t& ascii) override { UserControl_KeyPress(ascii); }
    void RaiseOwnKeyUp(int16_t& key, int16_t shift) override { UserControl_KeyUp(key, shift); }
    void RaiseGotFocus() override { UserControl_GotFocus(); }
    void RaiseLostFocus() override { UserControl_LostFocus(); }

private:
    struct ReadNotices : AsyncReads::Notices {
        UserControl& control;
        explicit ReadNotices(UserControl& c) : control(c) {}
        void AsyncReadProgress(const AsyncProperty& p) override { control.UserControl_AsyncReadProgress(p); }
        void AsyncReadComplete(const AsyncProperty& p) override { control.UserControl_AsyncReadComplete(p); }
    };

    Surface surface_{kScalePixels};
    AsyncReads reads_;
    UniqueCursor mouseIcon_;
    ReadNotices readNotices_{*this};
    bool refresh_ = true;
    bool sited_ = false;
    bool ended_ = false;
    bool shown_ = false;
    bool hostsFormControls_ = false;
};
