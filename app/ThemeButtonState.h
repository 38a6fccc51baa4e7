// How a graphical button is drawn with the visual style: the push-button
// state and which of its pictures shows. Plain rules, kept apart from the
// drawing so they can be checked case by case.
#pragma once
#include <cstdint>

// States of part BP_PUSHBUTTON (1) of the theme class "BUTTON".
enum PushButtonState : int32_t {
    PBS_NORMAL = 1,
    PBS_HOT = 2,
    PBS_PRESSED = 3,
    PBS_DISABLED = 4,
    PBS_DEFAULTED = 5,
};

enum class ButtonPicture { None, Picture, DownPicture, DisabledPicture };

struct ButtonFacts {
    bool enabled = true;
    bool hot = false;      // the "Hot" property is not 0
    bool pushed = false;   // BST_PUSHED
    bool value = false;    // the button is on
    bool focused = false;  // BST_FOCUS
    bool defaultLook = false;
    bool hasPicture = false;  // each: the picture has a handle
    bool hasDownPicture = false;
    bool hasDisabledPicture = false;
};

struct ButtonLook {
    int32_t state = PBS_NORMAL;
    ButtonPicture picture = ButtonPicture::None;
};

// The first matching row: disabled, hot and on, hot, on or pushed, focused or
// default, normal.
ButtonLook ChooseButtonLook(const ButtonFacts& facts);

// The default look: the button's own Default, switched off while the window
// lacks the focus and the form's active control is one that has a Default
// property (another button).
bool ButtonDefaultLook(bool buttonDefault, bool hasFocus, bool activeControlHasDefault);

// HIMETRIC length to pixels: length x 1440 / 2540 / twips per pixel,
// rounded half to even.
int32_t HimetricToPixel(int32_t himetric, int32_t twipsPerPixel);
