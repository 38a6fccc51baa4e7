/*
 * Turns a Gregorian date into Chinese lunar calendar text using a table with one code per lunar
 * year. ChineseDate counts the days since the lunar new year and walks through the month lengths
 * until the day falls inside a month. ReadLunarYear supplies those lengths by expanding the year's
 * code with ExpandLunarCode and putting the leap month in its place. All date arithmetic rests on
 * CivilDayNumber, a running day count in which 1 January 1970 is 0. Bad input comes out as empty
 * text.
 */
#include "base/ChineseDate.h"

#include <array>

namespace {
// One code per lunar year 1899..2100: three hexadecimal digits of month
// lengths (month 1 first, 1 = 30 days), the leap month's length (1 = 30),
// the month the leap month follows (0 = none), and the Gregorian date of the
// new year as hexadecimal month * 100 + day.
constexpr std::string_view kYearCodes =
    "AB500D2,4BD0883,4AE00DB,A5700D0,54D0581,D2600D8,D9500CC,655147D,56A00D5,9AD00CA,"  // 1899
    "55D027A,4AE00D2,A5B0682,A4D00DA,D2500CE,D25157E,B5400D6,D6A00CB,ADA027B,95B00D3,"  // 1909
    "49717C9,49700DC,A4B00D0,B4B0580,6A500D8,6D400CD,AB5147C,2B600D5,95700CA,52F027B,"  // 1919
    "49700D2,6560682,D4A00D9,EA500CE,6E9057E,5AD00D6,2B600CC,86E137C,92E00D3,C8D1783,"  // 1929
    "C9500DB,D4A00D0,D8A167F,B5500D7,56A00CD,A5B147D,25D00D5,92D00CA,D2B027A,A9500D2,"  // 1939
    "B550781,6CA00D9,B5500CE,535157F,4DA00D6,A5D00CB,457137C,52D00D4,A9A0883,E9500DA,"  // 1949
    "6AA00D0,AEA0680,AB500D7,4B600CD,AAE047D,A5700D5,52600CA,F260379,D9500D1,5B50782,"  // 1959
    "56A00D9,96D00CE,4DD057F,4AD00D7,A4D00CB,D4D047B,D2500D3,D550883,B5400DA,B5A00CF,"  // 1969
    "95A1680,95B00D8,49B00CD,A97047D,A4B00D5,B270ACA,6A500DC,6D400D1,AF40681,AB600D9,"  // 1979
    "95700CE,4AF057F,49700D7,64B00CC,74A037B,EA500D2,6B50883,5AC00DB,AB600CF,96D0580,"  // 1989
    "92E00D8,C9600CD,D95047C,D4A00D4,DA500C9,755027A,56A00D1,ABB0781,25D00DA,92D00CF,"  // 1999
    "CAB057E,A9500D6,B4A00CB,BAA047B,AD500D2,55D0983,4BA00DB,A5B00D0,5171680,52B00D8,"  // 2009
    "A9300CD,795047D,6AA00D4,AD500C9,5B5027A,4B600D2,A6E0681,A4E00D9,D2600CE,EA6057E,"  // 2019
    "D5300D5,5AA00CB,76A037B,96D00D3,4AF0B83,4AD00DB,A4D00D0,D0B1680,D2500D7,D5200CC,"  // 2029
    "DD4057C,B5A00D4,56D00C9,55B027A,49B00D2,A570782,A4B00D9,AA500CE,B25157E,6D200D6,"  // 2039
    "ADA00CA,4B6137B,93700D3,49F08C9,49700DB,64B00D0,68A1680,EA500D7,6AA00CC,A6C147C,"  // 2049
    "AAE00D4,92E00CA,D2E0379,C9600D1,D550781,D4A00D9,DA500CD,5D5057E,56A00D6,A6D00CB,"  // 2059
    "55D047B,52D00D3,A9B0883,A9500DB,B4A00CF,B6A067F,AD500D7,55A00CD,ABA047C,A5B00D4,"  // 2069
    "52B00CA,B27037A,69300D1,7330781,6AA00D9,AD500CE,4B5157E,4B600D6,A5700CB,54E047C,"  // 2079
    "D1600D2,E960882,D5200DA,DAA00CF,6AA167F,56D00D7,4AE00CD,A9D047D,A2D00D4,D1500C9,"  // 2089
    "F250279,D5200D1";  // 2099
// One year before the earliest accepted date, because the first weeks of 1900 still belong to
// lunar year 1899. The count of 202 reaches 2100.
constexpr int32_t kFirstCodeYear = 1899;
constexpr int32_t kCodeCount = 202;

// Two characters per day, so day d starts at (d - 1) * 2.
constexpr std::u16string_view kDayNames =
    u"初一初二初三初四初五初六初七初八初九初十十一十二十三十四十五十六十七十八十九二十廿一廿二廿三廿四廿五廿六廿七廿八廿九三十";
constexpr std::u16string_view kMonthNames = u"正二三四五六七八九十冬腊";
constexpr std::u16string_view kStems = u"甲乙丙丁戊己庚辛壬癸";
constexpr std::u16string_view kBranches = u"子丑寅卯辰巳午未申酉戌亥";
constexpr std::u16string_view kAnimals = u"鼠牛虎兔龙蛇马羊猴鸡狗猪";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view YearCode(int32_t lunarYear) {
    const int32_t i = lunarYear - kFirstCodeYear;
    // An empty code fails the length check in ExpandLunarCode, which in turn makes ReadLunarYear
    // return false.
    if (i < 0 || i >= kCodeCount) return {};
    // Records lie 8 characters apart, 7 digits and a comma; the last one needs no comma.
    return kYearCodes.substr(static_cast<size_t>(i) * 8, 7);
}

// The % operator keeps the sign of its left operand: -3 with m = 60 gives -3, and this turns it
// into 57.
int32_t PositiveMod(int32_t a, int32_t m) { return ((a % m) + m) % m; }

struct LunarYear {
    std::string lengths;   // 13 month-length bits in calendar order
    int32_t leap = 0;      // the month the leap month follows; 0 none
    int64_t newYearDay = 0;
};

bool ReadLunarYear(int32_t lunarYear, LunarYear& out) {
    const std::string record = ExpandLunarCode(YearCode(lunarYear));
    // The expanded record holds 12 month bits, the leap month's length, its position, and four
    // digits for the new year's month and day.
    if (record.size() != 18) return false;
    const int32_t nyMonth = (record[14] - '0') * 10 + (record[15] - '0');
    const int32_t nyDay = (record[16] - '0') * 10 + (record[17] - '0');
    if (!IsValidCivilDate(lunarYear, nyMonth, nyDay)) return false;
    out.newYearDay = CivilDayNumber(lunarYear, nyMonth, nyDay);
    out.leap = HexDigit(record[13]);
    std::string bits = record.substr(0, 14);
    // With leap 4 the extra bit goes in at index 4, making the leap month the fifth in calendar
    // order. Without a leap month the 13th bit is a leftover that belongs to no month.
    if (out.leap >= 1) bits.insert(bits.begin() + out.leap, record[12]);
    out.lengths = bits.substr(0, 13);
    return true;
}
}  // namespace

std::string ExpandLunarCode(std::string_view code) {
    static constexpr std::array<const char*, 16> kPatterns = {
        "0000", "0001", "0010", "0011", "0100", "0101", "0110", "0111",
        "1000", "1001", "1010", "1011", "1100", "1101", "1110", "1111"};
    if (code.size() != 7) return {};
    for (char c : code)
        if (HexDigit(c) < 0) return {};
    std::string out;
    // Each digit becomes four month bits: A gives 1010, so months of 30, 29, 30 and 29 days.
    for (int i = 0; i < 3; ++i) out += kPatterns[static_cast<size_t>(HexDigit(code[i]))];
    out += code[3];
    out += code[4];
    // The month's tens digit is fixed at 0; the rest follows from the decimal value. 7D is 7 * 16
    // + 13 = 125, which completes 0125, 25 January.
    out += '0';
    const int value = HexDigit(code[5]) * 16 + HexDigit(code[6]);
    out += static_cast<char>('0' + value / 100 % 10);
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
    return out;
}

int64_t CivilDayNumber(int32_t year, int32_t month, int32_t day) {
    // Days from civil (Howard Hinnant's algorithm), in 64-bit.
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    // Rounds down for negative years too: -1 falls in era -1 as year 399 of it.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Years are counted from March, so February is month 11 and a leap day comes at the very end,
    // where it shifts no other month.
    const int64_t mp = (month + 9) % 12;
    const int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int32_t CivilDaysInMonth(int32_t month, int32_t year) {
    if (month < 1 || month > 12) return 0;
    // The length is the distance between two firsts of the month, so leap years need no rule of
    // their own: February 2024 gives 29.
    const int32_t nextYear = month == 12 ? year + 1 : year;
    const int32_t nextMonth = month == 12 ? 1 : month + 1;
    return static_cast<int32_t>(CivilDayNumber(nextYear, nextMonth, 1) - CivilDayNumber(year, month, 1));
}

bool IsValidCivilDate(int32_t year, int32_t month, int32_t day) {
    return month >= 1 && month <= 12 && day >= 1 && day <= CivilDaysInMonth(month, year);
}

int32_t CivilWeekday(int32_t month, int32_t year, int32_t day) {
    // 1 January 1970 was a Thursday.
    const int64_t n = CivilDayNumber(year, month, day);
    // Sunday is 0. Day 0 gives 4, Thursday; day -1 gives (-1 + 7 + 4) % 7 = 3, Wednesday, as
    // adding 7 lifts negative remainders.
    return static_cast<int32_t>(((n % 7) + 7 + 4) % 7);
}

std::u16string ChineseDate(int32_t year, int32_t month, int32_t day, int32_t kind) {
    if (kind < 0 || kind > 2 || !IsValidCivilDate(year, month, day)) return {};
    if (year < 1900 || year > 2100) return {};
    const int64_t date = CivilDayNumber(year, month, day);
    int32_t lunarYear = year;
    LunarYear ly;
    if (!ReadLunarYear(lunarYear, ly)) return {};
    // Counted from 1, so the new year's day itself is day 1.
    int64_t days = date - ly.newYearDay + 1;
    // The date lies before this year's lunar new year: with that on 25 January, 1 January gives
    // -23. The count is then redone from the previous year's.
    if (days < 1) {
        lunarYear = year - 1;
        if (!ReadLunarYear(lunarYear, ly)) return {};
        days = date - ly.newYearDay + 1;
    }
    int32_t lunarMonth = 0;
    bool isLeap = false;
    for (int32_t i = 1; i <= 13; ++i) {
        // Day 45 with a first month of 30 days leaves 15, the 15th day of the second month.
        const int32_t length = 29 + (ly.lengths[static_cast<size_t>(i - 1)] - '0');
        if (length >= days) {
            // Months after the leap month sit one place later than their number. With leap 4,
            // place 5 is the leap fourth month and place 6 is month 5.
            lunarMonth = (ly.leap >= 1 && i > ly.leap) ? i - 1 : i;
            isLeap = ly.leap >= 1 && i == ly.leap + 1;
            break;
        }
        days -= length;
    }
    // Catches a count that ran past the listed months, including the leftover 13th place of a year
    // without a leap month.
    if (lunarMonth < 1 || lunarMonth > 12 || days < 1 || days > 30) return {};

    const std::u16string dayName(kDayNames.substr(static_cast<size_t>(days - 1) * 2, 2));
    if (kind == 0) return dayName;
    std::u16string monthName;
    if (isLeap) monthName += u'闰';
    monthName += kMonthNames[static_cast<size_t>(lunarMonth - 1)];
    monthName += u'月';
    if (kind == 1) return monthName + dayName;
    // Year 4 starts a sixty-year cycle. 2024 gives 2020 % 60 = 40, so stem 0 and branch 4, 甲辰,
    // with animal 4, 龙. The lunar year is used, so a date before the new year carries the old
    // year's name.
    const int32_t cycle = PositiveMod(lunarYear - 4, 60);
    std::u16string text = u"农历";
    text += kStems[static_cast<size_t>(cycle % 10)];
    text += kBranches[static_cast<size_t>(cycle % 12)];
    text += u'(';
    text += kAnimals[static_cast<size_t>(PositiveMod(lunarYear - 4, 12))];
    text += u")年";
    return text + monthName + dayName;
}
