#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Text.h"
#include "image/UserComment.h"

namespace {

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// The edges of the character code and of the UTF-16 rest; the four codes
// themselves through files are in cExif_test.cpp.
TEST(UserComment, CodeEdgesAndUtf16Rest) {
    using namespace std::string_view_literals;
    struct Case {
        std::string_view value;
        bool bigEndian;
        const char16_t* text;
    } cases[] = {
        {"ASCII\0\0\0"sv, false, u""},                          // the code alone
        {"ASCII   hi"sv, false, u"hi"},                         // a code padded with blanks
        {"ASCII\0\0\0  two  words \0 \0"sv, false, u"  two  words"},  // leading blanks kept
        {"ASCII"sv, false, u"ASCII"},                           // too short for a code: the text rule
        {"ASCIIX\0\0text"sv, false, u"ASCIIXtext"},             // no code: the text rule
        {"\0\0\0\0\0\0\0\0 a\0b "sv, false, u" ab"},            // undefined: NULs dropped as the text rule does
        {"UNICODE\0h\0i\0"sv, false, u"hi"},
        {"UNICODE\0\0h\0i"sv, true, u"hi"},
        {"UNICODE\0\xFE\xFF\0h\0i"sv, false, u"hi"},            // a byte-order mark overrides the file's order
        {"UNICODE\0\xFF\xFEh\0i\0"sv, true, u"hi"},
        {"UNICODE\0h\0\0\0i\0"sv, false, u"hi"},                  // an inner NUL dropped
        {"UNICODE\0h\0i\0 \0x"sv, false, u"hi"},                   // an odd last byte is no character
        {"UNICODE\0\x3A\x6C\0\0"sv, false, u"\u6C3A"},
    };
    for (const Case& c : cases) {
        const GDIPPropertyItem item(0x9286, 7, Bytes(c.value));
        EXPECT_EQ(UserCommentText(item, c.bigEndian), c.text) << U16ToUtf8(std::u16string(c.value.begin(), c.value.end()));
    }
    EXPECT_EQ(UserCommentText(GDIPPropertyItem(), false), u"") << "no item";
}

}  // namespace
