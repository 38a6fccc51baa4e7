// The standard single-line text box. Change comes after every change of
// the text: typing, and setting Text in code (when it differs).
#pragma once
#include "forms/Control_win.h"

class TextBox : public Control {
public:
    TextBox(Container& container, std::u16string name, int16_t index);
    std::u16string_view Kind() const override { return u"TextBox"; }

    std::u16string Text() const;
    void SetText(const std::u16string& text);
    int32_t SelStart() const;
    void SetSelStart(int32_t start);
    int32_t SelLength() const;
    void SetSelLength(int32_t length);
    std::u16string SelText() const;
    void SetSelText(const std::u16string& text);  // replaces the selection
    int32_t MaxLength() const { return maxLength_; }
    void SetMaxLength(int32_t length);  // 0: no limit
    std::u16string PasswordChar() const { return password_; }
    void SetPasswordChar(const std::u16string& character);  // "" shows the text
    bool Locked() const { return locked_; }
    void SetLocked(bool locked);
    // 0 none, 1 fixed single.
    int16_t BorderStyle() const { return border_; }
    void SetBorderStyle(int16_t style);
    // 0 left, 1 right, 2 centred; other values are ignored. The edit
    // control takes its alignment only when it is made, so a change makes
    // the window again (text, placement and settings kept; the focus not).
    int16_t Alignment() const { return alignment_; }
    void SetAlignment(int16_t alignment);

    Event<> Change;

    bool OnReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

protected:
    void ReadDesign(const PropertySet& design) override;

private:
    int32_t maxLength_ = 0;
    std::u16string password_;
    bool locked_ = false;
    int16_t border_ = 1;
    int16_t alignment_ = 0;
    bool settingText_ = false;
};
