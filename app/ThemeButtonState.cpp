/*
 * Picks a button's theme state and picture from plain facts, without drawing anything. A state's
 * special picture falls back to the ordinary one, and then to none.
 */
#include "app/ThemeButtonState.h"

#include "base/Numbers.h"

namespace {
ButtonPicture Either(bool preferred, ButtonPicture special, bool hasPicture) {
    if (preferred) return special;
    return hasPicture ? ButtonPicture::Picture : ButtonPicture::None;
}
}  // namespace

ButtonLook ChooseButtonLook(const ButtonFacts& f) {
    const ButtonPicture plain = f.hasPicture ? ButtonPicture::Picture : ButtonPicture::None;
    if (!f.enabled) return {PBS_DISABLED, Either(f.hasDisabledPicture, ButtonPicture::DisabledPicture, f.hasPicture)};
    // A hot button that is on keeps PBS_HOT and shows only its picture as down, so this test must
    // precede the two below.
    if (f.hot && !f.pushed && f.value) return {PBS_HOT, Either(f.hasDownPicture, ButtonPicture::DownPicture, f.hasPicture)};
    if (f.hot && !f.pushed) return {PBS_HOT, plain};
    if (f.value || f.pushed) return {PBS_PRESSED, Either(f.hasDownPicture, ButtonPicture::DownPicture, f.hasPicture)};
    if (f.focused || f.defaultLook) return {PBS_DEFAULTED, plain};
    return {PBS_NORMAL, plain};
}

bool ButtonDefaultLook(bool buttonDefault, bool hasFocus, bool activeControlHasDefault) {
    if (!hasFocus && activeControlHasDefault) return false;
    return buttonDefault;
}

int32_t HimetricToPixel(int32_t himetric, int32_t twipsPerPixel) {
    if (twipsPerPixel <= 0) return 0;
    // Computed in double so the product cannot overflow; 2540 at 15 twips per pixel gives 96.
    return RoundHalfEven(static_cast<double>(himetric) * 1440.0 / 2540.0 / twipsPerPixel);
}
