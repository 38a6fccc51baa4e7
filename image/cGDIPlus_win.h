// The encoder helpers of the GDI+ bridge, shared with the other savers that
// encode GDI+ bitmaps themselves.
#pragma once
#include <windows.h>
#include <objidl.h>

#include <cstdint>
#include <vector>

// The class id of the encoder for a MIME type (compared without regard to
// case); false when GDI+ has none.
bool EncoderClsid(const wchar_t* mime, CLSID& clsid);

// The bytes a memory stream holds (its written size, not its block size).
bool BytesFromStream(IStream* stream, std::vector<uint8_t>& out);
