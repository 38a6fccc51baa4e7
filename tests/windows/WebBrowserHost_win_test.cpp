// The system's browser control in our container. Wine has no browser
// engine here: the control is made and takes Navigate, but shows no page.
#include "windows/WebBrowserHost_win.h"

#include <gtest/gtest.h>

#include "forms/MessageLoop_win.h"

namespace {
// Receives the control's events and counts them. NewWindow2 leaves both references as they came,
// so it neither supplies a control nor sets the flag.
struct EventCount : IBrowserEvents {
    int32_t events = 0;
    void StatusTextChange(const std::u16string&) override { ++events; }
    void ProgressChange(int32_t, int32_t) override { ++events; }
    void CommandStateChange(int32_t, bool) override { ++events; }
    void DownloadBegin() override { ++events; }
    void DownloadComplete() override { ++events; }
    void BeforeNavigate2(const std::u16string&) override { ++events; }
    void NewWindow2(IBrowserControl*&, bool&) override { ++events; }
    void DocumentComplete(const std::u16string&) override { ++events; }
};
}  // namespace

TEST(WebBrowserHost, TheSystemControlIsMadeTakesItsCallsAndGoes) {
    HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(parent, nullptr);
    // Declared outside the block because the host is given it by reference; the block ends the
    // host before the parent window is destroyed.
    EventCount events;
    {
        WebBrowserHost host(parent, RECT{0, 0, 400, 300}, events);
        ASSERT_TRUE(host.Created()) << std::string(host.FailureText().begin(), host.FailureText().end());
        EXPECT_TRUE(host.FailureText().empty());
        host.Navigate(u"about:blank");
        // Handles the messages waiting after Navigate before the next calls reach the control.
        DoEvents();
        host.SetSilent(true);
        host.Move(0, 36, 400, 240);
        (void)host.Busy();
        (void)host.HasDocument();
        (void)host.LocationURL();
        host.Stop();
        IDispatch* application = host.ApplicationObject();
        // The caller owns the reference it is handed, hence the Release while the host still
        // exists.
        ASSERT_NE(application, nullptr);
        application->Release();
    }
    DestroyWindow(parent);
}
