// The single-instance guard. Each instance keeps a hidden top-level
// "STATIC" window marked with a property named by the application id. A
// new start that finds the marked window of a running instance (of a
// program file with the same name) writes its command line into that
// window's caption, posts the registered message "PREV_INSTANCE" and ends.
// The running instance splits every command line it receives into files,
// folders and parameters and raises PrevInstance, but only once Ready is
// true; until then the command lines wait in a queue. The instance's own
// command line goes through the same queue.
#pragma once
#include <windows.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/cSubclass_win.h"

struct PrevInstanceEvent {
    std::wstring sCommand;  // the line that was split; empty for a notice
    bool bReady = false;    // a handler returns at once when false
    std::vector<std::wstring> Files;
    std::vector<std::wstring> Folders;
    std::vector<std::wstring> Parameters;
};

class cPrevInstance : private ISubclassClient {
public:
    using Handler = std::function<void(const PrevInstanceEvent&)>;

    // How long a hand-over waits for the running instance to take the text.
    static constexpr UINT kHandOverTimeoutMs = 5000;

    // ownCommand: the program's own argument text; none means the tail of
    // the process's command line.
    explicit cPrevInstance(std::optional<std::wstring> ownCommand = std::nullopt);
    ~cPrevInstance() override;
    cPrevInstance(const cPrevInstance&) = delete;
    cPrevInstance& operator=(const cPrevInstance&) = delete;

    // The event. Raised on the user-interface thread, also while a modal
    // window of this instance runs its loop.
    void SetHandler(Handler handler) { handler_ = std::move(handler); }

    // Marks the own window, searches for a running instance and hands it the
    // command line. An empty sAppID means the default id, an empty sCommand
    // the program's own command line. The running instance's hidden window,
    // or null when there is none.
    HWND PrevInstance(const std::wstring& sAppID, const std::wstring& sCommand);

    bool Ready() const { return ready_; }
    // True delivers the queued command lines, oldest first.
    void SetReady(bool ready);

    // Restores a minimised form, shows it normally and brings it forward.
    static void ShowForm(HWND form);

    HWND HiddenWindow() const { return hidden_; }
    UINT MessageNumber() const { return message_; }

    // The id of this program file and version, as PrevInstance uses it for
    // an empty sAppID.
    static std::wstring DefaultApplicationId();

private:
    void zSubclass_Proc(bool bBefore, bool& bHandled, LRESULT& lReturn, HWND lng_hWnd, UINT uMsg, WPARAM wParam,
                        LPARAM lParam, LONG_PTR& lUserValue) override;
    BOOL zEnumWindows_Proc(HWND wnd, LPARAM lParam);
    std::wstring GetCommandText() const;
    void ParseCommand(const std::wstring& text);
    void Raise(const PrevInstanceEvent& e);

    cSubclass kit_;
    HWND hidden_ = nullptr;
    UINT message_ = 0;
    std::wstring appId_;
    std::wstring ownProgramName_;
    HWND found_ = nullptr;
    bool ready_ = false;
    std::deque<std::wstring> queue_;
    std::wstring ownCommand_;
    Handler handler_;
};
