// The pen's values as stored by its panel, and where its discs and boxes go.
#include "mainwindow/canvas/PenValues.h"

#include <gtest/gtest.h>

#include "app/modLanguage.h"

TEST(PenValues, AlphaFromPercent) {
    struct Case {
        const char16_t* opacity;
        uint8_t alpha;
    };
    // (percent x 255 to a whole number) / 100, remainder dropped; kept in range.
    const Case cases[] = {{u"100", 255}, {u"50", 127}, {u"0", 0}, {u"1", 2}, {u"250", 255}, {u"-5", 0}, {u"x", 0}};
    for (const Case& c : cases) EXPECT_EQ(ReadPenValues(u"5", c.opacity, u"0", u"").alpha, c.alpha);
}

TEST(PenValues, WidthColourAndKind) {
    FillLanguageTexts(Language(), nullptr, u"Quillmara", u"Quillmara");
    const PenValues p = ReadPenValues(u"7.5", u"100", u"FF", UiText(378));
    EXPECT_EQ(p.width, 8);
    EXPECT_EQ(p.color, 0x0000FF);
    EXPECT_EQ(p.kind, PenKind::Dot);
    EXPECT_EQ(ReadPenValues(u"-3", u"100", u"FF8000", u"").width, 0);
    EXPECT_EQ(ReadPenValues(u"5", u"100", u"FF8000", u"").color, 0xFF8000);
    struct Case {
        int32_t id;
        PenKind kind;
    };
    for (const Case& c : {Case{417, PenKind::CutOut}, Case{378, PenKind::Dot}, Case{441, PenKind::Line},
                          Case{442, PenKind::Square}, Case{443, PenKind::DottedBox}})
        EXPECT_EQ(PenKindFromText(UiText(c.id)), c.kind) << c.id;
    // Exact texts only: another language's text, a blank more, nothing.
    EXPECT_EQ(PenKindFromText(u"Dot"), PenKind::None);
    EXPECT_EQ(PenKindFromText(UiText(378) + u" "), PenKind::None);
    EXPECT_EQ(PenKindFromText(u""), PenKind::None);
}

TEST(PenValues, DiscAndDraggedBoxes) {
    // 100 - 2.5 = 97.5 and 40 - 2.5 = 37.5 both go to the even 98 and 38.
    EXPECT_EQ(PenDiscBox(100, 40, 5), (PenBox{98, 38, 5, 5}));
    EXPECT_EQ(PenDiscBox(101, 41, 5), (PenBox{98, 38, 5, 5}));
    EXPECT_EQ(PenDiscBox(50, 40, 4), (PenBox{48, 38, 4, 4}));
    EXPECT_EQ(OrderedPenBox(30, 30, 80, 60), (PenBox{30, 30, 50, 30}));
    EXPECT_EQ(OrderedPenBox(80, 60, 30, 30), (PenBox{30, 30, 50, 30}));
    EXPECT_EQ(OrderedPenBox(80, 30, 30, 60), (PenBox{30, 30, 50, 30}));
}
