// Whether the bytes an encoder wrote hold the picture: a PNG, JPEG, GIF, BMP
// or TIFF file whose header gives the expected size and which goes on to the
// picture data. Some encoders report success and leave only a header (Wine's
// GDI+ GIF encoder writes 24 bytes without an image); such a file must not be
// reported as saved.
#pragma once
#include <cstdint>
#include <span>

bool EncodedPictureHoldsImage(std::span<const uint8_t> bytes, int32_t width, int32_t height);
