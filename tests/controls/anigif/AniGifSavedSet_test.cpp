/*
 * Checks how a player's settings pass through a PropertySet and back. Writing leaves out defaults,
 * so a default struct gives an empty set; reading rebuilds the struct and replaces values it can't
 * accept. The loop count is read back by a call of its own, ReadAniGifLoops.
 */
#include "controls/anigif/AniGifSavedSet.h"

#include <gtest/gtest.h>

namespace {
// The keys in the order the set holds them, so that comparing the result also catches a changed
// order.
std::vector<std::u16string> Keys(const PropertySet& set) {
    std::vector<std::u16string> keys;
    for (const auto& e : set.Entries()) keys.push_back(e.key);
    return keys;
}
}  // namespace

TEST(AniGifSavedSet, DefaultsLeaveTheSetEmpty) {
    PropertySet set;
    WriteAniGifSet(set, AniGifSavedSet{});
    EXPECT_TRUE(set.empty());
}

TEST(AniGifSavedSet, KeysInTableOrderAndBack) {
    AniGifSavedSet v;
    // The zero byte before the last one shows that the data is kept by its length and doesn't end
    // at a zero.
    v.gif = {'G', 'I', 'F', 0, 255};
    v.delay = 80;
    // Two values share one number here: 2 | 8 is 10, saved under a single key.
    v.stretchWord = 2 | 8;
    v.loops = 4;
    v.delayLoad = 3;
    v.mirror = 2;
    v.mouseIcon = PictureRef{u"HAND"};
    v.mousePointer = 5;
    v.enabled = false;
    v.offsetX = -7;
    v.offsetY = 9;
    v.backColor = 0x123456;
    v.backStyle = 1;
    v.stepDelay = 100;
    PropertySet set;
    WriteAniGifSet(set, v);
    EXPECT_EQ(Keys(set), (std::vector<std::u16string>{u"GIF", u"Delay", u"Stretch", u"Loops", u"DelayLoad", u"Mirror",
                                                      u"MouseIcon", u"MousePointer", u"Enabled", u"OffsetX", u"OffsetY",
                                                      u"BkgFill", u"BkgUsed", u"StepDelay"}));
    EXPECT_EQ(set.ValueText(u"Stretch"), u"10");
    const AniGifSavedSet back = ReadAniGifSet(set);
    EXPECT_EQ(back.gif, v.gif);
    EXPECT_EQ(back.delay, 80);
    EXPECT_EQ(back.stretchWord, 10);
    EXPECT_EQ(back.delayLoad, 3);
    EXPECT_EQ(back.mirror, 2);
    EXPECT_EQ(back.mouseIcon, v.mouseIcon);
    EXPECT_EQ(back.mousePointer, 5);
    EXPECT_FALSE(back.enabled);
    EXPECT_EQ(back.offsetX, -7);
    EXPECT_EQ(back.offsetY, 9);
    EXPECT_EQ(back.backColor, 0x123456);
    EXPECT_EQ(back.backStyle, 1);
    EXPECT_EQ(back.stepDelay, 100);
    EXPECT_EQ(ReadAniGifLoops(set), 4);
}

TEST(AniGifSavedSet, ValuesOutsideTheirRangeReadAsDefaults) {
    const struct {
        const char16_t* key;
        const char16_t* text;
        // A pointer to the member that the key fills, so that one loop can check different fields.
        int32_t AniGifSavedSet::*field;
        int32_t read;
    } cases[] = {
        {u"DelayLoad", u"-1", &AniGifSavedSet::delayLoad, 1},  // an old set's default
        {u"DelayLoad", u"0", &AniGifSavedSet::delayLoad, 0},
        {u"DelayLoad", u"4", &AniGifSavedSet::delayLoad, 1},
        {u"Stretch", u"12", &AniGifSavedSet::stretchWord, 12},
        {u"Stretch", u"5", &AniGifSavedSet::stretchWord, 1},
        {u"Stretch", u"-1", &AniGifSavedSet::stretchWord, 1},
        {u"Mirror", u"4", &AniGifSavedSet::mirror, 0},
        {u"BkgUsed", u"2", &AniGifSavedSet::backStyle, 0},
        {u"StepDelay", u"-20", &AniGifSavedSet::stepDelay, 0},
    };
    for (const auto& c : cases) {
        PropertySet set;
        // Set as text, past WriteAniGifSet, to bring in values such as Stretch 5.
        set.SetValueText(c.key, c.text);
        // Prints the case's index in the table, since several cases share a key.
        EXPECT_EQ(ReadAniGifSet(set).*c.field, c.read) << (&c - cases);
    }
    PropertySet delay;
    delay.SetValueText(u"delay", u"5");  // keys without regard to case
    EXPECT_EQ(ReadAniGifSet(delay).delay, 10);
    PropertySet loops;
    loops.SetValueText(u"Loops", u"-3");
    // The sign is dropped, so -3 reads as 3, whereas a negative StepDelay reads as 0.
    EXPECT_EQ(ReadAniGifLoops(loops), 3);
}
