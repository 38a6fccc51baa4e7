/*
 * Checks how a slideshow's configuration is read, first as plain text and then as the enciphered
 * archive entry that holds it. A sample line goes through ParseSlideshowConfig field by field; the
 * same line, turned into ANSI bytes and enciphered, goes through ReadSlideshowConfig, which gives
 * either the settings or a reason for refusal. Unreadable values fall back to the defaults of
 * SlideshowConfig, while a wrong opening word or a wrong key leaves no configuration at all.
 */
#include <gtest/gtest.h>

#include "app/clsDES.h"
#include "base/AnsiCodePage.h"
#include "player/SlideshowConfig.h"

namespace {
// A configuration line as the builder writes it for an album with one
// button.
const std::u16string kLine =
    u"Kwz||ImageTitle@@@我的相册||ImageTextColor@@@255||ImageBackColor@@@14800597||ImageFileName@@@1||"
    u"ImagePosition@@@20,20,360,260||ImageEffect@@@0||ImageMusic@@@1||ImageLogo@@@1||ImageAutoStart@@@0||"
    u"ImageShowTools@@@0||ImageTime@@@1000||ImageMode@@@4||ImageArrange@@@0||ImageAuthor1@@@Q||"
    u"ImageAuthor2@@@Q Pellago Player||ImageAuthor3@@@q@x.example||ImageAuthor4@@@https://x.example||"
    u"ImageToolbar1@@@播放||ImageToolbar2@@@暂停||ImageToolbar3@@@后退||ImageToolbar4@@@前进||"
    u"ImageToolbar5@@@信息||ImageToolbar6@@@确定||ImageButton@@@10x20x75x75@@@https://x.example/a@@@b||\r\n";
}  // namespace

TEST(SlideshowConfig, ReadsEveryFieldTheBuilderWrites) {
    const std::optional<SlideshowConfig> c = ParseSlideshowConfig(kLine);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->ImageTitle, u"我的相册");
    EXPECT_EQ(c->ImageTextColor, 255);
    EXPECT_EQ(c->ImageBackColor, 14800597);
    EXPECT_TRUE(c->ImageFileName);
    EXPECT_EQ(c->ImagePosition, (SlideshowBox{20, 20, 360, 260}));
    EXPECT_FALSE(c->ImageEffect);
    EXPECT_TRUE(c->ImageMusic);
    EXPECT_FALSE(c->ImageAutoStart);
    EXPECT_FALSE(c->ImageShowTools);
    EXPECT_EQ(c->ImageTime, 1000);
    // The line holds the modes as numbers, here 4 for Stretch and 0 for InsideOver below, so these
    // pairs are part of the written format.
    EXPECT_EQ(c->ImageMode, SlideMode::Stretch);
    EXPECT_EQ(c->ImageArrange, SlideArrange::InsideOver);
    EXPECT_EQ(c->ImageAuthor[2], u"q@x.example");
    EXPECT_EQ(c->ImageToolbar[0], u"播放");
    EXPECT_EQ(c->ImageToolbar[5], u"确定");
    // Split at the first "@@@" only: the target keeps its own.
    ASSERT_EQ(c->ImageButton.size(), 1u);
    // A button's box has x between its numbers where ImagePosition has commas: 10x20x75x75 is x
    // 10, y 20, width 75, height 75.
    EXPECT_EQ(c->ImageButton[0], (SlideshowButton{{10, 20, 75, 75}, u"https://x.example/a@@@b"}));
}

TEST(SlideshowConfig, UnreadableValuesKeepTheDefaults) {
    const SlideshowConfig defaults;
    // Each piece fails in its own way: a word for a number, a time of 0, a mode and an arrangement
    // out of range, three numbers where a box takes four, a button without a target, unknown
    // names, a name without a value. None may end the parse, since the title near the end is still
    // read.
    const std::optional<SlideshowConfig> c = ParseSlideshowConfig(
        u"Kwz||ImageTextColor@@@red||ImageTime@@@0||ImageMode@@@-1||ImageArrange@@@7||ImagePosition@@@1,2,3||"
        u"ImageButton@@@10x20x75@@@a||ImageButton@@@no target||Unknown@@@5||ImageAuthor5@@@x||"
        u"ImageEffect||ImageTitle@@@a||b||");
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->ImageTextColor, defaults.ImageTextColor);
    EXPECT_EQ(c->ImageTime, defaults.ImageTime);
    EXPECT_EQ(c->ImageMode, defaults.ImageMode);
    EXPECT_EQ(c->ImageArrange, defaults.ImageArrange);
    EXPECT_EQ(c->ImagePosition, defaults.ImagePosition);
    EXPECT_TRUE(c->ImageButton.empty());
    EXPECT_EQ(c->ImageEffect, defaults.ImageEffect);
    // Values are written unescaped: a title holding "||" comes out cut.
    EXPECT_EQ(c->ImageTitle, u"a");
}

TEST(SlideshowConfig, OnlyATextThatStartsWithTheWordIsAConfiguration) {
    // The word must come first, in this case and as a whole piece. A failure prints the text's
    // length, which tells the five apart: 0, 21, 6, 18 and 2.
    for (const char16_t* text : {u"", u"kwz||ImageTitle@@@a||", u"Kwzz||", u"ImageTitle@@@Kwz||", u"\r\n"})
        EXPECT_FALSE(ParseSlideshowConfig(text).has_value()) << std::u16string(text).size();
    EXPECT_TRUE(ParseSlideshowConfig(u"Kwz").has_value());
}

TEST(SlideshowConfig, Entry0IsDecipheredWithTheBuiltInKey) {
    std::vector<uint8_t> entry = ToAnsiBytes(kLine);
    clsDES cipher;
    ASSERT_TRUE(cipher.EncryptByte(entry, kDefaultCipherKeyText));
    // Starts as a refusal, so the None expected below shows that a successful read sets it.
    ConfigRefusal refusal = ConfigRefusal::NotEnciphered;
    const std::optional<SlideshowConfig> c = ReadSlideshowConfig(entry, &refusal);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(refusal, ConfigRefusal::None);
    EXPECT_EQ(c->ImageTitle, u"我的相册");

    // Enciphered under another key the frame does not read back.
    std::vector<uint8_t> other = ToAnsiBytes(kLine);
    ASSERT_TRUE(cipher.EncryptByte(other, u"another"));
    EXPECT_FALSE(ReadSlideshowConfig(other, &refusal).has_value());
    // Which refusal a wrong key gives is left open; it must only not be None.
    EXPECT_NE(refusal, ConfigRefusal::None);
    // Plain text and short bytes are no enciphered frame.
    EXPECT_FALSE(ReadSlideshowConfig(ToAnsiBytes(kLine), &refusal).has_value());
    EXPECT_FALSE(ReadSlideshowConfig({}, &refusal).has_value());
    EXPECT_EQ(refusal, ConfigRefusal::NotEnciphered);
    // Enciphered, but not a slideshow's.
    std::vector<uint8_t> foreign = ToAnsiBytes(u"ScriptVersion###1");
    // Enciphered with the right key, so the refusal comes from the text, which lacks the opening
    // word.
    ASSERT_TRUE(cipher.EncryptByte(foreign, kDefaultCipherKeyText));
    EXPECT_FALSE(ReadSlideshowConfig(foreign, &refusal).has_value());
    EXPECT_EQ(refusal, ConfigRefusal::NotASlideshow);
}
