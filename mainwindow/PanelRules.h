// The side panels' motion and hover zones as plain rules: where the
// settings panel stands at each step of its slide, when the window lets
// pending messages run, and which part of each splitter bar opens its
// panel on hover. Panels_win.cpp moves the controls.
#pragma once
#include <cstdint>
#include <vector>

struct SlideStep {
    int16_t left = 0;           // Listbox1.Left
    bool pumpMessages = false;  // the counter is a multiple of 5
};

// The positions of the settings panel's Left through one slide. On
// generation 1 (NT 5.1 and 5.2) the panel moves 30 px a step: closing from
// `left` down to -width, opening from -width up to 0 (a width that is no
// multiple of 30 stops short; the layout after the slide puts it home).
// On any other system it moves to its end in one step.
std::vector<SlideStep> SettingsPanelSlideSteps(bool close, int16_t left, int16_t width, int32_t windowsGeneration);

// Opening on hover: the settings bar between one sixth and one half of its
// height, the element bar between 40 and 60 percent of its width (bounds
// excluded).
bool SettingsBarHoverZone(float barHeight, float y);
bool ElementBarHoverZone(float barWidth, float x);
