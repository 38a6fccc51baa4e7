/*
 * Carries out the start-up sequence's requests on Windows, handing each one to a Win32 call or to
 * one of the program's own helpers. Texts cross this boundary as char16_t and are converted to
 * wchar_t just for the call. Main creates the services object on its stack, so it lives only while
 * the sequence runs.
 */
#include "app/StartupServices_win.h"

#include <windows.h>
#include <commctrl.h>

#include "app/ProgramVersion_win.h"
#include "base/WideText_win.h"
#include "app/modCommon_win.h"
#include "app/modLanguage.h"
#include "app/modRegistry_win.h"
#include "app/modXpThemeSupport_win.h"
#include "base/FileUnicode_win.h"

// The leading :: picks the free function; without it the method would call itself without end.
void WinStartupServices::InitCommonControls() { ::InitCommonControls(); }
void WinStartupServices::InitThemedControls() { ::InitThemedControls(); }
// A null instance asks for the system's own cursor, which is shared and must not be destroyed.
void* WinStartupServices::LoadHandCursor() { return LoadCursorW(nullptr, IDC_HAND); }

ProgramVersion WinStartupServices::ReadProgramVersion() {
    if (auto v = ::ReadProgramVersion(GetExePath())) return *v;
    return ProgramVersion{};  // no resource: the texts stay empty and 0
}

std::u16string WinStartupServices::ProgramFolder() { return ToU16(GetProgramFolder()); }
std::u16string WinStartupServices::ExePath() { return ToU16(GetExePath()); }

// The title and product name are taken from app as they stand now, so they must be set before this
// step.
void WinStartupServices::LoadLanguageTexts(const AppState& app) {
    ::LoadLanguageTexts(ProgramFolder(), app.AppTitleText, app.ProductName);
}

void WinStartupServices::RegisterFileType(const std::u16string& extension, const std::u16string& typeName,
                                          const std::u16string& programPath) {
    ::RegisterFileType(ToWide(extension), ToWide(typeName), ToWide(programPath));
}

std::u16string WinStartupServices::ReadSetting(const std::u16string& key, const std::u16string& name,
                                               const std::u16string& defaultValue) {
    // Reading and writing use the same per-user root, so both must be given the same key and name
    // to meet.
    return ToU16(RegReadString(HKEY_CURRENT_USER, ToWide(key), ToWide(name), ToWide(defaultValue)));
}

void WinStartupServices::WriteSetting(const std::u16string& key, const std::u16string& name,
                                      const std::u16string& value) {
    RegWriteString(HKEY_CURRENT_USER, ToWide(key), ToWide(name), ToWide(value));
}

void WinStartupServices::RemoveKey(const std::u16string& key) { RegRemoveKey(HKEY_CURRENT_USER, ToWide(key)); }

bool WinStartupServices::FileExists(const std::u16string& path) {
    return FileExistsUnicode(ToWide(path).c_str(), true);
}

void WinStartupServices::RemoveFile(const std::u16string& path) { DeleteFileUnicode(ToWide(path).c_str(), true); }

// Pixels of the primary monitor, whereas SettingEnvironment holds twips.
int32_t WinStartupServices::ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }

int32_t WinStartupServices::ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

void WinStartupServices::LoadMainWindow() {
    // Calling an empty std::function throws, so without a loader this step does nothing.
    if (loadMainWindow_) loadMainWindow_();
}

void Main(std::function<void()> loadMainWindow) {
    WinStartupServices services(std::move(loadMainWindow));
    RunStartupSequence(App(), services);
}
