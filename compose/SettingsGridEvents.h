// The settings grid's three handlers: a changed row composes at once, key
// presses reach the main window's function keys, and the row under the
// mouse shows its title and value as the tooltip.
#pragma once
#include <cstdint>

class Composition;

class SettingsGridEvents {
public:
    explicit SettingsGridEvents(Composition& composition) : composition_(composition) {}

    void KeyDown(int32_t keyCode, int32_t shift);
    void MouseMove(int32_t button, int32_t shift, float x, float y, int32_t index);
    // Index: the changed row; count: the row count.
    void ItemChange(int32_t index, int32_t count);

private:
    Composition& composition_;
};
