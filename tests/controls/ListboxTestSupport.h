// Shared by the list tests: a trace of the list's events as (number,
// arguments), and a stand-in for the window side of the list that keeps
// what the list asks of its surface, scroll bar, editors and timer.
#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "base/Text.h"
#include "controls/list/ListboxModel.h"

// The events by their numbers.
enum ListEventNumber : int32_t {
    // The others count on from 1 in the order written, so kItemChange is 10. Putting a name in the
    // middle renumbers those after it, and these numbers are what a failed comparison prints.
    kClick = 1,
    kDblClick,
    kIndexChange,
    kKeyUp,
    kKeyDown,
    kMouseDown,
    kMouseMove,
    kMouseUp,
    kChange,
    kItemChange
};

// All arguments are kept as double so that key codes, flags, rows and coordinates share one
// vector. Both int32_t and float convert to double without loss, so comparing with == is exact.
struct Ev {
    int32_t number = 0;
    std::vector<double> args;
    bool operator==(const Ev&) const = default;
};

// GoogleTest prints values through this operator, so a mismatch reads as, for instance, #9(-1,2)
// for a Change with index -1 and 2 rows instead of raw bytes.
inline std::ostream& operator<<(std::ostream& os, const Ev& e) {
    os << "#" << e.number << "(";
    for (size_t i = 0; i < e.args.size(); ++i) os << (i ? "," : "") << e.args[i];
    return os << ")";
}

using Trace = std::vector<Ev>;

// Connects every event of the list and keeps what comes, in order.
class EventTrace {
public:
    // Each handler captures this, so the trace has to stay where it is for as long as the list may
    // raise events. Events from before the construction are not kept, and tests rely on that by
    // preparing the list first.
    explicit EventTrace(ListboxModel& list) {
        list.Click.Connect([this] { Add(kClick, {}); });
        list.DblClick.Connect([this] { Add(kDblClick, {}); });
        list.IndexChange.Connect([this] { Add(kIndexChange, {}); });
        // The key arrives by reference, which would let a handler change it; the trace just reads
        // it. The second argument is a bool here and an int16_t for KeyDown, and both end up as a
        // number.
        list.KeyUp.Connect([this](int16_t& k, bool s) { Add(kKeyUp, {double(k), double(s)}); });
        list.KeyDown.Connect([this](int16_t& k, int16_t s) { Add(kKeyDown, {double(k), double(s)}); });
        list.MouseDown.Connect([this](int16_t b, int16_t s, float x, float y, int32_t i) {
            Add(kMouseDown, {double(b), double(s), x, y, double(i)});
        });
        list.MouseMove.Connect([this](int16_t b, int16_t s, float x, float y, int32_t i) {
            Add(kMouseMove, {double(b), double(s), x, y, double(i)});
        });
        list.MouseUp.Connect([this](int16_t b, int16_t s, float x, float y, int32_t i) {
            Add(kMouseUp, {double(b), double(s), x, y, double(i)});
        });
        list.Change.Connect([this](int32_t i, int32_t c) { Add(kChange, {double(i), double(c)}); });
        list.ItemChange.Connect([this](int32_t i, int32_t c) { Add(kItemChange, {double(i), double(c)}); });
    }
    Trace events;
    // Drops what has been collected but leaves the handlers connected, so later events are still
    // recorded.
    void clear() { events.clear(); }

private:
    void Add(int32_t n, std::vector<double> args) { events.push_back({n, std::move(args)}); }
};

// The list with its window side played by plain fields.
class FakeListbox : public ListboxModel {
public:
    // The list reads the size through SurfaceWidth and SurfaceHeight. Setting a field does not
    // tell the list about it, so whatever it worked out earlier stays until its next layout.
    int32_t width = 200;
    int32_t height = 200;
    bool textShown = false;
    bool comboShown = false;
    std::u16string textValue;
    std::u16string comboValue;
    int32_t scrollBarValue = 0;
    int32_t smallStep = 0;
    int32_t largeStep = 0;
    int32_t scrollBarHeight = 0;
    bool scrollBarVisible = false;
    int32_t scrollBarLeft = 0;
    int32_t scrollBarWidth = 0;
    bool timerOn = false;
    int32_t paints = 0;
    int32_t catcherFocus = 0;
    int32_t messageRuns = 0;
    std::vector<std::u16string> announced;
    FontSpec editorFont;
    // The -1 in both fields means that the list has not yet asked for the pointer to be moved.
    int32_t pointerRowTop = -1;
    int32_t pointerRowHeight = -1;
    // The editors and choosers as the list last opened them, and what the
    // choosers answer.
    EditorBox textBox, comboBox;
    bool textReadOnly = false;
    RowChoices comboChoices;
    bool comboKeepsVisibility = false;
    int32_t comboOpenings = 0;
    std::optional<int32_t> colorAnswer;  // none: cancelled
    int32_t colorAsked = -1;
    // An empty optional means cancelled, as for the colour.
    std::optional<std::u16string> fileAnswer;
    std::u16string fileFilter, fileFolder;
    // The folder and font choosers return just a string, so for them an empty answer is the
    // cancelled one, and that is also the default.
    std::u16string folderAnswer, folderPrompt;
    std::u16string fontAnswer;
    FontSpec fontAsked;
    // Counts the calls of all four choosers together, cancelled ones included.
    int32_t dialogs = 0;

    // An inline text editor open on the row, as a click would leave it.
    void OpenTextEditor(int32_t row, std::u16string text) {
        pressedRow_ = row;
        textShown = true;
        textValue = std::move(text);
    }
    // Numbering starts at 0 on each call, so a second call with the same prefix repeats the keys.
    // A count of 0 adds nothing.
    void AddRows(int32_t count, std::u16string prefix = u"k") {
        for (int32_t i = 0; i < count; ++i)
            AddItem({.ListKey = prefix + NumberText(i), .Text = u"v" + NumberText(i)});
    }

    using ListboxModel::End;
    using ListboxModel::LayOut;
    using ListboxModel::RestoreSavedSet;
    using ListboxModel::WriteSavedSet;

protected:
    int32_t SurfaceWidth() const override { return width; }
    int32_t SurfaceHeight() const override { return height; }
    void PaintList(int32_t) override { ++paints; }
    void SizeScrollBar(int32_t h, bool visible) override {
        scrollBarHeight = h;
        scrollBarVisible = visible;
    }
    void PlaceScrollBar(int32_t left, int32_t, int32_t w) override {
        scrollBarLeft = left;
        scrollBarWidth = w;
    }
    // As the system scroll bar: Change only when the value changes.
    void SetScrollBarValue(int32_t v) override {
        // The value is stored before ScrollBarChanged is called. If the list answers by setting
        // the same value again, this test ends the exchange instead of letting it go round.
        if (v == scrollBarValue) return;
        scrollBarValue = v;
        ScrollBarChanged(v);
    }
    void SetScrollBarSteps(int32_t s, int32_t l) override {
        smallStep = s;
        largeStep = l;
    }
    bool TextEditorShown() const override { return textShown; }
    bool ComboEditorShown() const override { return comboShown; }
    std::u16string TextEditorText() const override { return textValue; }
    std::u16string ComboEditorText() const override { return comboValue; }
    // Hides both editors but leaves their text in place, so it can still be read afterwards.
    void HideEditors() override { textShown = comboShown = false; }
    // Records the wish alone. No clock runs, so a test advances a scroll by calling ScrollTick.
    void SetScrollTimer(bool on) override { timerOn = on; }
    bool ScrollTimerOn() const override { return timerOn; }
    void FocusCatcher() override { ++catcherFocus; }
    void LetMessagesRun() override { ++messageRuns; }
    void MovePointerToRow(int32_t top, int32_t h) override {
        pointerRowTop = top;
        pointerRowHeight = h;
    }
    void AnnounceProperty(std::u16string_view name) override { announced.emplace_back(name); }
    void ApplyFont(const FontSpec& font) override { editorFont = font; }
    // Ignores its argument and returns a new blank picture, never null.
    ListPictureRef LoadSavedPicture(const PictureRef&) override { return std::make_shared<ListPicture>(); }
    // With a fixed 14 here and 21 for the combo editor, the centred positions in a test can be
    // worked out by hand.
    int32_t TextEditorHeight() const override { return 14; }
    int32_t ComboEditorHeight() const override { return 21; }
    // Takes the place of a real editor by keeping what it was given and marking it shown; the look
    // is ignored.
    void ShowTextEditor(const EditorBox& box, const std::u16string& text, bool readOnly, const EditorLook&) override {
        textBox = box;
        textValue = text;
        textReadOnly = readOnly;
        textShown = true;
    }
    void ShowComboEditor(const EditorBox& box, const RowChoices& choices, const std::u16string& text,
                         bool keepVisibility, const EditorLook&) override {
        comboBox = box;
        comboChoices = choices;
        comboValue = text;
        comboKeepsVisibility = keepVisibility;
        ++comboOpenings;
        // A locked list still counts as an opening and records its choices, but the editor stays
        // hidden.
        if (!Locked()) comboShown = true;
    }
    bool PickColor(int32_t color, int32_t& chosen) override {
        ++dialogs;
        colorAsked = color;
        // When cancelled, chosen is set to 0, which is also a valid colour, so the caller has to
        // go by the return value.
        chosen = colorAnswer.value_or(0);
        return colorAnswer.has_value();
    }
    bool PickFile(const std::u16string& filter, const std::u16string& folder, std::u16string& path) override {
        ++dialogs;
        fileFilter = filter;
        fileFolder = folder;
        // The path is overwritten with an empty string on cancel, so the old path does not survive
        // in the caller's variable.
        path = fileAnswer.value_or(u"");
        return fileAnswer.has_value();
    }
    std::u16string PickFolder(const std::u16string& prompt) override {
        ++dialogs;
        folderPrompt = prompt;
        return folderAnswer;
    }
    std::u16string PickFont(const FontSpec& font) override {
        ++dialogs;
        fontAsked = font;
        return fontAnswer;
    }
};
