// What the command button, the check box and the option button share: a
// caption, the standard or graphical Style, and the pictures of the
// graphical style (Picture, DownPicture, DisabledPicture, shown with
// MaskColor left out when UseMaskColor is on). A graphical button is drawn
// here; the visual-style fix-up reads it through Themed(), which answers
// from the button's live properties.
#pragma once
#include <windows.h>
#include <ocidl.h>

#include <string>

#include "app/modXpThemeSupport_win.h"
#include "base/WinHandles_win.h"
#include "forms/Control_win.h"

class ButtonControl : public Control {
public:
    const std::u16string& Caption() const { return caption_; }
    void SetCaption(std::u16string caption);
    // 0 standard, 1 graphical.
    int16_t Style() const { return style_; }
    void SetStyle(int16_t style);
    IPicture* Picture() const { return picture_.get(); }
    void SetPicture(IPicture* picture) { Keep(picture_, picture); }
    IPicture* DownPicture() const { return downPicture_.get(); }
    void SetDownPicture(IPicture* picture) { Keep(downPicture_, picture); }
    IPicture* DisabledPicture() const { return disabledPicture_.get(); }
    void SetDisabledPicture(IPicture* picture) { Keep(disabledPicture_, picture); }
    bool UseMaskColor() const { return useMaskColor_; }
    void SetUseMaskColor(bool on);
    int32_t MaskColor() const { return maskColor_; }
    void SetMaskColor(int32_t color);

    // Whether the button shows itself on (a check box checked, an option
    // chosen; a command button never).
    virtual bool IsOn() const = 0;
    // Whether it has the Default property on (command buttons only).
    virtual bool IsDefault() const { return false; }
    virtual ThemeControlKind ThemeKind() const = 0;
    IThemedButton& Themed() { return themed_; }

    bool OnReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

protected:
    ButtonControl(Container& container, std::u16string name, int16_t index, int32_t maskColor);
    // The button type of the standard style (BS_PUSHBUTTON ...).
    virtual DWORD StandardType() const = 0;
    // BN_CLICKED from the system button.
    virtual void OnClicked() = 0;
    void ApplyType();
    void ReadDesign(const PropertySet& design) override;
    bool ClicksOnRelease() const override { return false; }
    bool RaisesDblClick() const override { return false; }

private:
    class ThemedView : public IThemedButton {
    public:
        explicit ThemedView(ButtonControl& button) : b_(button) {}
        bool Value() const override { return b_.IsOn(); }
        bool Default() const override { return b_.IsDefault(); }
        bool Enabled() const override { return b_.Control::Enabled(); }
        std::wstring Caption() const override;
        HFONT Font() const override { return b_.FontHandle(); }
        int32_t BackColor() const override { return b_.Control::BackColor(); }
        IPicture* Picture() const override { return b_.Picture(); }
        IPicture* DownPicture() const override { return b_.DownPicture(); }
        IPicture* DisabledPicture() const override { return b_.DisabledPicture(); }
        bool UseMaskColor() const override { return b_.UseMaskColor(); }
        int32_t MaskColor() const override { return b_.MaskColor(); }
        bool ActiveControlHasDefault() const override;

    private:
        ButtonControl& b_;
    };

    void Keep(ComPtr<IPicture>& slot, IPicture* picture);
    void DrawGraphical(const DRAWITEMSTRUCT& item);

    std::u16string caption_;
    int16_t style_ = 0;
    ComPtr<IPicture> picture_;
    ComPtr<IPicture> downPicture_;
    ComPtr<IPicture> disabledPicture_;
    bool useMaskColor_ = false;
    int32_t maskColor_;
    ThemedView themed_{*this};
};
