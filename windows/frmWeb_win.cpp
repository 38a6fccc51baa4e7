/*
 * Wraps a browser control in a window with a toolbar, an address box and a status bar. Commands
 * run from the buttons and the box to browser_, and the control reports back through the event
 * methods, which update the box, the buttons, the status bar and the caption. Form_Load builds the
 * controls first, then the browser, then navigates and lays everything out. NoBrowser takes the
 * browser's place when none could be made and again after unloading, so later calls through
 * browser_ still have an object to reach. Addresses enter through AddAddress, and pages that open
 * a window get another frmWeb owned by NewWindows.
 */
#include "windows/frmWeb_win.h"

#include <algorithm>

#include "app/modLanguage.h"
#include "app/modMain.h"
#include "app/modRegistry_win.h"
#include "app/SettingsStore_win.h"
#include "base/ColorRoutines.h"
#include "base/Text.h"
#include "base/WideText_win.h"
#include "forms/MessageLoop_win.h"
#include "windows/SecondaryWindow_win.h"
#include "windows/WebBrowserHost_win.h"

namespace {
// These sizes are pixels at 15 twips each: 540 / 15 = 36.
constexpr int32_t kToolbarHeight = 36;  // 540 twips
constexpr int32_t kButtonSize = 26;     // 390 twips
constexpr int32_t kStatusHeight = 23;   // 345 twips

// Tooltips and captions of Button1(0) to (6): close, go, home, search,
// stop, back, forward.
constexpr int32_t kToolTips[7] = {126, 129, 284, 457, 286, 439, 437};
// The order must match kToolTips and the cases of Button1_Click, since the same button index
// serves all three.
constexpr const char16_t* kGlyphs[7] = {u"×", u"→", u"主", u"搜", u"■", u"◀", u"▶"};

// What a window holds once its browser is let go: nothing happens.
class NoBrowser : public IBrowserControl {
public:
    // Answering false here sends Form_Load to FailureText for the status bar.
    bool Created() const override { return false; }
    std::u16string FailureText() const override { return {}; }
    void Navigate(const std::u16string&) override {}
    void GoHome() override {}
    void GoBack() override {}
    void GoForward() override {}
    void Stop() override {}
    bool Busy() override { return false; }
    // Without a document DocumentComplete returns before it touches the address or the caption.
    bool HasDocument() override { return false; }
    std::u16string LocationURL() override { return {}; }
    std::u16string LocationName() override { return {}; }
    void SetSilent(bool) override {}
    void Move(int32_t, int32_t, int32_t, int32_t) override {}
};

// Removes spaces at both ends, but no tabs or other white space. For two spaces, "a b" and one
// space, the first kept position is 2 and the last 4, so 3 characters are returned. Text of spaces
// alone gives an empty string, and that early return keeps npos out of the subtraction.
std::u16string Trimmed(const std::u16string& text) {
    const size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string::npos) return {};
    return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}
}  // namespace

WebWindowServices SystemWebWindowServices() {
    WebWindowServices s;
    s.makeBrowser = [](HWND parent, const RECT& place, IBrowserEvents& events) -> std::unique_ptr<IBrowserControl> {
        return std::make_unique<WebBrowserHost>(parent, place, events);
    };
    s.startPage = ToU16(ReadSetting(u"HomePage"));
    s.typedUrl = [](int32_t n) {
        return ToU16(RegReadString(HKEY_CURRENT_USER, ToWide(kTypedUrlsKey), L"url" + std::to_wstring(n), L""));
    };
    return s;
}

frmWeb::frmWeb(WebWindowServices services) : Form(u"frmWeb"), services_(std::move(services)) {
    SetBorderStyle(2);  // sizable
}

frmWeb::~frmWeb() = default;

// Owns the windows that pages open; NewWindow2 both fills the list and clears closed windows out
// of it.
std::vector<std::unique_ptr<frmWeb>>& frmWeb::NewWindows() {
    // Never destroyed: windows still open when the program ends go with the
    // process, not with the static objects of the forms layer they stand on.
    static auto* windows = new std::vector<std::unique_ptr<frmWeb>>();
    return *windows;
}

void frmWeb::Form_Load() {
    const AppState& app = App();
    Move(Left(), Top(), 8985, 6435);
    SetScaleMode(kScalePixels);
    picTop = Children().Add<PictureBox>(u"picTop");
    picTop->SetBorderStyle(0);
    picTop->SetScaleMode(kScalePixels);
    // Designed buttons, loaded from a saved set: only such a button hooks
    // its window and shows its hover and pressed looks.
    const PropertySet design;
    for (int16_t i = 0; i < 7; ++i) {
        Button1[i] = picTop->Children().Add<ctlButton>(u"Button1", i, &design);
        // The place is provisional; LayOut moves the buttons once the window's size is known.
        Button1[i]->Move(0, 0, kButtonSize, kButtonSize);
        Button1[i]->Click.Connect([this, i] { Button1_Click(i); });
    }
    cboAddress = picTop->Children().Add<ComboBox>(u"cboAddress");
    cboAddress->SetStyle(0);
    cboAddress->DropDown.Connect([this] { AddressListDropped = true; });
    cboAddress->Click.Connect([this] { cboAddress_Click(); });
    cboAddress->KeyUp.Connect([this](int16_t& key, int16_t) { cboAddress_KeyUp(key); });
    Text1 = Children().Add<ctlText>(u"Text1");

    // 1.
    DoEvents();
    picTop->SetBackColor(app.ThemeLightColor);
    SetCaption(app.ProductName);
    Canvas().SetBackColor(app.ThemeLightColor);
    DoEvents();
    // 2. The system browser's typed addresses, read only.
    if (services_.typedUrl)
        for (int32_t n = 1; n <= 24; ++n) {
            // An empty slot is skipped and does not end the loop, so later numbers are still read.
            const std::u16string url = services_.typedUrl(n);
            if (!url.empty()) AddAddress(url);
        }
    // 3. and 4.
    for (int16_t i = 0; i < 7; ++i) {
        ctlButton& b = *Button1[i];
        DressThemedButton(b, app);
        // The disabled colour equals the toolbar's, so a disabled button blends into it.
        b.SetBackColorDisable(app.ThemeLightColor);
        b.SetIconSize(24);
        b.SetCaption(kGlyphs[i]);
        b.SetToolTipText(UiText(kToolTips[i]));
    }
    Button1[5]->SetShowBorder(4);
    Button1[6]->SetShowBorder(2);
    // 5.
    DressThemedStatusBar(*Text1, app);
    Text1->SetStatusBarResize(true);
    Text1->SetVisible(true);

    RECT client{};
    GetClientRect(hWnd(), &client);
    // The lower edge never rises above the toolbar: a client height of 400 gives 377, while a
    // height of 30 gives 36 and so an empty area rather than a negative one.
    const RECT place{0, kToolbarHeight, client.right, std::max<LONG>(kToolbarHeight, client.bottom - kStatusHeight)};
    if (services_.makeBrowser) browser_ = services_.makeBrowser(hWnd(), place, *this);
    // From here on browser_ is not null, which the button, key and event methods rely on.
    if (!browser_) browser_ = std::make_unique<NoBrowser>();
    // Without a browser the window still closes; the status bar says why.
    if (!browser_->Created()) Text1->SetText(browser_->FailureText());
    // 6. and 7.
    browser_->Navigate(services_.startPage);
    LayOut();
}

void frmWeb::Form_Resize() { LayOut(); }

// Measures the controls, lets LayOutWebWindow work out the places and then applies them. The
// toolbar and status bar are moved first, straight from the client size.
void frmWeb::LayOut() {
    // Text1 is the last control Form_Load creates, so once it exists the buttons and the address
    // box do too. A resize during loading can arrive earlier.
    if (!picTop || !Text1) return;
    RECT client{};
    GetClientRect(hWnd(), &client);
    // picTop stands at the top and Text1 at the bottom, both full width.
    picTop->Move(0, 0, static_cast<float>(client.right), kToolbarHeight);
    Text1->Move(0, static_cast<float>(std::max<LONG>(0, client.bottom - kStatusHeight)), static_cast<float>(client.right),
                kStatusHeight);
    WebWindowSizes s;
    s.toolbarWidth = client.right;
    s.toolbarHeight = kToolbarHeight;
    // The first button stands for all seven, which are created in one size.
    const RECT b = Button1[0]->PixelRect();
    s.buttonWidth = b.right - b.left;
    s.buttonHeight = b.bottom - b.top;
    const RECT a = cboAddress->PixelRect();
    RECT shown{};  // the closed box's height, not the window's with its list
    GetWindowRect(cboAddress->hWnd(), &shown);
    s.addressHeight = shown.bottom - shown.top;
    s.innerWidth = client.right;
    s.innerHeight = client.bottom;
    s.statusHeight = kStatusHeight;
    const WebToolbarLayout l = LayOutWebWindow(s);
    for (int16_t i = 0; i < 7; ++i)
        Button1[i]->Move(static_cast<float>(l.buttonLeft[i]), static_cast<float>(l.buttonTop),
                         static_cast<float>(s.buttonWidth), static_cast<float>(s.buttonHeight));
    // The box keeps its own PixelRect height here. The closed height measured above serves the
    // calculation only, because the height given to a drop-down combo box also covers its list.
    cboAddress->Move(static_cast<float>(l.addressLeft), static_cast<float>(l.addressTop),
                     static_cast<float>(l.addressWidth), static_cast<float>(a.bottom - a.top));
    // Form_Load runs messages before it makes the browser, so a resize may find none yet.
    if (browser_) browser_->Move(l.browserLeft, l.browserTop, l.browserWidth, l.browserHeight);
}

void frmWeb::Button1_Click(int16_t index) {
    switch (index) {
    case 0:
        Unload();
        break;
    case 1:
        GoToBoxAddress();
        break;
    case 2:
        browser_->GoHome();
        break;
    case 3:
        browser_->Navigate(services_.searchPage);
        break;
    case 4:
        browser_->Stop();
        break;
    case 5:
        browser_->GoBack();
        break;
    case 6:
        browser_->GoForward();
        break;
    default:
        break;
    }
}

// Text of nothing but spaces is ignored. Otherwise the text goes to the browser as typed,
// untrimmed, and the focus leaves the box first.
void frmWeb::GoToBoxAddress() {
    const std::u16string text = cboAddress->Text();
    if (Trimmed(text).empty()) return;
    picTop->SetFocus();
    browser_->Navigate(text);
    AddAddress(text);
}

// The combo box gets an entry only when addresses_ accepts it. That keeps both lists in the same
// order, and cboAddress_KeyUp depends on it: it looks up an entry in addresses_ and selects it by
// position in the box.
void frmWeb::AddAddress(const std::u16string& address) {
    if (addresses_.Add(address)) cboAddress->AddItem(address);
}

void frmWeb::cboAddress_Click() {
    // Only a choice from the dropped list goes there, not the arrow keys.
    if (AddressListDropped) GoToBoxAddress();
    // The flag covers one choice; if it stayed set, the next arrow key would navigate.
    AddressListDropped = false;
}

void frmWeb::cboAddress_KeyUp(int16_t keyCode) {
    const std::u16string typed = cboAddress->Text();
    // Choosing the entry replaces the text in the box, so the selection has to be set after it.
    if (auto done = CompleteAddress(addresses_, typed, cboAddress->ListIndex(), keyCode)) {
        cboAddress->SetListIndex(done->entry);
        SetEditSelection(done->selStart, done->selLength);
    }
    if (keyCode == kKeyEnter) {
        // Read again, because the completion above may have changed the text.
        const std::u16string text = cboAddress->Text();
        browser_->Navigate(text);
        // An address not yet listed is added, and the selection then shrinks to a caret at its
        // start: one from 3 to 10 leaves the caret at 3.
        if (addresses_.FindString(text) == -1) {
            AddAddress(text);
            DWORD start = 0;
            SendMessageW(cboAddress->hWnd(), CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), 0);
            SetEditSelection(static_cast<int32_t>(start), 0);
        }
    }
}

void frmWeb::SetEditSelection(int32_t start, int32_t length) {
    // The message takes start and end, not a length, packed into two 16-bit halves: start 4 and
    // length 6 are sent as 4 and 10.
    SendMessageW(cboAddress->hWnd(), CB_SETEDITSEL, 0, MAKELPARAM(start, start + length));
}

void frmWeb::Form_Unload(bool&) {
    if (browser_ && browser_->Busy()) browser_->Stop();
    // The control goes before the window it stands in.
    browser_ = std::make_unique<NoBrowser>();
}

void frmWeb::StatusTextChange(const std::u16string& text) { Text1->SetText(text); }

void frmWeb::ProgressChange(int32_t progress, int32_t maximum) {
    DoEvents();
    // When no percentage can be given, the bar keeps its last value.
    if (auto value = ProgressPercent(progress, maximum)) Text1->SetValue(*value);
}

// The browser control numbers its forward command 1 and its back command 2. Any other number
// leaves both flags alone, and the buttons are simply set again from them.
void frmWeb::CommandStateChange(int32_t command, bool enable) {
    if (command == 1) BrowserForwardEnabled = enable;
    if (command == 2) BrowserBackEnabled = enable;
    Button1[5]->SetEnabled(BrowserBackEnabled);
    Button1[6]->SetEnabled(BrowserForwardEnabled);
}

void frmWeb::DownloadBegin() { browser_->SetSilent(true); }

void frmWeb::DownloadComplete() { browser_->SetSilent(true); }

void frmWeb::BeforeNavigate2(const std::u16string& url) {
    // A navigation that starts while the browser is still busy, as one for a frame inside a page
    // can, leaves the address box alone.
    if (browser_->Busy()) return;
    Text1->SetValue(0);
    cboAddress->SetText(AddressDisplayForm(url));
    AddAddress(cboAddress->Text());
}

void frmWeb::DocumentComplete(const std::u16string& url) {
    // A page with frames can report completion several times; reports made while the browser is
    // still busy are passed over.
    if (!browser_->HasDocument() || browser_->Busy()) return;
    Text1->SetValue(0);
    cboAddress->SetText(AddressDisplayForm(browser_->LocationURL(), url));
    // The list receives the display form just put into the box, not the raw address.
    AddAddress(cboAddress->Text());
    InvalidateRect(hWnd(), nullptr, TRUE);
    SetCaption(WebWindowCaption(browser_->LocationName(), App().ProductName));
}

void frmWeb::NewWindow2(IBrowserControl*& target, bool&) {
    auto& windows = NewWindows();
    // Closed windows are destroyed here, when the next one opens, and not at the moment they
    // close.
    std::erase_if(windows, [](const std::unique_ptr<frmWeb>& w) { return !w->Loaded(); });
    windows.push_back(std::make_unique<frmWeb>(services_));
    frmWeb& next = *windows.back();
    // If loading fails, target stays as the caller set it, and the unloaded window is removed at
    // the next call.
    if (!next.Load()) return;
    target = &next.WebBrowser1();
    // Position and size are copied only in window state 0; in another state they would describe
    // that state and not the normal placement, so the state alone is carried over.
    if (WindowState() == 0) next.Move(Left(), Top(), Width(), Height());
    next.SetWindowState(WindowState());
    next.Show(ShowMode::Modeless);
}
