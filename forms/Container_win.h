// What holds controls: a form, a picture box, a frame or a user control.
// A container owns its children (in creation order), places them in its
// scale, passes the notifications their windows send it back to them, and
// tells them its font (the ambient font) and its persistent picture.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/Control_win.h"

class Container;
class Surface;

class ControlCollection {
public:
    explicit ControlCollection(Container& owner) : owner_(owner) {}
    ~ControlCollection() { Clear(); }
    ControlCollection(const ControlCollection&) = delete;
    ControlCollection& operator=(const ControlCollection&) = delete;

    // A new control of that kind and name (an element of an array when the
    // index is not kNoIndex), sited with the design values given; null when
    // the name and index are taken or its window cannot be made.
    template <typename Kind>
    Kind* Add(std::u16string name, int16_t index = kNoIndex, const PropertySet* design = nullptr) {
        if (Find(name, index)) return nullptr;
        auto control = std::make_unique<Kind>(owner_, std::move(name), index);
        return static_cast<Kind*>(Adopt(std::move(control), design));
    }
    // The same for a kind named as a layout names it (see ControlFactory_win.h).
    Control* AddKind(std::u16string_view kind, std::u16string name, int16_t index = kNoIndex,
                     const PropertySet* design = nullptr);
    // Unsites and deletes the control; false when there is none of that name.
    bool Remove(std::u16string_view name, int16_t index = kNoIndex);
    // Names without regard to case.
    Control* Find(std::u16string_view name, int16_t index = kNoIndex) const;
    size_t Count() const { return items_.size(); }
    Control& At(size_t i) const { return *items_[i]; }
    // Last made first, so a child never outlives what it stands on.
    void Clear();
    // Hands over every control (in creation order) for an end that comes
    // later; the collection is empty after it.
    std::vector<std::unique_ptr<Control>> TakeAll();
    // Unsites and deletes controls handed over by TakeAll, as Clear does.
    static void End(std::vector<std::unique_ptr<Control>>& controls);

private:
    Control* Adopt(std::unique_ptr<Control> control, const PropertySet* design);

    Container& owner_;
    std::vector<std::unique_ptr<Control>> items_;
};

class Container {
public:
    virtual ~Container() = default;

    virtual HWND ContainerWindow() const = 0;
    virtual Form& OwningForm() = 0;
    // The scale the children are placed in (1 twips, 3 pixels).
    virtual int16_t ChildScaleMode() const = 0;
    // The picture children see through to; null when the container keeps
    // none (a frame).
    virtual Surface* PersistentSurface() { return nullptr; }
    // The control this container is, or null for a form.
    virtual Control* AsControl() { return nullptr; }
    // The font children take at creation (their ambient font).
    virtual FontSpec FontForChildren() const = 0;
    // Whether controls made here count among the form's Controls (not those
    // inside a user control, which are its own).
    virtual bool ListsOnForm() const { return true; }

    ControlCollection& Children() { return children_; }
    const ControlCollection& Children() const { return children_; }

    float ToChildScaleX(int32_t pixels) const;
    float ToChildScaleY(int32_t pixels) const;
    int32_t ChildPixelsX(float scaled) const;
    int32_t ChildPixelsY(float scaled) const;

    // A notification from a child window (WM_COMMAND, WM_NOTIFY, WM_HSCROLL,
    // WM_VSCROLL, WM_DRAWITEM, WM_CTLCOLOR...) handed to the child's object;
    // true when it handled it.
    static bool ReflectToChild(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

protected:
    Container() : children_(*this) {}

private:
    ControlCollection children_;
};

// A control that holds controls (frame, picture box, user control): its
// children stand in its window, count on the form as it does, and take its
// font.
class ControlContainer : public Control, public Container {
public:
    HWND ContainerWindow() const override { return hWnd(); }
    Form& OwningForm() override { return ParentForm(); }
    Control* AsControl() override { return this; }
    FontSpec FontForChildren() const override { return Font(); }
    bool ListsOnForm() const override { return ContainerOf().ListsOnForm(); }

protected:
    ControlContainer(Container& container, std::u16string name, int16_t index)
        : Control(container, std::move(name), index) {}
    ~ControlContainer() override { Children().Clear(); }
    // The children's notifications go back to them, then the control's own.
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
};
