// The default way a script's tip reaches the user: an information box.
#pragma once
#include <string>

// An information box (OK only) captioned with the product name, over the
// active window; returns when the user has closed it. A tip too long for the
// screen shows broken and cut to what the box may hold (TipText.h).
void ShowScriptTipBox(const std::u16string& tip);
