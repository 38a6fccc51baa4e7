// Reading and writing the program's settings by name, with the default of
// the settings value table, in the settings key of the program-wide values.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

#include "app/SettingsTable.h"

// The run-time inputs of computed defaults: special folders, the screen
// size in twips and the main window's font text once it has one.
SettingEnvironment CurrentSettingEnvironment();
void SetMainWindowFontText(std::u16string fontText);

std::wstring ReadSetting(std::u16string_view name, SettingReader reader = SettingReader::MainWindow);
void WriteSetting(std::u16string_view name, const std::wstring& value);
