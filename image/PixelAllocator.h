// Where a c32bppDIB's pixel memory comes from, and the memory DC the image
// may keep for it. The Windows build makes DIB sections, which GDI selects
// into a DC and draws into; heap memory (the native build's, and the
// portable tests' choice) has no DC. Either way the image zero-fills it.
#pragma once
#include <cstdint>

#include "base/SystemObject.h"

struct PixelBuffer {
    uint8_t* bits = nullptr;
    void* handle = nullptr;  // the DIB section on Windows; opaque elsewhere
};

class IPixelAllocator {
public:
    virtual ~IPixelAllocator() = default;
    // width and height are positive and width * height * 4 fits in 31 bits.
    virtual PixelBuffer Allocate(int32_t width, int32_t height) = 0;
    virtual void Release(PixelBuffer& buffer) = 0;

    // A memory DC of the image's own; none where the memory has none.
    virtual SystemObject CreateMemoryDC() { return NoSystemObject(); }
    // Selects the pixels into `dc` and returns what the DC held before; null
    // when these pixels cannot be selected.
    virtual void* SelectPixels(void* dc, const PixelBuffer& buffer) { return nullptr; }
    // Puts back what SelectPixels returned.
    virtual void RestoreSelection(void* dc, void* previous) {}
};

// Heap memory: the native build's default and the portable tests' choice.
IPixelAllocator& HeapPixelAllocator();

// The memory of images made without an allocator: the one set at start-up
// (the Windows build sets DIB sections, see InstallWin32ImagePlatform), else
// heap memory.
IPixelAllocator& DefaultPixelAllocator();
void SetDefaultPixelAllocator(IPixelAllocator* allocator);
