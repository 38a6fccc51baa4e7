// The file names of captures and webcam snapshots in the Snapshot folder:
// "Screenshot - 2010-05-31 , 14-05-09.jpg". One reading of the clock makes
// one name, so two captures within a second share it.
#pragma once
#include <string>
#include <string_view>

#include "base/LocaleFormat.h"

// `folder` (with its trailing backslash) & "Screenshot - " & "YYYY-MM-DD" &
// " , " & "HH-MM-SS" & `extension` (".jpg", ".bmp"). The hours run 0 to 23.
std::u16string CaptureFileName(std::u16string_view folder, const DateTimeValue& moment, std::u16string_view extension);
