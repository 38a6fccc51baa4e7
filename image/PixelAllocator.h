// Where a c32bppDIB's pixel memory comes from. The Windows build makes a DIB
// section (so GDI can draw into the pixels); the native build and tests use
// plain heap memory. Either way the memory is zero-filled by the image.
#pragma once
#include <cstdint>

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
};

// Heap memory: the native build's default and the portable tests' choice.
IPixelAllocator& HeapPixelAllocator();

// DIB sections on Windows, heap memory elsewhere.
IPixelAllocator& DefaultPixelAllocator();
