// The batch run over a folder tree in memory: the order of its steps, the
// stop after the current picture, the files the opener cannot read, and the
// panel texts a run starts from.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FakeFileTree.h"
#include "app/ProgramValuesGuard.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "base/ProgressSink.h"
#include "mainwindow/BatchRun.h"

namespace {

constexpr int32_t kFile = 32;

// Every call of the run, in order, as one text each.
struct Recorder : IProgressSink {
    void Value(int32_t v) override { log.push_back(u"value " + Num(v)); }
    void SetMax(int32_t m) override { log.push_back(u"max " + Num(m)); }
    void PumpMessages() override {
        log.push_back(u"pump");
        if (onPump) onPump();
    }
    static std::u16string Num(int32_t v) {
        const std::string s = std::to_string(v);
        return std::u16string(s.begin(), s.end());
    }
    BatchWindow Window() {
        BatchWindow w;
        w.enableMainUI = [this](bool on) { log.push_back(on ? u"ui on" : u"ui off"); };
        w.openImage = [this](const std::u16string& path) {
            log.push_back(u"open " + path);
            idleWhileOpening.push_back(App().BatchIdle);
            if (onOpen) onOpen();
        };
        w.setControlTransparent = [this](bool opaque) { log.push_back(opaque ? u"opaque" : u"transparent"); };
        w.playTone = [this](bool async) { log.push_back(async ? u"tone async" : u"tone"); };
        w.hidePanel = [this] { log.push_back(u"hide"); };
        return w;
    }
    std::vector<std::u16string> log;
    std::vector<bool> idleWhileOpening;
    std::function<void()> onPump, onOpen;
};

// The end sequence every run finishes with.
const std::vector<std::u16string> kEnd = {u"value 0", u"max 100", u"tone", u"tone", u"hide", u"pump", u"ui on"};

std::vector<std::u16string> Opens(const std::vector<std::u16string>& log) {
    std::vector<std::u16string> opens;
    for (const std::u16string& line : log)
        if (line.starts_with(u"open ")) opens.push_back(line.substr(5));
    return opens;
}

class BatchRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        App().BatchIdle = true;
        // C:\In holds a.jpg, notes.txt, b.JPG and the folder Sub with c.jpg.
        tree.Add(u"C:\\In", u"a.jpg", kFile);
        tree.Add(u"C:\\In", u"Sub", kFindFolders);
        tree.Add(u"C:\\In", u"notes.txt", kFile);
        tree.Add(u"C:\\In", u"b.JPG", kFile);
        tree.Add(u"C:\\In\\Sub", u"c.jpg", kFile);
    }
    BatchResult Run(const BatchSettings& s) { return RunBatch(App(), s, tree, rec, rec.Window()); }

    ProgramValuesGuard keep;
    FakeTree tree;
    Recorder rec;
};

TEST_F(BatchRunTest, EachFileIsOpenedThenShownThenCountedAndTheEndSequenceFollows) {
    const BatchResult r = Run({u"C:\\In\\", u"*.*", false});
    std::vector<std::u16string> expected = {
        u"ui off", u"tone async",
        u"open C:\\In\\a.jpg", u"transparent", u"max 3", u"value 1", u"pump",
        // notes.txt is not a picture the opener reads: passed over, counted
        u"transparent", u"max 3", u"value 2", u"pump",
        u"open C:\\In\\b.JPG", u"transparent", u"max 3", u"value 3", u"pump",
    };
    expected.insert(expected.end(), kEnd.begin(), kEnd.end());
    EXPECT_EQ(rec.log, expected);
    EXPECT_EQ(rec.idleWhileOpening, (std::vector<bool>{false, false}));  // every picture is saved
    EXPECT_TRUE(App().BatchIdle);
    EXPECT_EQ(r.found, 3);
    EXPECT_EQ(r.opened, 2);
    EXPECT_EQ(r.skipped, 1);
    EXPECT_FALSE(r.cancelled);
}

// The settings a run cannot change are held from before its first picture
// until its end, before the window is given back.
TEST_F(BatchRunTest, TheRunHoldsItsSettingsFromTheFirstPictureToTheEnd) {
    BatchWindow window = rec.Window();
    window.holdRunSettings = [this](bool hold) { rec.log.push_back(hold ? u"hold" : u"release"); };
    RunBatch(App(), {u"C:\\In\\", u"*.jpg", false}, tree, rec, window);
    const auto at = [this](std::u16string_view line) {
        return std::find(rec.log.begin(), rec.log.end(), line) - rec.log.begin();
    };
    EXPECT_LT(at(u"hold"), at(u"open C:\\In\\a.jpg"));
    const std::vector<std::u16string> tail(rec.log.end() - 4, rec.log.end());
    EXPECT_EQ(tail, (std::vector<std::u16string>{u"hide", u"pump", u"release", u"ui on"}));
    EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), u"hold"), 1);
}

TEST_F(BatchRunTest, SubfoldersComeAfterTheTopFolder) {
    Run({u"C:\\In\\", u"*.jpg", true});
    EXPECT_EQ(Opens(rec.log), (std::vector<std::u16string>{u"C:\\In\\a.jpg", u"C:\\In\\b.JPG", u"C:\\In\\Sub\\c.jpg"}));
}

// The panel's Cancel released while the second picture's messages run is
// the run's stop request: read before the third, which is never opened.
TEST_F(BatchRunTest, CancelDuringTheSecondPumpStopsBeforeTheThird) {
    for (int i = 0; i < 8; ++i) tree.Add(u"C:\\In\\Sub", u"more" + Recorder::Num(i) + u".jpg", kFile);
    int pumps = 0;
    bool cancelReleased = false;
    rec.onPump = [&] {
        if (++pumps == 2) cancelReleased = true;
    };
    BatchWindow window = rec.Window();
    window.stopRequested = [&] { return cancelReleased; };
    const BatchResult r = RunBatch(App(), {u"C:\\In\\", u"*.jpg", true}, tree, rec, window);
    EXPECT_EQ(Opens(rec.log), (std::vector<std::u16string>{u"C:\\In\\a.jpg", u"C:\\In\\b.JPG"}));
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(r.found, 11);
    // Straight from the second file's pump to the end sequence.
    const std::vector<std::u16string> tail(rec.log.end() - static_cast<long>(kEnd.size()) - 2, rec.log.end());
    std::vector<std::u16string> expected = {u"value 2", u"pump"};
    expected.insert(expected.end(), kEnd.begin(), kEnd.end());
    EXPECT_EQ(tail, expected);
    EXPECT_TRUE(App().BatchIdle);
}

// A stop asked for while a picture is opened (and composed) leaves that
// picture to finish as a run's picture, then nothing more is opened.
TEST_F(BatchRunTest, AStopRequestedWhileAPictureIsOpenedEndsTheRunAfterIt) {
    bool stop = false;
    rec.onOpen = [&] { stop = true; };
    BatchWindow window = rec.Window();
    window.stopRequested = [&] { return stop; };
    const BatchResult r = RunBatch(App(), {u"C:\\In\\", u"*.jpg", true}, tree, rec, window);
    EXPECT_EQ(Opens(rec.log), std::vector<std::u16string>{u"C:\\In\\a.jpg"});
    EXPECT_EQ(rec.idleWhileOpening, std::vector<bool>{false}) << "saved as a run's picture";
    EXPECT_TRUE(r.cancelled);
    EXPECT_TRUE(App().BatchIdle);
    EXPECT_TRUE(std::equal(kEnd.begin(), kEnd.end(), rec.log.end() - static_cast<long>(kEnd.size())));
}

TEST_F(BatchRunTest, AFolderWithNothingToFindGoesStraightToTheEnd) {
    std::vector<std::u16string> expected = {u"ui off", u"tone async"};
    expected.insert(expected.end(), kEnd.begin(), kEnd.end());
    for (const BatchSettings& s : {BatchSettings{u"C:\\Missing\\", u"*.jpg", true},
                                   BatchSettings{u"C:\\In\\", u"*.png", true}, BatchSettings{u"\\", u"*.*", false}}) {
        rec.log.clear();
        const BatchResult r = Run(s);
        EXPECT_EQ(rec.log, expected) << std::string(s.folder.begin(), s.folder.end());
        EXPECT_EQ(r.found, 0);
        EXPECT_TRUE(App().BatchIdle);
    }
}

TEST(BatchSettingsFromPanel, FolderGetsItsBackslashAndOnlyTheFirstChoiceSearchesSubfolders) {
    struct Case {
        const char16_t* folder;
        int32_t choice;
        BatchSettings settings;
    } cases[] = {
        {u"D:\\Photos", 0, {u"D:\\Photos\\", u"*.jpg", true}},
        {u"D:\\Photos\\", 1, {u"D:\\Photos\\", u"*.jpg", false}},
        {u"D:\\Photos", -1, {u"D:\\Photos\\", u"*.jpg", false}},  // "Yes" stored in another language
        {u"", 0, {u"\\", u"*.jpg", true}},
    };
    for (const Case& c : cases) EXPECT_EQ(BatchSettingsFromPanel(c.folder, u"*.jpg", c.choice), c.settings);
}

}  // namespace

TEST_F(BatchRunTest, UnsavedResultsAreCountedAndTheRunEndsNamingTheFirst) {
    // a.jpg and c.jpg find no room on the disk; b.JPG is saved. The run goes
    // on past each and ends with one message, after the end sequence.
    FillLanguageTexts(Language(), nullptr, u"Quillmara", u"Quillmara");
    std::vector<std::u16string> told;
    BatchWindow w = rec.Window();
    w.openImage = [this](const std::u16string& path) {
        rec.log.push_back(u"open " + path);
        App().OutputPath = u"D:\\out\\" + path.substr(path.rfind(u'\\') + 1);
        App().SaveFlags[0] = path.ends_with(u"b.JPG");
    };
    w.tellUser = [&](const std::u16string& text) {
        told.push_back(text);
        rec.log.push_back(u"told");
    };
    const BatchResult r = RunBatch(App(), {u"C:\\In\\", u"*.jpg", true}, tree, rec, w);
    EXPECT_EQ(Opens(rec.log), (std::vector<std::u16string>{u"C:\\In\\a.jpg", u"C:\\In\\b.JPG", u"C:\\In\\Sub\\c.jpg"}));
    EXPECT_EQ(r.failed, 2);
    EXPECT_EQ(r.firstFailed, u"D:\\out\\a.jpg");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], u"批量处理有结果未能保存，数量：2\r\nD:\\out\\a.jpg");
    EXPECT_EQ(rec.log.back(), u"told");
    EXPECT_EQ(rec.log[rec.log.size() - 2], u"ui on");

    // A run whose every result is saved says nothing more; a result whose
    // composition never got as far as a path is named by its source.
    told.clear();
    w.openImage = [](const std::u16string&) { App().SaveFlags[0] = true; };
    EXPECT_EQ(RunBatch(App(), {u"C:\\In\\", u"*.jpg", false}, tree, rec, w).failed, 0);
    EXPECT_TRUE(told.empty());
    w.openImage = [](const std::u16string&) {};
    const BatchResult none = RunBatch(App(), {u"C:\\In\\", u"*.jpg", false}, tree, rec, w);
    EXPECT_EQ(none.failed, 2);
    EXPECT_EQ(none.firstFailed, u"C:\\In\\a.jpg");
}

TEST_F(BatchRunTest, AResultTheUserDeclinedToWriteIsNoFailure) {
    // No to the overwrite question for a.jpg keeps the file there; c.jpg
    // finds no room. Only c.jpg is a failure, and the message names it.
    FillLanguageTexts(Language(), nullptr, u"Quillmara", u"Quillmara");
    std::vector<std::u16string> told;
    BatchWindow w = rec.Window();
    w.openImage = [](const std::u16string& path) {
        App().OutputPath = u"D:\\out\\" + path.substr(path.rfind(u'\\') + 1);
        App().SaveFlags[0] = path.ends_with(u"b.JPG");
        App().SaveDeclined = path.ends_with(u"a.jpg");
    };
    w.tellUser = [&](const std::u16string& text) { told.push_back(text); };
    const BatchResult r = RunBatch(App(), {u"C:\\In\\", u"*.jpg", true}, tree, rec, w);
    EXPECT_EQ(r.opened, 3);
    EXPECT_EQ(r.declined, 1);
    EXPECT_EQ(r.failed, 1);
    EXPECT_EQ(told, std::vector<std::u16string>{u"批量处理有结果未能保存，数量：1\r\nD:\\out\\c.jpg"});

    // The decline of a.jpg does not carry over to the files after it: c.jpg,
    // unsaved, is still a failure.
    told.clear();
    w.openImage = [](const std::u16string& path) {
        if (path.ends_with(u"a.jpg")) App().SaveDeclined = true;
        else App().SaveFlags[0] = path.ends_with(u"b.JPG");
    };
    const BatchResult second = RunBatch(App(), {u"C:\\In\\", u"*.jpg", true}, tree, rec, w);
    EXPECT_EQ(second.declined, 1);
    EXPECT_EQ(second.failed, 1);
    EXPECT_EQ(second.firstFailed, u"C:\\In\\Sub\\c.jpg");
}
