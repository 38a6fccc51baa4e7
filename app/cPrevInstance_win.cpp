/*
 * Finds a running instance of the program and hands it this start's command. Each instance marks a
 * hidden top-level window with a property named after the application id. PrevInstance enumerates
 * windows for that mark, sets the found window's text to the command and posts a registered
 * message. In the receiver the message hook reads the text and either splits it and raises an
 * event, or queues it until SetReady(true) replays the queue in order.
 */
#include "app/cPrevInstance_win.h"

#include "base/BinaryFile.h"
#include "app/PrevInstanceCommand.h"
#include "app/ProgramVersion_win.h"
#include "base/WideText_win.h"
#include "app/modCommon_win.h"

namespace {
constexpr int32_t kEnumMethod = 1;

std::wstring FileNameOf(const std::wstring& path) { return ToWide(LastPathComponent(ToU16(path))); }

// Ordinal comparison ignoring case, so the result does not depend on the user's locale.
bool SameFileName(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

// The program file name of the process that owns the window; empty when
// the system does not tell.
std::wstring ProgramNameOfWindow(HWND wnd) {
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    if (pid == GetCurrentProcessId()) return FileNameOf(GetExePath());
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process) return {};
    // Room for the longest extended path; on success size holds the length without the terminator,
    // and the resize below cuts the text to it.
    std::wstring path(32768, L'\0');
    DWORD size = static_cast<DWORD>(path.size());
    const bool ok = QueryFullProcessImageNameW(process, 0, path.data(), &size) != 0;
    CloseHandle(process);
    if (!ok) return {};
    path.resize(size);
    return FileNameOf(path);
}

PathKind KindOfPath(const std::u16string& path) {
    const DWORD attributes = GetFileAttributesW(ToWide(path).c_str());
    // A path whose attributes cannot be read for whatever reason counts as missing.
    if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::Missing;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::Folder : PathKind::File;
}

std::vector<std::wstring> Widen(const std::vector<std::u16string>& list) {
    std::vector<std::wstring> out;
    out.reserve(list.size());
    for (const auto& s : list) out.push_back(ToWide(s));
    return out;
}
}  // namespace

std::wstring cPrevInstance::DefaultApplicationId() {
    const std::wstring exe = GetExePath();
    const auto version = ReadProgramVersion(exe);
    return ToWide(DefaultAppId(ToU16(FileNameOf(exe)), version ? version->major : 0, version ? version->minor : 0));
}

cPrevInstance::cPrevInstance(std::optional<std::wstring> ownCommand) : kit_(L"cPrevInstance", this) {
    hidden_ = CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr),
                              nullptr);
    message_ = RegisterWindowMessageW(L"PREV_INSTANCE");
    bool wide = true;
    if (kit_.ssc_Subclass(hidden_, 0, &wide)) kit_.AddHookMessage(hidden_, static_cast<int32_t>(message_), HookPhase::After);
    ownProgramName_ = FileNameOf(GetExePath());
    // A command passed in replaces the process's own even when it is empty; only nullopt falls
    // back to the command line.
    ownCommand_ = ownCommand ? *ownCommand : ToWide(CommandTail(ToU16(GetCommandLineW())));
    // Queued first, so SetReady handles this start's own command before those handed over by later
    // starts.
    if (!ownCommand_.empty()) queue_.push_back(ownCommand_);
}

cPrevInstance::~cPrevInstance() {
    // The hook and callbacks refer to this object, so they go before the window is destroyed.
    kit_.UnhookAll();
    kit_.ReleaseAllCallbacks();
    if (hidden_) {
        if (!appId_.empty()) RemovePropW(hidden_, appId_.c_str());
        DestroyWindow(hidden_);
    }
}

HWND cPrevInstance::PrevInstance(const std::wstring& sAppID, const std::wstring& sCommand) {
    appId_ = sAppID.empty() ? DefaultApplicationId() : sAppID;
    const std::wstring command = sCommand.empty() ? ownCommand_ : sCommand;
    // The property's value is the window's own handle, which zEnumWindows_Proc compares; a window
    // without the property yields null and never matches.
    if (hidden_) SetPropW(hidden_, appId_.c_str(), hidden_);
    found_ = nullptr;
    const BoundProc proc = kit_.scb_SetCallbackAddr(2, kEnumMethod, [this](std::span<const intptr_t> a) -> intptr_t {
        return zEnumWindows_Proc(reinterpret_cast<HWND>(a[0]), static_cast<LPARAM>(a[1]));
    });
    if (proc) EnumWindows(reinterpret_cast<WNDENUMPROC>(proc), 0);
    if (!found_) return nullptr;
    if (!command.empty()) {
        // A hung instance must not hang this start: the wait is bounded.
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(found_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(command.c_str()),
                            SMTO_ABORTIFHUNG | SMTO_NORMAL, kHandOverTimeoutMs, &ignored);
    }
    // Posted after the send has returned, because the receiver reads the text when this message
    // arrives. It is posted for an empty command too, so the other instance still gets an event.
    PostMessageW(found_, message_, 0, 0);
    return found_;
}

BOOL cPrevInstance::zEnumWindows_Proc(HWND wnd, LPARAM) {
    // TRUE continues the enumeration. The own hidden window carries the same mark and must be
    // skipped, or this start would find itself.
    if (wnd == hidden_ || GetPropW(wnd, appId_.c_str()) != wnd) return TRUE;
    // A window of another program that carries the same mark gets nothing.
    if (!SameFileName(ProgramNameOfWindow(wnd), ownProgramName_)) return TRUE;
    found_ = wnd;
    return FALSE;
}

std::wstring cPrevInstance::GetCommandText() const { return WindowText(hidden_); }

void cPrevInstance::zSubclass_Proc(bool bBefore, bool&, LRESULT&, HWND, UINT uMsg, WPARAM, LPARAM, LONG_PTR&) {
    if (bBefore || uMsg != message_) return;
    const std::wstring text = ToWide(TrimBlanks(ToU16(GetCommandText())));
    // Cleared so that a later message without a command does not repeat this one.
    SetWindowTextW(hidden_, L"");
    if (ready_) {
        ParseCommand(text);
        return;
    }
    if (!text.empty()) queue_.push_back(text);
    // Before the program is ready the handler gets an event without the command; the text itself
    // follows from the queue.
    Raise(PrevInstanceEvent{});
}

void cPrevInstance::ParseCommand(const std::wstring& text) {
    PrevInstanceEvent e;
    e.sCommand = text;
    e.bReady = ready_;
    const CommandLists lists = SplitCommand(ToU16(text), KindOfPath);
    e.Files = Widen(lists.Files);
    e.Folders = Widen(lists.Folders);
    e.Parameters = Widen(lists.Parameters);
    Raise(e);
}

void cPrevInstance::Raise(const PrevInstanceEvent& e) {
    if (handler_) handler_(e);
}

void cPrevInstance::SetReady(bool ready) {
    ready_ = ready;
    if (!ready) return;
    std::deque<std::wstring> waiting;
    // The queue is emptied before the replay, so a handler that causes another text to be queued
    // or calls SetReady again neither disturbs this loop nor repeats a command.
    waiting.swap(queue_);
    for (const std::wstring& text : waiting) ParseCommand(text);
}

void cPrevInstance::ShowForm(HWND form) {
    if (IsIconic(form)) ShowWindow(form, SW_RESTORE);
    // SW_SHOWNORMAL also brings a maximized window back to its normal size.
    ShowWindow(form, SW_SHOWNORMAL);
    SetForegroundWindow(form);
}
