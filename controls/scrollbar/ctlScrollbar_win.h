// ctlScrollbar, the program's scroll bar: two arrows, a track and a thumb
// for an integer Value between min and max, with auto-repeat, a thumb drag
// that springs back when the pointer strays, and five looks (0 classic,
// 1 flat classic, 2 visual style, 3 painted by the host through OnPaint,
// 99 flat colours from BackColor). Its window is hooked through the
// callback kit; geometry and input are ScrollBarModel's. The main window
// scrolls its work area with two of them:
//
//     ctlScrollbar* bar = form.Children().Add<ctlScrollbar>(u"ctlScrollbar2");
//     bar->Move(x, y, 17, height);
//     bar->SetStyle(2);
//     bar->SetMax(pictureHeight - viewHeight);
//     bar->Change.Connect([&] { MovePicture(-bar->Value()); });
//     bar->Scroll.Connect([&] { MovePicture(-bar->Value()); });
#pragma once
#include <windows.h>

#include <cstdint>

#include "app/cSubclass_win.h"
#include "base/WinHandles_win.h"
#include "controls/ISeeThroughControl.h"
#include "controls/scrollbar/ScrollBarModel.h"
#include "forms/UserControl_win.h"

class ctlScrollbar : public UserControl, public ISeeThroughControl, private ISubclassClient, private IScrollBarHost {
public:
    ctlScrollbar(Container& container, std::u16string name, int16_t index);
    std::u16string_view Kind() const override { return u"ctlScrollbar"; }

    // Events, numbered from 1 in declaration order.
    NumberedEvent<1, int16_t /*KeyCode*/, int16_t /*Shift*/> KeyDown;
    NumberedEvent<2> Change;
    NumberedEvent<3> Scroll;
    NumberedEvent<4> ThemeChanged;
    NumberedEvent<5, int16_t& /*Button*/, int16_t& /*Shift*/, float& /*X*/, float& /*Y*/> MouseDown;
    NumberedEvent<6, int16_t&, int16_t&, float&, float&> MouseUp;
    // Style 3: once per part (ePart 0 to 5, eState 0 normal, 1 pressed, 2 hot).
    NumberedEvent<7, HDC, int32_t /*X1*/, int32_t /*Y1*/, int32_t /*X2*/, int32_t /*Y2*/, int32_t /*ePart*/,
                  int32_t /*eState*/>
        OnPaint;

    // Repaints the bar.
    void Refresh() { Repaint(); }
    bool Enabled() const { return model_.Enabled(); }
    void SetEnabled(bool on) override;
    uint8_t Transparent() const override { return model_.Transparent(); }
    void SetTransparent(uint8_t alpha) override;
    void BlendBackgroundAgain() override { Repaint(); }
    int32_t Max() const { return model_.Max(); }
    void SetMax(int32_t max) { model_.SetMax(max); }
    int32_t Min() const { return model_.Min(); }
    void SetMin(int32_t min) { model_.SetMin(min); }
    int32_t Value() const { return model_.Value(); }
    void SetValue(int32_t value) { model_.SetValue(value); }
    int32_t SmallChange() const { return model_.SmallChange(); }
    void SetSmallChange(int32_t step) { model_.SetSmallChange(step); }
    int32_t LargeChange() const { return model_.LargeChange(); }
    void SetLargeChange(int32_t step) { model_.SetLargeChange(step); }
    int32_t ChangeDelay() const { return model_.ChangeDelay(); }
    void SetChangeDelay(int32_t ms) { model_.SetChangeDelay(ms); }
    int32_t ChangeFrequency() const { return model_.ChangeFrequency(); }
    void SetChangeFrequency(int32_t ms) { model_.SetChangeFrequency(ms); }
    // 0 vertical, 1 horizontal.
    int32_t Orientation() const { return model_.Orientation(); }
    void SetOrientation(int32_t orientation) { model_.SetOrientation(orientation); }
    int32_t Style() const { return model_.Style(); }
    void SetStyle(int32_t style) { model_.SetStyle(style); }
    bool ShowButtons() const { return model_.ShowButtons(); }
    void SetShowButtons(bool on) { model_.SetShowButtons(on); }
    bool IsXP() const { return isXp_; }
    bool IsThemed() const { return isThemed_; }
    int32_t BackColor() const { return backColor_; }
    // Paints the bar at once through its own device context.
    void SetBackColor(int32_t color) override;

    const ScrollBarModel& Model() const { return model_; }

protected:
    void UserControl_Initialize() override;
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(const PropertySet& set) override;
    void UserControl_WriteProperties(PropertySet& set) override { model_.WriteProperties(set); }
    void UserControl_Terminate() override;
    void UserControl_MouseDown(int16_t button, int16_t shift, float x, float y) override {
        MouseDown.Raise(button, shift, x, y);
    }
    void UserControl_MouseUp(int16_t button, int16_t shift, float x, float y) override {
        MouseUp.Raise(button, shift, x, y);
    }
    void UserControl_KeyDown(int16_t& keyCode, int16_t shift) override { KeyDown.Raise(keyCode, shift); }

private:
    // ISubclassClient
    void zSubclass_Proc(bool bBefore, bool& bHandled, LRESULT& lReturn, HWND lng_hWnd, UINT uMsg, WPARAM wParam,
                        LPARAM lParam, LONG_PTR& lUserValue) override;
    // IScrollBarHost
    int32_t ClientWidth() override;
    int32_t ClientHeight() override;
    int32_t SystemArrowLength(bool vertical) override;
    void PointerNow(int32_t& x, int32_t& y) override;
    void StartTimer(int32_t id, uint32_t milliseconds) override;
    void StopTimer(int32_t id) override;
    void Repaint() override;
    void RaiseChange() override { Change.Raise(); }
    void RaiseScroll() override { Scroll.Raise(); }

    // The run-time part of loading: the visual-style test and the hooks.
    void StartRunning();
    void DetectVisualStyle();
    // Painting (ScrollBarPaint_win.cpp).
    void PaintBar(HDC dc);
    void PaintClassic(HDC dc, bool flat);
    void PaintVisualStyle(HDC dc);
    void PaintByHost(HDC dc);
    void PaintFlatColours(HDC dc);

    ScrollBarModel model_;
    cSubclass kit_;
    UniqueGdiObject patternBrush_;
    int32_t backColor_ = 0;
    bool isXp_ = false;
    bool isThemed_ = false;
    bool hooked_ = false;
};

void RegisterScrollBarControl();
