/*
 * Gives the image layer a Yes/No box whose texts are looked up at each question.
 */
#include "mainwindow/OverwriteQuestion_win.h"

#include <windows.h>

#include "app/modLanguage.h"
#include "base/WideText_win.h"
#include "forms/Dialogs_win.h"
#include "image/SaveQuestions_win.h"

namespace {
bool AskWithUiTexts(std::wstring_view) {
    // The argument is unused; No is the default, and only Yes allows the overwrite.
    return Dialogs().MessageBox(GetActiveWindow(), ToWide(UiText(245)), ToWide(UiText(422)),
                                MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}
}  // namespace

void InstallOverwriteQuestion() { OverrideOverwriteQuestion(AskWithUiTexts); }
