// The settings store: every setting is one REG_SZ text value. Reads give the
// default of the call site for a missing key, a missing value or a value of
// another type. The wide registry calls are used, so texts of any language
// survive a round trip whatever the ANSI code page.
#pragma once
#include <windows.h>

#include <string>

std::wstring RegReadString(HKEY root, const std::wstring& key, const std::wstring& name,
                           const std::wstring& defaultValue);
// Creates the key and every missing key on its path; failures are silent.
void RegWriteString(HKEY root, const std::wstring& key, const std::wstring& name, const std::wstring& data);
// Deletes one key without subkeys; the system's result (0 = deleted).
LONG RegRemoveKey(HKEY root, const std::wstring& key);
// Under HKEY_CLASSES_ROOT: the extension names the type, whose open command
// is the quoted program path followed by " %1".
void RegisterFileType(const std::wstring& extension, const std::wstring& typeName, const std::wstring& programPath);

// The settings store: text values of the settings key (under
// HKEY_CURRENT_USER).
std::wstring ReadSettingsValue(const std::wstring& settingsKey, const std::wstring& name,
                               const std::wstring& defaultValue);
void WriteSettingsValue(const std::wstring& settingsKey, const std::wstring& name, const std::wstring& data);
