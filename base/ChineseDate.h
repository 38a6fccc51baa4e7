// The Chinese lunar date of a Gregorian date, for the years 1900 to 2100,
// and the small civil-date arithmetic the month calendar shares with it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Kind 0: the lunar day ("初一"); 1: month and day ("正月初一"); 2: the full
// text ("农历庚辰(龙)年正月初一"). An invalid date, a year outside 1900..2100
// or another kind gives an empty text.
std::u16string ChineseDate(int32_t year, int32_t month, int32_t day, int32_t kind);

// The 18-character record of one 7-digit year code: 12 month-length bits as
// "0"/"1", the leap month's length digit and position digit, "0", and the
// new year's month * 100 + day as three decimal digits. Empty for a code that
// is not 7 hexadecimal digits.
std::string ExpandLunarCode(std::string_view code);

// Days since 1 January 1970 of a Gregorian date (proleptic; any year).
int64_t CivilDayNumber(int32_t year, int32_t month, int32_t day);
bool IsValidCivilDate(int32_t year, int32_t month, int32_t day);
// Days from the first of the month to the first of the next; 0 for a month
// outside 1..12.
int32_t CivilDaysInMonth(int32_t month, int32_t year);
// 0 Sunday, 1 Monday ... 6 Saturday.
int32_t CivilWeekday(int32_t month, int32_t year, int32_t day);
