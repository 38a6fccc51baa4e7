// The field's in-place edit box (a TextBox child) as FieldModel sees it.
// Before the box exists, and for what a TextBox does not keep itself
// (alignment, enabled state), the adapter holds the values.
#pragma once
#include "controls/text/FieldModel.h"
#include "forms/TextBox_win.h"

class FieldEditBox : public IFieldEditBox {
public:
    void Attach(TextBox* box);

    int32_t BackColor() const override;
    void SetBackColor(int32_t color) override;
    int32_t ForeColor() const override;
    void SetForeColor(int32_t color) override;
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override;
    bool Locked() const override;
    void SetLocked(bool locked) override;
    int32_t Alignment() const override { return alignment_; }
    void SetAlignment(int32_t alignment) override;
    std::u16string Text() const override;
    void SetText(const std::u16string& text) override;
    std::u16string ToolTip() const override;
    void SetToolTip(const std::u16string& text) override;
    std::u16string PasswordChar() const override;
    void SetPasswordChar(const std::u16string& character) override;
    int32_t MaxLength() const override;
    void SetMaxLength(int32_t length) override;
    int32_t SelStart() const override;
    void SetSelStart(int32_t start) override;
    int32_t SelLength() const override;
    void SetSelLength(int32_t length) override;
    std::u16string SelText() const override;
    void SetSelText(const std::u16string& text) override;
    bool Visible() const override;
    FontSpec Font() const override;

private:
    TextBox* box_ = nullptr;
    int32_t alignment_ = 0;
    bool enabled_ = true;
};
