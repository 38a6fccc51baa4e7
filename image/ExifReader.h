// The program's own reader of the EXIF block of JPEG files: the tags of the
// main image directory, the EXIF directory and the GPS directory as property
// items, the way GDI+ hands them over (values in little-endian order), for
// the cases where GDI+ gives none.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "image/GDIPPropertyItem.h"

// The property items of the first EXIF block (APP1 "Exif\0\0") of a JPEG
// stream, in file order, each tag once. Files without one, and malformed
// blocks, give what could be read safely (possibly nothing); entries whose
// value lies outside the block are skipped.
std::vector<GDIPPropertyItem> ReadJpegExifItems(std::span<const uint8_t> file);

// Whether the metadata of a TIFF file, or of a JPEG stream's EXIF block, is
// written big-endian ("MM"); std::nullopt when the bytes hold neither. Item
// values of the byte-sized types keep the file's order, so a value that
// holds 16-bit characters is read by it.
std::optional<bool> MetadataBigEndian(std::span<const uint8_t> file);
