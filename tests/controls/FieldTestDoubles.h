// Stand-ins for the field's window in the native tests: an edit box that
// keeps its values (its own colours to start, as the real one), and a host
// that writes every report, repaint and event into one trace.
#pragma once
#include <string>
#include <vector>

#include "base/Text.h"
#include "controls/text/FieldModel.h"

// Most writes just land in the public fields, so a test can read what the model pushed or set a
// value directly. SetText also tells the model. The properties don't affect one another:
// SetSelText, say, leaves text as it is.
class FakeEditBox : public IFieldEditBox {
public:
    FieldModel* field = nullptr;  // gets the change of the text

    int32_t back = static_cast<int32_t>(0x80000005);
    int32_t fore = static_cast<int32_t>(0x80000008);
    bool enabled = true, locked = false, visible = false;
    int32_t alignment = 0, maxLength = 0, selStart = 0, selLength = 0;
    std::u16string text, toolTip, password, selText;
    FontSpec font;

    int32_t BackColor() const override { return back; }
    void SetBackColor(int32_t c) override { back = c; }
    int32_t ForeColor() const override { return fore; }
    void SetForeColor(int32_t c) override { fore = c; }
    bool Enabled() const override { return enabled; }
    void SetEnabled(bool e) override { enabled = e; }
    bool Locked() const override { return locked; }
    void SetLocked(bool l) override { locked = l; }
    int32_t Alignment() const override { return alignment; }
    void SetAlignment(int32_t a) override { alignment = a; }
    std::u16string Text() const override { return text; }
    void SetText(const std::u16string& t) override {
        // An equal text counts as no change, so writing it back from inside the callback can't
        // loop.
        if (t == text) return;
        // Stored before the callback: OnEditChange carries no text, so a model that asks Text()
        // must find the new one.
        text = t;
        if (field) field->OnEditChange();
    }
    std::u16string ToolTip() const override { return toolTip; }
    void SetToolTip(const std::u16string& t) override { toolTip = t; }
    std::u16string PasswordChar() const override { return password; }
    void SetPasswordChar(const std::u16string& c) override { password = c; }
    int32_t MaxLength() const override { return maxLength; }
    void SetMaxLength(int32_t l) override { maxLength = l; }
    int32_t SelStart() const override { return selStart; }
    void SetSelStart(int32_t s) override { selStart = s; }
    int32_t SelLength() const override { return selLength; }
    void SetSelLength(int32_t l) override { selLength = l; }
    std::u16string SelText() const override { return selText; }
    void SetSelText(const std::u16string& t) override { selText = t; }
    bool Visible() const override { return visible; }
    FontSpec Font() const override { return font; }
};

// Keeping reports, paints and events in one list lets tests compare their order. FillChoices
// leaves no entry and only replaces choices.
class TraceHost : public IFieldHost {
public:
    std::vector<std::string> trace;
    std::vector<std::u16string> choices;
    std::vector<std::u16string> fonts{u"宋体", u"Arial", u"arial", u"Verdana"};
    FontSpec ambient;
    FakeEditBox* edit = nullptr;

    void Report(std::u16string_view key) override { trace.push_back("report " + U16ToUtf8(key)); }
    void Repaint(int32_t state, bool fade) override {
        // Only a paint without fade is marked; a bare "paint 0" means that fade was true.
        trace.push_back("paint " + std::to_string(state) + (fade ? "" : " nofade"));
    }
    void DrawFrame(int32_t color) override { trace.push_back("frame " + std::to_string(color)); }
    void RaiseChange() override { trace.push_back("Change"); }
    void RaiseValueChange() override { trace.push_back("ValueChange"); }
    void RaiseTextChange() override { trace.push_back("TextChange"); }
    void ApplyFont(const FontSpec& f) override {
        // Passed on so that the edit box's Font() returns it afterwards; without an edit box only
        // the trace is written.
        if (edit) edit->font = f;
        trace.push_back("font " + U16ToUtf8(f.name));
    }
    void FillChoices(const std::vector<std::u16string>& items, const std::u16string&) override { choices = items; }
    std::vector<std::u16string> ScreenFontNames() override { return fonts; }
    FontSpec AmbientFont() override { return ambient; }
};

// A field with both stand-ins wired together.
struct FieldFixture {
    FakeEditBox edit;
    TraceHost host;
    // Declared last because it is built from the other two, and members are constructed in order
    // of declaration.
    FieldModel field{host, edit};
    // Both pointers are set before Initialize so that its calls can reach the edit box and the
    // model; clearing afterwards drops its entries. The pointers lead into this same object, so a
    // copied fixture would still point at the original.
    FieldFixture() {
        edit.field = &field;
        host.edit = &edit;
        field.Initialize();
        host.trace.clear();
    }
};
