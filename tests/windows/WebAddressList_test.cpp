#include "windows/WebAddressList.h"

#include <gtest/gtest.h>

namespace {
WebAddressList ListOf(std::initializer_list<std::u16string_view> addresses) {
    WebAddressList list;
    for (auto a : addresses) list.Add(a);
    return list;
}
}  // namespace

TEST(WebAddressSearch, SecondEntryToTheLastThenTheFirstIgnoringCase) {
    const WebAddressList list = ListOf({u"http://a.com/x", u"http://b.org", u"HTTP://A.com/y", u"ftp://c"});
    ASSERT_EQ(list.Count(), 4);
    struct Case { std::u16string_view text; int32_t found; };
    const Case cases[] = {
        {u"http://a", 2},         // entries 0 and 2 fit: the one after the first wins
        {u"http://a.com/x", 0},   // only the first fits: found last
        {u"Http://B", 1},
        {u"ftp://c", 3},
        {u"ftp://c/longer", -1},  // an entry must begin with the text, not the reverse
        {u"b.org", -1},           // a prefix, not anywhere in the text
        {u"", -1},                // as the combo box: nothing for nothing
    };
    for (const Case& c : cases) EXPECT_EQ(list.FindString(c.text), c.found) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(WebAddressList{}.FindString(u""), -1);
    EXPECT_EQ(ListOf({u"x"}).FindString(u"X"), 0);
}

TEST(WebAddressSearch, AddRuleKeepsOutWhatAnEntryBeginsWith) {
    // History read in order: a shorter address after a longer one that
    // extends it is left out, a longer one after a shorter one is kept.
    const WebAddressList list = ListOf({u"http://site.com/page", u"HTTP://SITE.COM", u"http://other", u"http://other/deeper"});
    EXPECT_EQ(list.Entries(), (std::vector<std::u16string>{u"http://site.com/page", u"http://other", u"http://other/deeper"}));
    WebAddressList typed = list;
    EXPECT_FALSE(typed.Add(u"http://sit"));  // a typed beginning is never added
    EXPECT_TRUE(typed.Add(u"http://new"));
    EXPECT_FALSE(typed.Add(u""));  // never a blank entry
    EXPECT_EQ(typed.Count(), 4);
}

TEST(WebAddressCompletion, CompletesToTheFirstFitAfterTheFirstAndSelectsTheRest) {
    const WebAddressList list = ListOf({u"http://abc.com", u"http://abd.net/long", u"http://xyz"});
    struct Case {
        std::u16string_view typed;
        int32_t chosen;
        int16_t key;
        std::optional<int32_t> entry;
        int32_t selStart, selLength;
    };
    const Case cases[] = {
        {u"http://ab", -1, 'B', 1, 9, 10},  // entries 0 and 1 fit: entry 1
        {u"HTTP://X", -1, 'X', 2, 8, 2},
        {u"http://ab", -1, kKeyBackspace, std::nullopt, 0, 0},
        {u"http://ab", 1, 'B', std::nullopt, 0, 0},  // already chosen
        {u"http://q", -1, 'Q', std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        const auto got = CompleteAddress(list, c.typed, c.chosen, c.key);
        ASSERT_EQ(got.has_value(), c.entry.has_value());
        if (!got) continue;
        EXPECT_EQ(got->entry, *c.entry);
        EXPECT_EQ(got->selStart, c.selStart);
        EXPECT_EQ(got->selLength, c.selLength);
    }
    EXPECT_FALSE(CompleteAddress(WebAddressList{}, u"h", -1, 'H'));
}

TEST(WebAddressShown, FileAddressesShowAsLocalPaths) {
    struct Case { std::u16string_view address, tested, shown; };
    const Case cases[] = {
        {u"file:///C:/a%20b/x.htm", u"file:///C:/a%20b/x.htm", u"C:\\a b\\x.htm"},
        {u"FILE:///C:/x.htm", u"FILE:///C:/x.htm", u"FILE:\\\\\\C:\\x.htm"},  // the prefix removed is lower-case only
        {u"http://a.com/b%20c", u"http://a.com/b%20c", u"http://a.com/b%20c"},
        // The test is made on the event's address, the form on the location.
        {u"file:///D:/p.htm", u"http://redirect", u"file:///D:/p.htm"},
        {u"http://x/y", u"file:///z", u"http:\\\\x\\y"},
        {u"fil", u"fil", u"fil"},
    };
    for (const Case& c : cases) EXPECT_EQ(AddressDisplayForm(c.address, c.tested), c.shown);
}

TEST(WebWindowRules, CaptionAndProgress) {
    EXPECT_EQ(WebWindowCaption(u"about:blank", u"Quillmara"), u"Quillmara");
    EXPECT_EQ(WebWindowCaption(u"新闻", u"Quillmara"), u"新闻 - Quillmara");
    EXPECT_EQ(WebWindowCaption(u"About:Blank", u"Q"), u"About:Blank - Q");

    struct Case { int32_t progress, maximum; std::optional<int32_t> value; };
    const Case cases[] = {
        {50, 100, 50},
        {-1, 100, 0},
        {100, 100, 100},             // finished: cleared, then full
        {1, 3, 33},
        {1, 8, 12},                  // 12.5 rounds to even
        {3, 8, 38},                  // 37.5 rounds to even
        {0, 100, std::nullopt},
        {0, 0, 0},                   // progress equals the maximum
        {5, 0, std::nullopt},
        {30000000, 60000000, 50},    // the product passes 32 bits
    };
    for (const Case& c : cases) EXPECT_EQ(ProgressPercent(c.progress, c.maximum), c.value) << c.progress << "/" << c.maximum;
}

TEST(WebWindowRules, ToolbarLayout) {
    WebWindowSizes s;
    s.toolbarWidth = 600;
    s.innerWidth = 600;
    s.innerHeight = 400;
    const WebToolbarLayout l = LayOutWebWindow(s);
    EXPECT_EQ(l.margin, 5);
    EXPECT_EQ(l.buttonTop, 5);
    EXPECT_EQ(l.buttonLeft, (std::array<int32_t, 7>{600 - 26 - 5, 600 - 52 - 10, 5, 36, 67, 98, 124}));
    EXPECT_EQ(l.addressLeft, 155);
    EXPECT_EQ(l.addressTop, 8);  // 7.5 rounds to even
    EXPECT_EQ(l.addressWidth, 600 - 182 - 40);
    // The gap between the address box and the go button is the margin too.
    EXPECT_EQ(l.buttonLeft[1] - (l.addressLeft + l.addressWidth), 5);
    EXPECT_EQ(l.browserTop, 36);
    EXPECT_EQ(l.browserWidth, 600);
    EXPECT_EQ(l.browserHeight, 400 - 36 - 23);

    s.toolbarHeight = 27;  // an odd difference: the margin is cut
    s.addressHeight = 20;
    EXPECT_EQ(LayOutWebWindow(s).margin, 0);
    EXPECT_EQ(LayOutWebWindow(s).addressTop, 4);  // 3.5 to even
    s.toolbarWidth = 100;
    s.innerHeight = 30;
    EXPECT_EQ(LayOutWebWindow(s).addressWidth, 0);
    EXPECT_EQ(LayOutWebWindow(s).browserHeight, 0);
}
