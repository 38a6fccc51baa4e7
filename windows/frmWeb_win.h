// The web-browser window: a toolbar (close, go, home, search, stop, back,
// forward) around an editable address box that offers the system browser's
// typed addresses and those visited here, the system's browser control
// below it, and a status bar with the browser's status text and progress.
// A page that asks for a new window gets a new, modeless window like this
// one. No command of the program opens it.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/button/ctlButton_win.h"
#include "controls/text/ctlText_win.h"
#include "forms/ComboBox_win.h"
#include "forms/Form_win.h"
#include "forms/PictureBox_win.h"
#include "windows/IBrowserControl.h"
#include "windows/WebAddressList.h"

// The search page; the start page is the program's home page setting.
inline constexpr char16_t kSearchPageAddress[] = u"https://www.bing.com/";

struct WebWindowServices {
    // The browser control in the window at that place, handing its events to
    // `events`; the system's control by default.
    std::function<std::unique_ptr<IBrowserControl>(HWND parent, const RECT& place, IBrowserEvents& events)> makeBrowser;
    // Value "url<n>" of the system browser's typed addresses ("" when
    // missing); read, never written. The registry by default.
    std::function<std::u16string(int32_t n)> typedUrl;
    std::u16string startPage;
    std::u16string searchPage = kSearchPageAddress;
};
WebWindowServices SystemWebWindowServices();

class frmWeb : public Form, private IBrowserEvents {
public:
    explicit frmWeb(WebWindowServices services = SystemWebWindowServices());
    ~frmWeb() override;

    PictureBox* picTop = nullptr;
    ctlButton* Button1[7] = {};
    ComboBox* cboAddress = nullptr;
    ctlText* Text1 = nullptr;
    IBrowserControl& WebBrowser1() { return *browser_; }
    IBrowserEvents& BrowserEvents() { return *this; }

    bool BrowserBackEnabled = false;
    bool BrowserForwardEnabled = false;
    bool AddressListDropped = false;
    const WebAddressList& Addresses() const { return addresses_; }

    // The windows opened for pages' new windows, held until the next one
    // is opened after they closed.
    static std::vector<std::unique_ptr<frmWeb>>& NewWindows();

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(bool& cancel) override;

private:
    void LayOut();
    void Button1_Click(int16_t index);
    void GoToBoxAddress();
    void AddAddress(const std::u16string& address);
    void cboAddress_Click();
    void cboAddress_KeyUp(int16_t keyCode);
    void SetEditSelection(int32_t start, int32_t length);

    // IBrowserEvents
    void StatusTextChange(const std::u16string& text) override;
    void ProgressChange(int32_t progress, int32_t maximum) override;
    void CommandStateChange(int32_t command, bool enable) override;
    void DownloadBegin() override;
    void DownloadComplete() override;
    void BeforeNavigate2(const std::u16string& url) override;
    void NewWindow2(IBrowserControl*& target, bool& cancel) override;
    void DocumentComplete(const std::u16string& url) override;

    WebWindowServices services_;
    std::unique_ptr<IBrowserControl> browser_;
    WebAddressList addresses_;
};
