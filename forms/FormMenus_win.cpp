/*
 * Mirrors a MenuModel in native menus on a form's window. Build creates the handles and attaches
 * the bar; from then on the model's observer calls insert, remove or refresh single entries, and
 * they return early while there is no bar_. popups_ keeps an item's submenu handle even while the
 * item is hidden, so showing it again needs no rebuilding. Hidden items have no native entry, so
 * entries are addressed by their position among the visible ones.
 */
#include "forms/FormMenus_win.h"

#include <string>

#include "base/WideText_win.h"

namespace {
std::wstring ItemText(const MenuItem& item) {
    std::wstring text = ToWide(item.Caption());
    if (!item.Shortcut().empty()) text += L"\t" + ToWide(ShortcutText(item.Shortcut()));
    return text;
}

UINT ItemState(const MenuItem& item) {
    return (item.Checked() ? MFS_CHECKED : MFS_UNCHECKED) | (item.Enabled() ? MFS_ENABLED : MFS_GRAYED);
}
}  // namespace

FormMenus::FormMenus(MenuModel& model, HWND form) : model_(model), form_(form) { model_.SetObserver(this); }

FormMenus::~FormMenus() {
    model_.SetObserver(nullptr);
    if (form_ && IsWindow(form_) && GetMenu(form_) == bar_) SetMenu(form_, nullptr);
    // DestroyMenu takes the attached submenus with it, which is why the loop below asks IsMenu
    // before it destroys a handle.
    if (bar_) DestroyMenu(bar_);
    // Pop-ups out of the bar (hidden menus and items) are not destroyed with it.
    for (auto& [item, menu] : popups_)
        if (IsMenu(menu)) DestroyMenu(menu);
}

HMENU FormMenus::PopupOf(const MenuItem& item) const {
    auto it = popups_.find(&item);
    return it == popups_.end() ? nullptr : it->second;
}

HMENU FormMenus::MenuHolding(const MenuItem& item) const { return item.Parent() ? PopupOf(*item.Parent()) : bar_; }

bool FormMenus::Build() {
    bar_ = CreateMenu();
    if (!bar_) return false;
    bool anyVisible = false;
    for (const auto& top : model_.TopMenus()) {
        HMENU popup = CreatePopupMenu();
        // Recorded before Fill and Insert, which find the handle through popups_: without it the
        // children would have no menu to go into.
        popups_[top.get()] = popup;
        Fill(popup, *top);
        if (top->Visible()) {
            Insert(*top);
            anyVisible = true;
        }
    }
    if (anyVisible) SetMenu(form_, bar_);
    return true;
}

void FormMenus::Fill(HMENU menu, const MenuItem& parent) {
    for (const auto& item : parent.Items()) {
        if (item->HasSubmenu()) {
            HMENU sub = CreatePopupMenu();
            popups_[item.get()] = sub;
            Fill(sub, *item);
        }
        if (item->Visible()) Insert(*item);
    }
}

void FormMenus::Insert(const MenuItem& item) {
    HMENU menu = MenuHolding(item);
    if (!menu) return;
    const std::wstring text = ItemText(item);
    MENUITEMINFOW mii{};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
    mii.fType = item.IsSeparator() ? MFT_SEPARATOR : MFT_STRING;
    mii.fState = ItemState(item);
    mii.wID = item.CommandId();
    // The structure wants a non-const pointer, but inserting only reads the text and the menu
    // keeps its own copy.
    mii.dwTypeData = const_cast<wchar_t*>(text.c_str());
    if (HMENU sub = PopupOf(item)) {
        mii.fMask |= MIIM_SUBMENU;
        mii.hSubMenu = sub;
    }
    InsertMenuItemW(menu, static_cast<UINT>(model_.VisiblePosition(item)), TRUE, &mii);
}

void FormMenus::Refresh(const MenuItem& item) {
    HMENU menu = MenuHolding(item);
    if (!menu || !item.Visible()) return;
    const std::wstring text = ItemText(item);
    MENUITEMINFOW mii{};
    mii.cbSize = sizeof(mii);
    // The command id and the submenu are left out of the mask and so stay as Insert set them.
    mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
    mii.fType = item.IsSeparator() ? MFT_SEPARATOR : MFT_STRING;
    mii.fState = ItemState(item);
    mii.dwTypeData = const_cast<wchar_t*>(text.c_str());
    SetMenuItemInfoW(menu, static_cast<UINT>(model_.VisiblePosition(item)), TRUE, &mii);
}

void FormMenus::BarChanged(const MenuItem& item) {
    if (item.Parent() || !form_) return;
    // Build leaves the bar off when no top menu is visible; the first one shown later attaches it
    // here.
    if (!GetMenu(form_) && GetMenuItemCount(bar_) > 0) SetMenu(form_, bar_);
    DrawMenuBar(form_);
}

void FormMenus::MenuItemChanged(MenuItem& item, MenuChange change) {
    if (!bar_) return;
    if (change == MenuChange::Visible) {
        HMENU menu = MenuHolding(item);
        if (!menu) return;
        // RemoveMenu, unlike DeleteMenu, leaves the submenu alive for a later Insert. The model
        // already counts the item as hidden here, so VisiblePosition has to give the place its
        // entry still holds.
        if (item.Visible()) Insert(item);
        else RemoveMenu(menu, static_cast<UINT>(model_.VisiblePosition(item)), MF_BYPOSITION);
    } else {
        Refresh(item);
    }
    BarChanged(item);
}

void FormMenus::MenuItemLoaded(MenuItem& item) {
    if (!bar_) return;
    if (item.Visible()) Insert(item);
    BarChanged(item);
}

std::vector<std::wstring> MenuTexts(HMENU menu) {
    std::vector<std::wstring> texts;
    // An invalid handle gives -1, so the loop does not run and the list is empty.
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        MENUITEMINFOW mii{};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_FTYPE | MIIM_STRING;
        mii.dwTypeData = text;
        mii.cch = 255;
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &mii);
        texts.push_back((mii.fType & MFT_SEPARATOR) ? std::wstring(L"-") : std::wstring(text));
    }
    return texts;
}
