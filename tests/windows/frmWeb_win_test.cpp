/*
 * Exercises the browser window frmWeb with real Win32 windows but a recording browser control.
 * Tests load the form through WebFixture, drive it with button events, window messages or browser
 * notices, and compare its controls and the call log with what is expected. The fake browsers of
 * one test, also that of a second window, write into the same log, so its order spans windows.
 * Load() empties the log once the form is up, so a test that checks the start navigation builds
 * the form itself.
 */
#include "windows/frmWeb_win.h"

#include <gtest/gtest.h>

#include "ClosingButton_win.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "base/Text.h"
#include "base/WideText_win.h"
#include "forms/MessageLoop_win.h"
#include "app/ProgramValuesGuard.h"

namespace {
// What the fake browsers of every window were asked, in order.
struct BrowserLog {
    std::vector<std::string> calls;
    // Busy() and HasDocument() read these anew at each call, so a test can change the browser's
    // state between two events.
    bool busy = false;
    bool hasDocument = true;
    // Has to be set before the form loads to act out a control that could not be made;
    // FailureText() then gives a reason instead of empty text.
    bool created = true;
    std::u16string url = u"http://loaded/page", name = u"Loaded";
    // The last rectangle given to Move(), which is not entered in calls.
    RECT place{};
};

class FakeBrowser : public IBrowserControl {
public:
    // Holds a reference, so the log must outlive each browser made on it.
    explicit FakeBrowser(BrowserLog& log) : log_(log) {}
    bool Created() const override { return log_.created; }
    std::u16string FailureText() const override { return log_.created ? u"" : u"没有注册类"; }
    void Navigate(const std::u16string& a) override { Note("navigate " + U16ToUtf8(a)); }
    void GoHome() override { Note("home"); }
    void GoBack() override { Note("back"); }
    void GoForward() override { Note("forward"); }
    void Stop() override { Note("stop"); }
    bool Busy() override { return log_.busy; }
    bool HasDocument() override { return log_.hasDocument; }
    std::u16string LocationURL() override { return log_.url; }
    std::u16string LocationName() override { return log_.name; }
    void SetSilent(bool on) override { Note(on ? "silent" : "not silent"); }
    // Width and height become right and bottom edges: Move(0, 36, 700, 400) is kept as right 700,
    // bottom 436.
    void Move(int32_t l, int32_t t, int32_t w, int32_t h) override { log_.place = RECT{l, t, l + w, t + h}; }

private:
    void Note(std::string s) { log_.calls.push_back(std::move(s)); }
    BrowserLog& log_;
};

struct WebFixture : ::testing::Test {
    ProgramValuesGuard keep;
    BrowserLog log;
    // Each index the form asked for, whether or not history has an entry there.
    std::vector<int32_t> historyRead;
    std::map<int32_t, std::u16string> history;
    // Declared after log and so destroyed before it, as the form's browser refers to the log.
    std::unique_ptr<frmWeb> form;

    // Caption checks such as "Loaded - Quillmara" rest on the names given here.
    void SetUp() override {
        FillLanguageTexts(Language(), nullptr, u"Quillmara 1.0 beta", u"Quillmara");
        App().ProductName = u"Quillmara";
        App().ThemeColor = 0xE1D6D5;
    }
    // The form may be null or already closed by the test, hence both checks. NewWindows() outlives
    // the fixture, so it is emptied here while the log its browsers refer to still exists.
    void TearDown() override {
        if (form && form->Loaded()) form->Unload();
        for (auto& w : frmWeb::NewWindows())
            if (w->Loaded()) w->Unload();
        frmWeb::NewWindows().clear();
    }
    // The functions capture this fixture, not the returned record, so they may be copied out of it
    // but must not be used after the test ends.
    WebWindowServices Services() {
        WebWindowServices s;
        s.makeBrowser = [this](HWND, const RECT&, IBrowserEvents&) { return std::make_unique<FakeBrowser>(log); };
        s.typedUrl = [this](int32_t n) {
            historyRead.push_back(n);
            // Asks count() first because history[n] alone would insert an empty entry for a
            // missing index.
            return history.count(n) ? history[n] : u"";
        };
        s.startPage = u"http://start/";
        s.searchPage = u"http://search/";
        return s;
    }
    // May be called again within a test: the new form is built first, then the assignment destroys
    // the previous one. Uses EXPECT because ASSERT works only in functions that return void.
    frmWeb& Load() {
        form = std::make_unique<frmWeb>(Services());
        EXPECT_TRUE(form->Load());
        log.calls.clear();
        return *form;
    }
    // The combo box keeps its text field as a child window of class Edit, and keystrokes go to
    // that child.
    HWND EditPart() const { return FindWindowExW(form->cboAddress->hWnd(), nullptr, L"Edit", nullptr); }
    // Sends only the release, which types nothing, so a test sets the text first and then reports
    // the key that is meant to have produced it. DoEvents follows so that queued messages are
    // handled before the checks.
    void KeyUp(int16_t key) {
        SendMessageW(EditPart(), WM_KEYUP, static_cast<WPARAM>(key), 0xC0000001);
        DoEvents();
    }
    // Start and end are character positions, the end lying one past the last selected character.
    std::pair<DWORD, DWORD> EditSelection() const {
        DWORD start = 0, end = 0;
        SendMessageW(form->cboAddress->hWnd(), CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
};
}  // namespace

// Index 2 gets no row because, ignoring case, it is a beginning of the address at index 1. Gaps
// are skipped, so index 5 lands in row 1, and index 25 is not even asked for.
TEST_F(WebFixture, LoadReadsTheTypedAddressesInOrderAndOpensTheStartPage) {
    history = {{1, u"http://site.com/page"}, {2, u"HTTP://SITE.COM"}, {5, u"http://other"}, {24, u"http://last"},
               {25, u"http://never"}};
    form = std::make_unique<frmWeb>(Services());
    ASSERT_TRUE(form->Load());
    std::vector<int32_t> oneTo24;
    for (int32_t n = 1; n <= 24; ++n) oneTo24.push_back(n);
    EXPECT_EQ(historyRead, oneTo24);
    ASSERT_EQ(form->cboAddress->ListCount(), 3);
    EXPECT_EQ(form->cboAddress->List(0), u"http://site.com/page");
    EXPECT_EQ(form->cboAddress->List(1), u"http://other");
    EXPECT_EQ(form->cboAddress->List(2), u"http://last");
    EXPECT_EQ(log.calls, (std::vector<std::string>{"navigate http://start/"}));
    EXPECT_EQ(form->Caption(), u"Quillmara");
    EXPECT_EQ(form->Button1[0]->ToolTipText(), u"退出");
    EXPECT_EQ(form->Button1[6]->ToolTipText(), u"前进");
    EXPECT_EQ(form->Button1[5]->ShowBorder(), 4);
    EXPECT_EQ(form->Button1[6]->ShowBorder(), 2);
    EXPECT_EQ(form->Text1->ModeStyle(), 12);
    EXPECT_EQ(form->Text1->Max(), 100);
    EXPECT_TRUE(form->Button1[5]->Enabled());  // back and forward start enabled
}

TEST_F(WebFixture, LayoutPlacesTheToolbarAndTheBrowser) {
    frmWeb& f = Load();
    // This sets the outer size. Borders and caption take an unknown share of it, so the expected
    // values are worked out from the client area measured afterwards.
    SetWindowPos(f.hWnd(), nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client{};
    GetClientRect(f.hWnd(), &client);
    const RECT top = f.picTop->PixelRect();
    EXPECT_EQ(top.right - top.left, client.right);
    EXPECT_EQ(top.bottom - top.top, 36);
    // Buttons 0 and 1 keep to the right edge: a client 680 wide puts them at 649 and 618. The
    // others keep to the left in steps of 31, a 26-pixel button and a gap of 5, except that button
    // 6 touches button 5: 98 + 26 = 124.
    const int32_t lefts[7] = {client.right - 31, client.right - 62, 5, 36, 67, 98, 124};
    for (int i = 0; i < 7; ++i) {
        const RECT b = f.Button1[i]->PixelRect();
        EXPECT_EQ(b.left, lefts[i]) << i;
        EXPECT_EQ(b.top, 5) << i;
        EXPECT_EQ(b.right - b.left, 26) << i;
    }
    const RECT box = f.cboAddress->PixelRect();
    // Button 6 ends at 124 + 26 = 150, and a gap of 5 follows. On the other side the box stops 5
    // pixels before button 1.
    EXPECT_EQ(box.left, 155);
    EXPECT_EQ(box.right, client.right - 62 - 5);
    EXPECT_EQ(log.place.left, 0);
    // The browser fills what toolbar and status bar leave: in a client 470 high it runs from 36 to
    // 470 - 23 = 447.
    EXPECT_EQ(log.place.top, 36);
    EXPECT_EQ(log.place.right, client.right);
    EXPECT_EQ(log.place.bottom, client.bottom - 23);
    const RECT status = f.Text1->PixelRect();
    EXPECT_EQ(status.top, client.bottom - 23);
}

// The button ignores empty text and text of spaces alone, while Enter hands even an empty address
// to the browser.
TEST_F(WebFixture, GoNavigatesOnlyWithAnAddressEnterEvenWithout) {
    frmWeb& f = Load();
    for (const char16_t* blank : {u"", u"   "}) {
        f.cboAddress->SetText(blank);
        f.Button1[1]->Click.Raise();
    }
    EXPECT_TRUE(log.calls.empty());
    f.cboAddress->SetText(u"http://a.com");
    f.Button1[1]->Click.Raise();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"navigate http://a.com"}));
    EXPECT_EQ(f.cboAddress->ListCount(), 1);
    log.calls.clear();
    f.cboAddress->SetText(u"");
    KeyUp(13);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"navigate "}));
    EXPECT_EQ(f.cboAddress->ListCount(), 1);  // and adds no blank entry
}

TEST_F(WebFixture, EnterAddsANewAddressButNotABeginning) {
    frmWeb& f = Load();
    f.cboAddress->SetText(u"http://new.org/x");
    KeyUp(13);
    EXPECT_EQ(f.cboAddress->ListCount(), 1);
    f.cboAddress->SetText(u"http://new");
    KeyUp(13);  // completes to the entry, then navigates there
    EXPECT_EQ(log.calls.back(), "navigate http://new.org/x");
    EXPECT_EQ(f.cboAddress->ListCount(), 1);
}

TEST_F(WebFixture, OtherButtonsReachTheBrowser) {
    frmWeb& f = Load();
    // Button 0 is left out of the loop and raised last because it unloads the form the others
    // need.
    for (int16_t i : {2, 3, 4, 5, 6}) f.Button1[i]->Click.Raise();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"home", "navigate http://search/", "stop", "back", "forward"}));
    f.Button1[0]->Click.Raise();
    EXPECT_FALSE(f.Loaded());
}

// Unlike Click.Raise(), this makes the button's own mouse handling lead to the close.
TEST_F(WebFixture, TheExitButtonClosesThroughItsOwnPressAndRelease) {
    frmWeb& f = Load();
    PressAndReleaseToClose(*f.Button1[0], 13, 13);  // the middle of the 26-pixel button
    EXPECT_FALSE(f.Loaded());
}

TEST_F(WebFixture, TypingCompletesToTheFirstFitAfterTheFirstBackspaceDoesNot) {
    history = {{1, u"http://abc.com"}, {2, u"http://abd.net/long"}};
    frmWeb& f = Load();
    f.cboAddress->SetText(u"http://ab");
    // Completing after a backspace would put back what the user has just deleted.
    KeyUp(kKeyBackspace);
    EXPECT_EQ(f.cboAddress->Text(), u"http://ab");
    KeyUp('B');
    EXPECT_EQ(f.cboAddress->Text(), u"http://abd.net/long");
    EXPECT_EQ(f.cboAddress->ListIndex(), 1);
    EXPECT_EQ(EditSelection(), (std::pair<DWORD, DWORD>{9, 19}));
    EXPECT_TRUE(log.calls.empty());  // the completion's own choice goes nowhere
}

TEST_F(WebFixture, AChoiceFromTheDroppedListNavigatesArrowKeysDoNot) {
    history = {{1, u"http://one"}, {2, u"http://two"}, {3, u"http://three"}};
    frmWeb& f = Load();
    ShowWindow(f.hWnd(), SW_SHOWNA);
    SendMessageW(f.cboAddress->hWnd(), CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_TRUE(f.AddressListDropped);
    // A change of index counts as a choice only in connection with a dropped list, which
    // AddressListDropped records.
    f.cboAddress->SetListIndex(1);  // the user's choice in the list
    SendMessageW(f.cboAddress->hWnd(), CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"navigate http://two"}));
    EXPECT_FALSE(f.AddressListDropped);
    log.calls.clear();
    // Moves the index from 1 to 2 with the list closed. Navigating here would load each address
    // the user merely passes on the way.
    SendMessageW(EditPart(), WM_KEYDOWN, VK_DOWN, 0);  // the closed list steps on
    DoEvents();
    EXPECT_EQ(f.cboAddress->ListIndex(), 2);
    EXPECT_TRUE(log.calls.empty());
}

// Command 2 carries the back flag and command 1 the forward flag. The steps share one form and
// build on each other, so the last must still show the state left by the third.
TEST_F(WebFixture, BackAndForwardFollowTheBrowsersNotices) {
    frmWeb& f = Load();
    struct Step { int32_t command; bool enable; bool back, forward; };
    const Step steps[] = {
        {2, true, true, false},   // the first notice also applies the other flag, still False
        {1, true, true, true},
        {2, false, false, true},
        {3, true, false, true},   // other commands store nothing
    };
    for (const Step& s : steps) {
        f.BrowserEvents().CommandStateChange(s.command, s.enable);
        EXPECT_EQ(f.Button1[5]->Enabled(), s.back) << s.command;
        EXPECT_EQ(f.Button1[6]->Enabled(), s.forward) << s.command;
    }
}

TEST_F(WebFixture, NavigationEventsShowTheAddressTitleAndProgress) {
    frmWeb& f = Load();
    IBrowserEvents& e = f.BrowserEvents();
    e.ProgressChange(50, 100);
    EXPECT_EQ(f.Text1->Value(), 50);
    // A new navigation empties the progress bar and shows a file address as a path: the scheme
    // goes, slashes turn into backslashes and %20 into a space.
    e.BeforeNavigate2(u"file:///C:/a%20b/x.htm");
    EXPECT_EQ(f.Text1->Value(), 0);
    EXPECT_EQ(f.cboAddress->Text(), u"C:\\a b\\x.htm");
    EXPECT_EQ(f.cboAddress->ListCount(), 1);
    e.ProgressChange(100, 100);
    EXPECT_EQ(f.Text1->Value(), 100);
    // A progress of -1 empties the bar; it is not shown as a value.
    e.ProgressChange(-1, 100);
    EXPECT_EQ(f.Text1->Value(), 0);
    e.StatusTextChange(u"完成");
    EXPECT_EQ(f.Text1->Text(), u"完成");

    e.DocumentComplete(u"http://loaded/page");
    EXPECT_EQ(f.cboAddress->Text(), u"http://loaded/page");
    EXPECT_EQ(f.Caption(), u"Loaded - Quillmara");
    // A blank page has no title worth showing, so the caption falls back to the product name
    // alone.
    log.name = u"about:blank";
    e.DocumentComplete(u"about:blank");
    EXPECT_EQ(f.Caption(), u"Quillmara");

    // While busy, or without a document, neither event touches the window.
    log.busy = true;
    e.BeforeNavigate2(u"http://busy");
    log.busy = false;
    log.hasDocument = false;
    // A new title, so that a caption changed by mistake would show.
    log.name = u"Other";
    e.DocumentComplete(u"http://x");
    EXPECT_EQ(f.cboAddress->Text(), u"http://loaded/page");
    EXPECT_EQ(f.Caption(), u"Quillmara");

    e.DownloadBegin();
    e.DownloadComplete();
    // Each download notice turns silent mode on again. Nothing else is logged, so none of the
    // events above made the form navigate or stop.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"silent", "silent"}));
}

TEST_F(WebFixture, NewWindowOpensASecondWindowAtThisPlace) {
    frmWeb& f = Load();
    SetWindowPos(f.hWnd(), nullptr, 40, 50, 610, 420, SWP_NOZORDER | SWP_NOACTIVATE);
    IBrowserControl* target = nullptr;
    bool cancel = false;
    // The handler answers through target: the page opens in the browser put there, provided cancel
    // stays false.
    f.BrowserEvents().NewWindow2(target, cancel);
    ASSERT_EQ(frmWeb::NewWindows().size(), 1u);
    frmWeb& second = *frmWeb::NewWindows()[0];
    EXPECT_EQ(target, &second.WebBrowser1());
    EXPECT_FALSE(cancel);
    EXPECT_TRUE(second.Visible());
    EXPECT_EQ(second.Left(), f.Left());
    EXPECT_EQ(second.Top(), f.Top());
    EXPECT_EQ(second.Width(), f.Width());
    EXPECT_EQ(second.Height(), f.Height());
    // Load() emptied the log, so this entry can only come from the second window.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"navigate http://start/"}));  // its own load ran in full
}

TEST_F(WebFixture, ClosingWhileBusyStopsTheLoad) {
    for (bool busy : {false, true}) {
        frmWeb& f = Load();
        // Set after Load(), so that the form loads with an idle browser and only the close meets a
        // busy one.
        log.busy = busy;
        SendMessageW(f.hWnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_FALSE(f.Loaded());
        EXPECT_EQ(log.calls, busy ? std::vector<std::string>{"stop"} : std::vector<std::string>{});
    }
}

TEST_F(WebFixture, WithoutABrowserTheStatusBarSaysWhy) {
    log.created = false;
    frmWeb& f = Load();
    EXPECT_EQ(f.Text1->Text(), u"没有注册类");
    // Closing must also work when there is no browser to ask or stop.
    SendMessageW(f.hWnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(f.Loaded());
}

namespace {
// The values under a key, name and text, in the registry's order.
std::vector<std::pair<std::wstring, std::wstring>> ValuesOf(HKEY key) {
    std::vector<std::pair<std::wstring, std::wstring>> values;
    // Has no end condition of its own: the first nonzero result, such as the one for no more
    // values, ends the loop.
    for (DWORD i = 0;; ++i) {
        wchar_t name[64];
        wchar_t data[256];
        // Set anew on each pass because the call overwrites both lengths with the sizes it found.
        DWORD nameLength = 64, dataBytes = sizeof data, type = 0;
        if (RegEnumValueW(key, i, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data), &dataBytes))
            break;
        // The byte count includes the closing NUL, so the text keeps it. Both lists compared are
        // built this way, so they still match.
        values.emplace_back(name, std::wstring(data, dataBytes / sizeof(wchar_t)));
    }
    return values;
}
}  // namespace

TEST_F(WebFixture, TheSystemBrowsersTypedAddressesAreReadNeverWritten) {
    const wchar_t* path = L"Software\\Microsoft\\Internet Explorer\\TypedUrls";
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), 0);
    const std::pair<const wchar_t*, const wchar_t*> typed[] = {{L"url1", L"http://typed.one/"}, {L"url3", L"http://typed.three/"}};
    for (auto [name, url] : typed)
        RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(url), static_cast<DWORD>((wcslen(url) + 1) * 2));
    // Taken after the test's own writes, so a later difference can only come from what happens in
    // between.
    const auto before = ValuesOf(key);

    WebWindowServices s = SystemWebWindowServices();
    // Keeps the real reading of the registry but replaces the browser, so no page is fetched.
    s.makeBrowser = Services().makeBrowser;
    form = std::make_unique<frmWeb>(s);
    ASSERT_TRUE(form->Load());
    ASSERT_EQ(form->cboAddress->ListCount(), 2);
    EXPECT_EQ(form->cboAddress->List(1), u"http://typed.three/");
    form->cboAddress->SetText(u"http://visited.here/");
    form->Button1[1]->Click.Raise();
    form->Unload();
    // Compared after Unload(), so that a write made while closing would be caught too.
    EXPECT_EQ(ValuesOf(key), before);
    for (auto [name, url] : typed) RegDeleteValueW(key, name);
    RegCloseKey(key);
    EXPECT_EQ(log.calls.back(), "navigate http://visited.here/");
}
