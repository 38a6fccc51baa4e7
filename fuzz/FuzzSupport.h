// Shared by the fuzz targets: pictures get their memory from a heap
// allocator that refuses anything above 16 million pixels, so a header that
// claims a huge size is refused instead of exhausting memory.
#pragma once
#include <cstdint>

#include "image/ImageLimits.h"
#include "image/PixelAllocator.h"

class CappedPixelAllocator : public IPixelAllocator {
public:
    PixelBuffer Allocate(int32_t width, int32_t height) override {
        if (static_cast<int64_t>(width) * height > kMaxFuzzPixels) return {};
        return HeapPixelAllocator().Allocate(width, height);
    }
    void Release(PixelBuffer& buffer) override { HeapPixelAllocator().Release(buffer); }
};

inline IPixelAllocator& FuzzAllocator() {
    static CappedPixelAllocator allocator;
    return allocator;
}
