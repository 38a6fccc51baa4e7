/*
 * Computes the panel's slide positions and the hover zones from plain numbers, without touching a
 * window.
 */
#include "mainwindow/PanelRules.h"

std::vector<SlideStep> SettingsPanelSlideSteps(bool close, int16_t left, int16_t width, int32_t windowsGeneration) {
    std::vector<SlideStep> steps;
    if (windowsGeneration != 1) {
        steps.push_back({static_cast<int16_t>(close ? -width : 0), false});
        return steps;
    }
    // The counter and its end are 16-bit and fixed before the first step.
    if (close) {
        const int16_t end = static_cast<int16_t>(-width);
        // Steps of 30 keep the remainder by 5, so the start decides for all: from 0 each step
        // pumps, from -2 none does.
        for (int32_t i = left; i >= end; i -= 30) steps.push_back({static_cast<int16_t>(i), i % 5 == 0});
    } else {
        // Width 100 gives -100, -70, -40 and -10.
        for (int32_t i = 0; i <= width; i += 30)
            steps.push_back({static_cast<int16_t>(i - width), i % 5 == 0});
    }
    return steps;
}

bool SettingsBarHoverZone(float barHeight, float y) { return barHeight / 6 < y && y < barHeight / 2; }

bool ElementBarHoverZone(float barWidth, float x) { return 0.4 * barWidth < x && x < 0.6 * barWidth; }
