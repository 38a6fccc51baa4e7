/*
 * Tests how a second start finds a running instance and hands its command line over. The first
 * instance marks a hidden window with a property named after the application id; a later one looks
 * for that mark and sends its command, which reaches the handler as a PrevInstanceEvent. Until
 * SetReady(true) commands are queued and the handler gets bare notices. The two-process tests
 * start this same test program again, filtered to the HandsOver test, and pass the id, command and
 * expected outcome through environment variables.
 */
#include "app/cPrevInstance_win.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChildProcess_win.h"
#include "TempFolder_win.h"
#include "app/modCommon_win.h"

namespace {
using List = std::vector<std::wstring>;

std::wstring Env(const wchar_t* name) {
    wchar_t buf[4096] = {};
    const DWORD n = GetEnvironmentVariableW(name, buf, 4096);
    // A variable that is unset, empty or too long for the buffer gives an empty string. For one
    // that is too long the call returns the size needed, which is at least 4096, so the upper
    // bound catches it.
    return n > 0 && n < 4096 ? std::wstring(buf, n) : std::wstring();
}

// An application id no other test process uses.
std::wstring UniqueId(const wchar_t* tag) { return std::wstring(L"qmtest") + tag + std::to_wstring(GetCurrentProcessId()); }

struct Recorder {
    std::vector<PrevInstanceEvent> events;
    void Attach(cPrevInstance& guard) {
        // The handler keeps the address of this Recorder, so the Recorder must stay where it is
        // for as long as the guard may call it.
        guard.SetHandler([this](const PrevInstanceEvent& e) { events.push_back(e); });
    }
    bool WaitFor(size_t count, DWORD ms = 10000) {
        // Hand-overs arrive as window messages, so waiting has to pump them. The count is the
        // total since the last clear, not the number of new events, and false means the time ran
        // out.
        return PumpUntil([&] { return events.size() >= count; }, ms);
    }
};

// A running instance marked with `id`, whose events are recorded.
struct FirstInstance {
    FirstInstance(const std::wstring& id, bool ready) {
        // The handler is attached before PrevInstance marks the window, so a hand-over cannot
        // arrive while nobody records it. A null found means that this is indeed the first
        // instance.
        rec.Attach(guard);
        guard.SetReady(ready);
        found = guard.PrevInstance(id, L"");
    }
    cPrevInstance guard{std::wstring{}};
    Recorder rec;
    HWND found = nullptr;
};

// Starts this test program again as a second instance that hands `command`
// to the instance with `appId`; true when it ran and found (or, with
// expectFound false, did not find) the instance.
bool SecondStart(const std::wstring& appId, const std::wstring& command, bool expectFound,
                 const std::wstring& exe = GetExePath()) {
    // The child inherits the environment as it stands when it starts, so the three variables must
    // be set before RunChild.
    SetEnvironmentVariableW(L"QM_GUARD_APPID", appId.c_str());
    SetEnvironmentVariableW(L"QM_GUARD_COMMAND", command.c_str());
    SetEnvironmentVariableW(L"QM_GUARD_EXPECT", expectFound ? L"found" : L"none");
    const auto code = RunChild(exe, L"--gtest_filter=PrevInstanceSecondStart.HandsOver");
    // Clearing the id is enough, since the child test skips itself on an empty id; the other two
    // are overwritten by the next call.
    SetEnvironmentVariableW(L"QM_GUARD_APPID", nullptr);
    return code && *code == 0;
}
}  // namespace

// The second process of the hand-over tests; skipped in a normal run.
TEST(PrevInstanceSecondStart, HandsOver) {
    const std::wstring appId = Env(L"QM_GUARD_APPID");
    if (appId.empty()) GTEST_SKIP() << "runs only as the second start of the hand-over tests";
    cPrevInstance guard(std::wstring{});
    const HWND found = guard.PrevInstance(appId, Env(L"QM_GUARD_COMMAND"));
    // Both outcomes can pass: a window with "found", or no window with "none". A mismatch fails
    // the child, whose exit code then makes SecondStart return false.
    EXPECT_EQ(found != nullptr, Env(L"QM_GUARD_EXPECT") == L"found");
}

TEST(PrevInstance, MarksItsHiddenWindowAndFindsNoOtherInstance) {
    cPrevInstance guard(std::wstring{});
    const std::wstring id = UniqueId(L"mark");
    EXPECT_EQ(guard.PrevInstance(id, L""), nullptr);
    HWND hidden = guard.HiddenWindow();
    // The property holds the handle of the very window that carries it, which is what the search
    // checks for.
    EXPECT_EQ(GetPropW(hidden, id.c_str()), hidden);
    EXPECT_FALSE(IsWindowVisible(hidden));
    wchar_t cls[16] = {};
    GetClassNameW(hidden, cls, 16);
    EXPECT_EQ(std::wstring(cls), L"Static");
    EXPECT_EQ(guard.MessageNumber(), RegisterWindowMessageW(L"PREV_INSTANCE"));
}

TEST(PrevInstance, HandOverWithinOneProcessAndItsMarking) {
    const std::wstring id = UniqueId(L"one");
    FirstInstance one(id, true);
    ASSERT_EQ(one.found, nullptr);
    cPrevInstance& first = one.guard;
    Recorder& rec = one.rec;

    // A window that carries the property with another value is no instance.
    HWND fake = CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    // The fake window has the right property name but the handle of another window as its value,
    // so the search must pass it over and still return the real one.
    SetPropW(fake, id.c_str(), first.HiddenWindow());

    cPrevInstance second(std::wstring{});
    EXPECT_EQ(second.PrevInstance(id, L"  -a  "), first.HiddenWindow());
    ASSERT_TRUE(rec.WaitFor(1));
    EXPECT_EQ(rec.events[0].sCommand, L"-a") << "outer blanks removed on receipt";
    EXPECT_TRUE(rec.events[0].bReady);
    EXPECT_EQ(rec.events[0].Parameters, List{L"-a"});
    EXPECT_EQ(GetWindowTextLengthW(first.HiddenWindow()), 0) << "the caption is cleared after reading";
    DestroyWindow(fake);
}

TEST(PrevInstance, OwnCommandLineWaitsForReady) {
    cPrevInstance guard(std::wstring(L"\"x\" -about"));
    Recorder rec;
    rec.Attach(guard);
    // The command line given to the constructor is held back without even a notice while the guard
    // is not ready.
    guard.SetReady(false);
    EXPECT_TRUE(rec.events.empty());
    guard.SetReady(true);
    ASSERT_EQ(rec.events.size(), 1u);
    EXPECT_EQ(rec.events[0].sCommand, L"\"x\" -about") << "queued unchanged";
    EXPECT_EQ(rec.events[0].Parameters, (List{L"x", L"-about"}));
    guard.SetReady(true);
    EXPECT_EQ(rec.events.size(), 1u) << "the queue was emptied";
}

TEST(PrevInstance, ShowFormRestoresAMinimisedWindow) {
    HWND form = CreateWindowExW(0, L"STATIC", L"form", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                                nullptr);
    ShowWindow(form, SW_SHOWMINIMIZED);
    cPrevInstance::ShowForm(form);
    EXPECT_FALSE(IsIconic(form));
    EXPECT_TRUE(IsWindowVisible(form));
    DestroyWindow(form);
}

TEST(PrevInstanceTwoProcesses, HandOversQueueAndArriveSplitInOrder) {
    TempFolder dir;
    dir.Write(L"a b.jpg", "x");
    dir.Write(L"c.jpg", "x");
    // A name outside the ANSI code page (936) must arrive intact.
    const std::wstring wideName = L"Gr\u00F6\u00DFe \U0001F600.jpg";
    dir.Write(wideName, "x");
    CreateDirectoryW((dir / L"pics").c_str(), nullptr);

    const std::wstring id = UniqueId(L"two");
    FirstInstance one(id, false);
    ASSERT_EQ(one.found, nullptr);
    cPrevInstance& first = one.guard;
    Recorder& rec = one.rec;

    const std::wstring a = dir / L"a b.jpg";
    const std::wstring c = dir / L"c.jpg";
    // The rows cover quoted files, an unquoted path with a blank, a folder, a wide name and
    // nothing. Unquoted, the first path splits at its blank, giving dir\a, b.jpg and the full path
    // of c.jpg. The expected split takes it that the temporary path itself has no blanks.
    const std::wstring hand[] = {
        L"\"" + a + L"\" \"" + c + L"\"",
        a + L" " + c,
        dir / L"pics",
        L"\"" + (dir / wideName) + L"\"",
        L"",  // a start without arguments still posts the message
    };
    size_t started = 0;
    for (const auto& line : hand) {
        ASSERT_TRUE(SecondStart(id, line, true)) << "second start with: " << testing::PrintToString(line);
        // Waiting after each start keeps the hand-overs in the order of the table, which the
        // indexes below depend on.
        ASSERT_TRUE(rec.WaitFor(++started)) << "no notice for a hand-over";
    }
    EXPECT_EQ(rec.events.size(), started);
    for (const auto& e : rec.events) {
        EXPECT_FALSE(e.bReady);
        EXPECT_TRUE(e.sCommand.empty() && e.Files.empty() && e.Folders.empty() && e.Parameters.empty());
    }
    // The notices are dropped first so that index 0 is the first queued command.
    rec.events.clear();
    first.SetReady(true);
    // Five starts gave five notices, but the one without arguments has nothing to replay, which
    // leaves four.
    ASSERT_EQ(rec.events.size(), 4u) << "the empty hand-over was not queued";
    EXPECT_EQ(rec.events[0].Files, (List{a, c}));
    EXPECT_TRUE(rec.events[0].Parameters.empty());
    // Once a command is split into plain words they all count as parameters, even the last one,
    // which is the path of an existing file.
    EXPECT_EQ(rec.events[1].Parameters, (List{dir / L"a", L"b.jpg", c}));
    EXPECT_TRUE(rec.events[1].Files.empty());
    // A folder is reported with a trailing backslash that the sender did not give.
    EXPECT_EQ(rec.events[2].Folders, List{dir / L"pics\\"});
    EXPECT_EQ(rec.events[3].Files, List{dir / wideName});
    for (const auto& e : rec.events) EXPECT_TRUE(e.bReady);

    // Once ready a hand-over arrives at once.
    rec.events.clear();
    ASSERT_TRUE(SecondStart(id, L"-h", true));
    ASSERT_TRUE(rec.WaitFor(1));
    EXPECT_EQ(rec.events[0].Parameters, List{L"-h"});
    EXPECT_TRUE(rec.events[0].bReady);
}

TEST(PrevInstanceTwoProcesses, OtherIdsAndOtherProgramsGetNothing) {
    const std::wstring id = UniqueId(L"alone");
    FirstInstance first(id, true);
    ASSERT_EQ(first.found, nullptr);

    ASSERT_TRUE(SecondStart(id + L"x", L"-a", false)) << "another id found this instance";

    // The same mark, but from a program file of another name.
    TempFolder dir;
    const std::wstring other = dir / L"other_program.exe";
    ASSERT_TRUE(CopyFileW(GetExePath().c_str(), other.c_str(), FALSE));
    // The copied program looks for its DLLs in its own folder. The result is not asserted, so a
    // failed copy shows up in the start below.
    CopyFileW((GetProgramFolder() + L"\\zlib1.dll").c_str(), (dir / L"zlib1.dll").c_str(), FALSE);
    ASSERT_TRUE(SecondStart(id, L"-a", false, other)) << "a program of another name found this instance";

    // The condition is never true, so this pumps for the full 300 ms and gives a stray hand-over
    // time to arrive before the list is checked.
    PumpUntil([] { return false; }, 300);
    EXPECT_TRUE(first.rec.events.empty());
}
