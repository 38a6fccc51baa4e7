// The rectangle arithmetic of the rubber-band path tracker: a square mask of
// side S holds the path's shape, centred; the square is stretched onto a
// rectangle that follows the mouse by tracking mode (the word-art handle
// numbers: 0 moves, 1 to 8 drag a side or corner). All values are whole
// pixels of the target device context.
#pragma once
#include <cstdint>
#include <optional>

struct RubberBand {
    int32_t side = 0;                  // S, the mask square's side
    int32_t offsetX = 0, offsetY = 0;  // the path's box inside the square
    int32_t grabX = 0, grabY = 0;      // the mouse relative to the rectangle at the start
    int32_t x = 0, y = 0, width = 0, height = 0;
};

// For the path's box (left, top, width, height): S is the box's diagonal,
// so the path fits the square however it is turned. None when S is 0.
std::optional<RubberBand> StartRubberBand(int32_t left, int32_t top, int32_t width, int32_t height, float mouseX,
                                          float mouseY);
// The rectangle after the mouse moved to (X, Y); modes other than 0 to 8
// leave it as it is.
void UpdateRubberBand(RubberBand& band, float X, float Y, int32_t mode);

struct RubberBandResult {
    int32_t newX = 0, newY = 0;  // where the path's box lands
    float scaleX = 1, scaleY = 1;
};
RubberBandResult FinishRubberBand(const RubberBand& band);
