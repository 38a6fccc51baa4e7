/*
 * Stands in for the system's dialogs: a call is written down and answered from a queue filled
 * beforehand, without showing a dialog. Each method first appends its kind to one shared order
 * list and its details to a list for that kind, so the sequence across kinds can be read back.
 * Answers are used up first in, first out, and must be queued before the call that needs them.
 * Modal forms are the exception: they really run, driven by a callback.
 */
#include "forms/DialogRecorder_win.h"

#include <cwchar>

#include "forms/Form_win.h"
#include "forms/FormMenus_win.h"
#include "forms/ScreenMetrics_win.h"

namespace {
// Takes the oldest answer off the queue; an empty queue gives nullopt, which leaves the fallback
// to the caller.
template <typename T>
std::optional<T> Next(std::deque<T>& answers) {
    if (answers.empty()) return std::nullopt;
    T answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

std::wstring Copy(const wchar_t* text) { return text ? std::wstring(text) : std::wstring(); }

// A filter runs to its first pair of NULs; the pair is kept.
std::wstring FilterCopy(const wchar_t* filter) {
    if (!filter) return {};
    const wchar_t* end = filter;
    while (end[0] != L'\0' || end[1] != L'\0') ++end;
    // The added 2 takes in the closing pair: for "A\0*.a\0\0" the scan stops at index 5 and 7
    // characters are copied.
    return std::wstring(filter, static_cast<size_t>(end - filter) + 2);
}

// The button a box's style makes the default one.
int32_t DefaultButton(UINT style) {
    const UINT buttons = style & MB_TYPEMASK;
    const UINT which = (style & MB_DEFMASK) >> 8;  // 0 first, 1 second, 2 third
    static const int32_t order[][3] = {
        {IDOK, IDOK, IDOK},           {IDOK, IDCANCEL, IDCANCEL}, {IDABORT, IDRETRY, IDIGNORE},
        {IDYES, IDNO, IDCANCEL},      {IDYES, IDNO, IDNO},        {IDRETRY, IDCANCEL, IDCANCEL},
        {IDCANCEL, IDTRYAGAIN, IDCONTINUE},
    };
    // MB_YESNO with MB_DEFBUTTON2 gives row 4, column 1, so IDNO. Styles outside the table fall
    // back to IDOK.
    return buttons < 7 && which < 3 ? order[buttons][which] : IDOK;
}
}  // namespace

bool DialogRecorder::ChooseColor(CHOOSECOLORW& request) {
    order.push_back(Kind::Color);
    ColorCall call{request, {}};
    // The copied request holds only a pointer to the caller's 16 custom colours, so their values
    // at call time are saved separately.
    if (request.lpCustColors) call.customColors.assign(request.lpCustColors, request.lpCustColors + 16);
    colors.push_back(std::move(call));
    // An exhausted queue and a queued nullopt both end up as nullopt here, and both mean the user
    // cancelled.
    const std::optional<COLORREF> answer = Next(colorAnswers).value_or(std::nullopt);
    if (!answer) return false;
    request.rgbResult = *answer;
    return true;
}

bool DialogRecorder::ChooseFont(CHOOSEFONTW& request) {
    order.push_back(Kind::Font);
    FontCall call{request, {}};
    if (request.lpLogFont) call.font = *request.lpLogFont;
    fonts.push_back(call);
    const std::optional<LOGFONTW> answer = Next(fontAnswers).value_or(std::nullopt);
    // The size set below follows from the height: -16 at 96 DPI gives 16 * 720 / 96 = 120, or 12
    // points.
    if (!answer || !request.lpLogFont) return false;
    *request.lpLogFont = *answer;
    // Tenths of a point, as the dialog reports them.
    request.iPointSize = std::abs(answer->lfHeight) * 720 / ScreenDpiY();
    return true;
}

bool DialogRecorder::FileDialog(OPENFILENAMEW& request, Kind kind) {
    order.push_back(kind);
    // The strings are copied before the answer overwrites lpstrFile, so the record keeps what the
    // caller proposed.
    files.push_back({request, FilterCopy(request.lpstrFilter), Copy(request.lpstrFile), Copy(request.lpstrInitialDir),
                     Copy(request.lpstrTitle), Copy(request.lpstrDefExt)});
    const std::optional<std::wstring> answer = Next(fileAnswers).value_or(std::nullopt);
    // The path must fit with its closing NUL; one that is too long counts as cancelled, though its
    // answer is already used up.
    if (!answer || !request.lpstrFile || answer->size() + 1 > request.nMaxFile) return false;
    std::wmemcpy(request.lpstrFile, answer->c_str(), answer->size() + 1);
    const size_t slash = answer->find_last_of(L"\\/");
    // For "C:\a\b.txt" the name starts at 5 and the extension at 7. A dot inside a folder name, as
    // in "C:\a.b\c", gives extension 0.
    request.nFileOffset = static_cast<WORD>(slash == std::wstring::npos ? 0 : slash + 1);
    const size_t dot = answer->rfind(L'.');
    request.nFileExtension =
        static_cast<WORD>(dot == std::wstring::npos || dot < request.nFileOffset ? 0 : dot + 1);
    return true;
}

bool DialogRecorder::GetOpenFileName(OPENFILENAMEW& request) { return FileDialog(request, Kind::OpenFile); }
bool DialogRecorder::GetSaveFileName(OPENFILENAMEW& request) { return FileDialog(request, Kind::SaveFile); }

std::wstring DialogRecorder::BrowseForFolder(HWND owner, const std::wstring& title, const std::wstring& preselect) {
    order.push_back(Kind::Folder);
    folders.push_back({owner, title, preselect});
    return Next(folderAnswers).value_or(std::wstring());
}

int32_t DialogRecorder::MessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style) {
    order.push_back(Kind::Message);
    messages.push_back({owner, text, caption, style});
    // With no answer queued, the box reports the button its style makes the default.
    return Next(messageAnswers).value_or(DefaultButton(style));
}

UINT DialogRecorder::TrackPopupMenu(HMENU menu, UINT flags, int32_t x, int32_t y, HWND) {
    order.push_back(Kind::PopupMenu);
    // The texts are read now, because the caller may destroy the menu after the call. A result of
    // 0 means nothing was chosen.
    menus.push_back({MenuTexts(menu), flags, x, y});
    return Next(menuAnswers).value_or(0);
}

void DialogRecorder::ShowModal(Form& form, HWND owner) {
    order.push_back(Kind::Modal);
    // An index stays right if driveModal opens another modal form and the list grows.
    const size_t at = modals.size();
    modals.push_back({&form, owner, false});
    form.RunModal(owner, [this, &form, owner, at] {
        // Whether the owner is disabled can only be seen while the modal run is under way, so it
        // is noted before driveModal acts.
        modals[at].ownerDisabled = owner && !IsWindowEnabled(owner);
        if (driveModal) driveModal(form);
        if (form.Visible()) form.Unload();
        if (form.Visible()) form.Hide();  // an unload the form cancelled
    });
}

void DialogRecorder::MoveSizeLoop(HWND window, UINT hitTest) {
    order.push_back(Kind::MoveSize);
    moveSizes.push_back({window, hitTest});
}

bool DialogRecorder::ShellOpen(HWND, const std::wstring& verb, const std::wstring& file, const std::wstring& parameters,
                               const std::wstring& directory, int32_t show) {
    order.push_back(Kind::Shell);
    shells.push_back({verb, file, parameters, directory, show});
    return Next(shellAnswers).value_or(true);
}
