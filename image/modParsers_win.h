// The Windows-only codec helpers: regions from rectangle lists, library
// export checks and OLE picture objects.
#pragma once
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <cstdint>
#include <span>
#include <vector>

#include "base/FileUnicode_win.h"
#include "base/WinHandles_win.h"
#include "image/modParsers.h"

class c32bppDIB;

// A region of the given rectangles (picture coordinates) bounded by `left`
// and `left + width`; null when the system refuses it.
HRGN RegionFromRects(std::span<const RegionRect> rects, int32_t left, int32_t width);
// The same in chunks of 2000 rectangles joined by union, for systems that
// refuse one large region.
HRGN RegionFromRectsChunked(std::span<const RegionRect> rects, int32_t left, int32_t width);
// Region of the image's visible pixels (see RegionRectsFromAlpha); the caller
// deletes it.
HRGN RegionFromAlpha(const c32bppDIB& image, int32_t style);

// Whether a library loads and exports a name. Libraries are looked for only
// beside the program and in the system folder, never in the current folder.
bool DllExportExists(const wchar_t* library, const char* exportName);

// A memory stream over a copy of bytes[start..], positioned at 0, that
// frees its block with itself: the form in which GDI+ and OLE read pictures
// held in memory. An empty stream for no bytes; null without memory.
ComPtr<IStream> BytesToStream(std::span<const uint8_t> bytes, size_t start = 0);

// A picture object decoded by OLE from bytes[start, start + count).
ComPtr<IPicture> PictureFromBytes(std::span<const uint8_t> bytes, size_t start, size_t count);
// A picture object that takes ownership of a GDI handle (PICTYPE_BITMAP,
// PICTYPE_ICON, PICTYPE_METAFILE or PICTYPE_ENHMETAFILE).
ComPtr<IPicture> PictureFromHandle(HANDLE handle, int32_t pictureKind);
