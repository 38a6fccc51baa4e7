// The pop-up panel on the loaded main window: the batch panel and a batch
// run with the real composition saving into a scratch folder, the pen and
// effect rows' handlers, the tooltip, the right button and the EXIF list.
#include <windows.h>
#include <commctrl.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "TestPaths.h"
#include "CommandFixture_win.h"
#include "DecodedPicture_win.h"
#include "ProcessScratch.h"
#include "app/modFileTAG.h"
#include "app/modSoundPlay_win.h"
#include "compose/Composition.h"
#include "compose/CompositionState.h"
#include "controls/list/ctlListbox_win.h"
#include "controls/text/ctlText_win.h"
#include "mainwindow/ExifPanel_win.h"
#include "mainwindow/FindControlAs_win.h"
#include "mainwindow/PopupPanel_win.h"
#include "mainwindow/canvas/CanvasState.h"
#include "mainwindow/menus/ImageMenu_win.h"

namespace {
namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const fs::path kPlainJpeg = fs::path(QM_FIXTURE_DIR) / "exif" / "plain.jpg";
const fs::path kExifFixtures = fs::path(QM_FIXTURE_DIR) / "mainwindow" / "exif";

class PopupPanelTest : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        fs::remove_all(root);
        fs::create_directories(in / "Sub");
        fs::create_directories(out);
        RegisterPopupPanel(Context(), {&tones, nullptr});
        RegisterExifPanel(Context());
        MainWindowHooks& hooks = Context().hooks;
        hooks.enableMainUI = [this](bool on) { uiSwitches.push_back(on); };
        // Each picture of a run ends with the toolbar's transparency once
        // the composition is done (the composition's own call comes while
        // it is not ready); what a case does "during the run" happens there.
        hooks.setControlTransparent = [this](bool opaque) {
            transparencies.push_back(opaque);
            if (App().BatchIdle || !App().ReadyFlag()) return;
            opened.push_back(ToWide(App().SourcePath));
            if (duringRun) duringRun(static_cast<int32_t>(opened.size()));
        };
        panel = FindControlAs<ctlListbox>(*form, u"Listbox4");
        ASSERT_NE(panel, nullptr);
        form->Options().SetOutputFolder(out.u16string());
        form->Options().SetChecked(OptionMark::ShowExif, false);
        Context().rows.SetListFromKey(u"ImageSize", u"200x300");
        App().ProductTag = u"_Quillmara";  // as the start-up sets it
    }
    void TearDown() override {
        CommandFixture::TearDown();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    void Photos(const fs::path& folder, const std::vector<std::string>& names) {
        for (const std::string& name : names) fs::copy_file(kPlainJpeg, folder / name, fs::copy_options::overwrite_existing);
    }
    std::vector<std::string> Numbered(const char* stem, int count, const char* extension) {
        std::vector<std::string> names;
        for (int i = 1; i <= count; ++i) names.push_back(stem + std::to_string(100 + i) + extension);
        return names;
    }
    void OpenBatchPanel(const std::wstring& folder, const std::wstring& pattern, int32_t subfolderText) {
        Store(L"InputFolder", folder);
        Store(L"BatchProcessingFormat", pattern);
        Store(L"BatchProcessingSubFolder", ToWide(UiText(subfolderText)));
        Dispatch(u"mnuBatchProcessing");
    }
    int32_t RowOf(std::u16string_view key) const {
        for (int32_t i = 0; i < panel->ListCount(); ++i)
            if (panel->ListKey(i) == key) return i;
        return -1;
    }
    // A press and release of the left (or right) button in the middle of a row.
    void Release(std::u16string_view key, int16_t button = 1) {
        const int32_t row = RowOf(key);
        ASSERT_GE(row, 0) << std::string(key.begin(), key.end());
        const float y = (static_cast<float>(row) + 0.5f) * static_cast<float>(panel->ItemHeight());
        panel->ListMouseDown(button, 0, 20, y);
        panel->ListMouseUp(button, 0, 20, y);
    }
    std::set<std::wstring> Outputs() const {
        std::set<std::wstring> names;
        for (const auto& entry : fs::directory_iterator(out)) names.insert(entry.path().filename().wstring());
        return names;
    }
    void ExpectEndState() {
        EXPECT_FALSE(panel->Visible());
        EXPECT_TRUE(App().BatchIdle);
        EXPECT_EQ(App().ToolMode, 0);
        ASSERT_GE(uiSwitches.size(), 2u);
        EXPECT_FALSE(uiSwitches.front());
        EXPECT_TRUE(uiSwitches.back());
        auto* text1 = FindControlAs<ctlText>(*form, u"Text1");
        ASSERT_NE(text1, nullptr);
        EXPECT_EQ(text1->Value(), 0);
        EXPECT_EQ(text1->Max(), 100);
        // One tone that does not wait at the start, two that do at the end.
        EXPECT_EQ(toneFlags.size(), 3u);
        if (toneFlags.size() == 3) {
            EXPECT_TRUE(toneFlags[0] & SND_ASYNC);
            EXPECT_FALSE(toneFlags[1] & SND_ASYNC);
            EXPECT_FALSE(toneFlags[2] & SND_ASYNC);
        }
    }
    // Every output is a whole PNG of 200 x 300 followed by the trailer.
    void ExpectCompleteOutputs(size_t count) {
        const std::set<std::wstring> names = Outputs();
        EXPECT_EQ(names.size(), count);
        for (const std::wstring& name : names) {
            SCOPED_TRACE(std::string(name.begin(), name.end()));
            ASSERT_TRUE(name.ends_with(L"_200x300_Quillmara.png"));
            const std::vector<uint8_t> file = Bytes(out / name);
            ASSERT_TRUE(FileTagRead((out / name).u16string()).has_value());
            ASSERT_GT(file.size(), 12u);
            const uint32_t start = file[file.size() - 12] | file[file.size() - 11] << 8 |
                                   file[file.size() - 10] << 16 | uint32_t(file[file.size() - 9]) << 24;
            ASSERT_GT(start, 8u);
            const std::vector<uint8_t> png(file.begin(), file.begin() + (start - 1));
            // The picture ends in its IEND chunk (and its CRC) just before the trailer.
            const std::vector<uint8_t> iend = {'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
            EXPECT_TRUE(std::equal(iend.begin(), iend.end(), png.end() - 8));
            DecodedPicture decoded(png);
            ASSERT_TRUE(decoded.ok());
            EXPECT_EQ(decoded.Width(), 200);
            EXPECT_EQ(decoded.Height(), 300);
        }
    }

    const fs::path root = ProcessScratchDir() / "popup";
    const fs::path in = root / "in";
    const fs::path out = root / "out";
    std::vector<uint32_t> toneFlags;
    TonePlayer tones{[this](const uint8_t* image, uint32_t flags) {
                         if (image) toneFlags.push_back(flags);
                     },
                     [] {}};
    std::vector<bool> uiSwitches;
    std::vector<std::wstring> opened;  // the source of each picture of a run
    std::function<void(int32_t picture)> duringRun;
    ctlListbox* panel = nullptr;

    // The effect list and the pen panel as the Image menu builds them.
    static constexpr int16_t kEffectList = 21, kPenPanel = 75;
    void ShowImageMenuPanel(int16_t item) {
        if (!imageMenu) RegisterImageMenu(Context());
        imageMenu = true;
        Dispatch(u"mnuImageOption", item);
        ASSERT_TRUE(panel->Visible());
        ASSERT_EQ(App().ToolMode, item == kEffectList ? 2 : 1);
    }
    bool imageMenu = false;
};

TEST_F(PopupPanelTest, TheBatchPanelShowsItsSixRowsFromTheRegistry) {
    Store(L"InputFolder", L"D:\\Photos");
    Store(L"BatchProcessingFormat", L"*.png");
    App().ToolMode = 2;
    Dispatch(u"mnuBatchProcessing");
    EXPECT_EQ(App().ToolMode, 0);
    EXPECT_TRUE(panel->Visible());
    EXPECT_EQ(panel->Width(), 320);
    ASSERT_EQ(panel->ListCount(), 6);
    EXPECT_EQ(panel->Height(), 6 * panel->ItemHeight());
    const std::u16string keys[] = {u"0", u"InputFolder", u"BatchProcessingFormat", u"BatchProcessingSubFolder",
                                   u"BatchProcessingOK", u"Cancel"};
    const std::u16string values[] = {u"", u"D:\\Photos", u"*.png", u"否", u"确定", u"取消"};
    const int32_t kinds[] = {100, 4, 1, 1, 7, 7};
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(panel->ListKey(i), keys[i]);
        EXPECT_EQ(panel->List(i), values[i]);
        EXPECT_EQ(panel->ItemMode(i), kinds[i]);
    }
    EXPECT_EQ(panel->TitleText(0), u"批量处理");
    EXPECT_EQ(panel->TitleText(3), u"包含子目录");
    EXPECT_EQ(panel->ComboListCountFromKey(u"BatchProcessingFormat"), 8);
    EXPECT_TRUE(panel->Editable());
    // A changed row is stored at once.
    panel->SetComboListIndexFromKey(u"BatchProcessingSubFolder", 0);
    EXPECT_EQ(Stored(L"BatchProcessingSubFolder"), L"是");
    // Cancel while idle hides the panel.
    Release(u"Cancel");
    EXPECT_FALSE(panel->Visible());
    EXPECT_TRUE(toneFlags.empty());
}

TEST_F(PopupPanelTest, ARunComposesAndSavesEveryMatchingPictureOfTheTopFolder) {
    Photos(in, Numbered("p", 20, ".jpg"));
    Photos(in, {"q1.png", "q2.png"});
    Photos(in / "Sub", Numbered("s", 3, ".jpg"));
    OpenBatchPanel(in.wstring(), L"*.jpg", 105);
    Release(u"BatchProcessingOK");
    ExpectCompleteOutputs(20);
    EXPECT_EQ(opened.size(), 20u);
    ExpectEndState();
}

TEST_F(PopupPanelTest, WithSubfoldersTheTopFolderComesFirst) {
    Photos(in, Numbered("p", 20, ".jpg"));
    Photos(in / "Sub", Numbered("s", 3, ".jpg"));
    OpenBatchPanel(in.wstring(), L"*.jpg", 104);
    Release(u"BatchProcessingOK");
    ExpectCompleteOutputs(23);
    ASSERT_EQ(opened.size(), 23u);
    for (size_t i = 0; i < 20; ++i) EXPECT_EQ(fs::path(opened[i]).parent_path(), in) << i;
    for (size_t i = 20; i < 23; ++i) EXPECT_EQ(fs::path(opened[i]).parent_path(), in / "Sub") << i;
    ExpectEndState();
}

TEST_F(PopupPanelTest, CancelStopsAfterTheCurrentPictureWithCompleteOutputsOnly) {
    Photos(in, Numbered("p", 10, ".jpg"));
    OpenBatchPanel(in.wstring(), L"*.jpg", 105);
    duringRun = [this](int32_t picture) {
        if (picture == 1) {
            // OK again and the right button change nothing during a run; a
            // changed row is stored, the run keeps its pattern.
            Release(u"BatchProcessingOK");
            Release(u"0", 2);
            panel->SetListFromKey(u"BatchProcessingFormat", u"*.png");
            EXPECT_EQ(Stored(L"BatchProcessingFormat"), L"*.png");
            EXPECT_TRUE(panel->Visible());
        }
        if (picture == 2) Release(u"Cancel");
    };
    Release(u"BatchProcessingOK");
    EXPECT_EQ(opened.size(), 2u);
    ExpectCompleteOutputs(2);  // and no temporary file beside them
    ExpectEndState();
}

// The paints that reach one window.
struct PaintCounter {
    HWND window;
    int32_t paints = 0;
    explicit PaintCounter(HWND w) : window(w) { SetWindowSubclass(window, &Count, 1, reinterpret_cast<DWORD_PTR>(this)); }
    ~PaintCounter() { RemoveWindowSubclass(window, &Count, 1); }
    static LRESULT CALLBACK Count(HWND w, UINT m, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR self) {
        if (m == WM_PAINT) ++reinterpret_cast<PaintCounter*>(self)->paints;
        return DefSubclassProc(w, m, wp, lp);
    }
};

// Between two pictures the status bar is painted three times: the progress
// band once (its end is given again each time, which changes nothing after
// the first), then the next picture's two texts, "in progress" and its
// result.
TEST_F(PopupPanelTest, TheStatusBarIsPaintedOnceForTheProgressOfEachPicture) {
    Photos(in, Numbered("p", 5, ".jpg"));
    OpenBatchPanel(in.wstring(), L"*.jpg", 105);
    auto* text1 = FindControlAs<ctlText>(*form, u"Text1");
    ASSERT_NE(text1, nullptr);
    PaintCounter counter(text1->hWnd());
    std::vector<int32_t> paintsAt, progressAt;
    duringRun = [&](int32_t) {
        paintsAt.push_back(counter.paints);
        progressAt.push_back(text1->Value());
    };
    Release(u"BatchProcessingOK");
    ASSERT_EQ(paintsAt.size(), 5u);
    for (size_t i = 1; i < paintsAt.size(); ++i) {
        // After the first picture the band's end changes once, from 100.
        EXPECT_EQ(paintsAt[i] - paintsAt[i - 1], i == 1 ? 4 : 3) << "before picture " << i + 1;
        EXPECT_EQ(progressAt[i], static_cast<int32_t>(i)) << "the band grows by one each picture";
    }
    ExpectCompleteOutputs(5);
    ExpectEndState();
}

// The ReadyFlag at each release taken from the queue for one window.
struct ReleasesTaken {
    static inline HWND window = nullptr;
    static inline std::vector<bool> ready;
    static LRESULT CALLBACK Taken(int code, WPARAM wp, LPARAM lp) {
        const MSG& m = *reinterpret_cast<const MSG*>(lp);
        if (code == HC_ACTION && wp == PM_REMOVE && m.hwnd == window && m.message == WM_LBUTTONUP)
            ready.push_back(App().ReadyFlag());
        return CallNextHookEx(nullptr, code, wp, lp);
    }
};

// The person's Cancel: a press and release posted to the panel's window
// while the first picture is composed (its composition makes the toolbar
// transparent before it is ready again), taken from the queue while the
// composition lets messages run.
TEST_F(PopupPanelTest, ACancelReleasedWhileAPictureIsComposedStopsTheRunAfterThatPicture) {
    Photos(in, Numbered("p", 6, ".jpg"));
    OpenBatchPanel(in.wstring(), L"*.jpg", 105);
    ReleasesTaken::window = panel->hWnd();
    ReleasesTaken::ready.clear();
    HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, &ReleasesTaken::Taken, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    bool posted = false;
    const auto recorded = Context().hooks.setControlTransparent;
    Context().hooks.setControlTransparent = [&](bool opaque) {
        if (!posted && !App().BatchIdle && !App().ReadyFlag()) {
            posted = true;
            const LPARAM at = MAKELPARAM(20, (RowOf(u"Cancel") * panel->ItemHeight()) + panel->ItemHeight() / 2);
            PostMessageW(panel->hWnd(), WM_MOUSEMOVE, 0, at);
            PostMessageW(panel->hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
            PostMessageW(panel->hWnd(), WM_LBUTTONUP, 0, at);
        }
        recorded(opaque);
    };
    Release(u"BatchProcessingOK");
    UnhookWindowsHookEx(hook);
    ASSERT_TRUE(posted);
    EXPECT_EQ(ReleasesTaken::ready, std::vector<bool>{false}) << "released while the picture was composed";
    EXPECT_EQ(opened.size(), 1u);
    ExpectCompleteOutputs(1);  // the picture in progress is finished and saved
    ExpectEndState();
}

TEST_F(PopupPanelTest, WithTheExifOptionOnTheBatchPanelStaysAndCancelWorks) {
    Photos(in, Numbered("p", 5, ".jpg"));
    fs::copy_file(kExifFixtures / "make-model.jpg", in / "p999.jpg");
    form->Options().SetChecked(OptionMark::ShowExif, true);
    OpenBatchPanel(in.wstring(), L"*.jpg", 105);
    duringRun = [this](int32_t picture) {
        EXPECT_TRUE(panel->Visible());
        EXPECT_EQ(panel->ListCount(), 6);  // still the batch panel
        if (picture == 3) Release(u"Cancel");
    };
    Release(u"BatchProcessingOK");
    EXPECT_EQ(opened.size(), 3u);
    ExpectCompleteOutputs(3);
    ExpectEndState();
}

TEST_F(PopupPanelTest, NothingToDoEndsTheSameWay) {
    Photos(in, {"a.jpg"});
    fs::copy_file(kPlainJpeg, in / "b.dat");
    std::ofstream(in / "c.txt") << "text";
    struct Case {
        fs::path folder;
        const wchar_t* pattern;
        size_t outputs;
    } cases[] = {
        {root / "missing", L"*.jpg", 0},
        {in / "Sub", L"*.jpg", 0},
        // b.dat (a JPEG) and c.txt are found but not pictures the opener reads.
        {in, L"*.*", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        toneFlags.clear();
        uiSwitches.clear();
        opened.clear();
        OpenBatchPanel(c.folder.wstring(), c.pattern, 105);
        Release(u"BatchProcessingOK");
        ExpectCompleteOutputs(c.outputs);
        ExpectEndState();
    }
}

TEST_F(PopupPanelTest, EffectRowsWithoutSuperpositionKeepOneEffect) {
    ShowImageMenuPanel(kEffectList);
    form->Options().SetChecked(OptionMark::ImageEffectSuperposition, false);
    size_t compositions = transparencies.size();
    panel->SetListIndexChecked(6, true);  // effect 5
    EXPECT_EQ(transparencies.size(), ++compositions);
    panel->SetListIndexChecked(8, true);  // effect 7
    EXPECT_EQ(transparencies.size(), ++compositions);
    EXPECT_EQ(Stored(L"ImageEffect5"), L"False");
    EXPECT_EQ(Stored(L"ImageEffect7"), L"True");
    EXPECT_FALSE(panel->ListIndexChecked(6));
    EXPECT_EQ(panel->ListTipText(), u"启用 1 图片效果");
    panel->SetListIndexChecked(8, false);
    EXPECT_EQ(Stored(L"ImageEffect7"), L"False");
    EXPECT_EQ(panel->ListTipText(), u"启用 0 图片效果");
    for (int n = 1; n <= static_cast<int>(Language().EffectNames.size()); ++n)
        EXPECT_NE(Stored((L"ImageEffect" + std::to_wstring(n)).c_str()), L"True") << n;
}

TEST_F(PopupPanelTest, EffectRowsWithSuperpositionKeepBoth) {
    ShowImageMenuPanel(kEffectList);
    form->Options().SetChecked(OptionMark::ImageEffectSuperposition, true);
    panel->SetListIndexChecked(6, true);
    panel->SetListIndexChecked(8, true);
    EXPECT_EQ(Stored(L"ImageEffect5"), L"True");
    EXPECT_EQ(Stored(L"ImageEffect7"), L"True");
    EXPECT_EQ(panel->ListTipText(), u"启用 2 图片效果");
    // The right button closes the list and gives the work area back.
    Release(u"ImageEffect3", 2);
    EXPECT_FALSE(panel->Visible());
    EXPECT_EQ(App().ToolMode, 0);
}

TEST_F(PopupPanelTest, PenRowsChooseTheModeClearTheLayerAndStoreTheirValues) {
    ShowImageMenuPanel(kPenPanel);
    Release(u"DrawPen3");
    EXPECT_EQ(Stored(L"DrawPenEnable"), L"线条");
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(panel->TitleTextFromKey(u"DrawPen" + ToU16(std::to_wstring(n))), n == 3 ? u"启用" : u"") << n;
    EXPECT_EQ(panel->ListTipText(), u"线条 启用");
    EXPECT_EQ(App().ToolMode, 1);

    panel->SetComboListIndexFromKey(u"DrawPenWidth", 8);
    EXPECT_EQ(Stored(L"DrawPenWidth"), L"9");

    // No pen layer yet: the selection is still cleared and the picture composed.
    auto* elements = FindControlAs<ctlListbox>(*form, u"Listbox2");
    ASSERT_NE(elements, nullptr);
    elements->AddItem({.ListKey = u"ScriptElements", .Text = u"x"});
    elements->SetListIndex(0);
    Context().canvas.SelectionRect = {1, 2, 3, 4};
    Context().state.PenLayer.DestroyDIB();
    const size_t compositions = transparencies.size();
    Release(u"DrawPenClear");
    EXPECT_EQ(Context().canvas.SelectionRect, SelectionBox{});
    EXPECT_EQ(elements->ListIndex(), -1);
    EXPECT_EQ(transparencies.size(), compositions + 1);

    Release(u"Cancel");
    EXPECT_FALSE(panel->Visible());
    EXPECT_EQ(App().ToolMode, 0);
}

TEST_F(PopupPanelTest, TheTooltipNamesTheRowAndItsValue) {
    ShowImageMenuPanel(kPenPanel);
    panel->MouseMove.Raise(0, 0, 0.f, 0.f, RowOf(u"DrawPenWidth"));
    EXPECT_EQ(panel->ToolTipText(), UiText(290) + u" [5]");
    panel->MouseMove.Raise(0, 0, 0.f, 0.f, 0);  // the header has no value
    EXPECT_EQ(panel->ToolTipText(), u"");
    panel->MouseMove.Raise(0, 0, 0.f, 0.f, RowOf(u"DrawPenWidth"));
    panel->MouseMove.Raise(0, 0, 0.f, 0.f, -1);
    EXPECT_EQ(panel->ToolTipText(), u"");
}

class ExifPanelTest : public PopupPanelTest {
protected:
    void Load(const char* fixture) {
        const fs::path file = kExifFixtures / fixture;
        App().SourcePath = file.u16string();
        Context().state.SourceBytes = Bytes(file);
        App().SourceLoaded = true;
        Context().hooks.fillExifPanel();
    }
};

TEST_F(ExifPanelTest, MakeAndModelFillAFiveRowHighPanelNearTheTopRightCorner) {
    Load("make-model.jpg");
    EXPECT_EQ(App().ToolMode, 3);
    EXPECT_TRUE(panel->Visible());
    ASSERT_EQ(panel->ListCount(), 4);
    EXPECT_EQ(panel->Height(), 5 * panel->ItemHeight());
    EXPECT_EQ(panel->Width(), 300);
    EXPECT_EQ(panel->Left(), form->ScaleWidth() - 300 - 35);
    EXPECT_EQ(panel->Top(), 20);
    EXPECT_EQ(panel->ListTipText(), u"make-model.jpg");
    EXPECT_EQ(panel->TitleText(1), u"厂商");
    EXPECT_EQ(panel->List(2), u"QX-100");
    EXPECT_EQ(panel->ListKey(3), u"Cancel");
    // The right button closes it.
    Release(u"0", 2);
    EXPECT_FALSE(panel->Visible());
    EXPECT_EQ(App().ToolMode, 0);
}

TEST_F(ExifPanelTest, APictureWithoutExifHidesThePanel) {
    Load("make-model.jpg");
    Load("plain.png");
    EXPECT_FALSE(panel->Visible());
    EXPECT_EQ(panel->ListCount(), 0);
    EXPECT_EQ(App().ToolMode, 3);
    // Opened with the EXIF option on, the same.
    Load("make-model.jpg");
    form->Options().SetChecked(OptionMark::ShowExif, true);
    Context().composer.OpenImage((kExifFixtures / "plain.png").u16string(), false, false);
    EXPECT_FALSE(panel->Visible());
    EXPECT_EQ(App().ToolMode, 3);
    // Without a source nothing changes.
    App().SourceLoaded = false;
    App().ToolMode = 1;
    Context().hooks.fillExifPanel();
    EXPECT_EQ(App().ToolMode, 1);
}

}  // namespace
