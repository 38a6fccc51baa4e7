/*
 * Checks the pure decisions behind a themed button, with no window or drawing involved. A table
 * feeds sets of facts to ChooseButtonLook and compares the theme state and the picture it picks;
 * the other tests cover the default look and the conversion of picture sizes. The table rows also
 * fix the precedence between facts that are true together.
 */
#include "app/ThemeButtonState.h"

#include <gtest/gtest.h>

TEST(ThemedButton, StateAndPictureTable) {
    using P = ButtonPicture;
    struct Case {
        const char* what;
        ButtonFacts facts;
        int32_t state;
        P picture;
    };
    ButtonFacts all;  // every picture present
    all.hasPicture = all.hasDownPicture = all.hasDisabledPicture = true;
    // Each row starts from its own copy of all, so a change in one row cannot leak into the next
    // and a row states just what differs from a plain enabled button with three pictures.
    auto with = [&](auto change) { ButtonFacts f = all; change(f); return f; };
    const Case cases[] = {
        {"disabled wins over everything", with([](ButtonFacts& f) { f.enabled = false; f.hot = f.value = f.pushed = true; }), PBS_DISABLED, P::DisabledPicture},
        {"disabled without its picture", with([](ButtonFacts& f) { f.enabled = false; f.hasDisabledPicture = false; }), PBS_DISABLED, P::Picture},
        {"hot and on", with([](ButtonFacts& f) { f.hot = f.value = true; }), PBS_HOT, P::DownPicture},
        {"hot and on, no down picture", with([](ButtonFacts& f) { f.hot = f.value = true; f.hasDownPicture = false; }), PBS_HOT, P::Picture},
        {"hot", with([](ButtonFacts& f) { f.hot = true; }), PBS_HOT, P::Picture},
        {"hot while pushed is pressed", with([](ButtonFacts& f) { f.hot = f.pushed = true; }), PBS_PRESSED, P::DownPicture},
        {"pushed, no down picture", with([](ButtonFacts& f) { f.pushed = true; f.hasDownPicture = false; }), PBS_PRESSED, P::Picture},
        {"on", with([](ButtonFacts& f) { f.value = true; }), PBS_PRESSED, P::DownPicture},
        {"focused", with([](ButtonFacts& f) { f.focused = true; }), PBS_DEFAULTED, P::Picture},
        {"default look", with([](ButtonFacts& f) { f.defaultLook = true; }), PBS_DEFAULTED, P::Picture},
        {"normal", all, PBS_NORMAL, P::Picture},
        {"no picture handle at all", ButtonFacts{}, PBS_NORMAL, P::None},
        {"pressed without any picture", with([](ButtonFacts& f) { f.pushed = true; f.hasPicture = f.hasDownPicture = false; }), PBS_PRESSED, P::None},
    };
    for (const Case& c : cases) {
        const ButtonLook look = ChooseButtonLook(c.facts);
        // State and picture are checked apart because a missing picture changes the picture alone:
        // a pushed button without a down picture stays PBS_PRESSED but falls back to the normal
        // picture.
        EXPECT_EQ(look.state, c.state) << c.what;
        EXPECT_EQ(look.picture, c.picture) << c.what;
    }
}

TEST(ThemedButton, DefaultLookDependsOnTheActiveControl) {
    EXPECT_TRUE(ButtonDefaultLook(true, false, false));   // a non-button control is active
    EXPECT_FALSE(ButtonDefaultLook(true, false, true));   // another button is active
    EXPECT_TRUE(ButtonDefaultLook(true, true, true));     // it has the focus itself
    // Having the focus does not help when the first argument is false.
    EXPECT_FALSE(ButtonDefaultLook(false, true, false));
}

TEST(ThemedButton, HimetricToPixels) {
    // The second argument is twips per pixel. 2540 himetric units are one inch or 1440 twips, and
    // 1440 / 15 = 96; 635 units are a quarter of that, 24 pixels.
    EXPECT_EQ(HimetricToPixel(2540, 15), 96);  // one inch at 96 dpi
    EXPECT_EQ(HimetricToPixel(0, 15), 0);
    EXPECT_EQ(HimetricToPixel(635, 15), 24);
    // 350 x 24 / 635 = 13.23
    EXPECT_EQ(HimetricToPixel(350, 15), 13);
}
