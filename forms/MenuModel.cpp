/*
 * Keeps a form's menus as a tree of owned items and translates shortcuts between text and key
 * codes. Lookups by name, command id or shortcut all go through one depth-first search from the
 * top menus. The setters of an item report to the model's observer, if one is set, while adding
 * items before the system menu exists reports nothing. Load is the one addition that the observer
 * hears of.
 */
#include "forms/MenuModel.h"

#include <algorithm>

#include "app/SettingText.h"
#include "base/Text.h"

namespace {
constexpr uint16_t kDelete = 0x2E;
constexpr uint16_t kInsert = 0x2D;
constexpr uint16_t kF1 = 0x70;

using Items = std::vector<std::unique_ptr<MenuItem>>;

// Depth first, in menu order; stops at the first item the test accepts.
template <typename Test>
MenuItem* Search(const Items& items, const Test& test) {
    for (const auto& item : items) {
        if (test(*item)) return item.get();
        if (MenuItem* below = Search(item->Items(), test)) return below;
    }
    return nullptr;
}
}  // namespace

ShortcutKey ParseShortcut(std::u16string_view text) {
    ShortcutKey k;
    std::vector<std::u16string> parts = SplitText(text, u"+");
    // An empty last part means that no key was named, as in "Ctrl+", and gives an empty shortcut.
    if (parts.empty() || parts.back().empty()) return {};
    const std::u16string key = parts.back();
    parts.pop_back();
    for (const std::u16string& m : parts) {
        if (EqualsIgnoringCase(m, u"Ctrl")) k.ctrl = true;
        else if (EqualsIgnoringCase(m, u"Shift")) k.shift = true;
        else if (EqualsIgnoringCase(m, u"Alt")) k.alt = true;
        else return {};
    }
    // Letters and digits have virtual-key codes equal to their upper-case characters, so the
    // character itself is stored; 'o' becomes 'O'.
    if (key.size() == 1 && ((key[0] >= u'A' && key[0] <= u'Z') || (key[0] >= u'0' && key[0] <= u'9'))) {
        k.key = key[0];
    } else if (key.size() == 1 && key[0] >= u'a' && key[0] <= u'z') {
        k.key = static_cast<uint16_t>(key[0] - u'a' + u'A');
    } else if (EqualsIgnoringCase(key, u"Del")) {
        k.key = kDelete;
    } else if (EqualsIgnoringCase(key, u"Ins")) {
        k.key = kInsert;
    } else if (key.size() >= 2 && (key[0] == u'F' || key[0] == u'f')) {
        const auto n = TextToLong(std::u16string_view(key).substr(1));
        // The test of key[1] turns away forms such as "F01" that could still read as a number.
        // "F10" passes with n = 10 and gives 0x70 + 10 - 1 = 0x79.
        if (!n || *n < 1 || *n > 24 || key[1] < u'1' || key[1] > u'9') return {};
        k.key = static_cast<uint16_t>(kF1 + *n - 1);
    } else {
        return {};
    }
    return k;
}

std::u16string ShortcutText(const ShortcutKey& k) {
    if (k.empty()) return {};
    std::u16string t;
    if (k.ctrl) t += u"Ctrl+";
    if (k.shift) t += u"Shift+";
    if (k.alt) t += u"Alt+";
    // Del and Ins must be tested before the last branch, which would write their codes as the
    // characters '.' and '-'.
    if (k.key == kDelete) t += u"Del";
    else if (k.key == kInsert) t += u"Ins";
    else if (k.key >= kF1 && k.key < kF1 + 24) t += u"F" + NumberText(k.key - kF1 + 1);
    else t.push_back(static_cast<char16_t>(k.key));
    return t;
}

void MenuItem::Changed(MenuChange change) {
    if (model_.observer_) model_.observer_->MenuItemChanged(*this, change);
}

void MenuItem::SetCaption(std::u16string caption) {
    caption_ = std::move(caption);
    Changed(MenuChange::Caption);
}

void MenuItem::SetChecked(bool checked) {
    checked_ = checked;
    Changed(MenuChange::Checked);
}

void MenuItem::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Changed(MenuChange::Enabled);
}

void MenuItem::SetVisible(bool visible) {
    // An unchanged value is not reported, so the observer hears of a real showing or hiding and
    // does not insert or remove an item twice.
    if (visible_ == visible) return;
    visible_ = visible;
    Changed(MenuChange::Visible);
}

MenuItem* MenuModel::AddTopMenu(std::u16string name, std::u16string caption) {
    // Ids count up from 100, and after 65535 the 16-bit counter wraps to 0. From then on additions
    // are refused, so no id is handed out twice.
    if (Find(name) || nextId_ == 0) return nullptr;
    tops_.push_back(std::unique_ptr<MenuItem>(new MenuItem(*this, nullptr, std::move(name), kNoIndex, nextId_++)));
    // The caption is written directly, not through SetCaption, so the observer is not called for
    // an item it has not been told of.
    tops_.back()->caption_ = std::move(caption);
    return tops_.back().get();
}

MenuItem* MenuModel::AddItem(MenuItem& parent, std::u16string name, int16_t index, std::u16string caption,
                             ShortcutKey shortcut) {
    if (index < kNoIndex || Find(name, index) || nextId_ == 0) return nullptr;
    auto item = std::unique_ptr<MenuItem>(new MenuItem(*this, &parent, std::move(name), index, nextId_++));
    item->caption_ = std::move(caption);
    item->shortcut_ = shortcut;
    parent.items_.push_back(std::move(item));
    return parent.items_.back().get();
}

MenuItem* MenuModel::Load(std::u16string_view name, int16_t index) {
    if (index < 0 || Find(name, index) || nextId_ == 0) return nullptr;
    const auto inArray = [&](const MenuItem& m) { return m.index_ != kNoIndex && m.name_ == name; };
    MenuItem* first = Search(tops_, inArray);
    // Top menus have no parent and cannot be extended this way.
    if (!first || !first->parent_) return nullptr;
    Items& siblings = first->parent_->items_;
    // Searching backwards finds the array's last element in menu order, which need not have the
    // highest index.
    auto last = std::find_if(siblings.rbegin(), siblings.rend(), [&](const auto& m) { return inArray(*m); });
    auto item = std::unique_ptr<MenuItem>(new MenuItem(*this, first->parent_, first->name_, index, nextId_++));
    item->caption_ = first->caption_;
    MenuItem* added = item.get();
    // The base of a reverse iterator points just behind the element it stands for. With Open,
    // Recent(0), Recent(3), Exit, loading Recent(1) puts it between Recent(3) and Exit.
    siblings.insert(last.base(), std::move(item));
    // The observer is called after the insertion, so it can already ask for the new item's
    // VisiblePosition.
    if (observer_) observer_->MenuItemLoaded(*added);
    return added;
}

MenuItem* MenuModel::Find(std::u16string_view name, int16_t index) const {
    return Search(tops_, [&](const MenuItem& m) { return m.index_ == index && m.name_ == name; });
}

MenuItem* MenuModel::FindCommand(uint16_t id) const {
    return Search(tops_, [&](const MenuItem& m) { return m.id_ == id; });
}

MenuItem* MenuModel::CommandTarget(uint16_t id) const {
    MenuItem* item = FindCommand(id);
    return (item && !item->IsSeparator() && !item->HasSubmenu()) ? item : nullptr;
}

MenuItem* MenuModel::ShortcutTarget(const ShortcutKey& key) const {
    if (key.empty()) return nullptr;
    // The first match in menu order decides; if it is hidden or disabled, later items with the
    // same shortcut are not tried.
    MenuItem* item = Search(tops_, [&](const MenuItem& m) { return m.shortcut_ == key; });
    if (!item || item->HasSubmenu()) return nullptr;
    for (const MenuItem* m = item; m; m = m->parent_)
        if (!m->visible_ || !m->enabled_) return nullptr;
    return item;
}

const Items& MenuModel::Siblings(const MenuItem& item) const { return item.parent_ ? item.parent_->items_ : tops_; }

int32_t MenuModel::VisiblePosition(const MenuItem& item) const {
    int32_t position = 0;
    for (const auto& sibling : Siblings(item)) {
        // Counting stops before the item's own visibility is looked at, so the result is the same
        // whether it is shown or hidden. With A shown, B hidden and C, both B and C get position
        // 1.
        if (sibling.get() == &item) break;
        if (sibling->visible_) ++position;
    }
    return position;
}
