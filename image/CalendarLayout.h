// Where the month calendar puts its texts: the title, the weekday labels and
// the day numbers (with lunar days on request), laid out by weekday in one of
// three styles. Portable; the Windows part draws the texts.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct CalendarSpec {
    int16_t iDay = 1, iMonth = 1, iYear = 2000;  // month and year choose the calendar; the day is marked
    int32_t X1 = 0, Y1 = 0, mWidth = 0, mHeight = 0;
    int32_t TitleColor = 0, WeekColor = 0, DayColor = 0, TodayColor = 0, SundayColor = 0;
    int32_t mPadding = 10;
    bool ChineseDate = false;   // Chinese weekday labels and month names
    bool ChineseLunar = false;  // with ChineseDate: the lunar day under each day number
    bool ShowWeek = true;
    bool DrawYearBackLine = false, DrawLabelBackLine = false;  // accepted and not used
    int32_t Style = 1;  // 1 one week per row, 2 two weeks per row, 3 the month in one row
};

enum class CalendarFont { Title, Week, Day };

// One text, centred on (x, y); a title's x is the left margin and the centre
// lies its own width to the right of it (titleFromLeft).
struct CalendarText {
    std::u16string text;
    CalendarFont font = CalendarFont::Day;
    int32_t color = 0;
    int32_t x = 0, y = 0;
    bool titleFromLeft = false;
};

// The system's abbreviated names: weekdays from Sunday, months from January.
struct CalendarNames {
    std::array<std::u16string, 7> weekdays;
    std::array<std::u16string, 12> months;
};

// The texts in drawing order: labels, days, title last. Without
// ChineseDate the labels of style 1 are the abbreviated names, those of
// styles 2 and 3 one character of each: the first at which the seven names
// differ ("日", "一" .. "六" of "周日" .. "周六"; "S", "M", .. of "Sun", ..).
std::vector<CalendarText> CalendarLayout(const CalendarSpec& spec, const CalendarNames& names);
