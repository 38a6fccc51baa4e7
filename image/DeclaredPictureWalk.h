// The pieces the header walk of DeclaredPictureSize.cpp shares among its
// readers of the formats: checked arithmetic, the reasons' text, and what
// a walk found.
#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "image/DataCapacity.h"
#include "image/DeclaredPictureSize.h"
#include "image/HeaderReader.h"

namespace declared_walk {
// Sizes and counts from a file multiplied and added saturated far above
// anything a file may hold, so that no product of its fields overflows.
inline constexpr int64_t kHuge = int64_t{1} << 62;
inline int64_t Times(int64_t a, int64_t b) {
    if (a <= 0 || b <= 0) return 0;
    return a > kHuge / b ? kHuge : a * b;
}
inline int64_t Plus(int64_t a, int64_t b) { return std::min(kHuge, std::max<int64_t>(a, 0) + std::max<int64_t>(b, 0)); }

// The reasons' text.
inline void Append(std::string& s, const char* t) { s += t; }
inline void Append(std::string& s, const std::string& t) { s += t; }
template <class N>
    requires std::is_integral_v<N>
void Append(std::string& s, N n) {
    s += std::to_string(n);
}
template <class... T>
std::string Say(const T&... parts) {
    std::string s;
    (Append(s, parts), ...);
    return s;
}

// What a walk found: the largest size, what the data say of it, and
// whether every part was weighed.
struct Found {
    explicit Found(const char* format) : format(format) {}

    const char* format;  // the reasons' first word
    std::optional<DeclaredSize> largest;
    ReadRefusal data = ReadRefusal::None;
    std::string reason;
    bool unproven = false;  // a part the walk let through unweighed (within the allowance)

    // The first reason stands, but a picture too large for its data
    // outweighs one cut short.
    void Refuse(ReadRefusal why, const std::string& what) {
        if (data != ReadRefusal::None && !(why == ReadRefusal::TooLarge && data == ReadRefusal::Truncated)) return;
        data = why;
        reason = Say(format, ": ", what);
    }
    // A part of `pixels` (-1: of a size the walk cannot read) whose data
    // cannot be weighed: up to the allowance it may pass, unproven.
    void CannotWeigh(int64_t pixels, const std::string& what) {
        if (pixels >= 0 && pixels <= kPixelsAnyDataMayDeclare) {
            unproven = true;
            return;
        }
        Refuse(ReadRefusal::TooLarge, Say(what, " cannot be weighed, ",
                                          pixels < 0 ? "and no size the walk reads bounds it"
                                                     : "and it declares more than 4096 x 4096 pixels"));
    }
    void Note(int64_t width, int64_t height) {
        if (width < 1 || height < 1) return;
        if (!largest || Pixels(width, height) > Pixels(largest->width, largest->height))
            largest = DeclaredSize{width, height};
    }
    // Sides beyond 2^31 are far over the budget either way; capped there,
    // the product stays in range.
    static int64_t Pixels(int64_t width, int64_t height) {
        constexpr int64_t kSideCap = int64_t{1} << 31;
        return std::clamp<int64_t>(width, 0, kSideCap) * std::clamp<int64_t>(height, 0, kSideCap);
    }
};

inline std::string Sides(int64_t width, int64_t height) { return Say(width, " x ", height); }


// The formats' readers: each notes the sizes it finds in `found`, and what
// it refuses or lets through unweighed.
void ReadPng(BlockReader& r, int64_t start, int64_t size, Found& found);
void ReadJpeg(BlockReader& r, Found& found);
void ReadGif(BlockReader& r, Found& found);
void ReadBitmap(BlockReader& r, Found& found);
void ReadIcon(BlockReader& r, Found& found);
void ReadTiff(BlockReader& r, bool bigEndian, Found& found);
void ReadEnhancedMetafile(BlockReader& r, Found& found);
void ReadPlaceableMetafile(BlockReader& r, Found& found);
}  // namespace declared_walk
