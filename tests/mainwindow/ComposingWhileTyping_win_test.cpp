// Edits typed while compositions run, on the main window with all its
// concerns, the settings panel open as at every start, a flat 240 x 180
// picture (0, 128, 255) and real input (SendInput): a burst of keys in the
// element editor's text row, and Enter in the size row's field.
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "MainFrameFixture_win.h"
#include "../forms/RealInput_win.h"
#include "TestPaths.h"
#include "app/SettingText.h"
#include "compose/CompositionState.h"
#include "forms/ComboBox_win.h"
#include "forms/TextBox_win.h"
#include "render/layers/ElementRecord.h"

namespace fs = std::filesystem;

namespace {
struct TypingWindow : MainFrameTest {
    std::optional<DialogRecorder> dialogs;  // after the load's own
    fs::path folder;
    // How many element write-backs (each composes) are running, at every
    // composition's display step: 1 when none composes inside another.
    int32_t updates = 0;
    std::vector<int32_t> updatesAtDisplay;

    void SetUp() override {
        MainFrameTest::SetUp();
        if (HasFatalFailure()) return;
        dialogs.emplace();
        folder = fs::temp_directory_path() / ("qm-typing-" + std::to_string(GetCurrentProcessId()));
        fs::create_directories(folder);
        App().ActionScriptPath = (folder / "Action.spt").u16string();
        form->Options().SetChecked(OptionMark::ImageRegionAuto, false);
        form->Options().SetChecked(OptionMark::RefreshNow, true);
        SetClientSize(900, 600);
        SetWindowPos(form->hWnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        SetForegroundWindow(form->hWnd());
        Hooks().slideSettingsPanel(false);
        // A composition long enough for keys to come while it runs.
        Context().rows.SetListFromKey(u"ImageSize", u"1600x1200");
        Context().composer.OpenImage(FixturePath("mainwindow/flat240x180.png"));
        Idle();
        ASSERT_EQ(App().OutputWidth, 1600);
        ASSERT_TRUE(List(u"Listbox1").Visible());
        std::function<void()> update = std::move(Hooks().updateSelectedElement);
        Hooks().updateSelectedElement = [this, update] {
            ++updates;
            update();
            --updates;
        };
        std::function<void(bool)> transparent = std::move(Hooks().setControlTransparent);
        Hooks().setControlTransparent = [this, transparent](bool opaque) {
            if (updates > 0) updatesAtDisplay.push_back(updates);
            if (transparent) transparent(opaque);
        };
    }
    void TearDown() override {
        MainFrameTest::TearDown();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    uint64_t Started() { return Context().composer.CompositionsStarted(); }
    // Until no composition has started for a second (at most 60 s).
    void Idle() {
        uint64_t last = Started();
        for (int32_t quiet = 0, waited = 0; quiet < 5 && waited < 300; ++waited) {
            real_input::Settle(200);
            quiet = Started() == last && !Context().composer.Composing() ? quiet + 1 : 0;
            last = Started();
        }
    }
    // The client point of a row's value column.
    POINT ValueOf(ctlListbox& list, std::u16string_view key) {
        const int32_t row = list.ListIndexFromKey(key);
        RECT client{};
        GetClientRect(list.hWnd(), &client);
        return {client.right - 40, row * list.ItemHeight() + list.ItemHeight() / 2};
    }
    size_t Boxes336() const {
        return static_cast<size_t>(std::count_if(dialogs->messages.begin(), dialogs->messages.end(),
                                                 [](const auto& m) { return m.text == ToWide(UiText(336)); }));
    }
};
}  // namespace

// Each key composes (the element's box is fitted to the typed text); keys
// that come while a composition runs are composed after it, one
// composition for them all, and the committed text is drawn whole.
TEST_F(TypingWindow, ABurstTypedIntoTheTextRowComposesOneAtATimeAndDrawsTheWholeText) {
    App().PicturePointX = 20;
    App().PicturePointY = 40;
    form->Commands().Dispatch(u"mnuActionElements", 0);  // a text element
    Idle();
    ctlListbox& editor = List(u"Listbox3");
    ASSERT_TRUE(editor.Visible()) << "the element panel opens for the first element";
    real_input::Click(editor.hWnd(), ValueOf(editor, u"ElementsText"));
    ASSERT_TRUE(editor.TextEditor()->Visible());
    const std::wstring typed = L"Typed at thirty milliseconds a key, 40!";
    real_input::Type(typed, 30);
    real_input::KeyStroke(VK_RETURN);
    Idle();
    EXPECT_FALSE(updatesAtDisplay.empty());
    EXPECT_EQ(*std::max_element(updatesAtDisplay.begin(), updatesAtDisplay.end()), 1)
        << "a composition ran inside another";
    EXPECT_EQ(editor.ListFromKey(u"ElementsText"), ToU16(typed));
    ctlListbox& elements = List(u"Listbox2");
    const std::vector<std::u16string> fields = SplitElementFields(elements.ListOther(0));
    ASSERT_GT(fields.size(), 3u);
    EXPECT_EQ(fields[1], ToU16(typed));
    // The text on the blue picture, to the right end of its fitted box.
    const std::u16string& box = fields[3];
    const int32_t width = static_cast<int32_t>(TextToSingle(box.substr(0, box.find(u'x'))).value_or(0));
    const int32_t height = static_cast<int32_t>(TextToSingle(box.substr(box.find(u'x') + 1)).value_or(0));
    ASSERT_GT(width, 100);
    ASSERT_GT(height, 10);
    const c32bppDIB& out = Context().state.OutputImage;
    GdiFlush();
    int32_t drawn = 0;
    for (int32_t x = 20 + width * 3 / 4; x < 20 + width; ++x)
        for (int32_t y = 40; y < 40 + height; ++y) {
            const uint8_t* p = out.BitsPointer() + out.PixelOffset(x, y);
            if (std::abs(p[0] - 255) + std::abs(p[1] - 128) + p[2] > 60) ++drawn;
        }
    EXPECT_GT(drawn, 20) << "the last quarter of the text is drawn";
}

// Enter in the size row's typed field raises the change for the commit and
// once more: a refused size shows its message once, an accepted one
// composes once.
TEST_F(TypingWindow, EnterInTheSizeRowsFieldComposesOnce) {
    ctlListbox& grid = List(u"Listbox1");
    const auto typeSize = [&](const wchar_t* size) {
        real_input::Click(grid.hWnd(), ValueOf(grid, u"ImageSize"));
        ASSERT_TRUE(grid.ComboEditor()->Visible());
        real_input::KeyStroke(VK_END);
        real_input::KeyStroke(VK_HOME, true);
        real_input::Type(size, 60);
        real_input::KeyStroke(VK_RETURN);
        Idle();
    };
    typeSize(L"100000x100000");
    EXPECT_EQ(Boxes336(), 1u) << "the refused size's message once";
    EXPECT_EQ(App().OutputWidth, 1600);
    const uint64_t before = Started();
    typeSize(L"300x200");
    EXPECT_EQ(Started() - before, 1u) << "composed once";
    EXPECT_EQ(App().OutputWidth, 300);
    EXPECT_EQ(Boxes336(), 1u);
}
