/*
 * Runs the picker frmTemplate over a scratch folder of masks and checks its rows, its preview and
 * what a double click or a plain close leaves behind. Run sets App().MaskKind, where 0 lists PNG,
 * 1 GIF and 2 spz files, then wires the picker to map-backed settings, real file functions and two
 * recorders. RecordingRequests looks at PlacementRows during each CreateImage, which shows whether
 * refreshing was off at that moment. Files have to be in the folder before Run.
 */
#include "TestPaths.h"
#include "windows/frmTemplate_win.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "ProcessScratch.h"
#include "app/ISettingsRows.h"
#include "WindowTestTheme.h"
#include "app/ProgramValuesGuard.h"
#include "app/clsFindFileApi_win.h"
#include "app/modCommon_win.h"
#include "base/Text.h"
#include "base/WideText_win.h"
#include "controls/list/ctlListbox_win.h"
#include "controls/text/ctlText_win.h"
#include "forms/DialogRecorder_win.h"
#include "forms/MessageLoop_win.h"
#include "forms/PictureBox_win.h"
#include "windows/ICompositionRequests.h"

namespace {
// The main window's settings rows: the placement rows and a Refresh log.
class PlacementRows : public ISettingsRows {
public:
    int32_t ListCount() const override { return static_cast<int32_t>(keys.size()); }
    std::u16string ListKey(int32_t i) const override { return keys.at(static_cast<size_t>(i)); }
    // Both lookups use at(), which throws on a bad position or on a key without a value, so `keys`
    // and `values` must name the same rows.
    std::u16string List(int32_t i) const override { return values.at(keys.at(static_cast<size_t>(i))); }
    std::u16string ListFromKey(std::u16string_view key) const override {
        const auto it = values.find(std::u16string(key));
        return it == values.end() ? std::u16string() : it->second;
    }
    void SetListFromKey(std::u16string_view key, std::u16string_view text) override {
        // An unknown key is dropped, not added, so a row named wrongly leaves the expected one
        // unchanged and its check fails.
        if (values.count(std::u16string(key))) values[std::u16string(key)] = std::u16string(text);
    }
    void SetRefresh(bool on) override {
        refresh = on;
        // `refresh` is the present state, and the log keeps the order of the switches.
        refreshLog.push_back(on);
    }
    void SetComboListIndexFromKey(std::u16string_view, int32_t) override {}
    std::vector<std::u16string> keys{u"ImagePos", u"ImageSize2", u"ImageRotate", u"ImageCanvasRotate", u"ImageFlip"};
    // The starting values all differ from the reset ones, such as "3x3" against "0x0", so a row
    // the picker skips is noticed.
    std::map<std::u16string, std::u16string> values{{u"ImagePos", u"3x3"}, {u"ImageSize2", u"9x9"},
                                                     {u"ImageRotate", u"45"}, {u"ImageCanvasRotate", u"5"},
                                                     {u"ImageFlip", u"水平"}};
    bool refresh = true;
    std::vector<bool> refreshLog;
};

class RecordingRequests : public ICompositionRequests {
public:
    explicit RecordingRequests(const PlacementRows& rows) : rows_(rows) {}
    void OpenImage(const std::u16string&, bool, bool) override {}
    void CreateImage(const std::u16string& fileName, bool saveNow) override {
        // Takes the refresh state at the time of the call; by the time the test looks, it may be
        // on again.
        calls.push_back({fileName, saveNow, rows_.refresh});
    }
    struct Call {
        std::u16string file;
        bool save, refresh;
    };
    std::vector<Call> calls;

private:
    const PlacementRows& rows_;
};

std::u16string PngSuite(const char* name) {
    std::string path = std::string(QM_FIXTURE_DIR) + "/pngsuite/" + name;
    for (char& c : path)
        if (c == '/') c = '\\';
    // Widens byte by byte, so the fixture path has to be plain ASCII.
    return std::u16string(path.begin(), path.end());
}

class PickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetWindowTestTheme();
        std::filesystem::create_directories(mask);
    }
    void TearDown() override {
        std::error_code ignored;
        // Removes the folder named after the test, with Mask inside it. The error_code form does
        // not throw, so a file that cannot be deleted does not fail the test.
        std::filesystem::remove_all(mask.parent_path(), ignored);
    }
    void Copy(const char* suite, const char* name) {
        // The copy gets a name of the test's choosing, even with another extension. copy_file
        // throws if the target exists, so each name can be used once per test.
        std::filesystem::copy_file(std::filesystem::path(PngSuite(suite)), mask / name);
        // The shared test data is read only, and so would the copy be.
        std::filesystem::permissions(mask / name, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    }
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the picker opens.
    void Put(const char* name, const std::string& bytes) { std::ofstream(mask / name, std::ios::binary) << bytes; }

    // Opens the picker on `kind`; `drive` runs while it is shown.
    void Run(int32_t kind, const std::function<void(frmTemplate&)>& drive) {
        // Must come before the picker is shown, as the kind decides its caption and which files it
        // lists.
        App().MaskKind = kind;
        dialogs.driveModal = [&](Form& form) { drive(static_cast<frmTemplate&>(form)); };
        frmTemplate picker(TemplatePickerServices{
            {[this](std::u16string_view n, std::u16string_view d) {
                 const auto it = stored.find(std::u16string(n));
                 return it == stored.end() ? std::u16string(d) : it->second;
             },
             [this](std::u16string_view n, std::u16string_view v) {
                 stored[std::u16string(n)] = std::u16string(v);
                 // Counts writes that repeat the old value as well, so a count of 0 means that
                 // nothing was stored at all.
                 ++writes;
             }},
            rows, [this] { ++cropClears; }, requests, mask.u16string() + u"\\", SystemFileEnumerator(),
            [](const std::u16string& p) { return std::filesystem::exists(std::filesystem::path(p)); },
            [](const std::u16string& p) { return ReadFileBytes(ToWide(p)); }});
        picker.ShowModalOver(nullptr);
    }

    static std::vector<std::u16string> Texts(const ctlListbox& list) {
        std::vector<std::u16string> t;
        for (int32_t i = 0; i < list.ListCount(); ++i) t.push_back(list.List(i));
        return t;
    }

    ProgramValuesGuard guard;
    DialogRecorder dialogs;
    // Each test has its own folder, named after it: scratch folder, test name, Mask. The name can
    // be read here because the fixture is built while its test is current.
    std::filesystem::path mask =
        ProcessScratchDir() / ::testing::UnitTest::GetInstance()->current_test_info()->name() / "Mask";
    std::map<std::u16string, std::u16string> stored;
    int32_t writes = 0, cropClears = 0;
    // Declared before `requests`, which keeps a reference to it.
    PlacementRows rows;
    RecordingRequests requests{rows};
};
}  // namespace

TEST_F(PickerTest, AnEmptyFolderShowsNoRowsAndClosingClearsTheKind) {
    Put("a.png", "x");  // another kind
    Run(2, [](frmTemplate& w) {
        EXPECT_EQ(w.Caption(), u"模版");
        // With no matching file even the row that turns the template off is missing, so the count
        // is 0 and not 1.
        EXPECT_EQ(w.Listbox1->ListCount(), 0);
        EXPECT_EQ(w.Listbox1->DefaultText(), u"找不到任何相关文件");
        EXPECT_EQ(w.Text1->Text(), u"点击一个项目预览，双击选中的项目应用 [0/0]");
        // No row is selected, so the double click applies nothing and the window stays.
        w.Listbox1_DblClick();
        EXPECT_TRUE(w.Visible());
    });
    // The kind was 2 during the run; with no mask stored, closing puts it to -1.
    EXPECT_EQ(App().MaskKind, -1);
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(requests.calls.empty());
}

TEST_F(PickerTest, TheStoredMasksRowIsSelectedAndPreviewedWithItsSize) {
    Copy("basn6a08.png", "round.png");
    Copy("basn2c08.png", "square.png");
    stored[u"ImageMask"] = u"square.png";
    Run(0, [](frmTemplate& w) {
        EXPECT_EQ(w.Caption(), u"PNG 透明边框");
        // Two files and the none row in front of them.
        ASSERT_EQ(w.Listbox1->ListCount(), 3);
        EXPECT_EQ(w.Listbox1->List(0), u"关闭模版");
        // ListOther carries the full file name, List the name without its extension.
        EXPECT_EQ(w.Listbox1->ListOther(w.Listbox1->ListIndex()), u"square.png");
        EXPECT_EQ(w.Listbox1->List(w.Listbox1->ListIndex()), u"square");
        EXPECT_EQ(Texts(*w.Listbox2), (std::vector<std::u16string>{u"square.png", u"图片尺寸: 32x32"}));
        EXPECT_FALSE(w.Picture1->Canvas().Picture().empty());
        // The position counts from 1 and includes the none row, so index 2 reads [3/3]. It is
        // worked out from the selection because the test assumes no order of the files.
        const int32_t pos = w.Listbox1->ListIndex() + 1;
        EXPECT_EQ(w.Text1->Text(), u"点击一个项目预览，双击选中的项目应用 [" + NumberText(pos) + u"/3]");
        // The none row previews nothing.
        w.Listbox1->SetListIndex(0);
        w.Listbox1_MouseUp();
        EXPECT_TRUE(w.Picture1->Canvas().Picture().empty());
        EXPECT_EQ(w.Listbox2->ListCount(), 0);
        // Esc closes, nothing applied.
        int16_t key = 27;
        w.Listbox1->KeyDown.Raise(key, 0);
        DoEvents();
        EXPECT_FALSE(w.Visible());
    });
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(App().MaskKind, 0);  // square.png is a PNG mask
}

TEST_F(PickerTest, WithoutAMatchTheNoneRowIsSelectedForEveryKind) {
    // Six bytes of signature are enough here: the file is listed by its name, not by its picture.
    Put("snow.gif", "GIF89a");
    stored[u"ImageMask"] = u"SNOW.GIF";  // case counts
    Run(1, [](frmTemplate& w) {
        EXPECT_EQ(w.Caption(), u"GIF 动画边框");
        EXPECT_EQ(w.Listbox1->ListIndex(), 0);
        EXPECT_EQ(w.Listbox1->List(0), u"关闭模版");
    });
}

TEST_F(PickerTest, AGifBorderOffGifAsksForTheFormatAndAppliesEitherWay) {
    Put("snow.gif", "GIF89a");
    for (const int32_t answer : {IDYES, IDNO}) {
        // Format "1" is PNG, so choosing a GIF border raises the question. UserMode begins at "7"
        // to make its change to "2" visible.
        stored = {{u"ImageFormat", u"1"}, {u"UserMode", u"7"}};
        requests.calls.clear();
        dialogs.messages.clear();
        dialogs.messageAnswers.push_back(answer);
        Run(1, [](frmTemplate& w) {
            w.Listbox1->SetListIndex(1);
            w.Listbox1_DblClick();
        });
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, ToWide(UiText(503)));
        EXPECT_EQ(dialogs.messages[0].style, static_cast<UINT>(MB_YESNO));
        // Yes switches the format to GIF, which is "2"; No keeps "1". The mask is applied in both
        // cases.
        EXPECT_EQ(stored[u"ImageFormat"], answer == IDYES ? u"2" : u"1");
        EXPECT_EQ(stored[u"ImageMask"], u"snow.gif");
        EXPECT_EQ(stored[u"UserMode"], u"2");
        EXPECT_EQ(App().MaskKind, 1);
        ASSERT_EQ(requests.calls.size(), 1u);
        // The picture is composed while refreshing is still off.
        EXPECT_FALSE(requests.calls[0].refresh);
    }
    // With the format GIF already nothing is asked; UserMode "2" stays "2".
    stored[u"ImageFormat"] = u"2";
    dialogs.messages.clear();
    // No answer is queued for this run, since no question is expected.
    Run(1, [](frmTemplate& w) {
        w.Listbox1->SetListIndex(1);
        w.Listbox1_DblClick();
    });
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PickerTest, TheNoneRowEmptiesTheMaskKeepsUserModeResetsAndComposes) {
    Copy("basn6a08.png", "round.png");
    stored = {{u"ImageMask", u"round.png"}, {u"UserMode", u"1"}};
    Run(0, [](frmTemplate& w) {
        w.Listbox1->SetListIndex(0);
        w.Listbox1_DblClick();
    });
    EXPECT_EQ(stored[u"ImageMask"], u"");
    // Applying a mask sets UserMode to "2", but taking the mask away leaves it alone.
    EXPECT_EQ(stored[u"UserMode"], u"1");
    EXPECT_EQ(App().MaskKind, -1);
    EXPECT_EQ(rows.values[u"ImagePos"], u"0x0");
    EXPECT_EQ(rows.values[u"ImageSize2"], u"0x0");
    EXPECT_EQ(rows.values[u"ImageRotate"], u"0");
    EXPECT_EQ(rows.values[u"ImageCanvasRotate"], u"0");
    EXPECT_EQ(rows.values[u"ImageFlip"], u"无");
    EXPECT_EQ(cropClears, 1);
    ASSERT_EQ(requests.calls.size(), 1u);
    EXPECT_EQ(requests.calls[0].file, u"");
    EXPECT_FALSE(requests.calls[0].save);
    EXPECT_FALSE(requests.calls[0].refresh);
    // Refreshing goes off once and on once. Together with the recorded call this puts the single
    // composition between the two, rather than one for each row that is reset.
    EXPECT_EQ(rows.refreshLog, (std::vector<bool>{false, true}));
}

TEST_F(PickerTest, APackageWithoutItsJpegKeepsTheLastPreview) {
    Put("a.spz", "PKZ");
    Put("b.spz", "PKZ");
    // The preview of a.spz is the JPEG with the same stem. This one holds PNG bytes under a .jpg
    // name and still gives a picture.
    Copy("basn2c08.png", "a.jpg");
    stored[u"ImageMask"] = u"a.spz";
    Run(2, [](frmTemplate& w) {
        ASSERT_EQ(w.Listbox1->ListOther(w.Listbox1->ListIndex()), u"a.spz");
        EXPECT_EQ(Texts(*w.Listbox2), std::vector<std::u16string>{u"a.spz"});
        ASSERT_FALSE(w.Picture1->Canvas().Picture().empty());
        const SurfacePicture before = w.Picture1->Canvas().Picture();
        // Looks for b.spz by name because the order of the files is not assumed; the search starts
        // at 1 to pass the none row.
        for (int32_t i = 1; i < w.Listbox1->ListCount(); ++i)
            if (w.Listbox1->ListOther(i) == u"b.spz") w.Listbox1->SetListIndex(i);
        w.Listbox1_MouseUp();
        // The details are emptied although the picture stays, so the two do not go together here.
        EXPECT_EQ(w.Listbox2->ListCount(), 0);
        EXPECT_EQ(w.Picture1->Canvas().Picture().width(), before.width());
        EXPECT_FALSE(w.Picture1->Canvas().Picture().empty());
    });
    EXPECT_EQ(writes, 0);
}

TEST_F(PickerTest, AClosingWithoutApplyingTakesTheKindOfTheMaskInForce) {
    Copy("basn6a08.png", "round.png");
    Put("t.spz", "PKZ");
    stored[u"ImageMask"] = u"round.png";
    Run(2, [](frmTemplate&) {});  // opened from the template item, closed at once
    // Opened as kind 2, yet the kind becomes 0, because the stored mask is a PNG that exists.
    EXPECT_EQ(App().MaskKind, 0);
    stored[u"ImageMask"] = u"gone.spz";
    Run(2, [](frmTemplate&) {});
    // The extension alone would give kind 2; as gone.spz is not in the folder, the result is -1.
    EXPECT_EQ(App().MaskKind, -1);
    EXPECT_EQ(writes, 0);
}
