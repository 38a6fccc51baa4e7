// The button's 28 events, numbered from 1 in declaration order. Mouse
// events report the last stored pointer state (shift, X and Y in pixels of
// the control); Button is 1 left, 2 right, 4 middle (0 for moves).
// KeyDown's KeyCode and KeyPress's KeyAscii are references: inside the
// in-place text field a handler that sets them to 0 keeps the key from it.
#pragma once
#include <cstdint>
#include <string>

#include "forms/ControlEvent.h"

struct ButtonEvents {
    NumberedEvent<1> Click;
    NumberedEvent<2> DblClick;
    NumberedEvent<3> MouseEnter;
    NumberedEvent<4, int16_t /*Button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/> MouseMove;
    NumberedEvent<5> MouseLeave;
    NumberedEvent<6, int16_t, int16_t, float, float> MouseDown;
    NumberedEvent<7, int16_t, int16_t, float, float> MouseUp;
    // 1 turned towards the user (down), 0 away from the user (up).
    NumberedEvent<8, int16_t /*ucMouseWheel*/> MouseWheel;
    NumberedEvent<9> MouseActivate;
    NumberedEvent<10, int16_t& /*KeyCode*/, int16_t /*Shift*/> KeyDown;
    NumberedEvent<11, int16_t& /*KeyAscii*/> KeyPress;
    NumberedEvent<12> Change;
    NumberedEvent<13> CaptionChange;
    NumberedEvent<14> SelectedChange;
    NumberedEvent<15, int16_t /*KeyAscii*/> InputError;
    NumberedEvent<16, int16_t /*KeyCode*/, int16_t /*Shift*/> KeyUp;
    NumberedEvent<17, const std::u16string& /*sStatus*/> StatusText;
    NumberedEvent<18> WindowPosChanged;
    NumberedEvent<19> Resize;
    NumberedEvent<20> ExitSized;
    NumberedEvent<21> ExitSizeMove;
    NumberedEvent<22, bool /*bActivated*/> WindowActivated;
    NumberedEvent<23> WindowMINIMIZE;
    NumberedEvent<24> WindowMAXIMIZE;
    NumberedEvent<25> TimerInitailized;
    NumberedEvent<26, int32_t /*nTime*/> TimerElapsed;
    NumberedEvent<27, int32_t /*nTime*/> TimerRemaining;
    NumberedEvent<28> TimerTerminated;
};
