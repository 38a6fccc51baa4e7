// What a picture file declares of its size, read from its headers alone
// before a pixel is decoded: PNG, JPEG (its frame header and scans), GIF
// (the screen and every frame), BMP, TIFF (every page), ICO/CUR (every
// entry) and the metafiles GDI+ opens (EMF, placeable WMF), and whether its
// data can hold that (DataCapacity.h). GDI+ decodes
// a whole picture as it opens it, before its size can be asked, and the own
// readers hand it what they refuse: a picture over the budget is refused on
// this before anything is allocated for it, and so is one whose data cannot
// hold what it declares (a few hundred bytes may claim 16384 x 16384) or
// end before the picture does.
//
// The walk fails closed: a part it cannot read or weigh (an offset or a
// table past the end of the file, a coding or layout it does not read) is
// refused when it declares more than kPixelsAnyDataMayDeclare, and every
// count is weighed against the bytes that would hold it before anything
// loops over it. Work that no size shows is bounded too: a JPEG's scans
// against its blocks, a PNG's ancillary and text chunks and what its text
// inflates to, a GIF's frames together.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "image/HeaderReader.h"
#include "image/ReadRefusal.h"

struct DeclaredSize {
    int64_t width = 0, height = 0;
    bool operator==(const DeclaredSize&) const = default;
};

// What the walk made of the bytes.
struct DeclaredPicture {
    // The largest picture (by pixels) they declare: a frame, a page, an icon
    // entry, or the area a GIF's frames are placed in. Nothing when the
    // bytes are none of the formats above or end before any size; sizes
    // below 1 count as none.
    std::optional<DeclaredSize> largest;
    // TooLarge: over the picture budget, more than the data can hold, more
    // work than any picture of that size needs, or a part the walk cannot
    // weigh above kPixelsAnyDataMayDeclare. Truncated: the data (or a table
    // or offset the picture needs) end before the picture does. BadHeader:
    // a size field the walk cannot read. Else None.
    ReadRefusal refusal = ReadRefusal::None;
    // What was refused and why, in English ("bmp: pixel data at 1000000000,
    // past the end of the file (54 bytes)"); empty when nothing was.
    std::string reason;
    // Every part the walk found was there and weighed by its coding: the
    // decoders have all the data the picture declares.
    bool proven = false;
};

DeclaredPicture WalkDeclaredPicture(int64_t size, const ReadBytesAt& read);
DeclaredPicture WalkDeclaredPicture(std::span<const uint8_t> bytes);

// Its parts, for the callers that need one. The largest size of bytes the
// walk refuses nothing of (nothing else has a size that may be weighed):
// within the picture budget, so each side is within 32 bits.
std::optional<DeclaredSize> AcceptedDeclaredSize(std::span<const uint8_t> bytes);
ReadRefusal DeclaredSizeRefusal(int64_t size, const ReadBytesAt& read);
ReadRefusal DeclaredSizeRefusal(std::span<const uint8_t> bytes);

// The PNG part of that walk, for the PNG reader: what the PNG (signature
// first) is refused for; bytes that are not PNG, or whose chunks cannot be
// walked, are None: the reader refuses those for what they are.
ReadRefusal PngDeclaredSizeRefusal(int64_t size, const ReadBytesAt& read);
ReadRefusal PngDeclaredSizeRefusal(std::span<const uint8_t> bytes);
