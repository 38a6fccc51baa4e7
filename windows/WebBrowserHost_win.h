// A small OLE container of our own for the system's web-browser control:
// it is the control's client site, in-place site and frame, places the
// control in a parent window, and takes the control's DWebBrowserEvents2
// through its connection point, handing them on as IBrowserEvents.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <memory>

#include "windows/IBrowserControl.h"

class WebBrowserHost : public IBrowserControl {
public:
    // Makes the control in `parent` at the rectangle; Created() tells
    // whether that worked.
    WebBrowserHost(HWND parent, const RECT& place, IBrowserEvents& events);
    ~WebBrowserHost() override;
    WebBrowserHost(const WebBrowserHost&) = delete;
    WebBrowserHost& operator=(const WebBrowserHost&) = delete;

    bool Created() const override;
    std::u16string FailureText() const override;
    void Navigate(const std::u16string& address) override;
    void GoHome() override;
    void GoBack() override;
    void GoForward() override;
    void Stop() override;
    bool Busy() override;
    bool HasDocument() override;
    std::u16string LocationURL() override;
    std::u16string LocationName() override;
    void SetSilent(bool silent) override;
    void Move(int32_t left, int32_t top, int32_t width, int32_t height) override;

    // The control's own object, AddRef'd, for a page's new window; null
    // when the control was not made.
    IDispatch* ApplicationObject();

    class Site;

private:
    std::unique_ptr<Site> site_;
};
