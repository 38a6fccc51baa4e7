/*
 * Tests the subclassing kit on a real hidden window whose own procedure counts what reaches it. A
 * TestClient hooks the window through its cSubclass, logs each callback and then runs a closure
 * set by the test, which may handle the message or alter its result. Comparing that log with the
 * counts of OwnProc shows who saw a message and in which order. The Kit fixture gives each test a
 * new window and collects error reports in a list instead of the usual reporter. Callbacks bound
 * for enumeration and timers are tested at the end.
 */
#include "app/cSubclass_win.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
constexpr UINT kProbe = WM_APP + 1;   // the window's own procedure answers 42
constexpr UINT kOther = WM_APP + 2;

// Globals because a window procedure has no closure; SetUp resets both for each test.
int g_ownCalls = 0;
std::vector<UINT> g_ownMessages;

LRESULT CALLBACK OwnProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    // Creation and other system messages are left out, so the counts depend on what a test sends
    // and on the destruction of the window.
    if (msg >= WM_APP || msg == WM_DESTROY) {
        ++g_ownCalls;
        g_ownMessages.push_back(msg);
    }
    if (msg == kProbe || msg == kOther) return 42;
    return DefWindowProcW(wnd, msg, wp, lp);
}

HWND MakeWindow() {
    // The static initialiser registers the class once per process; registering the same name again
    // would fail.
    static const ATOM cls = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = OwnProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"KitTestWindow";
        return RegisterClassW(&wc);
    }();
    (void)cls;
    return CreateWindowExW(0, L"KitTestWindow", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

struct Call {
    int client;
    bool before;
    UINT msg;
    LRESULT lReturn;
};

// A client whose callback is a closure of the test.
class TestClient : public ISubclassClient {
public:
    using Body = std::function<void(bool before, bool& handled, LRESULT& ret, HWND wnd, UINT msg)>;
    TestClient(int id, std::vector<Call>& log) : id_(id), log_(log), kit(L"TestClient", this) {}
    void zSubclass_Proc(bool bBefore, bool& bHandled, LRESULT& lReturn, HWND wnd, UINT uMsg, WPARAM, LPARAM,
                        LONG_PTR& userValue) override {
        // Logged before the body runs, so lReturn is the value the client was given and not the
        // one it leaves behind.
        log_.push_back({id_, bBefore, uMsg, lReturn});
        lastUserValue = userValue;
        if (body) body(bBefore, bHandled, lReturn, wnd, uMsg);
    }
    int id_;
    std::vector<Call>& log_;
    Body body;
    LONG_PTR lastUserValue = 0;
    // Declared last and so destroyed first, while the log reference and the body that a callback
    // uses still exist.
    cSubclass kit;
};

class Kit : public ::testing::Test {
protected:
    void SetUp() override {
        // The reporter captures the fixture, so TearDown must put the previous one back before the
        // fixture goes away.
        previous_ = SetKitReporter([this](const KitReport& r) { reports.push_back(r); });
        g_ownCalls = 0;
        g_ownMessages.clear();
        wnd = MakeWindow();
        ASSERT_NE(wnd, nullptr);
    }
    void TearDown() override {
        // A test may have destroyed its window already. Clients are locals of the test body, so
        // they are gone by the time this runs.
        if (IsWindow(wnd)) DestroyWindow(wnd);
        SetKitReporter(previous_);
    }
    std::vector<std::wstring> Texts() const {
        std::vector<std::wstring> t;
        for (const auto& r : reports) t.push_back(r.text);
        return t;
    }

    HWND wnd = nullptr;
    std::vector<KitReport> reports;
    std::vector<Call> log;

private:
    KitReporter previous_;
};
}  // namespace

TEST_F(Kit, HandledBeforeMessageReturnsItsValueAndStops) {
    TestClient c(1, log);
    ASSERT_TRUE(c.kit.ssc_Subclass(wnd, 77));
    // Hooked for both phases on purpose: the single log entry below shows that a handled message
    // skips the after phase as well as the window's own procedure.
    c.kit.AddHookMessage(wnd, kProbe, HookPhase::Both);
    c.body = [](bool before, bool& handled, LRESULT& ret, HWND, UINT) {
        if (before) {
            handled = true;
            ret = 5;
        }
    };
    EXPECT_EQ(SendMessageW(wnd, kProbe, 0, 0), 5);
    EXPECT_EQ(g_ownCalls, 0);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].before);
    // In the before phase no result exists yet, and the client is handed 0.
    EXPECT_EQ(log[0].lReturn, 0);
    EXPECT_EQ(c.lastUserValue, 77);
}

TEST_F(Kit, AfterPhaseSeesAndChangesThePreviousResult) {
    TestClient c(1, log);
    ASSERT_TRUE(c.kit.ssc_Subclass(wnd));
    c.kit.AddHookMessage(wnd, kProbe, HookPhase::After);
    c.body = [](bool before, bool&, LRESULT& ret, HWND, UINT) {
        // The window answers 42 and the client receives that by reference, so adding 1 makes the
        // sender see 43.
        if (!before) ret += 1;
    };
    EXPECT_EQ(SendMessageW(wnd, kProbe, 0, 0), 43);
    EXPECT_EQ(SendMessageW(wnd, kOther, 0, 0), 42) << "a message outside the tables passes untouched";
    ASSERT_EQ(log.size(), 1u);
    EXPECT_FALSE(log[0].before);
    EXPECT_EQ(log[0].lReturn, 42);
}

TEST_F(Kit, DestroyAlwaysReachesTheWindowAndReleasesTheHook) {
    TestClient c(1, log);
    ASSERT_TRUE(c.kit.ssc_Subclass(wnd));
    c.kit.AddHookMessage(wnd, ALL_MESSAGES, HookPhase::Both);
    c.body = [](bool before, bool& handled, LRESULT&, HWND, UINT msg) {
        // Tries to swallow WM_DESTROY. The kit ignores the request, because the window must get
        // the message to clean up after itself.
        if (before && msg == WM_DESTROY) handled = true;
    };
    DestroyWindow(wnd);
    EXPECT_EQ(g_ownMessages, std::vector<UINT>{WM_DESTROY});
    int destroyCalls = 0;
    for (const auto& call : log) {
        if (call.msg == WM_DESTROY) {
            ++destroyCalls;
            EXPECT_TRUE(call.before) << "no after phase for the destroy message";
        }
        EXPECT_NE(call.msg, static_cast<UINT>(WM_NCDESTROY)) << "the hook released itself at WM_DESTROY";
    }
    EXPECT_EQ(destroyCalls, 1);
    // The record stays with the client until it removes it; removal is quiet.
    c.kit.UnhookAll();
    EXPECT_TRUE(reports.empty());
}

TEST_F(Kit, AllMessagesAndItsRemoval) {
    TestClient c(1, log);
    ASSERT_TRUE(c.kit.ssc_Subclass(wnd));
    c.kit.AddHookMessage(wnd, ALL_MESSAGES, HookPhase::Before);
    SendMessageW(wnd, kProbe, 0, 0);
    SendMessageW(wnd, kOther, 0, 0);
    // WM_NULL has the number 0, so this shows that a zero message is delivered like the others and
    // not mistaken for an empty entry.
    SendMessageW(wnd, WM_NULL, 0, 0);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2].msg, static_cast<UINT>(WM_NULL));
    // This empties the table but leaves the window hooked; later messages pass through without a
    // callback.
    c.kit.RemoveHookMessage(wnd, ALL_MESSAGES, HookPhase::Before);
    SendMessageW(wnd, kProbe, 0, 0);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_TRUE(reports.empty());
}

TEST_F(Kit, MessageTableKeepsOneEntryPerMessageAndRefusesThe33rd) {
    TestClient c(1, log);
    ASSERT_TRUE(c.kit.ssc_Subclass(wnd));
    // Counting the entries: 31 go in here, the repeat adds none, one removal and kProbe balance
    // out at 31, and WM_APP + 200 makes 32, which fills the table.
    for (UINT m = 0; m < 31; ++m) c.kit.AddHookMessage(wnd, WM_APP + 100 + m, HookPhase::After);
    c.kit.AddHookMessage(wnd, WM_APP + 100, HookPhase::After);  // already there: no new entry
    // A removal leaves a vacant slot that the next message takes.
    c.kit.RemoveHookMessage(wnd, WM_APP + 105, HookPhase::After);
    c.kit.AddHookMessage(wnd, kProbe, HookPhase::After);
    c.kit.AddHookMessage(wnd, WM_APP + 200, HookPhase::After);  // entry 32
    EXPECT_TRUE(reports.empty());
    SendMessageW(wnd, kProbe, 0, 0);
    SendMessageW(wnd, WM_APP + 105, 0, 0);
    SendMessageW(wnd, WM_APP + 200, 0, 0);
    // Three messages were sent but WM_APP + 105 had been removed, so two are logged.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].msg, kProbe);
    EXPECT_EQ(log[1].msg, static_cast<UINT>(WM_APP + 200));

    c.kit.AddHookMessage(wnd, WM_APP + 201, HookPhase::After);  // the 33rd distinct message
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].caption, L"Error in TestClient.zAddMsg");
    EXPECT_EQ(reports[0].text,
              L"Message table overflow. Either increase the value of Const MSG_ENTRIES or use ALL_MESSAGES instead "
              L"of specific message values.");
    EXPECT_EQ(reports[0].icon, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_EQ(reports[0].logLine.rfind(L"TestClient.zAddMsg: Message table overflow.", 0), 0u);
    SendMessageW(wnd, WM_APP + 201, 0, 0);
    // The refused message is not hooked, and the overflow adds nothing to the log.
    EXPECT_EQ(log.size(), 2u);

    // Entries were added for the after phase only, so removing from the before phase finds nothing
    // and is reported with the number in hexadecimal.
    c.kit.RemoveHookMessage(wnd, 0x4A3F, HookPhase::Before);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].caption, L"Error in TestClient.zDelMsg");
    EXPECT_EQ(reports[1].text, L"Message &H4A3F not found in table.");
}

TEST_F(Kit, UnhookInsideTheCallbackIsCleanAndDeferred) {
    // Kept to prove later that the window got its own procedure back.
    const auto original = GetWindowLongPtrW(wnd, GWLP_WNDPROC);
    TestClient c(1, log);
    ASSERT_TRUE(c.kit.ssc_Subclass(wnd));
    c.kit.AddHookMessage(wnd, kProbe, HookPhase::Both);
    c.kit.AddHookMessage(wnd, kOther, HookPhase::Both);
    c.body = [&](bool before, bool&, LRESULT&, HWND w, UINT msg) {
        if (before && msg == kProbe) {
            // The hook is still on the call stack here, so the kit silences it at once but puts
            // the old procedure back when the outermost call returns. Restoring it earlier would
            // pull the hook out from under the running call.
            c.kit.UnhookWindow(w);
            // Still inside the hook: a nested message passes through it untouched.
            EXPECT_EQ(SendMessageW(w, kOther, 0, 0), 42);
        }
    };
    EXPECT_EQ(SendMessageW(wnd, kProbe, 0, 0), 42) << "the message still reaches the window";
    ASSERT_EQ(log.size(), 1u) << "no callback after the removal, not even the after phase";
    EXPECT_EQ(GetWindowLongPtrW(wnd, GWLP_WNDPROC), original) << "the outermost invocation released the hook";
    EXPECT_EQ(SendMessageW(wnd, kProbe, 0, 0), 42);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(reports.empty());
}

TEST_F(Kit, LaterClientSeesBeforeFirstAndAfterLast) {
    TestClient first(1, log);
    TestClient second(2, log);
    ASSERT_TRUE(first.kit.ssc_Subclass(wnd));
    first.kit.AddHookMessage(wnd, kProbe, HookPhase::Both);
    // The later client wraps the earlier one, so a message runs 2 before, 1 before, the window, 1
    // after, 2 after.
    ASSERT_TRUE(second.kit.ssc_Subclass(wnd));
    second.kit.AddHookMessage(wnd, kProbe, HookPhase::Both);
    SendMessageW(wnd, kProbe, 0, 0);
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].client, 2);
    EXPECT_TRUE(log[0].before);
    EXPECT_EQ(log[1].client, 1);
    EXPECT_EQ(log[2].client, 1);
    EXPECT_FALSE(log[2].before);
    EXPECT_EQ(log[3].client, 2);

    // Releasing the earlier hook first keeps the later one working.
    log.clear();
    // The first hook is the inner one, so the second still holds it as its next procedure.
    // Removing it must leave that chain usable.
    first.kit.UnhookAll();
    EXPECT_EQ(SendMessageW(wnd, kProbe, 0, 0), 42);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].client, 2);
    EXPECT_EQ(log[1].client, 2);
    // One call from each of the two sends; clearing the log does not reset this counter.
    EXPECT_EQ(g_ownCalls, 2);
}

TEST_F(Kit, HookingFailuresAreReported) {
    TestClient c(1, log);
    // A made-up number that stands for no window.
    EXPECT_FALSE(c.kit.ssc_Subclass(reinterpret_cast<HWND>(static_cast<intptr_t>(0x7FFF0))));
    ASSERT_TRUE(c.kit.ssc_Subclass(wnd));
    EXPECT_FALSE(c.kit.ssc_Subclass(wnd));
    cSubclass noCallback(L"Bare", nullptr);
    // This window is already hooked by c, yet the report names the missing callback: a second kit
    // may hook it, but not without a client.
    EXPECT_FALSE(noCallback.ssc_Subclass(wnd));
    const std::vector<std::wstring> expected = {L"Invalid window handle.", L"Window handle is already subclassed.",
                                                L"Callback method not found."};
    EXPECT_EQ(Texts(), expected);
    EXPECT_EQ(reports[0].caption, L"Error in TestClient.ssc_Subclass");
    EXPECT_EQ(reports[2].caption, L"Error in Bare.ssc_Subclass");

    // A window of another process (the desktop, under Wine the explorer's).
    HWND desktop = GetDesktopWindow();
    DWORD pid = 0;
    GetWindowThreadProcessId(desktop, &pid);
    if (pid != GetCurrentProcessId()) {
        EXPECT_FALSE(c.kit.ssc_Subclass(desktop));
        EXPECT_EQ(reports.back().text, L"Window handle belongs to another process.");
    }
}

TEST_F(Kit, LookupsOfMissingRecordsAreReported) {
    TestClient c(1, log);
    // Nothing has been hooked yet, so both calls fail on the missing table. After the first
    // ssc_Subclass a lookup of an unknown window names its handle in decimal instead.
    c.kit.UnhookWindow(wnd);
    c.kit.ReleaseCallback(3);
    ASSERT_TRUE(c.kit.ssc_Subclass(wnd));
    HWND other = MakeWindow();
    c.kit.AddHookMessage(other, kProbe, HookPhase::After);
    const std::vector<std::wstring> expected = {
        L"Thunk hasn't been initialized.", L"Thunk hasn't been initialized.",
        L"Thunk type for ID of " + std::to_wstring(reinterpret_cast<intptr_t>(other)) + L" does not exist."};
    EXPECT_EQ(Texts(), expected);
    // The caption names the shared lookup, not the public method that was called.
    EXPECT_EQ(reports[0].caption, L"Error in TestClient.zMap_VFunction");
    DestroyWindow(other);
}

TEST_F(Kit, UserValueReadsAndChanges) {
    TestClient c(1, log);
    ASSERT_TRUE(c.kit.ssc_Subclass(wnd, 9));
    EXPECT_EQ(c.kit.UserValue(wnd), 9);
    c.kit.SetUserValue(wnd, -4);
    c.kit.AddHookMessage(wnd, kProbe, HookPhase::Before);
    // The callback gets the value current at the time of the message, -4, and not the 9 given when
    // hooking.
    SendMessageW(wnd, kProbe, 0, 0);
    EXPECT_EQ(c.lastUserValue, -4);
}

TEST_F(Kit, BoundEnumerationProcedureReachesTheMethod) {
    TestClient c(1, log);
    std::vector<HWND> seen;
    const auto method = [&](std::span<const intptr_t> a) -> intptr_t {
        EXPECT_EQ(a.size(), 2u);
        EXPECT_EQ(a[1], 1234);
        seen.push_back(reinterpret_cast<HWND>(a[0]));
        // Returning FALSE ends the enumeration, so wnd is the last window seen; other windows of
        // the thread may come before it.
        return reinterpret_cast<HWND>(a[0]) == wnd ? FALSE : TRUE;  // stop at our window
    };
    BoundProc proc = c.kit.scb_SetCallbackAddr(2, 1, method);
    ASSERT_NE(proc, nullptr);
    // The ordinal 1 selects the existing binding. The different count and the null method are
    // ignored, and the enumeration below still delivers two arguments.
    EXPECT_EQ(c.kit.scb_SetCallbackAddr(4, 1, nullptr), proc) << "the same method keeps its binding";
    EnumThreadWindows(GetCurrentThreadId(), reinterpret_cast<WNDENUMPROC>(proc), 1234);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), wnd);

    // A negative parameter count is refused, and so is an ordinal without a binding when no method
    // comes with it. Each yields null and one report.
    EXPECT_EQ(c.kit.scb_SetCallbackAddr(-1, 2, method), nullptr);
    EXPECT_EQ(c.kit.scb_SetCallbackAddr(2, 3, nullptr), nullptr);
    const std::vector<std::wstring> expected = {L"Invalid Parameter count.", L"Callback address not found.."};
    EXPECT_EQ(Texts(), expected);
    EXPECT_EQ(reports[0].caption, L"Error in TestClient.scb_SetCallbackAddr");

    // Another client's binding is a different procedure.
    TestClient d(2, log);
    EXPECT_NE(d.kit.scb_SetCallbackAddr(2, 1, method), proc);
}

TEST_F(Kit, TimerBindingFiresAndMayFreeItselfInItsOwnCall) {
    cTimerCallback timer(L"ctlAniGIF");
    int fired = 0;
    UINT_PTR firedId = 0;
    TIMERPROC proc = timer.cb_Callback([&](HWND w, UINT msg, UINT_PTR id, DWORD) {
        ++fired;
        firedId = id;
        EXPECT_EQ(msg, static_cast<UINT>(WM_TIMER));
        // The timer is stopped before its procedure is freed, so that no later tick can call a
        // freed binding. The free itself happens inside the call that the binding is running.
        KillTimer(w, id);
        timer.FreeCallbackThunk();
    });
    ASSERT_NE(proc, nullptr);
    // A null method asks for the existing binding and does not clear it.
    EXPECT_EQ(timer.cb_Callback(nullptr), proc);
    ASSERT_NE(SetTimer(wnd, 7, 10, proc), 0u);
    const DWORD start = GetTickCount();
    MSG msg;
    // SetTimer works through the message queue, so the loop must dispatch for the procedure to
    // run. The unsigned difference stays right when the tick count wraps, and five seconds bound
    // the wait.
    while (fired == 0 && GetTickCount() - start < 5000) {
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        else Sleep(5);
    }
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(firedId, 7u);

    // Ordinal 2 is refused even with a valid method, unlike the subclass kit, where a client can
    // ask for other ordinals.
    EXPECT_EQ(timer.cb_Callback([](HWND, UINT, UINT_PTR, DWORD) {}, 2), nullptr);
    cTimerCallback bare(L"ctlText");
    // This object never had a binding, so a null method has nothing to return, in contrast to the
    // same call on timer above.
    EXPECT_EQ(bare.cb_Callback(nullptr), nullptr);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].caption, L"Error in ctlAniGIF.cb_Callback");
    EXPECT_EQ(reports[0].text, L"nThunkNo doesn't exist.");
    EXPECT_EQ(reports[0].icon, static_cast<UINT>(MB_ICONSTOP));
    EXPECT_TRUE(reports[0].logLine.empty());
    EXPECT_EQ(reports[1].text, L"Callback address not found.");
}
