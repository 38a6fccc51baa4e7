#include "compose/StandInSettingsRows_win.h"

#include "app/SettingsStore_win.h"
#include "base/WideText_win.h"

StandInSettingsRows StoredSettingsRows() {
    return StandInSettingsRows([](std::u16string_view key) { return ToU16(ReadSetting(key)); });
}
