// The text of an EXIF UserComment (tag 0x9286). Its value starts with an
// 8-byte character code that says how the rest is written: "ASCII\0\0\0",
// "UNICODE\0" (UTF-16), "JIS\0\0\0\0\0" or eight NULs (undefined). The code
// is not part of the comment.
#pragma once
#include <string>

#include "image/GDIPPropertyItem.h"

// The comment after its code: ASCII, JIS and undefined texts by the text
// rule of the other tags (system code page, NULs dropped; JIS X 0208 has no
// conversion of its own here), UNICODE as UTF-16 in the given byte order (a
// leading byte-order mark overrides it), each with trailing NULs and blanks
// trimmed. A value without one of the four codes (a text item stored by the
// program's own setter among them) keeps the text rule as it is.
std::u16string UserCommentText(const GDIPPropertyItem& item, bool bigEndian);
