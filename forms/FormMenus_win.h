// The Win32 side of a form's menu model: the menu bar and the pop-up menus,
// kept in step with every change of the model. A hidden item is taken out of
// its system menu and put back at its place; hidden top menus stay out of
// the bar and remain available as pop-ups.
#pragma once
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "forms/MenuModel.h"

class FormMenus : public IMenuObserver {
public:
    FormMenus(MenuModel& model, HWND form);
    ~FormMenus() override;
    FormMenus(const FormMenus&) = delete;
    FormMenus& operator=(const FormMenus&) = delete;

    // Builds the menus and puts the bar on the window (when a top menu is
    // visible).
    bool Build();
    HMENU Bar() const { return bar_; }
    // The pop-up of a top menu or of an item that opens a submenu.
    HMENU PopupOf(const MenuItem& item) const;

    void MenuItemChanged(MenuItem& item, MenuChange change) override;
    void MenuItemLoaded(MenuItem& item) override;

private:
    HMENU MenuHolding(const MenuItem& item) const;
    void Fill(HMENU menu, const MenuItem& parent);
    void Insert(const MenuItem& item);
    void Refresh(const MenuItem& item);
    void BarChanged(const MenuItem& item);

    MenuModel& model_;
    HWND form_;
    HMENU bar_ = nullptr;
    std::map<const MenuItem*, HMENU> popups_;
};

// The captions of a system menu's items in order, "-" for separators.
std::vector<std::wstring> MenuTexts(HMENU menu);
