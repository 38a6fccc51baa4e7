// ctlSlider, the program's slider: a rail and a thumb for a Value between
// min and max, dragged or pressed with the mouse, with an optional tip text
// over it. Its rules are SliderModel's; this class draws and owns the
// pictures. The save-options window sets RailStyle 2, min 1 and max 100:
//
//     ctlSlider* quality = form.Children().Add<ctlSlider>(u"sldQuality");
//     quality->Move(10, 40, 200, 16);
//     quality->SetRailStyle(2);
//     quality->SetMax(100);
//     quality->SetMin(1);
//     quality->SetValue(stored);
//     quality->ValueChanged.Connect([&] { label->SetCaption(...quality->Value()...); });
#pragma once
#include <windows.h>
#include <ocidl.h>

#include <cstdint>
#include <string>

#include "base/WinHandles_win.h"
#include "controls/slider/SliderModel.h"
#include "forms/UserControl_win.h"

// Joins a UserControl window to a SliderModel. Window size and mouse input go into model_, and
// what the model wants done comes back through the ISliderHost overrides, which measure, resize,
// redraw and raise the public events. Most property calls are plain forwards, so the rules for
// their values sit in the model, while the two pictures are held here. ISliderHost is inherited
// privately, so code that uses the control cannot call the callbacks on it.
class ctlSlider : public UserControl, private ISliderHost {
public:
    ctlSlider(Container& container, std::u16string name, int16_t index);
    std::u16string_view Kind() const override { return u"ctlSlider"; }

    // Events, numbered from 1 in declaration order.
    NumberedEvent<1> Click;
    NumberedEvent<2> ArrivedFirst;
    NumberedEvent<3> ArrivedLast;
    NumberedEvent<4> ValueChanged;
    // Shift is passed by reference from the model through RaiseMouseDown into Raise, so a handler
    // can write to the variable the model passed in.
    NumberedEvent<5, int16_t& /*Shift*/> MouseDown;
    // The only mouse event that gives button and position. MouseDown and MouseUp carry Shift
    // alone, although the model gets all four values for them too.
    NumberedEvent<6, int16_t& /*Button*/, int16_t& /*Shift*/, float& /*X*/, float& /*Y*/> MouseMove;
    NumberedEvent<7, int16_t& /*Shift*/> MouseUp;

    bool Enabled() const { return model_.Enabled(); }
    void SetEnabled(bool on) override { model_.SetEnabled(on); }
    uint8_t Transparent() const { return model_.Transparent(); }
    void SetTransparent(uint8_t alpha) { model_.SetTransparent(alpha); }
    bool TransparentBack() const { return model_.TransparentBack(); }
    void SetTransparentBack(bool on) { model_.SetTransparentBack(on); }
    int32_t BackColor() const { return model_.BackColor(); }
    void SetBackColor(int32_t color) override;
    int32_t Padding() const { return model_.Padding(); }
    void SetPadding(int32_t pixels) { model_.SetPadding(pixels); }
    int32_t ForeColor() const { return model_.ForeColor(); }
    void SetForeColor(int32_t color) override { model_.SetForeColor(color); }
    int32_t Max() const { return model_.Max(); }
    void SetMax(int32_t max) { model_.SetMax(max); }
    int32_t Min() const { return model_.Min(); }
    void SetMin(int32_t min) { model_.SetMin(min); }
    // The value is a double between whole-number bounds, so the type leaves room for fractions
    // such as 1.5.
    double Value() const { return model_.Value(); }
    void SetValue(double value) { model_.SetValue(value); }
    int32_t Precision() const { return model_.Precision(); }
    void SetPrecision(int32_t precision) { model_.SetPrecision(precision); }
    int32_t Orientation() const { return model_.Orientation(); }
    void SetOrientation(int32_t orientation) { model_.SetOrientation(orientation); }
    int32_t RailStyle() const { return model_.RailStyle(); }
    void SetRailStyle(int32_t style) { model_.SetRailStyle(style); }
    int32_t SliderStyle() const { return model_.SliderStyle(); }
    void SetSliderStyle(int32_t style) { model_.SetSliderStyle(style); }
    // The pointer is borrowed: the control keeps its own reference. A caller that wants the
    // picture beyond the next SetSliderIcon has to take a reference itself.
    IPicture* SliderIcon() const { return sliderIcon_.get(); }
    void SetSliderIcon(IPicture* picture);
    IPicture* RailPicture() const { return railPicture_.get(); }
    void SetRailPicture(IPicture* picture);
    bool ShowValueTip() const { return model_.ShowValueTip(); }
    void SetShowValueTip(bool on) { model_.SetShowValueTip(on); }
    const std::u16string& TipString() const { return model_.TipString(); }
    void SetTipString(const std::u16string& text) { model_.SetTipString(text); }
    const std::u16string& TipAddString() const { return model_.TipAddString(); }
    void SetTipAddString(const std::u16string& text) { model_.SetTipAddString(text); }

    // For tests: the thumb and rail as laid out.
    const SliderModel& Model() const { return model_; }

protected:
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(const PropertySet& set) override;
    void UserControl_WriteProperties(PropertySet& set) override;
    // Layout is given no size. The model can read the new one through InnerWidth and InnerHeight,
    // which ask the canvas at the moment of the call.
    void UserControl_Resize() override { model_.Layout(); }
    // Asks for a picture but for no new layout, so thumb and rail appear where the model last
    // placed them.
    void UserControl_Show() override { Redraw(); }
    // The three mouse handlers raise no event themselves. They hand the input over unchanged, and
    // the public events fire when the model calls the Raise functions below. Shift arrives by
    // value, so what an event handler writes to it stays within this call.
    void UserControl_MouseDown(int16_t button, int16_t shift, float x, float y) override {
        model_.Press(button, shift, x, y);
    }
    void UserControl_MouseMove(int16_t button, int16_t shift, float x, float y) override {
        model_.Move(button, shift, x, y);
    }
    void UserControl_MouseUp(int16_t button, int16_t shift, float x, float y) override {
        model_.Release(button, shift, x, y);
    }

private:
    // ISliderHost
    int32_t InnerWidth() override { return Canvas().PixelWidth(); }
    // Both sizes are canvas pixels and are not cached here, so two calls around a resize can
    // differ.
    int32_t InnerHeight() override { return Canvas().PixelHeight(); }
    // A resize event that follows from this call enters UserControl_Resize and so runs Layout
    // again, possibly while the model's own call is still active.
    void SetInnerSize(int32_t width, int32_t height) override;
    void Redraw() override;
    // Messages handled here can run mouse handlers and property writes before the call returns, so
    // model state read before it may be out of date after it.
    void PumpMessages() override;
    void MarkChanged(std::u16string_view key) override { PropertyChanged(key); }
    // The public Click comes from this callback alone; no window click handler is overridden in
    // this class.
    void RaiseReleaseClick() override { Click.Raise(); }
    void RaiseArrivedFirst() override { ArrivedFirst.Raise(); }
    void RaiseArrivedLast() override { ArrivedLast.Raise(); }
    void RaiseValueChanged() override { ValueChanged.Raise(); }
    void RaiseMouseDown(int16_t& shift) override { MouseDown.Raise(shift); }
    void RaiseMouseMove(int16_t& button, int16_t& shift, float& x, float& y) override {
        MouseMove.Raise(button, shift, x, y);
    }
    void RaiseMouseUp(int16_t& shift) override { MouseUp.Raise(shift); }

    // Built before the pictures and destroyed after them, while the events above outlast it. A
    // callback made while the model is being constructed would therefore meet picture members that
    // do not exist yet.
    SliderModel model_;
    ComPtr<IPicture> sliderIcon_;
    ComPtr<IPicture> railPicture_;
    PictureRef sliderIconRef_;
    PictureRef railPictureRef_;
    bool settingSize_ = false;
};

void RegisterSliderControl();
