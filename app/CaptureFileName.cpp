/*
 * Formats the moment, zero-padded, into a byte buffer, widens that to UTF-16 and sets it between
 * `folder` and `extension`, which go in unchanged.
 */
#include "app/CaptureFileName.h"

#include <cstdio>

#include "base/Text.h"

std::u16string CaptureFileName(std::u16string_view folder, const DateTimeValue& moment, std::u16string_view extension) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "Screenshot - %04d-%02d-%02d , %02d-%02d-%02d", moment.year, moment.month,
                  moment.day, moment.hour, moment.minute, moment.second);
    std::u16string name(folder);
    name += Utf8ToU16(stamp);
    name += extension;
    return name;
}
