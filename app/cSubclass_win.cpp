/*
 * Hooks windows and hands out plain system-callable procedures on behalf of client objects. A
 * hooked message enters KitProc, which gets the hook record as its reference argument and calls
 * the client before or after the previous procedure, as the record's message tables say. A bound
 * procedure is one of a fixed set of compiled trampolines, which forwards its arguments to the
 * closure in its pool slot. An unhook only asks for release; KitProc carries it out once no outer
 * call still uses the record. Failures go through one replaceable reporter.
 */
#include "app/cSubclass_win.h"

#include <commctrl.h>

#include <cstdio>
#include <utility>

#include "app/DispatchFrame_win.h"
#include "app/modMain.h"
#include "base/WideText_win.h"

// ---- failure reports ----

namespace {
// The log entry is written first, because MessageBoxW does not return until the user closes the
// box. Its modal loop dispatches this thread's messages, so hooked callbacks can run while a
// report is on screen.
void DefaultReport(const KitReport& r) {
    if (!r.logLine.empty()) {
        const std::wstring source = App().ProductName.empty() ? L"Quillmara" : ToWide(App().ProductName);
        if (HANDLE log = RegisterEventSourceW(nullptr, source.c_str())) {
            const wchar_t* lines[] = {r.logLine.c_str()};
            ReportEventW(log, EVENTLOG_ERROR_TYPE, 0, 0, nullptr, 1, 0, lines, nullptr);
            DeregisterEventSource(log);
        }
    }
    MessageBoxW(nullptr, r.text.c_str(), r.caption.c_str(), MB_OK | r.icon);
}

// The kit's shared state is never destroyed: objects that use it can be
// static themselves (the main window's guard) and are destroyed at exit in
// an order the kit does not control.
KitReporter& Reporter() {
    static auto* reporter = new KitReporter(DefaultReport);
    return *reporter;
}

void Emit(const KitReport& r) {
    // A copy: the reporter may replace itself while it runs.
    const KitReporter reporter = Reporter();
    reporter(r);
}

std::wstring Decimal(long long v) { return std::to_wstring(v); }

std::wstring UpperHex(uint32_t v) {
    wchar_t buf[16];
    std::swprintf(buf, 16, L"%X", v);
    return buf;
}
}  // namespace

KitReporter SetKitReporter(KitReporter reporter) {
    KitReporter previous = std::move(Reporter());
    Reporter() = reporter ? std::move(reporter) : KitReporter(DefaultReport);
    return previous;
}

// ---- the pool of bound procedures ----

namespace {
// The limit holds per argument count, since each Count has its own PoolSlots array, and it is
// shared by the clients and timer callbacks of the whole process.
constexpr size_t kPoolSlots = 64;

// A slot's method is shared so that a binding released from inside its own
// call stays alive until that call returns.
struct PoolSlot {
    std::shared_ptr<BoundMethod> method;
    bool used = false;
};

template <size_t Count>
std::array<PoolSlot, kPoolSlots>& PoolSlots() {
    static auto* slots = new std::array<PoolSlot, kPoolSlots>();
    return *slots;
}

template <size_t>
using Arg = intptr_t;

// Each pair of Count and Index compiles to a function with an address of its own. That address is
// all the system gets, so the slot number has to be built into the function. The argument count
// has to match too, because under 32-bit stdcall the callee removes the arguments from the stack.
template <size_t Count, size_t Index, typename Seq = std::make_index_sequence<Count>>
struct Trampoline;

template <size_t Count, size_t Index, size_t... I>
struct Trampoline<Count, Index, std::index_sequence<I...>> {
    static intptr_t CALLBACK Proc(Arg<I>... args) {
        const std::shared_ptr<BoundMethod> method = PoolSlots<Count>()[Index].method;
        // A procedure called after its release answers 0 as long as its slot is vacant; once
        // another binding has taken the slot, the same address runs that binding's method.
        if (!method || !*method) return 0;
        const std::array<intptr_t, Count> values{args...};
        return (*method)(std::span<const intptr_t>(values.data(), Count));
    }
};

template <size_t Count, size_t... Index>
std::array<BoundProc, kPoolSlots> MakeProcTable(std::index_sequence<Index...>) {
    return {reinterpret_cast<BoundProc>(&Trampoline<Count, Index>::Proc)...};
}

template <size_t Count>
const std::array<BoundProc, kPoolSlots>& ProcTable() {
    static const auto table = MakeProcTable<Count>(std::make_index_sequence<kPoolSlots>{});
    return table;
}

struct PoolEntry {
    size_t slot;
    BoundProc proc;
};

// First fit: the lowest vacant slot is taken, and with it a procedure address that an earlier
// binding may have had. No value means that all 64 slots of this Count are in use.
template <size_t Count>
std::optional<PoolEntry> TakeSlotOf(BoundMethod method) {
    auto& slots = PoolSlots<Count>();
    for (size_t i = 0; i < kPoolSlots; ++i) {
        if (slots[i].used) continue;
        slots[i].used = true;
        slots[i].method = std::make_shared<BoundMethod>(std::move(method));
        return PoolEntry{i, ProcTable<Count>()[i]};
    }
    return std::nullopt;
}

template <size_t Count>
void GiveSlotOf(size_t slot) {
    auto& s = PoolSlots<Count>()[slot];
    s.used = false;
    s.method.reset();
}

// Turns the runtime count into the template argument that selects the pool. The cases here and in
// GiveSlot must cover 0 to kMaxBoundArguments, and a slot must go back with the count it was taken
// with, since each pool has a slot 5.
std::optional<PoolEntry> TakeSlot(int32_t count, BoundMethod method) {
    switch (count) {
    case 0: return TakeSlotOf<0>(std::move(method));
    case 1: return TakeSlotOf<1>(std::move(method));
    case 2: return TakeSlotOf<2>(std::move(method));
    case 3: return TakeSlotOf<3>(std::move(method));
    case 4: return TakeSlotOf<4>(std::move(method));
    default: return std::nullopt;
    }
}

void GiveSlot(int32_t count, size_t slot) {
    switch (count) {
    case 0: GiveSlotOf<0>(slot); break;
    case 1: GiveSlotOf<1>(slot); break;
    case 2: GiveSlotOf<2>(slot); break;
    case 3: GiveSlotOf<3>(slot); break;
    case 4: GiveSlotOf<4>(slot); break;
    default: break;
    }
}
}  // namespace

// ---- message tables ----

bool MessageTable::Contains(uint32_t msg) const {
    if (count == ALL_MESSAGES) return true;
    for (int32_t i = 0; i < count; ++i) {
        if (entries[static_cast<size_t>(i)] == msg && msg != 0) return true;
    }
    // WM_NULL (0) is only ever seen through ALL_MESSAGES: 0 marks vacant slots.
    return false;
}

// ---- hook records ----

struct cSubclass::HookRecord {
    HWND window = nullptr;
    ISubclassClient* client = nullptr;
    MessageTable before;
    MessageTable after;
    LONG_PTR userValue = 0;
    // How many KitProc calls are running on this record, nested ones included. A call that finds 1
    // here is the outermost.
    int32_t depth = 0;
    int32_t release = 0;  // 1 asked by the client, 2 the window is being destroyed
    bool wide = false;
    bool released = false;
    // The subclass chain's hold on the record while it is installed.
    std::shared_ptr<HookRecord> self;
};

namespace {
using HookRecord = cSubclass::HookRecord;

LRESULT CALLBACK KitProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR ref) {
    const DispatchFrame frame(wnd);
    auto* rec = reinterpret_cast<HookRecord*>(ref);
    ++rec->depth;
    bool handled = false;
    LRESULT result = 0;
    if (rec->before.Contains(msg) && rec->client)
        rec->client->zSubclass_Proc(true, handled, result, wnd, msg, wp, lp, rec->userValue);
    if (msg == WM_DESTROY) {
        // Destruction always reaches the window's own procedure.
        rec->release = 2;
    } else if (handled) {
        --rec->depth;
        return result;
    }
    result = DefSubclassProc(wnd, msg, wp, lp);
    // Only the outermost call may take the hook out, since calls further up the stack still use
    // the record. A WM_NULL sent while a callback runs arrives with depth 2 and leaves the hook in
    // place. The return below skips the after phase.
    if (rec->depth == 1 && rec->release != 0) {
        RemoveWindowSubclass(wnd, KitProc, id);
        rec->released = true;
        // Takes over the chain's hold, so that the record, which may have no other owner, lives
        // until this call returns.
        const std::shared_ptr<HookRecord> last = std::move(rec->self);
        return result;
    }
    // The table is read only now, so a client that unhooked during the call, which empties it, is
    // not called again. The client may change result through lReturn; what it leaves in handled
    // has no effect in this phase.
    if (rec->after.Contains(msg) && rec->client) {
        handled = false;
        rec->client->zSubclass_Proc(false, handled, result, wnd, msg, wp, lp, rec->userValue);
    }
    --rec->depth;
    return result;
}
}  // namespace

cSubclass::cSubclass(std::wstring className, ISubclassClient* client)
    : className_(std::move(className)), client_(client) {}

cSubclass::~cSubclass() {
    UnhookAll();
    ReleaseAllCallbacks();
}

void cSubclass::Report(const wchar_t* routine, const std::wstring& message) const {
    KitReport r;
    r.caption = L"Error in " + className_ + L"." + routine;
    r.text = message + L".";
    r.icon = MB_ICONEXCLAMATION;
    r.logLine = className_ + L"." + routine + L": " + message;
    Emit(r);
}

bool cSubclass::ssc_Subclass(HWND wnd, LONG_PTR userValue, bool* wide) {
    if (!IsWindow(wnd)) {
        Report(L"ssc_Subclass", L"Invalid window handle");
        return false;
    }
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    if (pid != GetCurrentProcessId()) {
        Report(L"ssc_Subclass", L"Window handle belongs to another process");
        return false;
    }
    if (!client_) {
        Report(L"ssc_Subclass", L"Callback method not found");
        return false;
    }
    auto rec = std::make_shared<HookRecord>();
    hooksMade_ = true;
    for (const auto& h : hooks_) {
        if (h->window == wnd) {
            Report(L"ssc_Subclass", L"Window handle is already subclassed");
            return false;
        }
    }
    rec->window = wnd;
    rec->client = client_;
    rec->userValue = userValue;
    rec->wide = wide && *wide && IsWindowUnicode(wnd);
    if (wide) *wide = rec->wide;
    // The record holds itself while it is installed, because the chain keeps only a raw pointer to
    // it. A path that leaves it uninstalled has to clear self, or the record is never freed.
    rec->self = rec;
    SetLastError(0);
    // The record's address serves as the subclass id, so several clients using the same KitProc on
    // one window get separate chain entries instead of overwriting each other's.
    if (!SetWindowSubclass(wnd, KitProc, reinterpret_cast<UINT_PTR>(rec.get()), reinterpret_cast<DWORD_PTR>(rec.get()))) {
        const DWORD err = GetLastError();
        rec->self.reset();
        Report(L"ssc_Subclass", L"SetWindowLong failed, error #" + Decimal(err));
        return false;
    }
    hooks_.push_back(std::move(rec));
    return true;
}

void cSubclass::zAddMsg(uint32_t uMsg, MessageTable& table) {
    if (static_cast<int32_t>(uMsg) == ALL_MESSAGES) {
        table.count = ALL_MESSAGES;
        return;
    }
    if (table.count >= MSG_ENTRIES) {
        Report(L"zAddMsg",
               L"Message table overflow. Either increase the value of Const MSG_ENTRIES or use ALL_MESSAGES "
               L"instead of specific message values");
        return;
    }
    // A table set to every message stays so: the single message is already in it.
    if (table.count == ALL_MESSAGES) return;
    for (int32_t i = 0; i < table.count; ++i) {
        uint32_t& e = table.entries[static_cast<size_t>(i)];
        if (e == 0) {
            e = uMsg;
            return;
        }
        if (e == uMsg) return;
    }
    table.entries[static_cast<size_t>(table.count)] = uMsg;
    ++table.count;
}

void cSubclass::zDelMsg(uint32_t uMsg, MessageTable& table) {
    if (static_cast<int32_t>(uMsg) == ALL_MESSAGES) {
        table.count = 0;
        table.entries.fill(0);
        return;
    }
    for (int32_t i = 0; i < table.count; ++i) {
        uint32_t& e = table.entries[static_cast<size_t>(i)];
        if (e == uMsg) {
            // The slot is zeroed and not closed up, so count stays the same: removing the second
            // of three messages leaves count 3 with a vacancy at index 1.
            e = 0;
            return;
        }
    }
    Report(L"zDelMsg", L"Message &H" + UpperHex(uMsg) + L" not found in table");
}

void cSubclass::zMapMissing(ThunkKind kind, intptr_t id) const {
    const bool made = kind == ThunkKind::Hook ? hooksMade_ : bindingsMade_;
    if (!made) Report(L"zMap_VFunction", L"Thunk hasn't been initialized");
    else Report(L"zMap_VFunction", L"Thunk type for ID of " + Decimal(id) + L" does not exist");
}

cSubclass::HookRecord* cSubclass::zMapHook(HWND wnd) {
    for (const auto& h : hooks_) {
        if (h->window == wnd) return h.get();
    }
    zMapMissing(ThunkKind::Hook, reinterpret_cast<intptr_t>(wnd));
    return nullptr;
}

const cSubclass::Binding* cSubclass::zMapCallback(int32_t methodId) {
    for (const auto& b : bindings_) {
        if (b.methodId == methodId) return &b;
    }
    zMapMissing(ThunkKind::Callback, methodId);
    return nullptr;
}

void cSubclass::AddHookMessage(HWND wnd, int32_t uMsg, HookPhase phase) {
    HookRecord* rec = zMapHook(wnd);
    if (!rec) return;
    const auto p = static_cast<int32_t>(phase);
    if (p & static_cast<int32_t>(HookPhase::Before)) zAddMsg(static_cast<uint32_t>(uMsg), rec->before);
    if (p & static_cast<int32_t>(HookPhase::After)) zAddMsg(static_cast<uint32_t>(uMsg), rec->after);
}

void cSubclass::RemoveHookMessage(HWND wnd, int32_t uMsg, HookPhase phase) {
    HookRecord* rec = zMapHook(wnd);
    if (!rec) return;
    const auto p = static_cast<int32_t>(phase);
    if (p & static_cast<int32_t>(HookPhase::Before)) zDelMsg(static_cast<uint32_t>(uMsg), rec->before);
    if (p & static_cast<int32_t>(HookPhase::After)) zDelMsg(static_cast<uint32_t>(uMsg), rec->after);
}

void cSubclass::UnhookWindow(HWND wnd) {
    if (!zMapHook(wnd)) return;
    auto it = hooks_.begin();
    while ((*it)->window != wnd) ++it;
    // Taken out of hooks_ before any message is sent, so that code running during the send does
    // not find a half-released hook; rec keeps it alive until the end.
    const std::shared_ptr<HookRecord> rec = std::move(*it);
    hooks_.erase(it);
    // A hook released at WM_DESTROY stays listed in hooks_ until this call. It has already left
    // the chain, so only the list entry had to go.
    if (rec->released) return;
    rec->release = 1;
    zDelMsg(static_cast<uint32_t>(ALL_MESSAGES), rec->before);
    zDelMsg(static_cast<uint32_t>(ALL_MESSAGES), rec->after);
    // The null message runs the hook once more; outside any running
    // invocation that releases it at once, else the outermost one does.
    if (rec->wide) SendMessageW(wnd, WM_NULL, 0, 0);
    else SendMessageA(wnd, WM_NULL, 0, 0);
    // A window that is already gone takes its subclass chain with it.
    if (!rec->released && rec->depth == 0 && !IsWindow(wnd)) rec->self.reset();
}

void cSubclass::UnhookAll() {
    while (!hooks_.empty()) UnhookWindow(hooks_.back()->window);
}

std::optional<LONG_PTR> cSubclass::UserValue(HWND wnd) {
    if (HookRecord* rec = zMapHook(wnd)) return rec->userValue;
    return std::nullopt;
}

void cSubclass::SetUserValue(HWND wnd, LONG_PTR value) {
    if (HookRecord* rec = zMapHook(wnd)) rec->userValue = value;
}

BoundProc cSubclass::scb_SetCallbackAddr(int32_t nParamCount, int32_t methodId, BoundMethod method) {
    for (const auto& b : bindings_) {
        if (b.methodId == methodId) return b.proc;
    }
    if (nParamCount < 0 || nParamCount > kMaxBoundArguments) {
        Report(L"scb_SetCallbackAddr", L"Invalid Parameter count");
        return nullptr;
    }
    if (!method) {
        Report(L"scb_SetCallbackAddr", L"Callback address not found.");
        return nullptr;
    }
    const auto entry = TakeSlot(nParamCount, std::move(method));
    // Fails when 64 bindings with this argument count are live in the whole process; the full pool
    // is reported as an out-of-memory failure.
    if (!entry) {
        Report(L"scb_SetCallbackAddr", L"VirtualAlloc failed, error: " + Decimal(ERROR_NOT_ENOUGH_MEMORY));
        return nullptr;
    }
    bindingsMade_ = true;
    bindings_.push_back(Binding{methodId, nParamCount, entry->slot, entry->proc});
    return entry->proc;
}

void cSubclass::ReleaseCallback(int32_t methodId) {
    const Binding* b = zMapCallback(methodId);
    if (!b) return;
    GiveSlot(b->count, b->slot);
    bindings_.erase(bindings_.begin() + (b - bindings_.data()));
}

void cSubclass::ReleaseAllCallbacks() {
    while (!bindings_.empty()) {
        GiveSlot(bindings_.back().count, bindings_.back().slot);
        bindings_.pop_back();
    }
}

// ---- the timer form ----

void cTimerCallback::Report(const std::wstring& message) const {
    KitReport r;
    r.caption = L"Error in " + className_ + L".cb_Callback";
    r.text = message;
    r.icon = MB_ICONSTOP;
    Emit(r);
}

TIMERPROC cTimerCallback::cb_Callback(TimerMethod method, int32_t nThunkNo) {
    if (nThunkNo != 1) {
        Report(L"nThunkNo doesn't exist.");
        return nullptr;
    }
    // The first method stays bound: a later call returns the existing procedure and drops the new
    // method until FreeCallbackThunk has been called.
    if (proc_) return proc_;
    if (!method) {
        Report(L"Callback address not found.");
        return nullptr;
    }
    // The pool passes its arguments as intptr_t, and the casts cut each back to its type in
    // TIMERPROC order: window, message, timer id, time. The 0 is ignored, since a timer procedure
    // returns nothing.
    BoundMethod bound = [m = std::move(method)](std::span<const intptr_t> a) -> intptr_t {
        m(reinterpret_cast<HWND>(a[0]), static_cast<UINT>(a[1]), static_cast<UINT_PTR>(a[2]),
          static_cast<DWORD>(a[3]));
        return 0;
    };
    const auto entry = TakeSlot(4, std::move(bound));
    if (!entry) {
        Report(L"VirtualAlloc failed, error: " + Decimal(ERROR_NOT_ENOUGH_MEMORY));
        return nullptr;
    }
    slot_ = entry->slot;
    proc_ = reinterpret_cast<TIMERPROC>(entry->proc);
    return proc_;
}

// Clearing slot_ makes a second call do nothing; without it the destructor would give back a slot
// that another binding may hold by then. No timer is stopped here, so the owner has to call
// KillTimer first.
void cTimerCallback::FreeCallbackThunk() {
    if (slot_) GiveSlot(4, *slot_);
    slot_.reset();
    proc_ = nullptr;
}
