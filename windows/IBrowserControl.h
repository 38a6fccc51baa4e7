// The web-browser control as the browser window uses it: the members it
// calls and the events it handles. WebBrowserHost_win.h hosts the system's
// control behind it; tests raise the events from a fake.
#pragma once
#include <cstdint>
#include <string>

class IBrowserControl;

class IBrowserEvents {
public:
    virtual ~IBrowserEvents() = default;
    virtual void StatusTextChange(const std::u16string& text) = 0;
    virtual void ProgressChange(int32_t progress, int32_t maximum) = 0;
    // Command 1 is forward, 2 back.
    virtual void CommandStateChange(int32_t command, bool enable) = 0;
    virtual void DownloadBegin() = 0;
    virtual void DownloadComplete() = 0;
    virtual void BeforeNavigate2(const std::u16string& url) = 0;
    // A page asks for a new window: `target` receives the browser the page
    // opens in, or stays null to let the browser decide.
    virtual void NewWindow2(IBrowserControl*& target, bool& cancel) = 0;
    virtual void DocumentComplete(const std::u16string& url) = 0;
};

class IBrowserControl {
public:
    virtual ~IBrowserControl() = default;
    // False when the control could not be made; every member then does
    // nothing, and FailureText says why.
    virtual bool Created() const = 0;
    virtual std::u16string FailureText() const = 0;
    virtual void Navigate(const std::u16string& address) = 0;
    virtual void GoHome() = 0;
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    virtual void Stop() = 0;
    virtual bool Busy() = 0;
    virtual bool HasDocument() = 0;
    virtual std::u16string LocationURL() = 0;
    virtual std::u16string LocationName() = 0;
    virtual void SetSilent(bool silent) = 0;
    // The control's place in its window, in pixels.
    virtual void Move(int32_t left, int32_t top, int32_t width, int32_t height) = 0;
};
