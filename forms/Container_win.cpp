/*
 * Takes the controls of a container from creation to their end: a control is stored, then sited,
 * and later taken out of the list before it is unsited and deleted. The container part converts
 * between pixels and the children's scale, and hands notifications that Windows sends to a parent
 * window back to the child they concern.
 */
#include "forms/Container_win.h"

#include <algorithm>
#include <utility>

#include "forms/ControlFactory_win.h"
#include "forms/ScreenMetrics_win.h"
#include "forms/Surface_win.h"

Control* ControlCollection::Adopt(std::unique_ptr<Control> control, const PropertySet* design) {
    if (!control || !control->hWnd()) return nullptr;
    Control* raw = control.get();
    // Stored before Site, so code that runs during siting can already find the control. The list
    // holds pointers, so raw stays good when the list grows.
    items_.push_back(std::move(control));
    raw->Site(design);
    return raw;
}

Control* ControlCollection::AddKind(std::u16string_view kind, std::u16string name, int16_t index,
                                    const PropertySet* design) {
    if (Find(name, index)) return nullptr;
    return Adopt(MakeControl(kind, owner_, std::move(name), index), design);
}

bool ControlCollection::Remove(std::u16string_view name, int16_t index) {
    auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& c) {
        return c->Index() == index && EqualsIgnoringCase(c->Name(), name);
    });
    if (it == items_.end()) return false;
    // The control leaves the list before Unsite, so a search made meanwhile no longer finds it; it
    // is deleted when this local goes.
    std::unique_ptr<Control> control = std::move(*it);
    items_.erase(it);
    control->Unsite();
    return true;
}

Control* ControlCollection::Find(std::u16string_view name, int16_t index) const {
    for (const auto& c : items_)
        if (c->Index() == index && EqualsIgnoringCase(c->Name(), name)) return c.get();
    return nullptr;
}

void ControlCollection::Clear() { End(items_); }

std::vector<std::unique_ptr<Control>> ControlCollection::TakeAll() { return std::exchange(items_, {}); }

void ControlCollection::End(std::vector<std::unique_ptr<Control>>& controls) {
    // The list is tested again on each pass, so it may change while a control is being unsited.
    while (!controls.empty()) {
        std::unique_ptr<Control> control = std::move(controls.back());
        controls.pop_back();
        control->Unsite();
    }
}

float Container::ToChildScaleX(int32_t px) const { return PixelsToScale(px, ChildScaleMode(), TwipsPerPixelX()); }
float Container::ToChildScaleY(int32_t px) const { return PixelsToScale(px, ChildScaleMode(), TwipsPerPixelY()); }
int32_t Container::ChildPixelsX(float v) const { return ScaleToPixels(v, ChildScaleMode(), TwipsPerPixelX()); }
int32_t Container::ChildPixelsY(float v) const { return ScaleToPixels(v, ChildScaleMode(), TwipsPerPixelY()); }

bool Container::ReflectToChild(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    // Where the child's handle sits depends on the message: in lParam itself or inside the
    // structure lParam points to. A menu's WM_COMMAND has lParam 0, finds no control and returns
    // false, which leaves it to the window that received it.
    HWND child = nullptr;
    switch (msg) {
    case WM_COMMAND:
        child = reinterpret_cast<HWND>(lp);
        break;
    case WM_NOTIFY:
        child = reinterpret_cast<NMHDR*>(lp)->hwndFrom;
        break;
    case WM_HSCROLL: case WM_VSCROLL:
    case WM_CTLCOLOREDIT: case WM_CTLCOLORSTATIC: case WM_CTLCOLORBTN: case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
        child = reinterpret_cast<HWND>(lp);
        break;
    case WM_DRAWITEM:
        child = reinterpret_cast<DRAWITEMSTRUCT*>(lp)->hwndItem;
        break;
    default:
        return false;
    }
    Control* control = Control::FromHandle(child);
    if (!control) {
        // A combo box's list or edit part speaks for its combo box.
        control = Control::FromHandle(GetParent(child));
    }
    return control && control->OnReflected(msg, wp, lp, result);
}

LRESULT ControlContainer::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    if (ReflectToChild(msg, wp, lp, result)) return result;
    return Control::OnMessage(msg, wp, lp);
}
