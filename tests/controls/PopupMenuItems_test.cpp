/*
 * Checks how a request's bar-separated strings become menu entries, and that PopupMenuEntries
 * rewrites flag lists in the very request it is given.
 */
#include "controls/button/PopupMenuItems.h"

#include <gtest/gtest.h>

TEST(PopupMenuItems, ItemsSeparatorsDefaultAndFlags) {
    PopupMenuRequest r;
    r.items = u" A |-| B";
    r.defaultItem = 2;
    r.checked = u"0|2|-1";
    r.disabled = u"||1";
    r.grayed = u"x|1";
    const std::vector<PopupMenuEntry> e = PopupMenuEntries(r);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0], (PopupMenuEntry{1, u"A", false, false, false, false, false}));
    EXPECT_EQ(e[1], (PopupMenuEntry{2, u"-", true, false, false, false, true}));  // a separator takes enable flags
    // A "-1" leaves an item unchecked, as c[2] below shows, so B's two flags come from the third
    // field of disabled and from defaultItem.
    EXPECT_EQ(e[2], (PopupMenuEntry{3, u"B", false, false, true, true, false}));
    EXPECT_EQ(r.checked, u"0|2|-1");  // lists with "|" are kept

    PopupMenuRequest checkedOnly;
    checkedOnly.items = u"x|y|z";
    checkedOnly.checked = u"0|2|-1";
    const std::vector<PopupMenuEntry> c = PopupMenuEntries(checkedOnly);
    EXPECT_FALSE(c[0].checked);
    EXPECT_TRUE(c[1].checked);
    EXPECT_FALSE(c[2].checked);
}

TEST(PopupMenuItems, FlagListsWithoutABarAreBlankedAndNoItemsLeaveThemAlone) {
    PopupMenuRequest one;
    one.items = u"only";
    one.checked = u"1";
    one.disabled = u"";
    EXPECT_FALSE(PopupMenuEntries(one)[0].checked);
    EXPECT_EQ(one.checked, u"");
    PopupMenuRequest two;
    two.items = u"a|b";
    two.grayed = u"1";
    PopupMenuEntries(two);
    // Two items need one bar: the list becomes empty fields, one for each item, and its "1" is
    // lost.
    EXPECT_EQ(two.grayed, u"|");

    PopupMenuRequest empty;
    empty.items = u"   ";
    empty.checked = u"1";
    EXPECT_TRUE(PopupMenuEntries(empty).empty());
    EXPECT_EQ(empty.checked, u"1");
}
