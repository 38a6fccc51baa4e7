#include "windows/WebBrowserHost_win.h"

#include <exdisp.h>
#include <exdispid.h>
#include <ole2.h>
#include <oleidl.h>

#include <string>

#include "base/WideText_win.h"

namespace {
std::u16string FromBstr(BSTR text) {
    return text ? ToU16(std::wstring(text, SysStringLen(text))) : std::u16string();
}

// The system's text for a failure code, without its line end.
std::u16string SystemText(HRESULT code) {
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = n ? std::wstring(text, n) : std::wstring();
    if (text) LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.pop_back();
    if (message.empty()) {
        wchar_t hex[16];
        swprintf(hex, 16, L"0x%08lX", static_cast<unsigned long>(code));
        message = hex;
    }
    return ToU16(message);
}

// An event argument counted from the first in the event's declaration:
// DISPPARAMS keep them last first.
VARIANT* Arg(DISPPARAMS* params, UINT fromFirst) {
    if (!params || fromFirst >= params->cArgs) return nullptr;
    return &params->rgvarg[params->cArgs - 1 - fromFirst];
}

// The value behind a (possibly by-reference) argument in the type asked.
bool ArgAs(DISPPARAMS* params, UINT fromFirst, VARTYPE type, VARIANT& out) {
    VariantInit(&out);
    VARIANT* in = Arg(params, fromFirst);
    return in && SUCCEEDED(VariantChangeType(&out, in, 0, type));
}

std::u16string TextArg(DISPPARAMS* params, UINT fromFirst) {
    VARIANT v;
    if (!ArgAs(params, fromFirst, VT_BSTR, v)) return {};
    std::u16string text = FromBstr(v.bstrVal);
    VariantClear(&v);
    return text;
}

int32_t NumberArg(DISPPARAMS* params, UINT fromFirst) {
    VARIANT v;
    if (!ArgAs(params, fromFirst, VT_I4, v)) return 0;
    return v.lVal;
}
}  // namespace

// Every site interface on one object; the control holds references to it,
// but its life is the host's (the control is closed and let go before).
class WebBrowserHost::Site : public IOleClientSite, public IOleInPlaceSite, public IOleInPlaceFrame {
public:
    Site(HWND parent, const RECT& place, IBrowserEvents& events) : parent_(parent), place_(place), events_(events) {
        sink_.site = this;
    }
    ~Site() { Close(); }

    bool Open() {
        oleStarted_ = SUCCEEDED(OleInitialize(nullptr));
        HRESULT hr = CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                      reinterpret_cast<void**>(&object_));
        if (SUCCEEDED(hr)) hr = object_->SetClientSite(this);
        if (SUCCEEDED(hr)) hr = object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, this, 0, parent_, &place_);
        if (SUCCEEDED(hr)) hr = object_->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&browser_));
        if (FAILED(hr)) {
            failure_ = SystemText(hr);
            Close();
            return false;
        }
        IConnectionPointContainer* points = nullptr;
        if (SUCCEEDED(browser_->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&points)))) {
            if (SUCCEEDED(points->FindConnectionPoint(DIID_DWebBrowserEvents2, &point_)) &&
                FAILED(point_->Advise(&sink_, &cookie_))) {
                point_->Release();
                point_ = nullptr;
            }
            points->Release();
        }
        return true;
    }

    void Close() {
        if (point_) {
            point_->Unadvise(cookie_);
            point_->Release();
            point_ = nullptr;
        }
        if (browser_) {
            browser_->Release();
            browser_ = nullptr;
        }
        if (object_) {
            IOleInPlaceObject* inPlace = nullptr;
            if (SUCCEEDED(object_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace)))) {
                inPlace->InPlaceDeactivate();
                inPlace->Release();
            }
            object_->Close(OLECLOSE_NOSAVE);
            object_->SetClientSite(nullptr);
            object_->Release();
            object_ = nullptr;
        }
        if (oleStarted_) OleUninitialize();
        oleStarted_ = false;
    }

    IWebBrowser2* Browser() const { return browser_; }
    const std::u16string& Failure() const { return failure_; }

    void Place(const RECT& place) {
        place_ = place;
        IOleInPlaceObject* inPlace = nullptr;
        if (object_ && SUCCEEDED(object_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace)))) {
            inPlace->SetObjectRects(&place_, &place_);
            inPlace->Release();
        }
    }

    // IUnknown, for every interface of the site.
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid == IID_IUnknown || iid == IID_IOleClientSite) *out = static_cast<IOleClientSite*>(this);
        else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite) *out = static_cast<IOleInPlaceSite*>(this);
        else if (iid == IID_IOleInPlaceUIWindow || iid == IID_IOleInPlaceFrame)
            *out = static_cast<IOleInPlaceFrame*>(this);
        else return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++refs_; }
    STDMETHODIMP_(ULONG) Release() override { return refs_ > 1 ? --refs_ : 1; }

    // IOleClientSite
    STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** out) override {
        if (out) *out = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetContainer(IOleContainer** out) override {
        if (out) *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IOleWindow (of the in-place site and the frame alike)
    STDMETHODIMP GetWindow(HWND* out) override {
        if (!out) return E_POINTER;
        *out = parent_;
        return S_OK;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IOleInPlaceSite
    STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnUIActivate() override { return S_OK; }
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT pos, LPRECT clip,
                                  LPOLEINPLACEFRAMEINFO info) override {
        if (frame) {
            *frame = this;
            AddRef();
        }
        if (document) *document = nullptr;
        if (pos) *pos = place_;
        if (clip) *clip = place_;
        if (info) {
            info->fMDIApp = FALSE;
            info->hwndFrame = GetAncestor(parent_, GA_ROOT);
            info->haccel = nullptr;
            info->cAccelEntries = 0;
        }
        return S_OK;
    }
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
    STDMETHODIMP DiscardUndoState() override { return E_NOTIMPL; }
    STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
    STDMETHODIMP OnPosRectChange(LPCRECT place) override {
        if (place) Place(*place);
        return S_OK;
    }

    // IOleInPlaceUIWindow, IOleInPlaceFrame: no tool space, menus or
    // accelerators of the control's own.
    STDMETHODIMP GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
    STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    STDMETHODIMP RemoveMenus(HMENU) override { return E_NOTIMPL; }
    STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
    STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

    IBrowserEvents& Events() { return events_; }

private:
    // The DWebBrowserEvents2 sink: only Invoke carries anything.
    struct EventSink : public IDispatch {
        Site* site = nullptr;
        STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
            if (!out) return E_POINTER;
            *out = nullptr;
            if (iid != IID_IUnknown && iid != IID_IDispatch && iid != DIID_DWebBrowserEvents2) return E_NOINTERFACE;
            *out = static_cast<IDispatch*>(this);
            return S_OK;
        }
        STDMETHODIMP_(ULONG) AddRef() override { return 1; }
        STDMETHODIMP_(ULONG) Release() override { return 1; }
        STDMETHODIMP GetTypeInfoCount(UINT* n) override {
            if (n) *n = 0;
            return S_OK;
        }
        STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
        STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
        STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
            site->Dispatch(id, params);
            return S_OK;
        }
    };

    void Dispatch(DISPID id, DISPPARAMS* params) {
        switch (id) {
        case DISPID_STATUSTEXTCHANGE:
            events_.StatusTextChange(TextArg(params, 0));
            break;
        case DISPID_PROGRESSCHANGE:
            events_.ProgressChange(NumberArg(params, 0), NumberArg(params, 1));
            break;
        case DISPID_COMMANDSTATECHANGE:
            events_.CommandStateChange(NumberArg(params, 0), NumberArg(params, 1) != 0);
            break;
        case DISPID_DOWNLOADBEGIN:
            events_.DownloadBegin();
            break;
        case DISPID_DOWNLOADCOMPLETE:
            events_.DownloadComplete();
            break;
        case DISPID_BEFORENAVIGATE2:  // (pDisp, URL, Flags, TargetFrameName, PostData, Headers, Cancel)
            events_.BeforeNavigate2(TextArg(params, 1));
            break;
        case DISPID_NEWWINDOW2: {  // (ppDisp, Cancel), both by reference
            IBrowserControl* target = nullptr;
            bool cancel = false;
            events_.NewWindow2(target, cancel);
            VARIANT* disp = Arg(params, 0);
            if (auto* host = dynamic_cast<WebBrowserHost*>(target);
                host && disp && disp->vt == (VT_BYREF | VT_DISPATCH) && disp->ppdispVal)
                *disp->ppdispVal = host->ApplicationObject();
            VARIANT* flag = Arg(params, 1);
            if (flag && flag->vt == (VT_BYREF | VT_BOOL) && flag->pboolVal)
                *flag->pboolVal = cancel ? VARIANT_TRUE : VARIANT_FALSE;
            break;
        }
        case DISPID_DOCUMENTCOMPLETE:  // (pDisp, URL)
            events_.DocumentComplete(TextArg(params, 1));
            break;
        default:
            break;
        }
    }

    HWND parent_;
    RECT place_;
    IBrowserEvents& events_;
    EventSink sink_;
    ULONG refs_ = 1;
    bool oleStarted_ = false;
    IOleObject* object_ = nullptr;
    IWebBrowser2* browser_ = nullptr;
    IConnectionPoint* point_ = nullptr;
    DWORD cookie_ = 0;
    std::u16string failure_;
};

WebBrowserHost::WebBrowserHost(HWND parent, const RECT& place, IBrowserEvents& events)
    : site_(std::make_unique<Site>(parent, place, events)) {
    site_->Open();
}

WebBrowserHost::~WebBrowserHost() = default;

bool WebBrowserHost::Created() const { return site_->Browser() != nullptr; }

std::u16string WebBrowserHost::FailureText() const { return site_->Failure(); }

void WebBrowserHost::Navigate(const std::u16string& address) {
    IWebBrowser2* b = site_->Browser();
    if (!b) return;
    BSTR url = SysAllocString(ToWide(address).c_str());
    VARIANT empty;
    VariantInit(&empty);
    b->Navigate(url, &empty, &empty, &empty, &empty);
    SysFreeString(url);
}

void WebBrowserHost::GoHome() {
    if (IWebBrowser2* b = site_->Browser()) b->GoHome();
}

void WebBrowserHost::GoBack() {
    if (IWebBrowser2* b = site_->Browser()) b->GoBack();
}

void WebBrowserHost::GoForward() {
    if (IWebBrowser2* b = site_->Browser()) b->GoForward();
}

void WebBrowserHost::Stop() {
    if (IWebBrowser2* b = site_->Browser()) b->Stop();
}

bool WebBrowserHost::Busy() {
    VARIANT_BOOL busy = VARIANT_FALSE;
    IWebBrowser2* b = site_->Browser();
    return b && SUCCEEDED(b->get_Busy(&busy)) && busy != VARIANT_FALSE;
}

bool WebBrowserHost::HasDocument() {
    IWebBrowser2* b = site_->Browser();
    IDispatch* document = nullptr;
    if (!b || FAILED(b->get_Document(&document)) || !document) return false;
    document->Release();
    return true;
}

namespace {
// A text property of the control; empty when it cannot be read.
std::u16string ReadText(IWebBrowser2* browser, HRESULT (STDMETHODCALLTYPE IWebBrowser2::*get)(BSTR*)) {
    BSTR text = nullptr;
    if (!browser || FAILED((browser->*get)(&text))) return {};
    std::u16string value = FromBstr(text);
    SysFreeString(text);
    return value;
}
}  // namespace

std::u16string WebBrowserHost::LocationURL() { return ReadText(site_->Browser(), &IWebBrowser2::get_LocationURL); }

std::u16string WebBrowserHost::LocationName() { return ReadText(site_->Browser(), &IWebBrowser2::get_LocationName); }

void WebBrowserHost::SetSilent(bool silent) {
    if (IWebBrowser2* b = site_->Browser()) b->put_Silent(silent ? VARIANT_TRUE : VARIANT_FALSE);
}

void WebBrowserHost::Move(int32_t left, int32_t top, int32_t width, int32_t height) {
    site_->Place(RECT{left, top, left + width, top + height});
}

IDispatch* WebBrowserHost::ApplicationObject() {
    IWebBrowser2* b = site_->Browser();
    IDispatch* application = nullptr;
    if (!b || FAILED(b->get_Application(&application))) return nullptr;
    return application;
}
