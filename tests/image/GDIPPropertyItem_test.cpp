/*
 * Checks that a property item reads typed values out of raw little-endian bytes without going past
 * them. An item gets its tag, type and bytes from the constructor, or from a header and a value
 * set one after the other; the parse calls then take a position counted from 1. Positions with no
 * whole value behind them give 0 or an empty result. The last tests cover text, both read from
 * items and written into them.
 */
#include <gtest/gtest.h>

#include "image/GDIPPropertyItem.h"

namespace {

// The count is the length divided by the element size, rounded down: 12 bytes of RATIONAL give 12
// / 8 = 1. ASCII is the exception, one value whatever its length, and the unknown types 0 and 13
// give 0 for both.
TEST(GDIPPropertyItem, ValueCountAndElementSizeByType) {
    struct Case {
        int32_t type, length, count, elementSize;
    } cases[] = {
        {kTypeByte, 5, 5, 1},      {kTypeAscii, 12, 1, 1},   {kTypeShort, 6, 3, 2},
        {kTypeLong, 8, 2, 4},      {kTypeLong, 6, 1, 4},     // a partial value does not count
        {kTypeShort, 3, 1, 2},     {kTypeRational, 16, 2, 8}, {kTypeRational, 12, 1, 8},
        {kTypeSByte, 2, 2, 1},     {kTypeUndefined, 4, 4, 1}, {kTypeSShort, 4, 2, 2},
        {kTypeSLong, 4, 1, 4},     {kTypeSRational, 8, 1, 8}, {kTypeFloat, 8, 2, 4},
        {kTypeDouble, 8, 1, 8},    {0, 8, 0, 0},              {13, 8, 0, 0},
    };
    for (const Case& c : cases) {
        GDIPPropertyItem item(0x100, c.type, std::vector<uint8_t>(static_cast<size_t>(c.length)));
        EXPECT_EQ(item.ValueCount(), c.count) << "type " << c.type << " length " << c.length;
        EXPECT_EQ(item.ElementDataSize(), c.elementSize) << "type " << c.type;
    }
}

TEST(GDIPPropertyItem, ParsersStayInsideTheValue) {
    // A LONG value of 6 bytes holds one whole value; the second is refused.
    const GDIPPropertyItem longs(0x100, kTypeLong, {0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF});
    EXPECT_EQ(longs.ParseLong(1), 0x12345678);
    EXPECT_EQ(longs.ParseLong(2), 0);
    EXPECT_EQ(longs.ParseLong(0), 0);

    const GDIPPropertyItem shorts(0x100, kTypeShort, {0x00, 0xC8, 0x01, 0x00});
    // Bytes 00 C8 make 0xC800 = 51200; read as signed they would give -14336.
    EXPECT_EQ(shorts.ParseShort(1), 51200) << "SHORT is unsigned";
    EXPECT_EQ(shorts.ParseShort(2), 1);
    EXPECT_EQ(shorts.ParseShort(3), 0);
    const GDIPPropertyItem sshorts(0x100, kTypeSShort, {0xFE, 0xFF});
    EXPECT_EQ(sshorts.ParseShort(1), -2) << "other types are signed";

    const GDIPPropertyItem rational(0x829A, kTypeRational, {1, 0, 0, 0, 250, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
    ASSERT_TRUE(rational.ParseRational(1));
    EXPECT_EQ(rational.ParseRational(1)->numerator, 1);
    EXPECT_EQ(rational.ParseRational(1)->denominator, 250);
    EXPECT_FALSE(rational.ParseRational(2)) << "only 4 of its 8 bytes are there";
    const GDIPPropertyItem srational(0x9204, kTypeSRational, {0xFD, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0});
    EXPECT_EQ(srational.ParseRational(1)->numerator, -3);
    const GDIPPropertyItem urational(0x9206, kTypeRational, {0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0});
    // The numerator must be wider than 32 signed bits, or this would come out as -1.
    EXPECT_EQ(urational.ParseRational(1)->numerator, 0xFFFFFFFFll);

    // A header that claims more than the value holds.
    GDIPPropertyItem claims;
    claims.SetHeader(0x100, 400, kTypeShort);
    claims.SetValue({1, 0});
    // The count follows the header, 400 / 2 = 200, while parsing goes by the two bytes really
    // held, so the second value reads as 0.
    EXPECT_EQ(claims.ValueCount(), 200);
    EXPECT_EQ(claims.ParseShort(1), 1);
    EXPECT_EQ(claims.ParseShort(2), 0);

    // The copy is cut to the smaller side: three of the six bytes here, all six into the larger
    // buffer below.
    uint8_t small[3] = {9, 9, 9};
    longs.GetData(small);
    EXPECT_EQ(small[2], 0x34);
    uint8_t large[8] = {};
    longs.GetData(large);
    EXPECT_EQ(large[5], 0xFF);
    EXPECT_EQ(large[6], 0);
}

TEST(GDIPPropertyItem, TextsDropEveryNul) {
    // A UTF-16 text of ASCII letters in a BYTE item, as Windows writes its
    // XP tags.
    const GDIPPropertyItem xp(0x9C9B, kTypeByte, {'T', 0, 'i', 0, 'p', 0, 0, 0});
    EXPECT_EQ(xp.ParseString(), u"Tip");
    const GDIPPropertyItem ascii(0x010F, kTypeAscii, {'C', 'a', 'm', 0});
    EXPECT_EQ(ascii.ParseString(), u"Cam");
    EXPECT_EQ(GDIPPropertyItem().ParseString(), u"");
}

TEST(GDIPPropertyItem, SetPropertyStringValue) {
    GDIPPropertyItem empty;
    EXPECT_FALSE(empty.SetPropertyStringValue(u"x")) << "no tag number";
    EXPECT_TRUE(empty.SetPropertyStringValue(u"Hello", 0x013B));
    EXPECT_EQ(empty.ID(), 0x013Bu);
    EXPECT_EQ(empty.ItemType(), kTypeAscii);
    EXPECT_EQ(empty.Length(), 5) << "no terminating NUL";
    EXPECT_EQ(empty.ParseString(), u"Hello");
    // Without a number the call falls back on the stored 0x013B.
    EXPECT_TRUE(empty.SetPropertyStringValue(u"Bye")) << "its own number, and it is a text already";
    EXPECT_EQ(empty.Length(), 3);
    EXPECT_TRUE(empty.SetPropertyStringValue(u""));
    EXPECT_EQ(empty.Length(), 0);
    EXPECT_EQ(empty.DataBufferSize(), 0);

    // A refused text must leave both the type and the bytes as they were.
    GDIPPropertyItem number(0x8827, kTypeShort, {100, 0});
    EXPECT_FALSE(number.SetPropertyStringValue(u"200")) << "holds a value of another type";
    EXPECT_EQ(number.ItemType(), kTypeShort);
    EXPECT_EQ(number.ParseShort(1), 100);
}

}  // namespace
