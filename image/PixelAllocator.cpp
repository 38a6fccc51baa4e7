/*
 * Supplies pixel memory from the heap and holds the process's default allocator, which is the heap
 * one until another is set.
 */
#include "image/PixelAllocator.h"

#include <cstdlib>

#include "base/DevAssert.h"

namespace {
class HeapAllocator final : public IPixelAllocator {
public:
    PixelBuffer Allocate(int32_t width, int32_t height) override {
        QM_DEV_ASSERT(width > 0 && height > 0);
        PixelBuffer b;
        const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4u;
        // calloc gives zeroed memory, or null on failure; bits and handle are then both null.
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

namespace {
IPixelAllocator* g_default = nullptr;
}  // namespace

IPixelAllocator& DefaultPixelAllocator() { return g_default ? *g_default : HeapPixelAllocator(); }

// Ownership stays with the caller; null brings the heap allocator back.
void SetDefaultPixelAllocator(IPixelAllocator* allocator) { g_default = allocator; }
