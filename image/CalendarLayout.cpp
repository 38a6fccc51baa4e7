/*
 * Turns a month into a flat list of positioned, coloured texts. The style fixes a column width and
 * row height first; weekday labels are then placed from the column number, while the days move a
 * running cell corner that steps right or wraps to a new row. Title, labels and days share the
 * same row height, so their vertical offsets must be changed together.
 */
#include "image/CalendarLayout.h"

#include "base/ChineseDate.h"
#include "base/Numbers.h"
#include "base/Text.h"

namespace {
constexpr const char16_t* kChineseWeek[7] = {u"周日", u"周一", u"周二", u"周三", u"周四", u"周五", u"周六"};
constexpr const char16_t* kChineseShortWeek[7] = {u"日", u"一", u"二", u"三", u"四", u"五", u"六"};
constexpr const char16_t* kChineseMonths[12] = {u"一月", u"二月", u"三月", u"四月",   u"五月",   u"六月",
                                                u"七月", u"八月", u"九月", u"十月", u"十一月", u"十二月"};

// One character of each abbreviated weekday name for the narrow columns:
// the first at which the seven names differ. Many locales prefix every
// name alike (the Chinese "周日" to "周六"), and their first characters
// would all be the same; English names differ at once ("S", "M", "T", ...).
std::array<std::u16string, 7> TellingLetters(const std::array<std::u16string, 7>& names) {
    size_t at = 0;
    // Ends at the latest when a name runs out, as allHave then turns false. A too short first name
    // also makes allSame false before names[0][at] is read, and it stays false. For "周日" to "周六",
    // position 0 is alike and position 1 differs.
    for (;; ++at) {
        bool allHave = true, allSame = true;
        for (const std::u16string& name : names) {
            allHave = allHave && name.size() > at;
            allSame = allSame && name.size() > at && name[at] == names[0][at];
        }
        if (!allHave) {
            at = 0;  // names alike to the end of one: no position tells them apart
            break;
        }
        if (!allSame) break;
    }
    std::array<std::u16string, 7> letters;
    // With at 0, an empty name gives an empty letter, since substr accepts a position equal to the
    // size.
    for (size_t i = 0; i < 7; ++i) letters[i] = names[i].substr(at, 1);
    return letters;
}

std::u16string YearText(int32_t year) {
    std::u16string t = NumberText(year);
    while (t.size() < 4) t.insert(t.begin(), u'0');
    return t;
}
}  // namespace

std::vector<CalendarText> CalendarLayout(const CalendarSpec& s, const CalendarNames& names) {
    std::vector<CalendarText> out;
    const int32_t n = CivilDaysInMonth(s.iMonth, s.iYear);
    if (n == 0) return out;
    // 0 is Sunday, so this is also the number of blank cells before day 1.
    const int32_t f = CivilWeekday(s.iMonth, s.iYear, 1);
    const double left = s.X1 + s.mPadding, top = s.Y1 + s.mPadding;
    const double innerW = s.mWidth - 2.0 * s.mPadding, innerH = s.mHeight - 2.0 * s.mPadding;

    int32_t columns = 0;
    double colW = 0, rowH = 0;
    switch (s.Style) {
        case 1: columns = 7; colW = innerW / 7; rowH = innerH / (n / 7.0 + 2.5); break;
        case 2: columns = 14; colW = RoundHalfEven(innerW / 14); rowH = innerH / 5; break;
        case 3: columns = f + n; colW = RoundHalfEven(innerW / (f + n)); rowH = innerH / 3; break;
        default: break;
    }

    if (s.ShowWeek) {
        const std::array<std::u16string, 7> letters = TellingLetters(names.weekdays);
        for (int32_t i = 1; i <= columns; ++i) {
            // Style 2 starts over at Sunday in column 8: (8 - 1) % 7 = 0.
            const int32_t wd = (i - 1) % 7;
            std::u16string label;
            if (s.ChineseDate) label = s.Style == 1 ? kChineseWeek[wd] : kChineseShortWeek[wd];
            else label = s.Style == 1 ? names.weekdays[static_cast<size_t>(wd)] : letters[static_cast<size_t>(wd)];
            out.push_back({label, CalendarFont::Week, s.WeekColor, RoundHalfEven(left + (i - 0.5) * colW),
                           RoundHalfEven(top + 1.75 * rowH)});
        }
    }

    double x = RoundHalfEven(left + f * colW);
    // Labels are centred at 1.75 rows, so their row ends at 2.25, where the days begin.
    double y = RoundHalfEven(top + (s.ShowWeek ? 2.25 : 1.75) * rowH);
    int32_t sundays = 0;
    const bool lunar = s.ChineseDate && s.ChineseLunar;
    for (int32_t d = 1; d <= n; ++d) {
        const int32_t weekday = (f + d - 1) % 7;
        const int32_t cx = RoundHalfEven(x + 0.5 * colW);
        if (lunar)
            out.push_back({ChineseDate(s.iYear, s.iMonth, d, 0), CalendarFont::Day, s.DayColor, cx,
                           RoundHalfEven(y + 0.75 * rowH)});
        // Sunday is tested first: an iDay that falls on one keeps SundayColor.
        const int32_t color = weekday == 0 ? s.SundayColor : (d == s.iDay ? s.TodayColor : s.DayColor);
        out.push_back({NumberText(d), CalendarFont::Day, color, cx, RoundHalfEven(y + (lunar ? 0.25 : 0.5) * rowH)});
        const bool nextIsSunday = (weekday + 1) % 7 == 0;
        // Counts finished weeks, the partial first one included. With f = 3, days 4 and 11 are
        // Saturdays; style 2 wraps only after day 11, so day 5 goes into column 8.
        if (nextIsSunday) ++sundays;
        if (s.Style == 1 && nextIsSunday) {
            x = left;
            y = RoundHalfEven(y + rowH);
        } else if (s.Style == 2 && nextIsSunday && sundays % 2 == 0) {
            x = left;
            y = RoundHalfEven(y + rowH);
            sundays = 0;
        } else {
            x = RoundHalfEven(x + colW);
        }
    }

    // iMonth counts from 1, and only the early return for a month without days stands before this
    // index.
    const std::u16string month =
        s.ChineseDate ? kChineseMonths[s.iMonth - 1] : names.months[static_cast<size_t>(s.iMonth - 1)];
    out.push_back({month + u" " + YearText(s.iYear), CalendarFont::Title, s.TitleColor, RoundHalfEven(left),
                   RoundHalfEven(top + 0.5 * rowH), true});
    return out;
}
