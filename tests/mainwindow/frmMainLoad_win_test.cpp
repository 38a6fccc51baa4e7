// The main window's load in the test process: a settings key and a program
// folder of its own, GDI+ and the process end as recording seams, the
// dialogs recorded. The steps and their order, GDI+ failing, the elements
// of the last run, the welcome window, the settings panel at start and the
// options a first run and stored values bring back.
#include <gtest/gtest.h>

#include <set>

#include "app/CipherKey_win.h"
#include "app/ProgramValuesGuard.h"
#include "app/TempFolder_win.h"
#include "app/clsDES.h"
#include "app/modLanguage.h"
#include "app/modLanguageTexts.h"
#include "app/modMain.h"
#include "app/modRegistry_win.h"
#include "base/BinaryFile.h"
#include "base/AnsiCodePage.h"
#include "base/WideText_win.h"
#include "compose/HeadlessComposeHost.h"
#include "compose/ScriptFormat.h"
#include "controls/list/ctlListbox_win.h"
#include "controls/text/ctlText_win.h"
#include "forms/DialogRecorder_win.h"
#include "forms/MessageLoop_win.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/frmMain_win.h"
#include "MainWindowInTest.h"
#include "TestPaths.h"

namespace {

// Drives the main window's load with its outside effects replaced by recorders, then reads back
// what the load did. A test first stores settings or writes a script, then calls LoadForm, which
// builds a new form, installs the seams and notes one entry here as each step begins. The
// fixture's helpers then read menus, controls and rows from the loaded form. The vectors of the
// fixture keep growing over several loads in one test, and tests that load more than once unload
// the form before the next round.
struct StepSeen {
    int32_t step;
    bool ready;
    int32_t compositions;  // pictures kept on the work area so far
};

// Members are destroyed in reverse order: window goes before folder, so the form is gone while its
// program folder still exists, and keep goes last of all.
struct MainLoad : ::testing::Test {
    ProgramValuesGuard keep;
    TempFolder folder;
    MainWindowInTest window{L"QuillmaraLoadTest"};
    std::unique_ptr<frmMain>& form = window.form;
    std::unique_ptr<DialogRecorder> dialogs;
    std::vector<StepSeen> steps;
    // Exit codes the load asked for. The process itself goes on, so an empty vector means that no
    // end was requested.
    std::vector<uint32_t> ended;
    // Returned by the startup seam at the time it is called, so a test sets it before LoadForm;
    // zero is the success status of GDI+.
    int32_t gdiplusStatus = 0;
    int32_t welcomes = 0;
    bool visibleAtWelcome = false;

    void SetUp() override {
        // Points the script of the last run into the test's own folder; without a file there, the
        // load finds no elements.
        App().ActionScriptPath = ToU16(folder / L"Action.spt");
        dialogs = std::make_unique<DialogRecorder>();
    }
    // The window is unloaded while the dialog recorder still exists, so a box shown during the
    // unload is recorded and does not wait for a user.
    void TearDown() override {
        window.Unload();
        dialogs.reset();
    }
    void Store(const wchar_t* name, const std::wstring& value) const { window.Store(name, value); }
    // Null as long as the form has no context, which the step recorder relies on: it asks from the
    // first step on and then counts zero pictures. A host of another type gives null as well.
    HeadlessComposeHost* Host() const {
        return form && form->Context() ? dynamic_cast<HeadlessComposeHost*>(&form->Context()->host) : nullptr;
    }
    // Returns what Load returned, false when it gave up. Waiting messages are run in either case,
    // so effects that were only posted are there when the test looks. steps and ended are not
    // cleared here.
    bool LoadForm() {
        form = std::make_unique<frmMain>();
        form->SetEndsMessageLoop(false);
        MainLoadSeams seams;
        seams.programFolder = folder.path();
        seams.ownCommand = L"";
        // Stands in for the GDI+ startup: it hands back a zero token and the status the test
        // chose.
        seams.gdiplusStartup = [this](uintptr_t& token) {
            token = 0;
            return gdiplusStatus;
        };
        seams.endProcess = [this](uint32_t code) { ended.push_back(code); };
        // Called as a step begins, so each entry shows the state the earlier steps left. A picture
        // composed during step 21 is therefore first counted in the entry of step 22.
        seams.stepBegins = [this](int32_t step) {
            HeadlessComposeHost* host = Host();
            steps.push_back({step, App().ReadyFlag(), host ? host->keptPictures : 0});
            // The welcome window is the last step: install the recorder
            // before it, as the welcome concern would.
            if (step == 27 && form->Context())
                form->Context()->hooks.showWelcome = [this] {
                    ++welcomes;
                    visibleAtWelcome = form->Visible();
                };
        };
        form->SetLoadSeams(std::move(seams));
        const bool loaded = form->Load();
        DoEvents();
        return loaded;
    }
    Control* Find(const char16_t* name, int16_t index = kNoIndex) const { return form->FindControl(name, index); }
    std::u16string Tag(const char16_t* array) const {
        const MenuItem* item = form->Menus().Find(array, 0);
        return item ? item->Tag() : u"<none>";
    }
    // The checked elements of a menu array.
    std::vector<int16_t> CheckedOf(const char16_t* array) const {
        std::vector<int16_t> out;
        // Element 0 is the way to the parent menu, whose items are then searched. A missing array
        // gives an empty result, the same as an array with nothing checked.
        const MenuItem* first = form->Menus().Find(array, 0);
        if (!first || !first->Parent()) return out;
        // The parent can hold separators and items of other names too, so the name is compared
        // before the mark counts.
        for (const auto& item : first->Parent()->Items())
            if (item->Name() == array && item->Checked()) out.push_back(item->Index());
        return out;
    }
    // A missing item counts as unchecked.
    bool Checked(const char16_t* item, int16_t index) const {
        const MenuItem* m = form->Menus().Find(item, index);
        return m && m->Checked();
    }
    // Writes the script as the load expects it, in ANSI bytes encrypted in place under key. The
    // key is a parameter so that a test can also write a file the load cannot read.
    void WriteActionScript(const std::u16string& text, std::u16string_view key) const {
        std::vector<uint8_t> bytes = ToAnsiBytes(text);
        clsDES cipher;
        ASSERT_TRUE(cipher.EncryptByte(bytes, key));
        // The string only carries bytes; built from a range, it keeps zero bytes that a C string
        // would end at.
        folder.Write(L"Action.spt", std::string(bytes.begin(), bytes.end()));
    }
    // -1 means there is no such list, so it cannot be taken for a list with no rows.
    int32_t ElementRows() const {
        auto* list = dynamic_cast<ctlListbox*>(Find(u"Listbox2"));
        return list ? list->ListCount() : -1;
    }
};

// One script line for an element; the record text is the only field that differs between lines.
std::u16string ElementLine(const char16_t* record) {
    return ScriptLine({kScriptElementsTag, record, u"True", u"||||x"});
}
}  // namespace

TEST_F(MainLoad, StepsRunInOrderAndTheFirstCompositionIsTheOnlyOne) {
    // Stored choices the radio handlers restore, which would compose if
    // the window were ready.
    Store(L"ImageLight", L"3");
    Store(L"ImageCut", L"2");
    ASSERT_TRUE(LoadForm());
    std::vector<int32_t> order;
    for (const StepSeen& s : steps) order.push_back(s.step);
    std::vector<int32_t> all(27);
    for (int32_t i = 0; i < 27; ++i) all[static_cast<size_t>(i)] = i + 1;
    // Comparing whole vectors catches a step left out, run twice or run out of turn, not just a
    // wrong count.
    EXPECT_EQ(order, all);
    for (const StepSeen& s : steps) {
        SCOPED_TRACE(s.step);
        // Not ready until the first composition ends.
        EXPECT_EQ(s.ready, s.step >= 22);
        // The count is 0 up to the entry of step 21 and stays 1 from 22 to 27, so the stored light
        // and cut choices cause no second picture.
        EXPECT_EQ(s.compositions, s.step >= 22 ? 1 : 0);
    }
    EXPECT_EQ(CheckedOf(u"mnuImageOptionLight"), std::vector<int16_t>{3});
    EXPECT_EQ(ToU16(window.Stored(L"ImageCut")), u"2");
    EXPECT_TRUE(App().ReadyFlag());
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(ended.empty());
}

TEST_F(MainLoad, GdiplusFailingShowsTheBoxAndEndsWritingNothing) {
    gdiplusStatus = 18;  // GdiplusNotInitialized, as a status other than Ok
    EXPECT_FALSE(LoadForm());
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, ToWide(UiText(244)));
    EXPECT_EQ(dialogs->messages[0].caption, L"Quillmara");
    EXPECT_EQ(dialogs->messages[0].style, 0x2020u);
    EXPECT_EQ(ended, std::vector<uint32_t>{1});
    // The self-closing timer was set on the window.
    EXPECT_TRUE(KillTimer(form->hWnd(), 0x5000));
    // Step 4 was the last to begin, so nothing after it ran, neither the composition nor showing
    // the window.
    EXPECT_EQ(steps.back().step, 4);
    EXPECT_FALSE(form->Visible());
    HKEY key = nullptr;
    // The key may not exist at all, which also means that nothing was written; its values are
    // counted only if it opens.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, window.Key().c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
        // Starts at a number other than zero, so a query that fails cannot pass for an empty key.
        DWORD values = 99;
        RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                         nullptr);
        RegCloseKey(key);
        EXPECT_EQ(values, 0u) << "a setting was written";
    }
}

TEST_F(MainLoad, ElementsOfTheLastRun) {
    // The key the load itself uses; the case with "otherkey" shows that a file under another key
    // gives no rows while the load still succeeds.
    const std::u16string key = CipherKeyText();
    const std::u16string version = ScriptLine({kScriptVersionTag, u"1.0.000"});
    struct Case {
        const char* what;
        bool write;
        std::u16string text;
        std::u16string key;
        int32_t rows;
    } cases[] = {
        {"two element lines", true, version + ElementLine(u"a") + ElementLine(u"b"), key, 2},
        {"no file", false, u"", key, 0},
        {"under another key", true, version + ElementLine(u"a") + ElementLine(u"b"), u"otherkey", 0},
        {"no element lines", true, version + ScriptLine({kScriptSettingTag, u"ImageFrameWidth", u"5"}), key, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes away the file of the round before, so the "no file" case really has none. The
        // result is ignored because the file may not be there.
        DeleteFileW((folder / L"Action.spt").c_str());
        if (c.write) WriteActionScript(c.text, c.key);
        ASSERT_TRUE(LoadForm());
        // Only element lines make rows: a version line with two of them gives 2, and a version
        // line with a setting line gives 0.
        EXPECT_EQ(ElementRows(), c.rows);
        App().BatchIdle = true;
        form->Unload();
    }
}

TEST_F(MainLoad, WelcomeWindowOnlyForShowTipOne) {
    const struct {
        const wchar_t* stored;  // null: nothing stored
        // Nothing stored counts like "1", while an empty text or one that is no number counts as
        // off.
        int32_t welcomes;
    } cases[] = {{L"0", 0}, {L"", 0}, {L"x", 0}, {L"1", 1}, {nullptr, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : L"(none)");
        // Clears the key first, since the null case needs the value to be absent and not merely
        // empty.
        window.ClearKey();
        if (c.stored) Store(L"ShowTip", c.stored);
        // Both are set back for each round, because the hook adds to the counter and never lowers
        // the flag by itself.
        welcomes = 0;
        visibleAtWelcome = false;
        ASSERT_TRUE(LoadForm());
        EXPECT_EQ(welcomes, c.welcomes);
        if (c.welcomes) {
            EXPECT_TRUE(visibleAtWelcome) << "shown after the window";
        }
        form->Unload();
    }
}

TEST_F(MainLoad, SettingsPanelAtStart) {
    CreateDirectoryW((folder / L"Mask").c_str(), nullptr);
    // A mask the composition takes: a mask that cannot be loaded is let go.
    const std::vector<uint8_t> png =
        ReadWholeFile(std::filesystem::path(QM_FIXTURE_DIR "/mainwindow/one-colour-60x40.png")).value_or(std::vector<uint8_t>{});
    // value_or turns an unreadable fixture into an empty vector; stopping here keeps that from
    // looking like a mask the composition refused.
    ASSERT_FALSE(png.empty());
    folder.Write(L"Mask\\m.png", std::string(png.begin(), png.end()));
    // The panel stays only with edit mode on and no usable mask. A name without a file is let go
    // and so acts like no mask.
    const struct {
        const char* what;
        const wchar_t* editMode;
        const wchar_t* mask;
        bool panelStays;
    } cases[] = {
        {"edit mode, no mask", L"True", L"", true},
        {"edit mode, a missing mask", L"True", L"gone.png", true},
        {"edit mode off", L"False", L"", false},
        {"a mask", L"True", L"m.png", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both values are written in each round, because the key is not cleared and would
        // otherwise keep those of the round before.
        Store(L"RefreshNow", c.editMode);
        Store(L"ImageMask", c.mask);
        ASSERT_TRUE(LoadForm());
        EXPECT_EQ(Find(u"Listbox1")->Visible(), c.panelStays);
        if (!c.panelStays) {
            // The hint is tested as a beginning: rfind started at position 0 can match at 0 only.
            auto* status = dynamic_cast<ctlText*>(Find(u"Text1"));
            // The hint, maybe followed by the time of the composition the
            // wider work area brought.
            EXPECT_EQ(status->Text().rfind(UiText(367), 0), 0u) << ToWide(status->Text());
        }
        form->Unload();
    }
}

TEST_F(MainLoad, FirstRunDefaults) {
    ASSERT_TRUE(LoadForm());
    EXPECT_EQ(form->WindowState(), 0);
    EXPECT_EQ(static_cast<int32_t>(form->Width()), 13500);
    EXPECT_EQ(static_cast<int32_t>(form->Height()), 9000);
    RECT r{};
    GetWindowRect(form->hWnd(), &r);
    const int32_t sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    // Half a pixel may be lost to rounding. On a screen 1365 wide, a window of 900 starts at 232,
    // not 232.5, and its centre is 682 against 682.5.
    EXPECT_NEAR((r.left + r.right) / 2.0, sw / 2.0, 1.0);
    EXPECT_NEAR((r.top + r.bottom) / 2.0, sh / 2.0, 1.0);
    // Edit mode with its File items and the three buttons.
    EXPECT_TRUE(Checked(u"mnuOption", 1));
    EXPECT_TRUE(form->Menus().Find(u"mnuSaveAs")->Visible());
    EXPECT_TRUE(form->Menus().Find(u"mnuBatchProcessing")->Visible());
    for (const char16_t* b : {u"Button1", u"Button2", u"Button3"}) EXPECT_TRUE(Find(b)->Visible());
    EXPECT_TRUE(Checked(u"mnuOption", 6));    // rulers and outline
    EXPECT_FALSE(Checked(u"mnuAction", 11));  // elements not drawn
    EXPECT_EQ(GetWindowLongPtrW(form->hWnd(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    const struct {
        const char16_t* array;
        const char16_t* tag;
    } radios[] = {
        {u"mnuImageOptionLight", u"0"},       {u"mnuImageOptionDraw", u"0"},        // no light, no texture
        {u"mnuImageOptionShadowValue", u"2"}, {u"mnuImageOptionLightValue", u"4"},  // 30 %, 50 %
        {u"mnuImageOptionDrawValue", u"1"},   {u"mnuOptionImageCutPos", u"0"},      // 20 %, centre
        {u"mnuOptionImageSizeControl", u"0"}, {u"mnuOptionToolbarOpacity", u"4"},   // mask size first, "50%"
        {u"mnuOptionWindowsOpacity", u"4"},
    };
    for (const auto& radio : radios) {
        SCOPED_TRACE(ToWide(radio.array));
        EXPECT_EQ(Tag(radio.array), radio.tag);
        // Turns the one-digit tag into the element number, "4" into 4. The sum works for tags of a
        // single digit, which all rows above have.
        EXPECT_EQ(CheckedOf(radio.array), std::vector<int16_t>{static_cast<int16_t>(radio.tag[0] - u'0')});
    }
    EXPECT_EQ(form->Menus().Find(u"mnuOptionToolbarOpacity", 4)->Caption(), u"50%");
    EXPECT_EQ(CheckedOf(u"mnuOptionCheckerBoard"), std::vector<int16_t>{0});
    // The checkerboard marks element 0 but has an empty tag, so it cannot go through the loop
    // above, where tag and mark agree.
    EXPECT_EQ(Tag(u"mnuOptionCheckerBoard"), u"");
}

TEST_F(MainLoad, EditModeOffHidesItsItemsAndButtons) {
    Store(L"RefreshNow", L"False");
    ASSERT_TRUE(LoadForm());
    // The items are hidden, not removed: Find still returns them.
    for (const char16_t* item : {u"mnuSaveAs", u"mnuSavePreview", u"mnuSaveTemplate", u"mnuSaveProgram",
                                 u"mnuBatchProcessing"})
        EXPECT_FALSE(form->Menus().Find(item)->Visible()) << ToWide(item);
    for (const char16_t* b : {u"Button1", u"Button2", u"Button3"}) EXPECT_FALSE(Find(b)->Visible()) << ToWide(b);
}

TEST_F(MainLoad, WindowOpacityBeforeTheWindowShows) {
    const struct {
        const wchar_t* stored;
        int32_t alpha;  // 0: not layered
    } cases[] = {{L"0", 195}, {L"3", 240}, {L"4", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Store(L"WindowsOpacity", c.stored);
        ASSERT_TRUE(LoadForm());
        const bool layered = (GetWindowLongPtrW(form->hWnd(), GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
        EXPECT_EQ(layered, c.alpha != 0);
        // The alpha can be read only from a layered window, so value "4", which leaves the style
        // off, is done after the comparison above.
        if (layered) {
            BYTE alpha = 0;
            DWORD flags = 0;
            ASSERT_TRUE(GetLayeredWindowAttributes(form->hWnd(), nullptr, &alpha, &flags));
            EXPECT_EQ(alpha, c.alpha);
        }
        form->Unload();
    }
}

TEST_F(MainLoad, FrontToBackOrderOfTheOverlayControls) {
    ASSERT_TRUE(LoadForm());
    std::vector<std::u16string> front;
    // GW_CHILD and GW_HWNDFIRST lead to the topmost child, and GW_HWNDNEXT goes down from there,
    // so the names are gathered front to back until there are six.
    for (HWND w = GetWindow(GetWindow(form->hWnd(), GW_CHILD), GW_HWNDFIRST); w && front.size() < 6;
         w = GetWindow(w, GW_HWNDNEXT)) {
        // Windows that belong to no Control are passed over and do not count towards the six.
        if (Control* c = Control::FromHandle(w)) front.push_back(c->Name());
    }
    EXPECT_EQ(front, (std::vector<std::u16string>{u"Text2", u"picTop", u"Text1", u"Button1", u"Listbox1", u"Button2"}));
    EXPECT_EQ(form->Caption(), u"Quillmara 1.0");
}

TEST_F(MainLoad, SwatchesStandAtTheRightEndOfTheStatusBarOnceShown) {
    ASSERT_TRUE(LoadForm());
    const Control* status = Find(u"Text1");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->Height(), 23);
    // The swatches are 12 wide and 16 apart, leaving gaps of 4. With status width W, swatch 0
    // starts at W - 23 - 96 - 8 = W - 127 and swatch 5 at W - 23 - 16 - 8 = W - 47.
    for (int16_t n = 0; n < 6; ++n) {
        const Control* swatch = Find(u"Button6", n);
        ASSERT_NE(swatch, nullptr);
        EXPECT_EQ(swatch->Width(), 12);
        // ((W - 23) x 15 - 240 x (6 - n) - 120) / 15 pixels
        EXPECT_EQ(swatch->Left(), status->Width() - 23 - 16 * (6 - n) - 8) << n;
        EXPECT_EQ(swatch->Top(), 6) << n;
    }
}

TEST_F(MainLoad, StoredMarksAndRadios) {
    Store(L"ShowExif", L"1");
    Store(L"ImageOverwrite", L"0");
    Store(L"HighQuality", L"maybe");
    Store(L"ActionEnabled", L"True");
    Store(L"ToolbarOpacity", L"9");
    Store(L"ImageLight", L"12");
    Store(L"ImageDraw", L"x");
    ASSERT_TRUE(LoadForm());
    EXPECT_TRUE(Checked(u"mnuOption", 7));
    EXPECT_FALSE(Checked(u"mnuOption", 14));
    // A stored text that is neither a number nor a truth word leaves the item unchecked and does
    // not stop the load.
    EXPECT_FALSE(Checked(u"mnuImageOption", 8));
    EXPECT_TRUE(Checked(u"mnuAction", 11));
    EXPECT_EQ(CheckedOf(u"mnuOptionToolbarOpacity"), std::vector<int16_t>{9});
    // Element n stands for (n + 1) x 10 percent: 4 is "50%" on a first run and 9 is "100%" here.
    EXPECT_EQ(form->Menus().Find(u"mnuOptionToolbarOpacity", 9)->Caption(), u"100%");
    EXPECT_EQ(Tag(u"mnuOptionToolbarOpacity"), u"9");
    // A number naming no element: stored and tagged, nothing checked.
    EXPECT_TRUE(CheckedOf(u"mnuImageOptionLight").empty());
    EXPECT_EQ(Tag(u"mnuImageOptionLight"), u"12");
    EXPECT_EQ(window.Stored(L"ImageLight"), L"12");
    // No number: no handler, no mark, no tag.
    EXPECT_TRUE(CheckedOf(u"mnuImageOptionDraw").empty());
    EXPECT_EQ(Tag(u"mnuImageOptionDraw"), u"");
    EXPECT_EQ(window.Stored(L"ImageDraw"), L"x");
}

TEST_F(MainLoad, PlacementFromTheStore) {
    Store(L"WindowState", L"2");
    Store(L"WindowWidth", L"3000");
    ASSERT_TRUE(LoadForm());
    EXPECT_TRUE(IsZoomed(form->hWnd()));
    form->Unload();

    // Without this, the maximised state and the width of 3000 would carry over into the next load.
    window.ClearKey();
    // 7 is no window state; the window comes up neither maximised nor minimised, with the stored
    // size and place.
    Store(L"WindowState", L"7");
    Store(L"WindowWidth", L"9000");
    Store(L"WindowHeight", L"6000");
    Store(L"WindowPosX", L"1500");
    Store(L"WindowPosY", L"1500");
    ASSERT_TRUE(LoadForm());
    EXPECT_FALSE(IsZoomed(form->hWnd()));
    EXPECT_FALSE(IsIconic(form->hWnd()));
    EXPECT_EQ(static_cast<int32_t>(form->Width()), 9000);
    EXPECT_EQ(static_cast<int32_t>(form->Left()), 1500);
    form->Unload();

    // Wholly off the screen: centred, its size kept.
    Store(L"WindowState", L"0");
    // The key is not cleared this time, so the width of 9000 still applies and only the place is
    // replaced by the centre.
    Store(L"WindowPosX", L"-300000");
    ASSERT_TRUE(LoadForm());
    RECT r{};
    GetWindowRect(form->hWnd(), &r);
    EXPECT_EQ(static_cast<int32_t>(form->Width()), 9000);
    EXPECT_NEAR((r.left + r.right) / 2.0, GetSystemMetrics(SM_CXSCREEN) / 2.0, 1.0);
}
