/*
 * Couples a container control with a drawing surface that holds its picture. Colours and font are
 * set on both the control and the surface to keep the two in step, and window messages are offered
 * to the surface before the container sees them.
 */
#include "forms/PictureBox_win.h"

PictureBox::PictureBox(Container& container, std::u16string name, int16_t index)
    : ControlContainer(container, std::move(name), index) {
    CreateControlWindow(kOwnClass, WS_CLIPCHILDREN, WS_EX_CLIENTEDGE, L"");
    surface_.SetFont(Font());
    // The window has to exist before this call, as its handle is what the surface is given.
    surface_.Attach(hWnd());
}

void PictureBox::SetBorderStyle(int16_t style) {
    border_ = style == 0 ? 0 : 1;
    SetClientEdge(border_ == 1);
}

void PictureBox::SetBackColor(int32_t color) {
    Control::SetBackColor(color);
    surface_.SetBackColor(color);
}

void PictureBox::SetForeColor(int32_t color) {
    Control::SetForeColor(color);
    surface_.SetForeColor(color);
}

void PictureBox::SetFont(const FontSpec& font) {
    Control::SetFont(font);
    surface_.SetFont(font);
}

void PictureBox::ReadDesign(const PropertySet& design) {
    SetBorderStyle(design.ReadInt16(u"BorderStyle", 1));
    surface_.SetScaleMode(design.ReadInt16(u"ScaleMode", kScaleTwips));
    surface_.SetAutoRedraw(design.ReadBool(u"AutoRedraw", true));
    surface_.SetDrawMode(design.ReadInt16(u"DrawMode", 13));
    surface_.SetDrawStyle(design.ReadInt16(u"DrawStyle", 0));
    surface_.SetDrawWidth(design.ReadInt16(u"DrawWidth", 1));
    surface_.SetFillStyle(design.ReadInt16(u"FillStyle", 1));
    surface_.SetFillColor(design.ReadColor(u"FillColor", 0));
}

LRESULT PictureBox::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    if (msg == WM_SIZE) {
        // The surface is resized before the event, so a Resize handler draws on and measures the
        // new size.
        surface_.Resize(LOWORD(lp), HIWORD(lp));
        Resize.Raise();
    }
    if (surface_.HandlePaint(msg, wp, result)) {
        // The surface has already handled the message here, so what a Paint handler draws comes on
        // top of its picture.
        if (msg == WM_PAINT && !surface_.AutoRedraw()) Paint.Raise();
        return result;
    }
    return ControlContainer::OnMessage(msg, wp, lp);
}
