// The address list searches as the system's combo box does: the same
// entries, the same texts, CB_FINDSTRING from entry 0 against FindString.
#include <windows.h>

#include <gtest/gtest.h>

#include "base/Text.h"
#include "base/WideText_win.h"
#include "windows/WebAddressList.h"

// The box and the list are filled in step, so an index means the same entry in both and the two
// searches can be compared number for number.
TEST(WebAddressListAgainstTheComboBox, FindStringGivesTheSameAnswers) {
    // Without CBS_SORT the box keeps the order of adding, which the index comparison needs.
    HWND combo = CreateWindowExW(0, L"COMBOBOX", L"", WS_POPUP | CBS_DROPDOWN, 0, 0, 300, 200, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(combo, nullptr);
    const std::u16string entries[] = {u"http://a.com/x", u"http://b.org", u"HTTP://A.com/y", u"ftp://c", u"Zed"};
    WebAddressList list;
    for (const auto& e : entries) {
        list.Add(e);
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(e).c_str()));
    }
    // WebAddressList::Add may refuse an entry; equal counts show that no index has shifted.
    ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), list.Count());
    const std::u16string texts[] = {u"http://a", u"http://a.com/x", u"Http://B", u"ftp://c", u"ftp://c/longer",
                                    u"b.org", u"z", u"ZED", u"", u"h", u"nothing"};
    for (const auto& t : texts) {
        const LRESULT system = SendMessageW(combo, CB_FINDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(t).c_str()));
        EXPECT_EQ(static_cast<int32_t>(system), list.FindString(t)) << U16ToUtf8(t);
    }
    DestroyWindow(combo);
}
