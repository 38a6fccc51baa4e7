#include <gtest/gtest.h>

#include "base/ChineseDate.h"
#include "base/Text.h"

namespace {

std::string Lunar(int32_t y, int32_t m, int32_t d, int32_t kind) { return U16ToUtf8(ChineseDate(y, m, d, kind)); }

TEST(ChineseDate, KindsOfTheNewYearOf2000) {
    EXPECT_EQ(Lunar(2000, 2, 5, 0), "初一");
    EXPECT_EQ(Lunar(2000, 2, 5, 1), "正月初一");
    EXPECT_EQ(Lunar(2000, 2, 5, 2), "农历庚辰(龙)年正月初一");
    EXPECT_EQ(Lunar(2000, 2, 5, 3), "");
    EXPECT_EQ(Lunar(2000, 2, 5, -1), "");
}

TEST(ChineseDate, FullTexts) {
    struct Case { int32_t y, m, d; const char* text; };
    const Case cases[] = {
        // The day before a new year belongs to the previous lunar year.
        {2000, 2, 4, "农历己卯(兔)年腊月廿九"},
        // The earliest dates use the code of lunar year 1899.
        {1900, 1, 1, "农历己亥(猪)年腊月初一"},
        {1900, 1, 31, "农历庚子(鼠)年正月初一"},
        // Leap months: after month 6, after month 11.
        {2017, 7, 23, "农历丁酉(鸡)年闰六月初一"},
        {2033, 12, 22, "农历癸丑(牛)年闰冬月初一"},
        {2100, 12, 31, "农历庚申(猴)年腊月初一"},
        // Checked against python3-lunardate.
        {2012, 8, 17, "农历壬辰(龙)年七月初一"},
        {2023, 3, 22, "农历癸卯(兔)年闰二月初一"},
        {2020, 5, 23, "农历庚子(鼠)年闰四月初一"},
        {1987, 7, 26, "农历丁卯(兔)年闰六月初一"},
        {1922, 7, 24, "农历壬戌(狗)年六月初一"},
        {1955, 1, 23, "农历甲午(马)年腊月三十"},
        {2099, 12, 31, "农历己未(羊)年冬月二十"},
    };
    for (const Case& c : cases) EXPECT_EQ(Lunar(c.y, c.m, c.d, 2), c.text) << c.y << "-" << c.m << "-" << c.d;
}

TEST(ChineseDate, OutsideTheTableOrNoDateGivesEmptyText) {
    struct Case { int32_t y, m, d; };
    for (Case c : {Case{1899, 12, 31}, Case{2101, 1, 1}, Case{2000, 2, 30}, Case{2000, 13, 1}, Case{2000, 0, 1},
                   Case{2000, 1, 0}, Case{2100, 2, 29}}) {
        EXPECT_EQ(Lunar(c.y, c.m, c.d, 2), "") << c.y << "-" << c.m << "-" << c.d;
    }
}

// Walks every day of the table: each lunar day follows the one before it
// (day + 1, or 初一 of a new month after day 29 or 30), so a wrong month
// length or new-year date anywhere in the codes shows up.
TEST(ChineseDate, EveryDayFollowsThePreviousOne) {
    const std::u16string first = ChineseDate(1900, 1, 1, 0);
    ASSERT_EQ(U16ToUtf8(first), "初一");
    int64_t day = CivilDayNumber(1900, 1, 1);
    const int64_t last = CivilDayNumber(2100, 12, 31);
    int32_t y = 1900, m = 1, d = 1;
    int32_t lunarDay = 1;
    std::u16string prevMonth = ChineseDate(y, m, d, 1);
    const std::u16string dayNames[30] = {
        u"初一", u"初二", u"初三", u"初四", u"初五", u"初六", u"初七", u"初八", u"初九", u"初十",
        u"十一", u"十二", u"十三", u"十四", u"十五", u"十六", u"十七", u"十八", u"十九", u"二十",
        u"廿一", u"廿二", u"廿三", u"廿四", u"廿五", u"廿六", u"廿七", u"廿八", u"廿九", u"三十"};
    int32_t newMonths = 0;
    while (day < last) {
        ++day;
        if (++d > CivilDaysInMonth(m, y)) {
            d = 1;
            if (++m > 12) { m = 1; ++y; }
        }
        const std::u16string text = ChineseDate(y, m, d, 0);
        if (text == u"初一") {
            ASSERT_TRUE(lunarDay == 29 || lunarDay == 30) << y << "-" << m << "-" << d;
            lunarDay = 1;
            const std::u16string month = ChineseDate(y, m, d, 1);
            ASSERT_NE(month, prevMonth) << y << "-" << m << "-" << d;
            prevMonth = month;
            ++newMonths;
        } else {
            ++lunarDay;
            ASSERT_LE(lunarDay, 30);
            ASSERT_EQ(text, dayNames[lunarDay - 1]) << y << "-" << m << "-" << d;
        }
    }
    // 201 years hold about 2486 synodic months.
    EXPECT_NEAR(newMonths, 2486, 2);
}

TEST(ChineseDate, ExpandLunarCode) {
    EXPECT_EQ(ExpandLunarCode("AB500D2"), "101010110101000210");
    EXPECT_EQ(ExpandLunarCode("4bd0883"), "010010111101080131");
    EXPECT_EQ(ExpandLunarCode("4BD088"), "");
    EXPECT_EQ(ExpandLunarCode("4BD08G3"), "");
}

TEST(CivilDate, MonthLengthsAndWeekdays) {
    EXPECT_EQ(CivilDaysInMonth(2, 2000), 29);
    EXPECT_EQ(CivilDaysInMonth(2, 2100), 28);
    EXPECT_EQ(CivilDaysInMonth(2, 2024), 29);
    EXPECT_EQ(CivilDaysInMonth(12, 2009), 31);
    EXPECT_EQ(CivilDaysInMonth(13, 2009), 0);
    EXPECT_EQ(CivilWeekday(1, 2010, 3), 0);  // a Sunday
    EXPECT_EQ(CivilWeekday(2, 2009, 1), 0);
    EXPECT_EQ(CivilWeekday(3, 2010, 1), 1);
    EXPECT_EQ(CivilWeekday(1, 1900, 1), 1);
}

}  // namespace
