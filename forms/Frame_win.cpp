/*
 * Wraps the system's group box as a container control, keeping the caption in the object and
 * copying it to the window on each change.
 */
#include "forms/Frame_win.h"

#include "base/WideText_win.h"
#include "forms/Surface_win.h"

Frame::Frame(Container& container, std::u16string name, int16_t index)
    : ControlContainer(container, std::move(name), index) {
    CreateControlWindow(L"BUTTON", BS_GROUPBOX | WS_CLIPCHILDREN, 0, L"");
}

void Frame::SetCaption(std::u16string caption) {
    caption_ = std::move(caption);
    if (hWnd()) SetWindowTextW(hWnd(), ToWide(caption_).c_str());
}

void Frame::ReadDesign(const PropertySet& design) { SetCaption(design.ReadText(u"Caption", caption_)); }

LRESULT Frame::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    // The group box leaves its inside unpainted, so it is filled here with the frame's colour;
    // returning 1 tells Windows the background is done.
    if (msg == WM_ERASEBKGND) {
        RECT r{};
        GetClientRect(hWnd(), &r);
        UniqueGdiObject brush(CreateSolidBrush(ResolveColor(BackColor())));
        FillRect(reinterpret_cast<HDC>(wp), &r, static_cast<HBRUSH>(brush.get()));
        return 1;
    }
    // The frame's children talk to the frame, not to the form.
    return ControlContainer::OnMessage(msg, wp, lp);
}
