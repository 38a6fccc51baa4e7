// The menus of a form as plain data: top menus, items and submenus, with the
// item arrays of the program (items sharing a name, told apart by a 16-bit
// index that need not be contiguous). The Win32 menu of a form mirrors this
// model (forms/FormMenus_win.h); handlers get a click as (name, index).
//
// - Every item has a command id of its own, handed out as items are added.
// - Load adds a further element of an array directly behind the array's
//   last element, visible, enabled and unchecked, so the array stays together
//   and the items that followed it still follow.
// - A hidden item keeps its place here; in the system menu it is left out,
//   and VisiblePosition says where it goes back in when shown again.
// - An item whose caption is "-" is a separator.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/FormLayout.h"

// A menu shortcut: a virtual-key code ('A'..'Z', '0'..'9', 0x70 + n - 1 for
// Fn, 0x2E Del, 0x2D Ins) and its modifiers.
struct ShortcutKey {
    uint16_t key = 0;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool empty() const { return key == 0; }
    bool operator==(const ShortcutKey&) const = default;
};

// "Ctrl+O", "F8", "Shift+Del", "Ctrl+Shift+S"; empty when not understood.
ShortcutKey ParseShortcut(std::u16string_view text);
// The text shown beside a caption, in the same form.
std::u16string ShortcutText(const ShortcutKey& key);

enum class MenuChange { Caption, Checked, Enabled, Visible };

class MenuModel;

class MenuItem {
public:
    const std::u16string& Name() const { return name_; }
    int16_t Index() const { return index_; }  // kNoIndex outside an array
    uint16_t CommandId() const { return id_; }
    const std::u16string& Caption() const { return caption_; }
    const ShortcutKey& Shortcut() const { return shortcut_; }
    bool Checked() const { return checked_; }
    bool Enabled() const { return enabled_; }
    bool Visible() const { return visible_; }
    const std::u16string& Tag() const { return tag_; }
    bool IsSeparator() const { return caption_ == u"-"; }
    MenuItem* Parent() const { return parent_; }  // null for a top menu
    const std::vector<std::unique_ptr<MenuItem>>& Items() const { return items_; }
    bool HasSubmenu() const { return !items_.empty(); }

    // Each change is passed on to the model's observer (the system menu).
    void SetCaption(std::u16string caption);
    void SetChecked(bool checked);
    void SetEnabled(bool enabled);
    void SetVisible(bool visible);
    void SetTag(std::u16string tag) { tag_ = std::move(tag); }

private:
    friend class MenuModel;
    MenuItem(MenuModel& model, MenuItem* parent, std::u16string name, int16_t index, uint16_t id)
        : model_(model), parent_(parent), name_(std::move(name)), index_(index), id_(id) {}
    void Changed(MenuChange change);

    MenuModel& model_;
    MenuItem* parent_;
    std::u16string name_;
    int16_t index_;
    uint16_t id_;
    std::u16string caption_;
    ShortcutKey shortcut_;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    std::u16string tag_;
    std::vector<std::unique_ptr<MenuItem>> items_;
};

class IMenuObserver {
public:
    virtual ~IMenuObserver() = default;
    virtual void MenuItemChanged(MenuItem& item, MenuChange change) = 0;
    virtual void MenuItemLoaded(MenuItem& item) = 0;
};

class MenuModel {
public:
    MenuModel() = default;
    MenuModel(const MenuModel&) = delete;
    MenuModel& operator=(const MenuModel&) = delete;

    // A top menu (on the menu bar while visible) or an item of a menu; null
    // when that name and index exist already. Items are added before the
    // form builds its system menu; later additions go through Load.
    MenuItem* AddTopMenu(std::u16string name, std::u16string caption);
    MenuItem* AddItem(MenuItem& parent, std::u16string name, int16_t index, std::u16string caption,
                      ShortcutKey shortcut = {});
    // A further element of an existing array, behind its last element, with
    // the caption of the array's first element; null when the array does not
    // exist or the index is taken (or outside 0..32767).
    MenuItem* Load(std::u16string_view name, int16_t index);

    MenuItem* Find(std::u16string_view name, int16_t index = kNoIndex) const;
    MenuItem* FindCommand(uint16_t id) const;
    // The item a click on this id stands for: null for separators, items that
    // open a submenu and unknown ids.
    MenuItem* CommandTarget(uint16_t id) const;
    // The item whose shortcut this is, when it and every menu above it are
    // visible and enabled.
    MenuItem* ShortcutTarget(const ShortcutKey& key) const;

    const std::vector<std::unique_ptr<MenuItem>>& TopMenus() const { return tops_; }
    // The item's place among its visible siblings: its position in the
    // system menu while it is visible, or where it goes back in.
    int32_t VisiblePosition(const MenuItem& item) const;

    void SetObserver(IMenuObserver* observer) { observer_ = observer; }

private:
    friend class MenuItem;
    const std::vector<std::unique_ptr<MenuItem>>& Siblings(const MenuItem& item) const;

    std::vector<std::unique_ptr<MenuItem>> tops_;
    uint16_t nextId_ = 100;
    IMenuObserver* observer_ = nullptr;
};
