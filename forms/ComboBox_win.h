// The standard combo box: Style 0 a drop-down combo with an edit part, 2 a
// drop-down list (1, the simple combo, is drawn as 0). Click comes after
// every choice, by the user or by setting ListIndex in code; Change after
// each edit of the text, typed or set in code; DropDown before the list
// opens. Keys typed into the edit part are the combo box's; Esc that closes
// the open drop-down list does that alone (no key event, no key handler of
// the form).
#pragma once
#include <string>

#include "forms/Control_win.h"

class ComboBox : public Control {
public:
    ComboBox(Container& container, std::u16string name, int16_t index);
    std::u16string_view Kind() const override { return u"ComboBox"; }

    int16_t Style() const { return style_; }
    // Best set before the box is filled: the window is made again.
    void SetStyle(int16_t style);

    // At the end for index -1, else before that index; false when the index
    // is outside 0..ListCount.
    bool AddItem(const std::u16string& item, int32_t index = -1);
    bool RemoveItem(int32_t index);
    void Clear();
    int32_t ListCount() const;
    std::u16string List(int32_t index) const;  // "" outside the list
    bool SetList(int32_t index, const std::u16string& item);
    int32_t ListIndex() const;
    // -1 clears the choice; false (nothing changes) outside -1..ListCount-1.
    bool SetListIndex(int32_t index);
    std::u16string Text() const;
    // Style 2 takes only the text of an item (and chooses it).
    bool SetText(const std::u16string& text);

    // Hiding closes an open drop-down list first: Wine leaves the list of a
    // hidden combo box on the screen.
    void SetVisible(bool visible) override;

    Event<> Change;
    Event<> DropDown;

    bool OnReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

protected:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void ReadDesign(const PropertySet& design) override;
    bool ClicksOnRelease() const override { return false; }
    bool RaisesDblClick() const override { return false; }
    bool KeyIsOwn(UINT msg, WPARAM key) override;
    int32_t WindowHeightFor(int32_t pixels) const override { return pixels + kListHeight; }

private:
    static constexpr int32_t kListHeight = 200;
    void HookEditPart();

    int16_t style_ = 0;
    // Set while the code itself changes the choice, the text or the list's
    // state: no Click or Change is raised for it.
    bool settingText_ = false;
    // From the press of an Esc that closed the list to that key's release.
    bool escapeClosesList_ = false;
};
