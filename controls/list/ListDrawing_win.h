// The list's drawing primitives: its texts with their effects, lines, boxes
// and the see-through from its container. Each call makes the pens, brushes
// and fonts it needs and deletes them before it returns; system colours are
// resolved to their current values first. Texts are drawn with DrawTextW,
// in a font made from the UTF-16 face name (ItemTextRules.h).
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

class UserControl;

// Draws the effect's copies of the text (TextEffectPasses), then the text.
void DrawTextEffect(HDC dc, const std::wstring& text, const RECT& rect, UINT format, int32_t foreColor,
                    int32_t effectColor, int32_t effect, const std::wstring& fontName, float fontSize, bool bold);
// The text once, in the rectangle moved by (dx, dy); an empty font name and
// a size of -1 take the DC's current font. A font that cannot be made
// leaves the DC's own.
void DrawItemText(HDC dc, const std::wstring& text, const RECT& rect, int32_t color, UINT format, int32_t dx,
                  int32_t dy, const std::wstring& fontName, float fontSize, bool bold, bool smooth);
// A straight line without its end point.
void DrawLine(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color, int32_t width);
// Filled: the rectangle (right and bottom exclusive) in the colour. Not
// filled: its outline with the pen, inside filled with the DC's brush.
void DrawBox(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t color, int32_t penWidth,
             bool filled);
// The container's pixels under the control over the control's surface with
// the constant alpha (0 to 255); the container's settings stay as they are.
void CopyContainerBackground(UserControl& control, uint8_t alpha);

// What DrawItemText drew, for tests: installed, it keeps every call.
struct ItemTextCall {
    std::wstring text;
    RECT rect;  // moved by dx and dy
    UINT format;
    COLORREF color;  // resolved
    LOGFONTW font;   // as made
};
class ItemTextRecorder {
public:
    ItemTextRecorder();
    ~ItemTextRecorder();
    ItemTextRecorder(const ItemTextRecorder&) = delete;
    ItemTextRecorder& operator=(const ItemTextRecorder&) = delete;
    std::vector<ItemTextCall> calls;
};
