/*
 * Runs ApplyQuickScheme against a settings list, a composition and a welcome window that only
 * record, and compares what they noted. They share one `Log` with the callbacks in `targets`, so a
 * single list comparison checks the order across all of them. The expected lists come from
 * `kTable` through `ExpectedRowWrites`, or are spelled out where a run ends early. The scheme
 * rows, the keys without writes and the picker kinds are also checked by direct calls.
 */
#include "windows/QuickSchemes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/ISettingsRows.h"
#include "app/ProgramValuesGuard.h"
#include "app/clsReadString.h"
#include "app/modLanguage.h"
#include "base/Text.h"
#include "windows/ICompositionRequests.h"

namespace {
// Everything ApplyQuickScheme does, in one log, in order.
struct Log {
    std::vector<std::u16string> calls;
    void Note(std::u16string s) { calls.push_back(std::move(s)); }
};

// Settings rows that record the writes.
class RecordingRows : public ISettingsRows {
public:
    // The log is held by reference and must outlive this object.
    explicit RecordingRows(Log& log) : log_(log) {}
    // The list reads as empty; only the writes and the refresh switch leave a trace.
    int32_t ListCount() const override { return 0; }
    std::u16string ListKey(int32_t) const override { return {}; }
    std::u16string List(int32_t) const override { return {}; }
    std::u16string ListFromKey(std::u16string_view) const override { return {}; }
    void SetListFromKey(std::u16string_view key, std::u16string_view text) override {
        // A text write is noted with "=" and a write by position with "#", so setting the right
        // key through the wrong method still fails the comparison.
        log_.Note(std::u16string(key) + u"=" + std::u16string(text));
    }
    void SetComboListIndexFromKey(std::u16string_view key, int32_t position) override {
        log_.Note(std::u16string(key) + u"#" + NumberText(position));
    }
    void SetRefresh(bool on) override { log_.Note(on ? u"refresh on" : u"refresh off"); }

private:
    Log& log_;
};

class RecordingComposition : public ICompositionRequests {
public:
    explicit RecordingComposition(Log& log) : log_(log) {}
    void OpenImage(const std::u16string& f, bool, bool) override { log_.Note(u"open " + f); }
    void CreateImage(const std::u16string& f, bool save) override {
        // The quotes keep an empty file name visible: the schemes compose with "create '' nosave".
        log_.Note(u"create '" + f + u"' " + (save ? u"save" : u"nosave"));
    }

private:
    Log& log_;
};

class FakeWelcome : public IQuickSchemeWindow {
public:
    // The rows are copied here, once, with the texts then in force. Texts filled later do not
    // reach this window, so a test that changes the language has to make a new one.
    explicit FakeWelcome(Log& log) : log_(log), rows_(QuickSchemeRows()) {}
    int32_t selected = -1;
    bool answer = true;
    bool open = true;
    std::vector<std::u16string> questions;

    int32_t ListIndex() const override { return selected; }
    int32_t ListCount() const override { return static_cast<int32_t>(rows_.size()); }
    // `at` throws on an index outside the rows, and a negative index turns into a huge one, so a
    // bad index fails the test instead of reading stray memory.
    std::u16string ListKey(int32_t i) const override { return rows_.at(static_cast<size_t>(i)).key; }
    std::u16string List(int32_t i) const override { return rows_.at(static_cast<size_t>(i)).text; }
    void LetMessagesRun() override { log_.Note(u"messages"); }
    bool IsOpen() const override { return open; }
    // The question's words go to `questions` and only the answer into the log, so the order can be
    // compared without repeating the text.
    bool AskYesNo(const std::u16string& q) override {
        questions.push_back(q);
        log_.Note(answer ? u"ask yes" : u"ask no");
        return answer;
    }
    void HoldCountdown(bool hold) override { log_.Note(hold ? u"hold" : u"resume"); }
    void StopCountdown() override { log_.Note(u"stop countdown"); }
    void Close() override {
        log_.Note(u"close");
        // The window stays closed for later releases, so a test that releases again first sets
        // `open` back to true.
        open = false;
    }

private:
    Log& log_;
    std::vector<QuickSchemeRow> rows_;
};

// Members are built in the order they are declared, so `log` has to stay ahead of `rows` and
// `composition`, and those two ahead of `targets`.
struct SchemeFixture : ::testing::Test {
    ProgramValuesGuard keep;
    Log log;
    RecordingRows rows{log};
    RecordingComposition composition{log};
    // Made in SetUp and not with the fixture, because its rows need the language texts to be
    // filled first.
    std::unique_ptr<FakeWelcome> window;
    // The four callbacks are empty until SetUp assigns them; a test may replace one before its
    // release.
    QuickSchemeTargets targets{rows, composition, {}, {}, {}, {}};

    void SetUp() override {
        FillLanguageTexts(Language(), nullptr, u"Quillmara 1.0 beta", u"Quillmara");
        targets.writeSetting = [this](std::u16string_view n, std::u16string_view v) {
            log.Note(u"reg " + std::u16string(n) + u"=" + std::u16string(v));
        };
        targets.setMaskKind = [this](int32_t k) { log.Note(u"MaskKind " + NumberText(k)); };
        targets.clearCropSelection = [this] { log.Note(u"clear crop"); };
        targets.showTemplatePicker = [this] { log.Note(u"picker"); };
        window = std::make_unique<FakeWelcome>(log);
    }
    // A release on row `index` that the list has selected.
    void Release(int32_t index) {
        // Selection and released index are made equal here, since a release on any other row is
        // ignored. Tests of that rule call ApplyQuickScheme themselves.
        window->selected = index;
        ApplyQuickScheme(index, *window, targets);
    }
};

// The scheme table as the welcome window's documentation gives it: one line
// per key, "-" for a row left alone.
struct SchemeLine {
    const char16_t* key;
    const char16_t* size;  // "-", a literal size, or "@255" for UI text 255
    int32_t cornerStyle;   // UI text, 0 for "-"
    const char16_t* cornerSize;
    const char16_t* tornEdge;
    int32_t shadow;  // UI text
    const char16_t* frame;
    const char16_t* backShapeFrame;
    int32_t colorStyle;
};
// Schemes "5" to "25" differ only in the size. They still write zero corner sizes, torn edges and
// frames, shadow text 249 and colour position 0, so values left by an earlier scheme are replaced.
const SchemeLine kTable[] = {
    {u"0", u"-", 0, u"0", u"0", 249, u"0", u"0", 0},
    {u"1", u"-", 142, u"10", u"0", 251, u"5", u"1", 1},
    {u"2", u"-", 142, u"10", u"0", 249, u"0", u"0", 1},
    {u"3", u"-", 142, u"0", u"15", 250, u"0", u"0", 1},
    {u"4", u"-", 143, u"15", u"0", 249, u"0", u"0", 1},
    {u"5", u"@255", 0, u"0", u"0", 249, u"0", u"0", 0},
    {u"6", u"240x320", 0, u"0", u"0", 249, u"0", u"0", 0},
    {u"7", u"480x640", 0, u"0", u"0", 249, u"0", u"0", 0},
    {u"8", u"480x272", 0, u"0", u"0", 249, u"0", u"0", 0},
    {u"9", u"320x480", 0, u"0", u"0", 249, u"0", u"0", 0},
    {u"10", u"480x800", 0, u"0", u"0", 249, u"0", u"0", 0},
    {u"11", u"480x854", 0, u"0", u"0", 249, u"0", u"0", 0},
    {u"12", u"480x720", 0, u"0", u"0", 249, u"0", u"0", 0},
    {u"13", u"75x75", 0, u"0", u"0", 249, u"0", u"0", 0},
    {u"14", u"260x330", 0, u"0", u"0", 249, u"0", u"0", 0},
    {u"15", u"295x413", 0, u"0", u"0", 249, u"0", u"0", 0},
    {u"16", u"413x626", 0, u"0", u"0", 249, u"0", u"0", 0},
    {u"17", u"390x567", 0, u"0", u"0", 249, u"0", u"0", 0},
    {u"18", u"260x378", 0, u"0", u"0", 249, u"0", u"0", 0},
    {u"19", u"591x591", 0, u"0", u"0", 249, u"0", u"0", 0},
    {u"20", u"531x531", 0, u"0", u"0", 249, u"0", u"0", 0},
    {u"21", u"50x50", 0, u"0", u"0", 249, u"0", u"0", 0},
    {u"22", u"120x120", 0, u"0", u"0", 249, u"0", u"0", 0},
    {u"23", u"90x90", 0, u"0", u"0", 249, u"0", u"0", 0},
    {u"24", u"256x256", 0, u"0", u"0", 249, u"0", u"0", 0},
    {u"25", u"128x128", 0, u"0", u"0", 249, u"0", u"0", 0},
    {u"26", u"96x96", 0, u"15", u"0", 249, u"5", u"1", 6},
    {u"27", u"180x32", 142, u"5", u"0", 251, u"3", u"1", 1},
};

// The row writes of one line in the documented order: corner styles first
// for "1" to "4", after the torn edges for "27"; the size first.
std::vector<std::u16string> ExpectedRowWrites(const SchemeLine& l) {
    // The number of writes varies with the line: "1" gives 4 corner styles, 4 corner sizes, 4 torn
    // edges and 4 closing rows, 16 in all. "26" has a size but no corner style and gives 13; "27"
    // has both and gives 17.
    std::vector<std::u16string> out;
    const std::u16string size = l.size;
    // The text is looked up at the time of the call, so the expected size follows the language in
    // force.
    if (size == u"@255") out.push_back(u"ImageSize=" + UiText(255));
    else if (size != u"-") out.push_back(u"ImageSize=" + size);
    // One style text goes to all four corners, in the order top-left, top-right, bottom-left,
    // bottom-right as the keys are listed.
    auto corners = [&] {
        for (const char16_t* k : {u"ImageRadiusTL", u"ImageRadiusTR", u"ImageRadiusBL", u"ImageRadiusBR"})
            out.push_back(std::u16string(k) + u"=" + UiText(l.cornerStyle));
    };
    const bool button = std::u16string(l.key) == u"27";
    // A style of 0 skips only the style rows; the corner sizes below are written for every line.
    if (l.cornerStyle && !button) corners();
    for (int i = 1; i <= 4; ++i) out.push_back(u"ImageRadiusSize" + NumberText(i) + u"=" + l.cornerSize);
    for (int i = 1; i <= 4; ++i) out.push_back(u"ImageTornEdge" + NumberText(i) + u"=" + l.tornEdge);
    if (button) corners();
    out.push_back(u"ImageShadowStyle=" + UiText(l.shadow));
    out.push_back(std::u16string(u"ImageFrameWidth=") + l.frame);
    out.push_back(std::u16string(u"ImageBackShapeFrameWidth=") + l.backShapeFrame);
    out.push_back(u"ImageBackShapeColorStyle#" + NumberText(l.colorStyle));
    return out;
}
}  // namespace

TEST(QuickSchemeRows, ThirtyOneRowsInOrderWithTheirKeysAndTexts) {
    ProgramValuesGuard keep;
    FillLanguageTexts(Language(), nullptr, u"Quillmara 1.0 beta", u"Quillmara");
    const std::vector<QuickSchemeRow> rows = QuickSchemeRows();
    ASSERT_EQ(rows.size(), 31u);
    struct Expect {
        size_t position;
        const char16_t* key;
        const char16_t* text;
    };
    for (const Expect& e : {Expect{0, u"0", u"自定义编辑"}, Expect{1, u"png", u"PNG 透明边框"},
                            Expect{3, u"tpl", u"模版"}, Expect{4, u"1", u"图片圆角按钮化"},
                            Expect{9, u"6", u"手机墙纸 240x320"}, Expect{17, u"14", u"身份证照片 260x330"},
                            Expect{27, u"24", u"图标 (256x256)"}, Expect{30, u"27", u"按钮 (180x32)"}}) {
        EXPECT_EQ(rows[e.position].key, e.key) << e.position;
        EXPECT_EQ(rows[e.position].text, e.text) << e.position;
    }
    // Positions 4 to 30 are the schemes "1" to "27" in order.
    for (size_t p = 4; p < rows.size(); ++p) EXPECT_EQ(rows[p].key, NumberText(static_cast<long long>(p) - 3));
}

TEST_F(SchemeFixture, EverySchemeWritesItsTableLineInOrderWithRefreshOffAndComposesOnce) {
    for (const SchemeLine& line : kTable) {
        // "0" is position 0; "1" to "27" follow the three picker rows.
        const std::u16string key = line.key;
        // Key "6" gives 6 + 3 = 9. Key "0" needs its own case, because the picker rows at 1 to 3
        // come after it.
        const int32_t position = key == u"0" ? 0 : std::stoi(U16ToUtf8(key)) + 3;
        ASSERT_EQ(window->ListKey(position), key);
        log.calls.clear();
        // The previous round ended by closing the window; left closed, this run would stop after
        // "messages".
        window->open = true;
        Release(position);

        // UserMode gets the row position and not the scheme's key: key "6" is written as 9. The
        // mask is cleared before the scheme's rows are written, and all of these writes fall
        // between "refresh off" and "refresh on".
        std::vector<std::u16string> expected = {u"hold", u"messages", u"ask yes", u"clear crop", u"refresh off",
                                                u"reg UserMode=" + NumberText(position), u"reg ImageMask=",
                                                u"MaskKind -1"};
        for (const std::u16string& w : ExpectedRowWrites(line)) expected.push_back(w);
        for (const char16_t* s : {u"refresh on", u"stop countdown", u"create '' nosave", u"close"})
            expected.push_back(s);
        EXPECT_EQ(log.calls, expected) << "key " << U16ToUtf8(line.key);
    }
    // One question for each of the 28 table lines.
    EXPECT_EQ(window->questions.size(), 28u);
}

TEST_F(SchemeFixture, NoNeitherWritesNorComposesAndTheCountdownGoesOn) {
    window->answer = false;
    Release(17);
    // "resume" undoes the "hold" taken before the question. Refresh was never switched off, so
    // there is nothing else to put back.
    EXPECT_EQ(log.calls, (std::vector<std::u16string>{u"hold", u"messages", u"ask no", u"resume"}));
    ASSERT_EQ(window->questions.size(), 1u);
    // The question ends with the text of the selected row; position 17 is the scheme with key
    // "14".
    EXPECT_EQ(window->questions[0], u"是否应用选定的方案？ 身份证照片 260x330");
    EXPECT_TRUE(window->open);
}

TEST_F(SchemeFixture, PickerRowsAskNothingWriteNoSettingsAndOpenThePickerWithTheirKind) {
    const struct {
        int32_t position;
        const char16_t* kind;
    } cases[] = {{1, u"MaskKind 0"}, {2, u"MaskKind 1"}, {3, u"MaskKind 2"}};
    for (const auto& c : cases) {
        log.calls.clear();
        window->open = true;
        Release(c.position);
        // Unlike a scheme, a picker row has no "ask" and no "reg" entry, but the crop selection is
        // still cleared and the image composed once after the picker returns.
        EXPECT_EQ(log.calls, (std::vector<std::u16string>{u"hold", u"messages", u"clear crop", u"refresh off", c.kind,
                                                          u"picker", u"refresh on", u"stop countdown",
                                                          u"create '' nosave", u"close"}))
            << c.position;
    }
    EXPECT_TRUE(window->questions.empty());
}

TEST_F(SchemeFixture, AReleaseOffTheSelectedRowOrOffTheRowsDoesNothing) {
    window->selected = 5;
    // None of these indexes is the selected 5, and -1 and 31 also lie outside the rows, which run
    // from 0 to 30.
    for (int32_t index : {4, -1, 31}) ApplyQuickScheme(index, *window, targets);
    window->selected = -1;
    // Here the index does equal the selection, so the match alone is not enough: with nothing
    // selected, -1 must still do nothing, not even hold the countdown.
    ApplyQuickScheme(-1, *window, targets);
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(SchemeFixture, AWindowClosedWhileMessagesRanIsLeftAlone) {
    window->open = false;
    Release(4);
    // Letting messages run can close the window, so its state counts only after that step. A
    // closed one gets no question and no "resume".
    EXPECT_EQ(log.calls, (std::vector<std::u16string>{u"hold", u"messages"}));
}

TEST_F(SchemeFixture, AWindowClosedWhileThePickerRanIsNotUsedAfterIt) {
    targets.showTemplatePicker = [this] {
        log.Note(u"picker");
        window->open = false;
    };
    Release(1);
    // Refresh is still switched back on and the image composed, as neither needs the window. Only
    // "stop countdown" and "close", which are calls on the window itself, drop out.
    EXPECT_EQ(log.calls, (std::vector<std::u16string>{u"hold", u"messages", u"clear crop", u"refresh off",
                                                      u"MaskKind 0", u"picker", u"refresh on", u"create '' nosave"}));
}

TEST_F(SchemeFixture, ALanguageFileGivesTheTranslatedValuesAndQuestion) {
    clsReadString file;
    // Each line is a text number, a space and the text. 505 is the question, 134 the label of the
    // row at position 4, and 142, 249 and 251 are values that the schemes write.
    file.LoadResText(u"142 Round\r\n249 None\r\n251 Diffuse\r\n505 Apply the scheme?\r\n134 Round button\r\n");
    FillLanguageTexts(Language(), &file, u"Quillmara 1.0 beta", u"Quillmara");
    window = std::make_unique<FakeWelcome>(log);  // rows with the texts in force
    Release(4);
    ASSERT_EQ(window->questions.size(), 1u);
    EXPECT_EQ(window->questions[0], u"Apply the scheme? Round button");
    const auto has = [&](const std::u16string& s) {
        return std::find(log.calls.begin(), log.calls.end(), s) != log.calls.end();
    };
    // Scheme "1" has corner style 142 and shadow 251, so the rows receive the translated words and
    // not the numbers or the built-in texts.
    EXPECT_TRUE(has(u"ImageRadiusTL=Round"));
    EXPECT_TRUE(has(u"ImageShadowStyle=Diffuse"));
    // Clearing makes sure that the check below sees only the writes of scheme "0", whose shadow is
    // text 249.
    log.calls.clear();
    window->open = true;
    Release(0);
    EXPECT_TRUE(has(u"ImageShadowStyle=None"));
}

TEST(QuickSchemeWrites, KeysWithoutASchemeWriteNothing) {
    // Keys are matched as whole texts: "01" and "1a" would pass as 1 if they were simply parsed as
    // numbers. The picker keys have no writes either, and "28" is one past the last scheme.
    for (const char16_t* key : {u"png", u"gif", u"tpl", u"28", u"-1", u"", u"01", u"1a"})
        EXPECT_TRUE(QuickSchemeWrites(key).empty()) << U16ToUtf8(key);
    EXPECT_EQ(PickerMaskKind(u"gif"), 1);
    // A scheme's key is not a picker's, so it gives -1, the same value that stands for no mask.
    EXPECT_EQ(PickerMaskKind(u"5"), -1);
}
