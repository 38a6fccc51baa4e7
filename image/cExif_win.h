// Pictures opened by GDI+ for their property items (the Windows side of
// cExif); the own EXIF reader fills in where GDI+ gives no items.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "image/cExif.h"

// A GDI+ start for the metadata service; 0 when GDI+ does not start.
uintptr_t StartGdiPlusMetadata();
void StopGdiPlusMetadata(uintptr_t token);
std::unique_ptr<IExifPicture> OpenGdiPlusMetadataBytes(std::span<const uint8_t> bytes);
std::unique_ptr<IExifPicture> OpenGdiPlusMetadataFile(std::u16string_view fileName);
