// Date, time and number texts in the user's regional format. The formats
// enter through one seam so that texts can be tested for a fixed locale.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

struct LocaleFormats {
    // Windows picture strings: d dd M MM yy yyyy, h hh H HH m mm s ss t tt,
    // text in single quotes. The defaults are those of simplified Chinese.
    std::u16string shortDate = u"yyyy/M/d";
    std::u16string longTime = u"H:mm:ss";
    std::u16string am = u"上午";
    std::u16string pm = u"下午";
    std::u16string decimal = u".";
};

// The injected formats when set, else the user's (natively the defaults).
LocaleFormats CurrentLocaleFormats();
void OverrideLocaleFormats(std::optional<LocaleFormats> formats);
LocaleFormats QueryLocaleFormats();  // platform part

// A calendar moment; the zero moment is 30 December 1899, 0:00:00, the base
// of the program's date values.
struct DateTimeValue {
    int32_t year = 1899, month = 12, day = 30;
    int32_t hour = 0, minute = 0, second = 0;
    bool operator==(const DateTimeValue&) const = default;
    bool HasDate() const { return !(year == 1899 && month == 12 && day == 30); }
    bool HasTime() const { return hour || minute || second; }
};

// The moment of a date and a time whose parts may be out of range: they
// carry over (month 13 is January of the next year, hour 24 the next day,
// day 0 the last day of the month before). Nothing outside years 100 to
// 9999 (after the carry) is a date: std::nullopt.
std::optional<DateTimeValue> MakeDateTime(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute,
                                          int64_t second);
// The local time now.
DateTimeValue LocalNow();

// The general date-time text: date and time, the date alone at 0:00:00,
// the time alone when the moment has no date part.
std::u16string GeneralDateText(const DateTimeValue& moment, const LocaleFormats& formats);
// Shortest decimal text of a number (up to 15 significant digits) with the
// locale's decimal separator: 2.2, 2.21, 300.
std::u16string DecimalText(double value, const LocaleFormats& formats);
