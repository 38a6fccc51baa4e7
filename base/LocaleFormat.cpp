/*
 * Turns date parts into valid moments and moments into text. MakeDateTime normalises the parts,
 * and GeneralDateText picks the pictures that Expand fills in. The text routines take their
 * formats as an argument; CurrentLocaleFormats supplies them, from the override if one is set.
 */
#include "base/LocaleFormat.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {
std::optional<LocaleFormats>& Override() {
    // Built on first use, so it can be set during the start-up of other static objects.
    static std::optional<LocaleFormats> f;
    return f;
}

std::u16string Number(int32_t v, int32_t minDigits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", minDigits, v);
    return std::u16string(buf, buf + std::char_traits<char>::length(buf));
}

// Expands a Windows date or time picture string.
std::u16string Expand(const std::u16string& picture, const DateTimeValue& m, const LocaleFormats& f) {
    std::u16string out;
    for (size_t i = 0; i < picture.size();) {
        const char16_t c = picture[i];
        if (c == u'\'') {
            // Quoted text is copied without its quotes; a quote left open runs to the end of the
            // picture.
            const size_t end = picture.find(u'\'', i + 1);
            out += picture.substr(i + 1, (end == std::u16string::npos ? picture.size() : end) - i - 1);
            i = end == std::u16string::npos ? picture.size() : end + 1;
            continue;
        }
        // A run of one letter is a single field, and its length picks the form: for month 3, "M"
        // gives 3 and "MM" gives 03.
        size_t n = 1;
        while (i + n < picture.size() && picture[i + n] == c) ++n;
        switch (c) {
        case u'd': out += Number(m.day, n >= 2 ? 2 : 1); break;
        case u'M': out += Number(m.month, n >= 2 ? 2 : 1); break;
        // For 2005, "y" gives 5, "yy" gives 05 and three or more give 2005.
        case u'y': out += n >= 3 ? Number(m.year, 1) : Number(m.year % 100, n >= 2 ? 2 : 1); break;
        case u'H': out += Number(m.hour, n >= 2 ? 2 : 1); break;
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        case u'h': out += Number(m.hour % 12 == 0 ? 12 : m.hour % 12, n >= 2 ? 2 : 1); break;
        case u'm': out += Number(m.minute, n >= 2 ? 2 : 1); break;
        case u's': out += Number(m.second, n >= 2 ? 2 : 1); break;
        case u't': {
            const std::u16string& mark = m.hour < 12 ? f.am : f.pm;
            out += n >= 2 ? mark : mark.substr(0, 1);
            break;
        }
        default: out.append(n, c); break;
        }
        i += n;
    }
    return out;
}
}  // namespace

LocaleFormats CurrentLocaleFormats() {
    if (Override()) return *Override();
    // The system is asked once, so a regional change made while the program runs is not picked up.
    // The override is looked at on every call.
    static const LocaleFormats real = QueryLocaleFormats();
    return real;
}

void OverrideLocaleFormats(std::optional<LocaleFormats> formats) { Override() = std::move(formats); }

std::optional<DateTimeValue> MakeDateTime(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute,
                                          int64_t second) {
    using namespace std::chrono;
    // Keep the arithmetic far from overflow; such values are no dates anyway.
    constexpr int64_t kLimit = 1'000'000'000;
    for (int64_t v : {year, month, day, hour, minute, second})
        if (v > kLimit || v < -kLimit) return std::nullopt;
    // Counted in months from year 0 and divided rounding down, so negative counts work too. Month
    // 0 of 2024 is 24287: year 2023, month 12.
    const int64_t months = year * 12 + (month - 1);
    const int64_t y = months >= 0 ? months / 12 : -((-months + 11) / 12);
    const int64_t mo = months - y * 12 + 1;
    // std::chrono::year holds only -32767..32767.
    if (y < -30000 || y > 30000) return std::nullopt;
    const sys_days first = year_month_day{std::chrono::year{static_cast<int>(y)}, std::chrono::month{static_cast<unsigned>(mo)},
                                          std::chrono::day{1}};
    // The day is added as an offset from the first, which always exists. Day 0 of March 2024 is
    // -86400 seconds, which lands on 29 February.
    const int64_t totalSeconds = ((day - 1) * 24 + hour) * 3600 + minute * 60 + second;
    const sys_seconds t = time_point_cast<seconds>(first) + seconds{totalSeconds};
    // floor, not truncation: before 1970 t is negative, and the time of day must still count up
    // from midnight. -3600 seconds is 23:00 on the day before, not minus one hour.
    const sys_days d = floor<days>(t);
    const year_month_day ymd{d};
    const hh_mm_ss<seconds> hms{t - d};
    DateTimeValue v;
    v.year = static_cast<int>(ymd.year());
    v.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    v.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    v.hour = static_cast<int32_t>(hms.hours().count());
    v.minute = static_cast<int32_t>(hms.minutes().count());
    v.second = static_cast<int32_t>(hms.seconds().count());
    // Tested after the carry: 31 December 9999 at hour 24 falls in year 10000 and gives nothing.
    if (v.year < 100 || v.year > 9999) return std::nullopt;
    return v;
}

DateTimeValue LocalNow() {
    const std::time_t now = std::time(nullptr);
    DateTimeValue v;
    // If the conversion fails, v stays the zero moment.
    if (const std::tm* t = std::localtime(&now)) {
        v.year = t->tm_year + 1900;
        v.month = t->tm_mon + 1;
        v.day = t->tm_mday;
        v.hour = t->tm_hour;
        v.minute = t->tm_min;
        v.second = t->tm_sec;
    }
    return v;
}

std::u16string GeneralDateText(const DateTimeValue& m, const LocaleFormats& f) {
    // The date is tested first, so the zero moment gives a time text, "0:00:00" by default, and
    // never an empty one.
    if (!m.HasDate()) return Expand(f.longTime, m, f);
    if (!m.HasTime()) return Expand(f.shortDate, m, f);
    return Expand(f.shortDate, m, f) + u" " + Expand(f.longTime, m, f);
}

std::u16string DecimalText(double value, const LocaleFormats& f) {
    char buf[40];
    // 15 digits hide binary residue: 0.1 + 0.2 gives 0.3. From 1e15 up the text turns to exponent
    // form, "1e+15".
    std::snprintf(buf, sizeof buf, "%.15g", value);
    std::u16string out;
    for (const char* p = buf; *p; ++p) {
        // Relies on the C runtime's numeric locale writing "." as its separator.
        if (*p == '.') out += f.decimal;
        else out.push_back(static_cast<char16_t>(*p));
    }
    return out;
}
