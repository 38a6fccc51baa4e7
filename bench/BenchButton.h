// The button's repaint timings (imgbench button): RedrawButton per style of
// a hovered 120 x 30 button with icon and caption, of a 1200 x 24 status
// bar, and one fade tick. Windows build only; 1 with an error elsewhere.
#pragma once

int ButtonBenchCommand(int repeat);
