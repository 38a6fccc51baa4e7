/*
 * Fetches a target into memory on a detached worker thread and brings its progress and result back
 * through a queue and a posted message. Start builds a job that the map and the worker share; the
 * worker reads the stream, and Post queues each report before it wakes the window. The window's
 * procedure must pass ReportMessage to Deliver, which empties the queue into the notices. The map
 * has no lock, so Start, Cancel and Deliver belong on one thread; what the worker shares is
 * guarded in the job itself.
 */
#include "forms/AsyncRead_win.h"

#include <urlmon.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "base/WideText_win.h"
#include "base/WinHandles_win.h"

// The last shared_ptr frees the job, so a worker can safely finish after its AsyncReads is gone.
// The id, window and names are set before the thread starts and stay unchanged, so they need no
// lock; reports is guarded by lock, and cancelled is atomic.
struct AsyncReadJob {
    struct Report {
        int32_t statusCode = 0;
        uint32_t read = 0, max = 0;
        bool done = false;
        std::vector<uint8_t> bytes;
    };

    uint64_t id = 0;
    HWND window = nullptr;
    std::u16string target, propertyName;
    std::atomic<bool> cancelled{false};
    std::mutex lock;
    std::deque<Report> reports;

    void Post(Report report) {
        {
            std::lock_guard<std::mutex> hold(lock);
            reports.push_back(std::move(report));
        }
        // Posted after the report is queued, so the receiver finds it there. The message carries
        // just the id: one Deliver may take several reports, and the messages left over then find
        // an empty queue.
        PostMessageW(window, AsyncReads::ReportMessage(), static_cast<WPARAM>(id), 0);
    }
};

namespace {
// The binding's callback: progress goes to the job, a cancelled job aborts.
class BindCallback : public IBindStatusCallback {
public:
    explicit BindCallback(AsyncReadJob& job) : job_(job) {}
    // Starts as success because ReadTarget tests it right after binding, when OnStopBinding may
    // not have been called yet.
    HRESULT result = S_OK;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IBindStatusCallback) {
            *out = static_cast<IBindStatusCallback*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // Lives on the worker's stack, longer than the binding holds it.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs_; }

    HRESULT STDMETHODCALLTYPE OnStartBinding(DWORD, IBinding*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetPriority(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnLowResource(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnProgress(ULONG progress, ULONG max, ULONG status, LPCWSTR) override {
        if (job_.cancelled) return E_ABORT;
        job_.Post({static_cast<int32_t>(status), progress, max, false, {}});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnStopBinding(HRESULT hr, LPCWSTR) override {
        result = hr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetBindInfo(DWORD* flags, BINDINFO* info) override {
        // Synchronous on this thread; the cached copy when the net fails.
        *flags = BINDF_GETFROMCACHE_IF_NET_FAIL;
        // The caller's size has to survive the clearing: it tells how much of the structure
        // exists, and so how much may be written.
        const ULONG size = info->cbSize;
        ZeroMemory(info, size);
        info->cbSize = size;
        info->dwBindVerb = BINDVERB_GET;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnDataAvailable(DWORD, DWORD, FORMATETC*, STGMEDIUM*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnObjectAvailable(REFIID, IUnknown*) override { return S_OK; }

private:
    AsyncReadJob& job_;
    std::atomic<ULONG> refs_{1};
};

// Lets the binding's own window messages of this thread run.
void PumpThreadMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// The whole data of target, or nothing when the read fails or is cancelled.
bool ReadTarget(AsyncReadJob& job, std::vector<uint8_t>& bytes) {
    // Declared before the bind context and so destroyed after it; the context can still call
    // Release on it while going away.
    BindCallback callback(job);
    ComPtr<IMoniker> moniker;
    if (FAILED(CreateURLMonikerEx(nullptr, ToWide(job.target).c_str(), moniker.put(), URL_MK_UNIFORM))) return false;
    ComPtr<IBindCtx> context;
    if (FAILED(CreateAsyncBindCtx(0, &callback, nullptr, context.put()))) return false;
    ComPtr<IStream> stream;
    const HRESULT bound = moniker->BindToStorage(context.get(), nullptr, IID_IStream, reinterpret_cast<void**>(stream.put()));
    if (FAILED(bound) || !stream || FAILED(callback.result)) return false;
    uint8_t chunk[16384];
    for (;;) {
        if (job.cancelled) return false;
        ULONG got = 0;
        const HRESULT hr = stream->Read(chunk, sizeof(chunk), &got);
        // The bytes are kept before hr is examined, since a read can bring data together with
        // E_PENDING or S_FALSE. With 40000 bytes and full reads, the chunks are 16384, 16384 and
        // 7232.
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (hr == E_PENDING) {
            PumpThreadMessages();
            // Sleeps until a message arrives or 20 ms pass, so the loop does not spin and still
            // notices a cancel soon.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            continue;
        }
        if (FAILED(hr)) return false;
        if (hr == S_FALSE || got == 0) break;
    }
    // The stream can end early because the binding failed, so the result of OnStopBinding has the
    // last word.
    return SUCCEEDED(callback.result);
}

void RunJob(std::shared_ptr<AsyncReadJob> job) {
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::vector<uint8_t> bytes;
    const bool read = ReadTarget(*job, bytes);
    if (!job->cancelled) {
        if (read) {
            const auto size = static_cast<uint32_t>(bytes.size());
            job->Post({BINDSTATUS_ENDDOWNLOADDATA, size, size, true, std::move(bytes)});
        } else {
            job->Post({kAsyncStatusError, 0, 0, true, {}});
        }
    }
    // Balances a successful initialisation, S_FALSE included. The COM pointers were local to
    // ReadTarget and are released by now, as they must be.
    if (SUCCEEDED(com)) CoUninitialize();
}
}  // namespace

UINT AsyncReads::ReportMessage() {
    static const UINT message = RegisterWindowMessageW(L"QmAsyncReadReport");
    return message;
}

bool AsyncReads::Start(HWND window, std::u16string target, std::u16string propertyName) {
    if (!window || target.empty()) return false;
    auto job = std::make_shared<AsyncReadJob>();
    job->id = nextId_++;
    job->window = window;
    job->target = std::move(target);
    job->propertyName = std::move(propertyName);
    try {
        std::thread(RunJob, job).detach();
    } catch (const std::system_error&) {
        return false;
    }
    // The worker may have posted already. When Start runs on the window's thread, that message
    // waits until control returns to the message loop, and by then the job is in the map.
    jobs_[job->id] = std::move(job);
    return true;
}

void AsyncReads::Cancel(std::u16string_view propertyName) {
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        if (it->second->propertyName == propertyName) {
            it->second->cancelled = true;
            it = jobs_.erase(it);
        } else {
            ++it;
        }
    }
}

void AsyncReads::CancelAll() {
    for (auto& [id, job] : jobs_) job->cancelled = true;
    jobs_.clear();
}

void AsyncReads::Deliver(WPARAM wp, Notices& notices) {
    const auto found = jobs_.find(static_cast<uint64_t>(wp));
    if (found == jobs_.end()) return;  // cancelled: its reports are dropped
    // This copy keeps the job alive when a notice cancels the read and so erases it from the map
    // in the middle of the loop.
    const std::shared_ptr<AsyncReadJob> job = found->second;
    for (;;) {
        AsyncReadJob::Report report;
        {
            // Held just while one report is taken out, so the worker can queue more while a notice
            // runs.
            std::lock_guard<std::mutex> hold(job->lock);
            if (job->reports.empty()) return;
            report = std::move(job->reports.front());
            job->reports.pop_front();
        }
        AsyncProperty property{job->propertyName, job->target, report.statusCode, report.read, report.max,
                               std::move(report.bytes)};
        const bool last = report.done;
        // Erased before the notice, which may start another read or end the control; after the
        // last notice no member is touched. A failed read also ends here, but through
        // AsyncReadProgress with kAsyncStatusError.
        if (last) jobs_.erase(job->id);
        if (last && report.statusCode != kAsyncStatusError) notices.AsyncReadComplete(property);
        else notices.AsyncReadProgress(property);
        // A notice may have cancelled the read (or ended the control).
        if (last || job->cancelled) return;
    }
}
