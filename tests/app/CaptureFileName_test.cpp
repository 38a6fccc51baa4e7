/*
 * Checks the path CaptureFileName builds from a folder, a moment and an extension, by comparing
 * whole paths from one table.
 */
#include "app/CaptureFileName.h"

#include <gtest/gtest.h>

TEST(CaptureFileName, DateAndTimeInFixedWidths) {
    struct Case {
        DateTimeValue moment;
        const char16_t* extension;
        std::u16string name;
    };
    // Short numbers are padded with zeros: month 5 becomes "05" and year 999 becomes "0999". The
    // folder comes with its closing backslash.
    const Case cases[] = {
        {{2010, 5, 31, 14, 5, 9}, u".bmp", u"C:\\Q\\Snapshot\\Screenshot - 2010-05-31 , 14-05-09.bmp"},
        {{2010, 5, 31, 14, 5, 9}, u".jpg", u"C:\\Q\\Snapshot\\Screenshot - 2010-05-31 , 14-05-09.jpg"},
        // Midnight is hour 00, the evening runs on to 23: a 24-hour clock.
        {{999, 1, 2, 0, 0, 0}, u".bmp", u"C:\\Q\\Snapshot\\Screenshot - 0999-01-02 , 00-00-00.bmp"},
        {{2024, 12, 31, 23, 59, 59}, u".bmp", u"C:\\Q\\Snapshot\\Screenshot - 2024-12-31 , 23-59-59.bmp"},
    };
    for (const Case& c : cases) EXPECT_EQ(CaptureFileName(u"C:\\Q\\Snapshot\\", c.moment, c.extension), c.name);
}
