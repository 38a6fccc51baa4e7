#include "compose/ScriptTipBox_win.h"

#include <windows.h>

#include "app/modMain.h"
#include "base/WideText_win.h"

void ShowScriptTipBox(const std::u16string& tip) {
    MessageBoxW(GetActiveWindow(), ToWide(tip).c_str(), ToWide(App().ProductName).c_str(), MB_OK | MB_ICONINFORMATION);
}
