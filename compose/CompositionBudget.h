// Whether the composition can hold what its settings ask for: the output's
// layers, the work area, the source's decoded pictures, the canvas it is
// placed on, the mask picture, an animated border's frames, the largest
// element's pictures and the program's own share together within the
// composition budget, and every sum of the size arithmetic within 32 bits.
// The pictures it decodes (the source, the mask, the border, the elements'
// picture files) are weighed by the sizes their headers declare, before any
// of them is decoded. The composition refuses settings
// that fail before it makes any layer or surface, so a settings script, a
// template, a typed size or a stored one cannot make it exhaust memory
// midway.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "compose/CompositionPreparation.h"

// The most layers of the output picture's size that a composition holds at
// once, each as tall as the picture with its reflection: the output, the
// pen layer, the picture layer, the mask resized to the output, and two
// working layers of a shadow, a rotation or the reflection.
inline constexpr int64_t kCompositionLayers = 6;

// The pictures of the source's own size held while it is placed or drawn:
// what GDI+ decodes it into, the copy it converts that to for the drawing,
// and the source's own copy (the canvas is drawn from it, or the content
// layer decoded from it where the source is used as it is). Measured from
// outside under Wine, flat photos of 6000 x 4000 and 10650 x 10650 composed
// at their own size peaked 2.4 and 2.5 times their 4-byte pixels above
// their layers, work area and the program's own share.
inline constexpr int64_t kSourceCopies = 3;

// The pictures of the placed source's canvas size held at once: the canvas,
// kept as the content layer's picture, and the copies the system's drawing
// makes on the way (the scaled picture drawn onto the canvas, the picture
// the canvas is drawn from onto the picture layer, a PNG of it and its
// decoded copy where its alpha needs one). Measured under Wine, a flat
// photo placed on an area of 3000 x 3000 and of 6000 x 6000 raised the
// peak resident size by 4.7 and 4.75 times the canvas's bytes.
inline constexpr int64_t kPlacedSourceLayers = 5;

// The pictures of an element's box size held at once while it is drawn:
// the element, its shadow, the shadow's or the element's mirror for the
// reflection, and the copy the drawing makes of a rotated one (measured: a
// rectangle with its shadow and reflection, 3.8 times the box's bytes).
// Elements are drawn one after the other, so the largest one counts.
inline constexpr int64_t kElementLayers = 4;

// The mask picture at its own size: what GDI+ decodes it into and the copy
// that is converted to, which the composition keeps; drawn as a texture, the
// kept picture and the texture brush's copy of it. Its copy resized to the
// output is one of the layers.
inline constexpr int64_t kMaskCopies = 2;

// An element's picture file (its picture, or a shape's texture) at its own
// size: what GDI+ decodes it into and the texture brush's copy of that; the
// picture fitted into the element's box is one of the element's layers.
inline constexpr int64_t kElementPictureCopies = 2;

// An animated GIF border kept for a GIF output: its frames at one byte a
// pixel, and its screen drawn on twice at four bytes (the frame shown and
// what a frame that restores the previous one puts back). Saved, the
// animation holds one frame of the output's size, a byte a pixel, for each
// frame of the border, and the output on the background twice at four.
inline constexpr int64_t kBorderScreenCopies = 2;
inline constexpr int64_t kBorderOutputCopies = 2;

// The elements of one composition together draw no more pixels than the
// largest picture holds: their work, not only their memory, is bounded.
// Drawn under Wine, a rectangle element costs about 2.5 ns a pixel of its
// box, so these take a composition about 0.7 s, and a start (which composes
// twice) under two.
inline constexpr int64_t kMaxElementPixelsDrawn = int64_t{1} << 28;

// What the 64-bit program holds resident beside a composition (160 MB at
// the start with a small picture, measured from outside under Wine): its
// budget is the whole process's peak. The 32-bit budget is its pictures'
// alone, the rest of the address space is the program's.
inline constexpr int64_t kProgramResidentBytes = sizeof(void*) >= 8 ? int64_t{192} << 20 : 0;

// What one composition is about to hold, settled from its settings before
// anything is made.
struct CompositionSizes {
    PixelSize output;              // as the preparation settled it; the work area is made for it
    std::optional<PixelSize> crop;  // a crop that gives the output's layers its size instead
    double heightFactor = 1.0;     // the layers' height with the reflection
    PixelSize screen;
    // The loaded source's own size; a side below 1: none loaded, or one
    // that gives no picture.
    PixelSize source;
    // The canvas the source is placed on, in 64 bits as the picture area
    // asks for one pixel more than its own size; none when the source is
    // not placed (none loaded, or used as it is).
    struct Canvas {
        int64_t width = 0;
        int64_t height = 0;
    };
    std::optional<Canvas> placed;
    // The mask picture's own size; a side below 1: no mask.
    PixelSize mask;
    // An animated GIF border for a GIF output; none otherwise.
    struct Border {
        int64_t frames = 0;       // the border's frames
        int64_t framePixels = 0;  // their pixels together
        PixelSize screen;
        bool saved = false;       // the animation is saved: a frame of the output's size each
    };
    std::optional<Border> border;
    // Every element to be drawn: its box, and the size its picture file
    // declares (a side below 1: none). A box with a side below 1 draws
    // nothing and costs nothing.
    struct Element {
        PixelSize box;
        PixelSize picture;
    };
    std::vector<Element> elements;
    // A copy of the work area (its background and rulers) kept for the
    // next composition.
    bool workAreaKept = false;
};

// The bytes a composition holds at its peak (4 a pixel), or -1 when the
// output has a side below 1, or any one picture of it (a layer, the work
// area, the source, the placed canvas, the mask, the border's screen, an
// element or its picture) exceeds the picture budget or has a side below 1,
// or the border's frames exceed what one GIF may hold.
int64_t CompositionBytes(const CompositionSizes& sizes);

// Whether those bytes and the program's own share stay within the budget,
// and the elements' boxes together within kMaxElementPixelsDrawn.
bool FitsCompositionBudget(const CompositionSizes& sizes);
