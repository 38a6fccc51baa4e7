#include "image/PixelAllocator.h"

#include <cstdlib>

namespace {
class HeapAllocator final : public IPixelAllocator {
public:
    PixelBuffer Allocate(int32_t width, int32_t height) override {
        PixelBuffer b;
        const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4u;
        b.bits = static_cast<uint8_t*>(std::calloc(bytes, 1));
        b.handle = b.bits;
        return b;
    }
    void Release(PixelBuffer& b) override {
        std::free(b.bits);
        b = PixelBuffer{};
    }
};
}  // namespace

IPixelAllocator& HeapPixelAllocator() {
    static HeapAllocator heap;
    return heap;
}

#ifdef _WIN32
IPixelAllocator& DibSectionAllocator();  // c32bppDIB_win.cpp
IPixelAllocator& DefaultPixelAllocator() { return DibSectionAllocator(); }
#else
IPixelAllocator& DefaultPixelAllocator() { return HeapPixelAllocator(); }
#endif
