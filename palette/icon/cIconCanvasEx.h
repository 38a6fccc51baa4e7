// cIconCanvasEx: the engine of an icon editor. It keeps the tool settings
// (two colours with palette indices and screen flags, line widths, shape,
// opacity, tolerances, font, text, clipboard options) and offers the
// editing tools, which work on an image pair the caller passes with every
// call: a colour (XOR) image of 1, 4, 8, 24 or 32 bits and, below 32 bits,
// its 1-bit AND mask of the same size (a set bit, white, is transparent; at
// 32 bits the alpha byte carries transparency). The class holds no image.
//
// Row orders. Tools that work through the image's device context (GDI+ on
// the DC, pixel reads and writes, fills) address rows in memory order: row 0
// is the first row of the bits, the top of the top-down DIB. Tools that go
// through the GDI+ bridge, or index the bits for a point the caller gives,
// use bridge order: row y is memory row Height - 1 - y, as ICO files store
// pictures. Each tool names its order. Columns count from the left in both.
//
// Target kinds of the drawing tools: 0 the XOR image of a palette or 24-bit
// image (opaque, never antialiased, memory order); 1 a 32-bit image through
// the bridge (with the opacity asked for, antialiased on request, bridge
// order); 2 the AND mask (black for a colour, white for the screen colour;
// memory order).
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#ifdef _WIN32
#include "base/WinHandles_win.h"
#include "image/c32bppDIB.h"  // StdFont
#endif

class cDIB;
class cRect;
struct HRGN__;

struct CanvasPoint {
    float x = 0, y = 0;
};

struct CanvasTextSize {
    float Width = 0, Height = 0;
};

struct HSVValues {
    int32_t Hue = 0;         // 0 to 360
    int32_t Saturation = 0;  // 0 to 100
    int32_t Value = 0;       // brightness, 0 to 100
    bool operator==(const HSVValues&) const = default;
};

// One pixel as GetPixelInfo reads it; what a depth does not have is empty.
struct IconPixelInfo {
    int32_t Depth = 0;
    std::optional<uint8_t> Red, Green, Blue, AlphaValue, PaletteIndex;
    bool IsTransparent = false;
};

// A run of pixels of one row that the eraser may repaint: columns x0 to
// x1 - 1 of bridge row `row`.
struct EraserRun {
    int32_t row = 0, x0 = 0, x1 = 0;
    bool operator==(const EraserRun&) const = default;
};

class cIconCanvasEx {
public:
    // Entry i is 2^i (entry 31 only the top bit): the bit of a pixel inside
    // a byte of a 1-bit row is entry 7 - (x mod 8); entries 1, 4 and 8 are
    // also the colour-table sizes 2^depth.
    static constexpr std::array<int32_t, 32> BitMask = [] {
        std::array<int32_t, 32> masks{};
        for (int32_t i = 0; i < 31; ++i) masks[i] = int32_t{1} << i;
        masks[31] = INT32_MIN;
        return masks;
    }();

    // --- tool settings: plain values, stored as given. Colour A is the
    // primary colour and B the secondary while SwapColors is False; a colour
    // whose screen flag is set stands for the screen (transparent pixels).
    int32_t ColorScreen = 0;  // COLORREF painted into 32-bit images for the screen colour
    bool IsAScreen = false;
    bool IsBScreen = false;
    int32_t ColorLngA = 0;         // COLORREF (red in the low byte)
    int32_t ColorLngB = 0xFFFFFF;  // also the mask colour of the clipboard options
    uint8_t ColorIdxA = 0;
    uint8_t ColorIdxB = 1;  // written into transparent pixels by the clipboard copy
    bool SwapColors = false;
    int32_t StraightLineWidth = 1;
    int32_t PixelMask = 0;  // 0 every pixel; 1 odd x + y; 2 even x + y; others none
    int32_t BrushLineWidth = 1;
    int32_t EraserBrushLineWidth = 1;
    int32_t ShapeLineWidth = 0;
    int32_t Shape = 0;  // 0 rectangle, 1 filled rectangle, 2 ellipse, 3 filled ellipse
    uint8_t Alpha = 255;
    uint8_t EraserTolerance = 0;  // percent
    uint8_t FillToleranceA = 0;   // 0 to 255
    int32_t FillToleranceH = 0;   // degrees
    int32_t FillToleranceS = 0;   // percent
    int32_t FillToleranceL = 0;   // percent
    bool Antialias = false;
#ifdef _WIN32
    StdFont Font;
#endif
    std::u16string Text;
    bool MaskImport = false;         // the paste makes pixels of colour B transparent
    bool MaskExport = false;         // the copy paints transparent pixels with colour B
    bool Import32bppOpaque = false;  // the paste makes 32-bit pictures opaque

    // --- colour rules
    // The ARGB colour a tool paints with: Which 0 the primary colour, 1 the
    // secondary; kind 0 opaque (the screen as black), 1 with AlphaLevel (the
    // screen as ColorScreen), 2 opaque black (the screen as opaque white);
    // any other kind or Which gives 0.
    uint32_t GetToolColor(int32_t TargetKind, int32_t Which, uint8_t AlphaLevel) const;
    static uint32_t ColorToARGB(int32_t Color, uint8_t AlphaLevel);
    static int32_t ARGBToColor(uint32_t Argb);
    bool PrimaryIsScreen() const;
    bool PixelMaskPaints(int32_t x, int32_t y) const;
    HSVValues RGBToHSV(int32_t R, int32_t G, int32_t B);

    // --- mask and pixel operations
    // True unless an 8-bit image has no black entry besides Index, or a
    // transparent pixel uses Index; 1 and 4 bits: False.
    bool IsPaletteBlackEntryAvailable(const cDIB& oXORDIB, const cDIB& oANDDIB, uint8_t Index) const;
    void ApplyAlphaToIconImage(cDIB& XorImage, cDIB& AndMask, const cDIB& SourceImage) const;
    // Alpha 0 where the mask, resampled to the image's size, is set; else 255.
    void ApplyMaskToAlpha(cDIB& Image, const cDIB& AndMask) const;
    void MakeOpaque(cDIB& Image) const;
    void BuildMaskFromAlpha(cDIB& Image, cDIB& AndMask) const;
    // The pixel at (X, Y) in bridge order; none outside the image.
    std::optional<IconPixelInfo> GetPixelInfo(int32_t X, int32_t Y, const cDIB& Image, const cDIB& AndMask) const;

    // --- flood fill (FloodFill itself is a device-context tool, below)
    // The 32-bit fill up to its layer: gives every transparent pixel colour
    // 0 and returns the layer (straight alpha, rows as the image's), or an
    // empty image for a seed outside or an image that is not 32 bits.
    cDIB BuildFillLayer(cDIB& Image, int32_t X, int32_t Y);
    // Takes the layer's alpha off the image, colours from the copy.
    void EraseByFillLayer(cDIB& Image, const cDIB& Copy, const cDIB& Layer) const;

    // --- transforms and selections (any depth of 1, 4, 8, 24, 32 bits)
    void FlipHorizontal(cDIB& Image) const;
    void FlipVertical(cDIB& Image) const;
    // A quarter turn clockwise in memory order (counter-clockwise in bridge
    // order); the colour table is kept.
    void RotateClockwise(cDIB& Image) const;
    void RotateCounterClockwise(cDIB& Image) const;
    // PasteSelection below 32 bits: the opaque pixels of the source pair's
    // SourceRect go to the destination pair's DestRect, unscaled, bridge
    // order; both pairs of one depth.
    void PasteSelectionBelow32(const cRect& DestRect, const cRect& SourceRect, cDIB& XorImage, cDIB& AndMask,
                               const cDIB& SourceImage, const cDIB& SourceMask) const;
    // The clipboard copy's image: transparent pixels take colour B.
    void PaintTransparentWithColorB(cDIB& XorCopy, const cDIB& AndMask) const;
    // The paste's mask import: pixels whose colour in Match (32 bits, the
    // pasted picture at the canvas's size) is colour B become transparent.
    void MakeColorBTransparent(cDIB& XorImage, cDIB& AndMask, const cDIB& Match, uint8_t BlackIndex) const;

    // --- eraser
    // The erasable runs: A and B are 32-bit copies of the XOR image and of
    // the AND mask (black opaque, white transparent); B is not read at 32
    // bits, A not when the primary colour is the screen below 32 bits.
    std::vector<EraserRun> EraserRuns(const cDIB& A, const cDIB& B, bool imageIs32) const;

#ifdef _WIN32
    // Paints the 4-connected region like the seed with the primary colour:
    // below 32 bits exactly the seed's colour and mask value (seed in memory
    // order), at 32 bits within the tolerances, fading with the distance
    // (seed in bridge order); the screen colour erases at 32 bits.
    void FloodFill(cDIB& Image, cDIB& AndMask, int32_t X, int32_t Y);

    // --- drawing tools (GDI+; coordinates in the target kind's row order)
    void DrawPencilLine(cDIB& Image, std::span<const CanvasPoint> Points, int32_t TargetKind);
    void DrawStraightLine(cDIB& Image, float X1, float Y1, float X2, float Y2, int32_t TargetKind);
    void DrawBrushLine(cDIB& Image, std::span<const CanvasPoint> Points, int32_t TargetKind);
    // Region 0 for no clipping.
    void DrawEraserLine(cDIB& Image, std::span<const CanvasPoint> Points, int32_t TargetKind, HRGN Region);
    void DrawShape(cDIB& Image, float X1, float Y1, float X2, float Y2, int32_t TargetKind);
    // The text's box (one wider than GDI+ measures it); none when GDI+
    // cannot measure.
    std::optional<CanvasTextSize> MeasureText(const cDIB& Image);
    void DrawCanvasText(cDIB& Image, float X, float Y, float BoxWidth, float BoxHeight, int32_t TargetKind);
    // The pixels the eraser may repaint, as a region in bridge order; empty
    // when no region can be made.
    UniqueGdiObject BuildEraserRegion(const cDIB& XorImage, const cDIB& AndMask);

    // --- device-context and clipboard work
    // Copies the source pair's SourceRect into the destination pair's
    // DestRect, bridge order: below 32 bits only opaque source pixels
    // (PasteSelectionBelow32), at 32 bits through GDI+ with the Alpha
    // opacity, scaled to DestRect.
    void PasteSelection(const cRect& DestRect, const cRect& SourceRect, cDIB& XorImage, cDIB& AndMask,
                        const cDIB& SourceImage, const cDIB& SourceMask);
    // The pair becomes the selection's size with the selection's pixels
    // (bridge order); nothing for an empty selection.
    void CropToSelection(const cRect& Selection, cDIB& XorImage, cDIB& AndMask);
    // Memory order: black in the XOR image, white in the mask.
    void ClearSelection(const cRect& Selection, cDIB& XorImage, cDIB& AndMask) const;
    // Brings a picture of any depth with its mask into the pair at the
    // pair's depth: the selection's size, or with an empty selection the
    // canvas fitted into the picture's box (stored in the selection).
    void ImportPicture(cDIB& XorImage, cDIB& AndMask, const cDIB& SourceImage, const cDIB& SourceMask,
                       cRect& Selection);
    // As ImportPicture from the clipboard's picture; a clipboard without a
    // picture changes nothing.
    void PasteFromClipboard(cDIB& XorImage, cDIB& AndMask, cRect& Selection);
    bool CopyImageToClipboard(const cDIB& XorImage, const cDIB& AndMask) const;
#endif

private:
    void DrawPointLine(cDIB& Image, std::span<const CanvasPoint> Points, int32_t TargetKind, int32_t Which,
                       int32_t Width, HRGN__* Clip);
    void FloodFillBelow32(cDIB& Image, cDIB& AndMask, int32_t X, int32_t Y);
    void FillTables();

    // Set by every drawing tool before it draws: sub-pixel nudges that make
    // GDI+ draw a dot for a single point and hit whole pixels otherwise.
    float NudgeStart = 0, NudgeEnd = 0;
    // Of RGBToHSV, filled on first use.
    std::array<int32_t, 256> valueTable_{};
    std::array<float, 256> hueStepTable_{};
    bool tablesFilled_ = false;
};
