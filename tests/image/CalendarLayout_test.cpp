#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "base/Text.h"
#include "image/CalendarLayout.h"

namespace {

CalendarNames English() {
    return {{u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"},
            {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"}};
}

struct Days {
    std::vector<CalendarText> day;  // day numbers in order
    std::vector<CalendarText> labels, lunar;
    CalendarText title;
};

Days Split(const std::vector<CalendarText>& texts) {
    Days d;
    for (const CalendarText& t : texts) {
        if (t.font == CalendarFont::Title) d.title = t;
        else if (t.font == CalendarFont::Week) d.labels.push_back(t);
        else if (!t.text.empty() && t.text[0] >= u'0' && t.text[0] <= u'9') d.day.push_back(t);
        else d.lunar.push_back(t);
    }
    return d;
}

// Rows of day numbers: the days on each distinct y, top to bottom.
std::vector<std::vector<int>> Rows(const Days& d) {
    std::map<int32_t, std::vector<int>> rows;
    for (size_t i = 0; i < d.day.size(); ++i) rows[d.day[i].y].push_back(static_cast<int>(i + 1));
    std::vector<std::vector<int>> out;
    for (auto& [y, days] : rows) out.push_back(days);
    return out;
}

CalendarSpec Spec(int16_t month, int16_t year, int32_t style) {
    CalendarSpec s;
    s.iDay = 10;
    s.iMonth = month;
    s.iYear = year;
    s.mWidth = 300;
    s.mHeight = 200;
    s.DayColor = 1;
    s.TodayColor = 2;
    s.SundayColor = 3;
    s.WeekColor = 4;
    s.TitleColor = 5;
    s.Style = style;
    return s;
}

TEST(CalendarLayout, February2009FillsFourWeeks) {
    const Days d = Split(CalendarLayout(Spec(2, 2009, 1), English()));
    ASSERT_EQ(d.day.size(), 28u);
    const auto rows = Rows(d);
    ASSERT_EQ(rows.size(), 4u);
    for (const auto& row : rows) EXPECT_EQ(row.size(), 7u);
    // Sundays start each row at the left column.
    EXPECT_EQ(d.day[0].x, d.day[7].x);
    EXPECT_EQ(d.labels.size(), 7u);
    EXPECT_EQ(U16ToUtf8(d.labels[0].text), "Sun");
    EXPECT_EQ(d.labels[0].x, d.day[0].x);
    EXPECT_EQ(U16ToUtf8(d.title.text), "Feb 2009");
    EXPECT_TRUE(d.title.titleFromLeft);
}

TEST(CalendarLayout, March2010StartsOnMondayAndBreaksBeforeSundays) {
    const Days d = Split(CalendarLayout(Spec(3, 2010, 1), English()));
    ASSERT_EQ(d.day.size(), 31u);
    EXPECT_EQ(d.day[0].x, d.labels[1].x) << "second column";
    const auto rows = Rows(d);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(rows[1].front(), 7);
    EXPECT_EQ(rows[4], (std::vector<int>{28, 29, 30, 31}));
    // Colours: Sundays, then the given day, then the rest.
    EXPECT_EQ(d.day[6].color, 3);   // 7 March 2010, a Sunday
    EXPECT_EQ(d.day[9].color, 2);   // the 10th
    EXPECT_EQ(d.day[10].color, 1);
    CalendarSpec sunday = Spec(3, 2010, 1);
    sunday.iDay = 7;
    EXPECT_EQ(Split(CalendarLayout(sunday, English())).day[6].color, 3) << "a Sunday keeps its colour";
}

TEST(CalendarLayout, TwoWeeksPerRowAndWholeMonthInOneRow) {
    // March 2010: the first row holds the six days before the first Sunday
    // and the week after it; each later row fourteen days.
    const Days two = Split(CalendarLayout(Spec(3, 2010, 2), English()));
    const auto rows = Rows(two);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].size(), 13u);
    EXPECT_EQ(rows[1].size(), 14u);
    EXPECT_EQ(rows[2].size(), 4u);
    EXPECT_EQ(two.labels.size(), 14u);
    EXPECT_EQ(U16ToUtf8(two.labels[8].text), "M") << "first letters in styles 2 and 3";

    const Days one = Split(CalendarLayout(Spec(3, 2010, 3), English()));
    EXPECT_EQ(Rows(one).size(), 1u);
    EXPECT_EQ(one.labels.size(), 32u);  // f + n = 1 + 31
    EXPECT_EQ(one.day[0].x, one.labels[1].x);
}

TEST(CalendarLayout, WithoutWeekRowAndWithAnUnknownStyle) {
    const Days with = Split(CalendarLayout(Spec(2, 2009, 1), English()));
    CalendarSpec s = Spec(2, 2009, 1);
    s.ShowWeek = false;
    const Days without = Split(CalendarLayout(s, English()));
    EXPECT_TRUE(without.labels.empty());
    // rowH = 180 / 6.5: half a row is 13.85, rounded on both sides.
    EXPECT_NEAR(with.day[0].y - without.day[0].y, 180 / 6.5 / 2, 1);

    const Days none = Split(CalendarLayout(Spec(2, 2009, 9), English()));
    EXPECT_TRUE(none.labels.empty());
    std::set<std::pair<int32_t, int32_t>> points;
    for (const CalendarText& t : none.day) points.insert({t.x, t.y});
    EXPECT_EQ(points.size(), 1u);
}

TEST(CalendarLayout, ChineseLabelsTitleAndLunarDays) {
    CalendarSpec s = Spec(2, 2000, 1);
    s.ChineseDate = true;
    s.ChineseLunar = true;
    const Days d = Split(CalendarLayout(s, English()));
    EXPECT_EQ(U16ToUtf8(d.labels[0].text), "周日");
    EXPECT_EQ(U16ToUtf8(d.title.text), "二月 2000");
    ASSERT_EQ(d.day.size(), 29u);
    ASSERT_EQ(d.lunar.size(), 29u);
    EXPECT_EQ(U16ToUtf8(d.lunar[4].text), "初一");  // 5 February 2000
    EXPECT_EQ(d.lunar[4].x, d.day[4].x);
    EXPECT_GT(d.lunar[4].y, d.day[4].y) << "the lunar day sits under the number";
    s.ChineseLunar = false;
    EXPECT_TRUE(Split(CalendarLayout(s, English())).lunar.empty());
}

// The narrow styles label each column with the character that tells its
// day apart: of names that all begin alike (the Chinese system's "周日" ..
// "周六") the first that differs, of English names the first letter, of
// one-character names that character.
TEST(CalendarLayout, NarrowLabelsTellTheDaysApart) {
    const CalendarNames chinese{{u"周日", u"周一", u"周二", u"周三", u"周四", u"周五", u"周六"}, English().months};
    const CalendarNames japanese{{u"日", u"月", u"火", u"水", u"木", u"金", u"土"}, English().months};
    const CalendarNames alike{{u"Day", u"Day", u"Day", u"Day", u"Day", u"Day", u"Day"}, English().months};
    struct Case {
        const char* what;
        const CalendarNames& names;
        const char* labels;  // the seven, Sunday first, joined
    };
    const Case cases[] = {
        {"Chinese", chinese, "日一二三四五六"},
        {"English", English(), "SMTWTFS"},
        {"Japanese", japanese, "日月火水木金土"},
        {"alike", alike, "DDDDDDD"},
    };
    for (const Case& c : cases) {
        for (int32_t style : {2, 3}) {
            const Days d = Split(CalendarLayout(Spec(3, 2010, style), c.names));
            ASSERT_GE(d.labels.size(), 14u) << c.what;
            std::string week, again;
            for (size_t i = 0; i < 7; ++i) week += U16ToUtf8(d.labels[i].text);
            for (size_t i = 7; i < 14; ++i) again += U16ToUtf8(d.labels[i].text);
            EXPECT_EQ(week, c.labels) << c.what << " style " << style;
            EXPECT_EQ(again, c.labels) << c.what << " style " << style;
        }
    }
    // Style 1 keeps the whole names.
    EXPECT_EQ(U16ToUtf8(Split(CalendarLayout(Spec(3, 2010, 1), chinese)).labels[3].text), "周三");
}

#ifndef _WIN32
// Python's calendar module says which weekday each date is: every day of
// these months stands under the label of its weekday, in both narrow
// styles (the label whose column the day's number is centred in).
TEST(CalendarLayout, EveryDayStandsUnderItsWeekdayAsPythonsCalendarHasIt) {
    const CalendarNames chinese{{u"周日", u"周一", u"周二", u"周三", u"周四", u"周五", u"周六"}, English().months};
    const char16_t* byPythonWeekday[7] = {u"一", u"二", u"三", u"四", u"五", u"六", u"日"};  // Monday is 0
    for (const auto& [month, year] : {std::pair<int16_t, int16_t>{2, 2009}, {3, 2010}, {2, 2024}, {9, 2025}, {12, 2026}}) {
        const std::string command = "python3 -c 'import calendar; y, m = " + std::to_string(year) + ", " +
                                    std::to_string(month) +
                                    "; print(\" \".join(str(calendar.weekday(y, m, d)) for d in range(1, "
                                    "calendar.monthrange(y, m)[1] + 1)))' 2>/dev/null";
        FILE* p = popen(command.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::vector<int> weekdays;
        int w = 0;
        while (std::fscanf(p, "%d", &w) == 1) weekdays.push_back(w);
        if (pclose(p) != 0 || weekdays.empty()) GTEST_SKIP() << "python3 is not installed";
        for (int32_t style : {2, 3}) {
            CalendarSpec spec = Spec(month, year, style);
            spec.mWidth = 640;  // columns wider than a rounding step
            const Days d = Split(CalendarLayout(spec, chinese));
            ASSERT_EQ(d.day.size(), weekdays.size()) << year << "-" << month;
            for (size_t i = 0; i < d.day.size(); ++i) {
                const CalendarText* under = nullptr;
                for (const CalendarText& label : d.labels)
                    if (!under || std::abs(label.x - d.day[i].x) < std::abs(under->x - d.day[i].x)) under = &label;
                ASSERT_NE(under, nullptr);
                EXPECT_EQ(under->text, byPythonWeekday[weekdays[i]])
                    << year << "-" << month << "-" << i + 1 << " style " << style;
            }
        }
    }
}
#endif

}  // namespace
