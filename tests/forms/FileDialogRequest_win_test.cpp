#include "forms/FileDialogRequest_win.h"

#include <gtest/gtest.h>

#include <string>

#include "app/ProgramValuesGuard.h"
#include "base/WideText_win.h"
#include "forms/DialogRecorder_win.h"

namespace {
std::wstring FolderOf(size_t length) {
    std::wstring folder = L"C:\\";
    folder.resize(length, L'f');
    return folder;
}

// A visible dialog-class window of this thread (captioned `caption`, when
// one is given): the file dialog, or a message box over it.
HWND VisibleDialogOfThisThread(const wchar_t* caption = nullptr) {
    struct Search {
        const wchar_t* caption;
        HWND found = nullptr;
    } search{caption};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM lp) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(lp);
            wchar_t cls[16] = {}, text[64] = {};
            GetClassNameW(w, cls, 16);
            GetWindowTextW(w, text, 64);
            if (!IsWindowVisible(w) || std::wstring(cls) != L"#32770" ||
                (search.caption && std::wstring(text) != search.caption))
                return TRUE;
            search.found = w;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The system's save dialog over *.png, answered by `tick` every 200 ms,
// which ends the dialog (and its own timer).
bool AskSaveAnsweredBy(TIMERPROC tick, FileDialogRequest& dialog) {
    SetDialogs(nullptr);
    EXPECT_NE(SetTimer(nullptr, 0, 200, tick), 0u);
    static constexpr wchar_t kFilter[] = L"*.png\0*.png\0";
    dialog.Fields().lpstrFilter = kFilter;
    dialog.Fields().Flags = OFN_EXPLORER;
    return dialog.AskSave();
}
}  // namespace

TEST(FileDialogRequest, AFolderReachesTheDialogOnlyBelowMaxPath) {
    DialogRecorder dialogs;
    struct Case { size_t length; bool passed; };
    for (const Case c : {Case{3, true}, Case{259, true}, Case{260, false}, Case{280, false}}) {
        SCOPED_TRACE(c.length);
        const std::wstring folder = FolderOf(c.length);
        FileDialogRequest dialog(nullptr, folder);
        EXPECT_FALSE(Dialogs().GetOpenFileName(dialog.Fields()));  // no answer: cancelled
        if (c.passed)
            EXPECT_EQ(dialogs.files.back().initialDir, folder);
        else
            EXPECT_EQ(dialogs.files.back().request.lpstrInitialDir, nullptr);
    }
    FileDialogRequest none(nullptr, L"");
    EXPECT_EQ(none.Fields().lpstrInitialDir, nullptr) << "no folder: the dialog's own";
}

TEST(FileDialogRequest, ThePathChosenComesBackWholeUpToTheLongestPath) {
    DialogRecorder dialogs;
    // The longest path the system knows, and one a file name past it.
    const std::wstring longest = L"\\\\?\\C:\\" + std::wstring(32767 - 7, L'p');
    const std::wstring tooLong = longest + L"q";
    dialogs.fileAnswers = {longest, tooLong, L"C:\\a.png"};
    FileDialogRequest first(nullptr, L"C:\\");
    ASSERT_TRUE(Dialogs().GetSaveFileName(first.Fields()));
    EXPECT_EQ(first.ChosenPath(), longest);
    FileDialogRequest second(nullptr, L"C:\\");
    EXPECT_FALSE(Dialogs().GetSaveFileName(second.Fields())) << "past the buffer: the dialog refuses";
    FileDialogRequest third(nullptr, L"C:\\");
    ASSERT_TRUE(Dialogs().GetOpenFileName(third.Fields()));
    EXPECT_EQ(third.ChosenPath(), L"C:\\a.png");
    EXPECT_EQ(dialogs.files[2].request.nMaxFileTitle, 1024u);
}

namespace {
// Drives the system's save dialog from a timer of the test's thread, which
// ticks inside the dialog's own loop: types 300 characters into the
// file-name field as keystrokes, reads back how many it took, cancels.
struct TypingIntoTheDialog {
    static inline int taken = -1;
    static inline int ticks = 0;
    static HWND Dialog() { return VisibleDialogOfThisThread(); }
    // The field a person types the name into: the edit of the file-name
    // combo box cmb13 (0x47C), or the plain field edt1 (0x480).
    static HWND NameEdit(HWND dialog) {
        HWND edit = nullptr;
        if (HWND combo = GetDlgItem(dialog, 0x47C))
            EnumChildWindows(
                combo,
                [](HWND w, LPARAM lp) -> BOOL {
                    wchar_t cls[16] = {};
                    GetClassNameW(w, cls, 16);
                    if (std::wstring(cls) != L"Edit") return TRUE;
                    *reinterpret_cast<HWND*>(lp) = w;
                    return FALSE;
                },
                reinterpret_cast<LPARAM>(&edit));
        return edit ? edit : GetDlgItem(dialog, 0x480);
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
        HWND dialog = Dialog();
        HWND edit = dialog ? NameEdit(dialog) : nullptr;
        if (!edit || !IsWindowVisible(edit)) {
            if (++ticks > 100) KillTimer(nullptr, id);
            return;
        }
        KillTimer(nullptr, id);
        for (int i = 0; i < 300; ++i) SendMessageW(edit, WM_CHAR, L'n', 1);
        taken = GetWindowTextLengthW(edit);
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
};
}  // namespace

TEST(FileDialogRequest, TheSystemDialogsFileNameFieldTakesNoMoreThanMaxPath) {
    // Wine's dialog ends the process on Enter after a typed path much past
    // MAX_PATH: the field takes MAX_PATH characters, one more than a name
    // the dialog goes on with.
    FileDialogRequest dialog(nullptr, L"");
    EXPECT_FALSE(AskSaveAnsweredBy(&TypingIntoTheDialog::Tick, dialog)) << "cancelled";
    EXPECT_EQ(TypingIntoTheDialog::taken, MAX_PATH);
}

namespace {
// Drives the save dialog through a name cut by its field: 300 characters
// typed and OK, which must bring the refusal (UI text 508) and leave the
// dialog with the field as it was; after the box is closed a short name
// typed instead and OK, which the dialog hands back.
struct OkOnACutName {
    enum class Step { Typing, Refusal, ShortName, Done } static inline step = Step::Typing;
    static inline std::wstring refusal;
    static inline int fieldAfterRefusal = -1;
    static inline int ticks = 0;
    static HWND Box() { return VisibleDialogOfThisThread(L"Quillmara"); }
    static std::wstring BoxText(HWND box) {
        std::wstring text;
        EnumChildWindows(
            box,
            [](HWND w, LPARAM lp) -> BOOL {
                wchar_t cls[16] = {}, t[512] = {};
                GetClassNameW(w, cls, 16);
                GetWindowTextW(w, t, 512);
                if (std::wstring(cls) == L"Static" && t[0]) *reinterpret_cast<std::wstring*>(lp) = t;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&text));
        return text;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
        if (++ticks > 200) {  // 40 s: give up, and let the dialog go
            KillTimer(nullptr, id);
            if (HWND box = Box()) PostMessageW(box, WM_COMMAND, IDOK, 0);
            if (HWND dialog = TypingIntoTheDialog::Dialog()) PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        if (step == Step::Refusal) {
            HWND box = Box();
            if (!box) return;
            refusal = BoxText(box);
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            step = Step::ShortName;
            return;
        }
        HWND box = Box();
        HWND dialog = box ? nullptr : TypingIntoTheDialog::Dialog();
        HWND edit = dialog ? TypingIntoTheDialog::NameEdit(dialog) : nullptr;
        if (!edit || !IsWindowVisible(edit)) return;
        if (step == Step::Typing) {
            for (int i = 0; i < 300; ++i) SendMessageW(edit, WM_CHAR, L'n', 1);
            step = Step::Refusal;
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        } else if (step == Step::ShortName) {
            fieldAfterRefusal = GetWindowTextLengthW(edit);
            SetWindowTextW(edit, L"C:\\cut-name-refused.png");
            step = Step::Done;
            KillTimer(nullptr, id);
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
    }
};
}  // namespace

TEST(FileDialogRequest, ANameTheFieldCutIsRefusedAndTheDialogStays) {
    ProgramValuesGuard keep;
    App().ProductName = u"Quillmara";
    FillLanguageTexts(Language(), nullptr, u"Quillmara", u"Quillmara");
    FileDialogRequest dialog(nullptr, L"");
    const bool chosen = AskSaveAnsweredBy(&OkOnACutName::Tick, dialog);
    EXPECT_EQ(OkOnACutName::refusal, ToWide(UiText(508)));
    EXPECT_EQ(OkOnACutName::fieldAfterRefusal, FileDialogRequest::kFieldChars) << "the cut name left in the field";
    ASSERT_TRUE(chosen);
    EXPECT_EQ(dialog.ChosenPath(), L"C:\\cut-name-refused.png");
}
