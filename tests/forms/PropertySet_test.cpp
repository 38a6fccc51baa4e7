/*
 * Checks the keyed text form in which control properties are saved: what gets written, how each
 * kind of value looks as text, and what reading gives back. A sample state with one field of each
 * kind goes through Write into a set and through Read out of it, and the two states are compared
 * whole. Other tests put raw text in with SetValueText to see which forms a reader accepts and
 * when it falls back to the default.
 */
#include "forms/PropertySet.h"

#include <gtest/gtest.h>

namespace {
// The saved state of a test control with one key of each kind, read and
// written the way every control does: fixed keys, each with its default.
struct TestState {
    int32_t itemHeight = 64;
    int16_t level = 0;
    uint8_t transparent = 0;
    float ratio = 0.5f;
    bool locked = false;
    // The value is above the largest int32_t, hence the cast.
    int32_t foreColor = static_cast<int32_t>(0x80000012);
    std::u16string title;
    FontSpec font;
    PictureRef picture;
    std::vector<uint8_t> gif;

    // The defaults come from a fresh TestState, as they do in Read. Both sides must agree: a value
    // equal to its default is not stored, so a different default on reading would bring back
    // something else.
    void Write(PropertySet& s) const {
        const TestState d;
        s.WriteInt32(u"ItemHeight", itemHeight, d.itemHeight);
        s.WriteInt16(u"Level", level, d.level);
        s.WriteByte(u"Transparent", transparent, d.transparent);
        s.WriteSingle(u"Ratio", ratio, d.ratio);
        s.WriteBool(u"Locked", locked, d.locked);
        s.WriteColor(u"ForeColor", foreColor, d.foreColor);
        s.WriteText(u"Title", title, d.title);
        s.WriteFont(u"Font", font, d.font);
        s.WritePicture(u"Picture", picture, d.picture);
        // Takes no default; an empty array leaves no entry, as the all-default state shows by
        // giving an empty set.
        s.WriteBytes(u"GIF", gif);
    }
    // Assigns each field, so nothing of the earlier state remains: a key that is absent or
    // unreadable puts its default there.
    void Read(const PropertySet& s) {
        const TestState d;
        itemHeight = s.ReadInt32(u"ItemHeight", d.itemHeight);
        level = s.ReadInt16(u"Level", d.level);
        transparent = s.ReadByte(u"Transparent", d.transparent);
        ratio = s.ReadSingle(u"Ratio", d.ratio);
        locked = s.ReadBool(u"Locked", d.locked);
        foreColor = s.ReadColor(u"ForeColor", d.foreColor);
        title = s.ReadText(u"Title", d.title);
        font = s.ReadFont(u"Font", d.font);
        picture = s.ReadPicture(u"Picture", d.picture);
        gif = s.ReadBytes(u"GIF");
    }
    // Compares all members, so a field added later is checked by the round trip without further
    // work. The float must match exactly.
    bool operator==(const TestState&) const = default;
};

std::vector<std::u16string> Keys(const PropertySet& s) {
    std::vector<std::u16string> keys;
    for (const auto& e : s.Entries()) keys.push_back(e.key);
    return keys;
}
}  // namespace

TEST(PropertySet, WritesOnlyKeysOffTheirDefaultsInOrder) {
    PropertySet none;
    TestState().Write(none);
    EXPECT_TRUE(none.empty());

    TestState t;
    t.itemHeight = 25;
    t.locked = true;
    t.title = u"标题";
    PropertySet s;
    t.Write(s);
    EXPECT_EQ(Keys(s), (std::vector<std::u16string>{u"ItemHeight", u"Locked", u"Title"}));
    EXPECT_EQ(s.ValueText(u"ItemHeight"), u"25");
    EXPECT_EQ(s.ValueText(u"Locked"), u"True");
    EXPECT_EQ(s.ValueText(u"Title"), u"\"标题\"");

    // Writing a key back to its default drops it; rewriting keeps its place.
    s.WriteInt32(u"ItemHeight", 30, 64);
    s.WriteBool(u"Locked", false, false);
    EXPECT_EQ(Keys(s), (std::vector<std::u16string>{u"ItemHeight", u"Title"}));
    EXPECT_EQ(s.ValueText(u"ItemHeight"), u"30");
}

TEST(PropertySet, WriteThenReadRestoresEveryValue) {
    TestState t;
    t.itemHeight = -7;
    // This and the 255 below are the ends of their kinds' ranges.
    t.level = -32768;
    t.transparent = 255;
    t.ratio = 0.1f;  // not exact in decimal: the shortest text must still read back
    t.locked = true;
    t.foreColor = 0x00BF5F39;
    // Quotes, the backslash and line breaks would clash with the quoted form, so they must survive
    // being stored in it.
    t.title = u"a \"quoted\"\\ line\r\nand\ttab";
    t.font = {u"宋体", 10.5f, true, true, 134, true, true, 700};
    t.picture = {u"LIST_VIDEO"};
    // The zero byte inside must not end the data; it is kept as the hex pair 00.
    t.gif = {0x47, 0x49, 0x46, 0x00, 0xFF};
    PropertySet s;
    t.Write(s);
    TestState back;
    back.Read(s);
    EXPECT_EQ(back, t);
    EXPECT_EQ(s.ValueText(u"ForeColor"), u"&H00BF5F39");
    EXPECT_EQ(s.ValueText(u"Font"), u"\"宋体\", 10.5, True, True, 134, True, True, 700");
    EXPECT_EQ(s.ValueText(u"Picture"), u"Resource(\"LIST_VIDEO\")");
    EXPECT_EQ(s.ValueText(u"GIF"), u"Bytes(47494600FF)");
}

TEST(PropertySet, AFontWrittenWithoutADefaultIsAlwaysKept) {
    PropertySet s;
    s.WriteFont(u"Font", FontSpec{});
    EXPECT_EQ(s.ValueText(u"Font"), u"\"Trebuchet MS\", 8.25, False, False, 0, False, False, 400");
    // The default passed here differs from the stored font on purpose: had the key been left out,
    // Arial would come back.
    EXPECT_EQ(s.ReadFont(u"Font", FontSpec{u"Arial", 12.0f}), FontSpec{});
}

TEST(PropertySet, KeysMatchWithoutRegardToCase) {
    PropertySet s;
    s.SetValueText(u"ITEMHEIGHT", u"25");
    s.SetValueText(u"forecolor", u"&H80000012");
    EXPECT_EQ(s.ReadInt32(u"ItemHeight", 64), 25);
    EXPECT_EQ(s.ReadColor(u"ForeColor", 0), static_cast<int32_t>(0x80000012));
    // Finds the entry stored as ITEMHEIGHT and changes it, so the set still has two entries.
    s.WriteInt32(u"itemheight", 30, 64);
    EXPECT_EQ(s.Entries().size(), 2u);
    EXPECT_EQ(s.ReadInt32(u"ItemHeight", 64), 30);
}

TEST(PropertySet, UnconvertibleValuesGiveTheDefaultAndReadingGoesOn) {
    // The refusals cover range as well as form: 40000 is above the int16_t limit of 32767, 300
    // does not fit a byte, Bytes(ABC) has an odd digit, and the second font row stops after the
    // size.
    struct Case {
        const char16_t* key;
        const char16_t* text;
    };
    // Each row is a value the reader must refuse for its kind.
    const Case cases[] = {
        {u"ItemHeight", u"abc"},        {u"Level", u"40000"},           {u"Transparent", u"300"},
        {u"Ratio", u"x1"},              {u"Locked", u"maybe"},          {u"ForeColor", u"&HZZ"},
        {u"Title", u"\"open"},          {u"Font", u"\"Arial\", big, False, False, 0, False, False, 400"},
        {u"Font", u"\"Arial\", 9"},     {u"Picture", u"Resource(NAME)"}, {u"GIF", u"Bytes(ABC)"},
    };
    for (const Case& c : cases) {
        PropertySet s;
        s.SetValueText(c.key, c.text);
        s.SetValueText(u"Locked", u"True");  // a later key of the same set
        // For the Locked row the True just stored has to give way to the bad text, or the row
        // would test nothing. Its expected state is then all defaults, while the other rows expect
        // locked to be true.
        if (std::u16string_view(c.key) == u"Locked") s.SetValueText(u"Locked", c.text);
        TestState t;
        t.Read(s);
        TestState expected;
        if (std::u16string_view(c.key) != u"Locked") expected.locked = true;
        EXPECT_EQ(t, expected) << std::string(c.key, c.key + std::char_traits<char16_t>::length(c.key));
    }
}

TEST(PropertySet, LenientForms) {
    PropertySet s;
    s.SetValueText(u"A", u"-1");     // a flag as a number
    // The blanks around the number are skipped, and 2.5 becomes 2, the even neighbour, not 3.
    s.SetValueText(u"B", u" 2.5 ");  // integers round half to even
    s.SetValueText(u"C", u"None");   // an empty picture over a default
    s.SetValueText(u"D", u"\"\"");   // an empty text over a default
    EXPECT_TRUE(s.ReadBool(u"A", false));
    EXPECT_EQ(s.ReadInt32(u"B", 0), 2);
    EXPECT_TRUE(s.ReadPicture(u"C", {u"X"}).empty());
    EXPECT_EQ(s.ReadText(u"D", u"x"), u"");
    // Empty differs from the default X here, so it must be stored in words; a missing key would
    // read back as X.
    s.WritePicture(u"C", {}, {u"X"});
    EXPECT_EQ(s.ValueText(u"C"), u"None");
}
