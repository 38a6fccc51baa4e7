// The month calendar drawn into the image: the layout's texts, each drawn
// into a text picture and rendered centred on its point.
#include <windows.h>

#include <string>

#include "image/CalendarLayout.h"
#include "image/c32bppDIB.h"

namespace {
std::u16string LocaleText(LCTYPE what) {
    wchar_t buf[80] = {};
    const int n = GetLocaleInfoW(LOCALE_USER_DEFAULT, what, buf, 80);
    // The returned length counts the closing null, so 0 means failure and 1 an empty text; "Sun"
    // gives 4, of which three characters are kept.
    if (n <= 1) return {};
    return std::u16string(reinterpret_cast<const char16_t*>(buf), static_cast<size_t>(n - 1));
}

CalendarNames SystemNames() {
    CalendarNames names;
    // The system numbers weekdays from Monday; the calendar from Sunday.
    names.weekdays[0] = LocaleText(LOCALE_SABBREVDAYNAME7);
    // Sunday is day 7 to the system and is set apart above; here 1 takes Monday and 6 takes
    // Saturday.
    for (int i = 1; i < 7; ++i) names.weekdays[static_cast<size_t>(i)] = LocaleText(LOCALE_SABBREVDAYNAME1 + i - 1);
    for (int i = 0; i < 12; ++i) names.months[static_cast<size_t>(i)] = LocaleText(LOCALE_SABBREVMONTHNAME1 + i);
    return names;
}
}  // namespace

bool c32bppDIB::MakeCalendar(const CalendarSpec& spec, StdFont& TitleFont, const StdFont& WeekFont,
                             const StdFont& DayFont) {
    for (const CalendarText& t : CalendarLayout(spec, SystemNames())) {
        // This enlarges the caller's own font object, so the size stays 3 points larger after the
        // call, once for each title text.
        if (t.font == CalendarFont::Title) TitleFont.Size += 3;
        const StdFont& font =
            t.font == CalendarFont::Title ? TitleFont : (t.font == CalendarFont::Week ? WeekFont : DayFont);
        // A new empty image for each text, because drawing text into an image without a picture
        // makes it the text's picture.
        c32bppDIB picture;
        picture.SetHighQualityInterpolation(highQuality_);
        const std::wstring text(t.text.begin(), t.text.end());
        if (!picture.DrawText_stdFont(&font, text, {.Alignment = 6, .ForeColor = t.color})) continue;
        // The shift needs the drawn text's width: with t.x 10 and a 40 wide picture the centre is
        // 50.
        const int32_t x = t.titleFromLeft ? t.x + picture.Width() : t.x;
        if (HasImage())
            picture.Render(nullptr, {.destX = x, .destY = t.y, .destHostDIB = this, .CenterOnDestXY = true});
    }
    return true;
}
