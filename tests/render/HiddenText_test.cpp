#include <gtest/gtest.h>

#include "render/EffectTestUtil.h"

namespace {

struct HiddenCase {
    int32_t w, h;
    std::u16string text;
    std::vector<std::pair<int32_t, uint8_t>> blues;  // pixel index, blue byte
    std::u16string readBack;
};

TEST(HiddenText, HidesTheLengthAndOneCharacterInEveryThirdPixel) {
    const HiddenCase cases[] = {
        {9, 2, u"abc", {{0, 1}, {1, 3}, {9, 97}, {12, 98}, {15, 99}}, u"abc"},
        // Capacity 2 rows x 2 slots; the header still says 12.
        {6, 3, u"abcdefghijkl", {{0, 2}, {1, 1}, {2, 2}, {6, 'a'}, {9, 'b'}, {12, 'c'}, {15, 'd'}}, u"abcd"},
        // Row 1 of 7 has slots at columns 1, 4 and 7.
        {7, 2, u"xyz", {{0, 1}, {1, 3}, {7, 'x'}, {10, 'y'}, {13, 'z'}}, u"xyz"},
        // Narrower than the header: the digits that fit are written, and a
        // cut-off header reads as no text.
        {2, 2, u"abcdefghijkl", {{0, 2}, {1, 1}, {2, 'a'}}, u""},
        {2, 2, u"hello", {{0, 1}, {1, 5}, {2, 'h'}}, u"h"},
        {1, 1, u"abcdefghijkl", {{0, 2}}, u""},
    };
    for (const HiddenCase& c : cases) {
        // Alpha does not matter: the text goes into transparent pixels too.
        std::vector<Bgra> pixels(static_cast<size_t>(c.w * c.h), Bgra{200, 7, 9, 0});
        c32bppDIB image(HeapPixelAllocator());
        FillPicture(image, c.w, c.h, pixels);
        modImageEffect module;
        std::u16string text = c.text;
        module.ApplyImageEffect(image, 998, text, false);
        EXPECT_EQ(text, c.text);
        std::vector<Bgra> expected = pixels;
        for (const auto& [i, blue] : c.blues) expected[i].b = blue;
        const std::vector<Bgra> stored = PicturePixels(image);
        EXPECT_EQ(stored, expected) << c.w << "x" << c.h;
        std::u16string back = u"old";
        module.ApplyImageEffect(image, 999, back, false);
        EXPECT_EQ(back, c.readBack) << c.w << "x" << c.h;
        EXPECT_EQ(PicturePixels(image), stored) << "reading changes nothing";
    }
}

TEST(HiddenText, HeadersThatDoNotReadAsALengthGiveNoText) {
    struct Case {
        std::vector<uint8_t> header;
        std::u16string back;
    };
    // Bytes above 9 bring all their digits: 1, 23 reads 123 (capped by the slots).
    const Case cases[] = {{{0, 5}, u""},
                          {{10, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, u""},  // 9999999999 is past 32 bits
                          {{2, 0, 3}, u"ABC"},
                          {{2, 1, 23}, u"ABCDEFGHIJKL"},
                          {{3, 0, 0, 0}, u""}};
    for (const Case& c : cases) {
        const int32_t w = 12, h = 4;
        std::vector<Bgra> pixels(static_cast<size_t>(w * h), Grey(0));
        for (size_t i = 0; i < c.header.size(); ++i) pixels[i].b = c.header[i];
        for (int32_t k = 0; k < 12; ++k) pixels[static_cast<size_t>(w + 3 * k)].b = static_cast<uint8_t>('A' + k);
        c32bppDIB image(HeapPixelAllocator());
        FillPicture(image, w, h, pixels);
        modImageEffect module;
        std::u16string back;
        module.ApplyImageEffect(image, 999, back, false);
        EXPECT_EQ(back, c.back);
    }
}

TEST(HiddenText, CharactersTravelThroughTheGivenCodePage) {
    // A code page of its own: the low byte out, the byte plus 0x400 back.
    SingleByteCodes codes{[](char16_t c) { return static_cast<uint8_t>(c & 0xFF); },
                          [](uint8_t b) { return static_cast<char16_t>(0x400 + b); }};
    c32bppDIB image(HeapPixelAllocator());
    FillPicture(image, 9, 3, std::vector<Bgra>(27, Grey(0)));
    modImageEffect module;
    module.SetSingleByteCodes(codes);
    std::u16string text = u"\u4E2Da";
    module.ApplyImageEffect(image, 998, text, false);
    EXPECT_EQ(PicturePixels(image)[9].b, 0x2D);
    EXPECT_EQ(PicturePixels(image)[12].b, 'a');
    std::u16string back;
    module.ApplyImageEffect(image, 999, back, false);
    EXPECT_EQ(back, u"\u042D\u0461");
    // The system's code page keeps ASCII.
    modImageEffect plain;
    text = u"Hi 42!";
    plain.ApplyImageEffect(image, 998, text, false);
    plain.ApplyImageEffect(image, 999, back, false);
    EXPECT_EQ(back, u"Hi 42!");
}

TEST(HiddenText, AnEmptyTextHidesNothing) {
    const std::vector<Bgra> pixels(18, Grey(9));
    c32bppDIB image(HeapPixelAllocator());
    FillPicture(image, 9, 2, pixels);
    modImageEffect module;
    std::u16string empty;
    module.ApplyImageEffect(image, 998, empty, false);
    EXPECT_EQ(PicturePixels(image), pixels);
}

}  // namespace
