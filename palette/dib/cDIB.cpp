/*
 * Holds an uncompressed bitmap in memory obtained from a replaceable factory, and fills, copies,
 * scales, fits and serialises it. Create sets up pixel memory, sizes and colour table together,
 * and Destroy drops them together, so the drawing and copying code only has to test HasImage.
 * Resize and DibFromPackedBytes fill a separate instance first and swap or move it in at the end,
 * which keeps the old image whole when a size or the input is refused. Pixels narrower than a byte
 * are reached through the packed-index helpers, wider ones by byte offset from Row.
 */
#include "palette/dib/cDIB.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "base/ByteOrder.h"
#include "base/Numbers.h"
#include "base/SystemColor.h"
#include "palette/dib/DibPixels.h"

namespace {
class HeapFactory final : public IDibMemoryFactory {
public:
    DibMemory Create(int32_t, int32_t, int32_t, int64_t bytes) override {
        DibMemory m;
        m.bits = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(bytes), 1));
        return m;
    }
    void Release(DibMemory& m) override {
        std::free(m.bits);
        m = DibMemory{};
    }
    // Heap images have no system object holding a second colour table, so there is nothing to
    // mirror.
    void WriteColorTable(const DibMemory&, std::span<const uint8_t>) override {}
};

bool IsSupportedDepth(int32_t bpp) {
    return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
}
}  // namespace

IDibMemoryFactory& HeapDibMemory() {
    static HeapFactory heap;
    return heap;
}

namespace {
// Null selects heap memory. The pointer is not owned, and each image keeps a copy of it, so the
// factory must outlive the images made with it.
IDibMemoryFactory* g_defaultMemory = nullptr;
}  // namespace

IDibMemoryFactory& DefaultDibMemory() { return g_defaultMemory ? *g_defaultMemory : HeapDibMemory(); }

void SetDefaultDibMemory(IDibMemoryFactory* memory) { g_defaultMemory = memory; }

// The default is read once, here: changing it later does not affect an instance that already
// exists, even an empty one.
cDIB::cDIB() : factory_(&DefaultDibMemory()) {}
cDIB::cDIB(IDibMemoryFactory& memory) : factory_(&memory) {}
cDIB::~cDIB() { Destroy(); }

// Starts empty with the other's factory, so after the swap the moved-from image is empty but can
// still be used with Create.
cDIB::cDIB(cDIB&& other) noexcept : factory_(other.factory_) { Swap(other); }
cDIB& cDIB::operator=(cDIB&& other) noexcept {
    // Without this test a self-move would destroy the image it is meant to keep.
    if (this != &other) {
        Destroy();
        Swap(other);
    }
    return *this;
}

// The factory travels with the memory, because the memory has to be released by the factory that
// made it.
void cDIB::Swap(cDIB& o) noexcept {
    std::swap(factory_, o.factory_);
    std::swap(memory_, o.memory_);
    std::swap(width_, o.width_);
    std::swap(height_, o.height_);
    std::swap(bpp_, o.bpp_);
    std::swap(rowBytes_, o.rowBytes_);
    std::swap(size_, o.size_);
    std::swap(colorTable_, o.colorTable_);
}

int64_t cDIB::RowBytes(int32_t width, int32_t bpp) {
    // Rounds the row up to whole 32-bit words. For 3 pixels of 24 bits: 72 + 31 = 103, / 32 = 3
    // words, x 4 = 12 bytes, of which 9 hold pixels. The product is taken in 64 bits because width
    // x bpp can exceed 32.
    return (static_cast<int64_t>(width) * bpp + 31) / 32 * 4;
}

bool cDIB::Create(int32_t NewWidth, int32_t NewHeight, int32_t Newbpp) {
    // The old image goes before the arguments are checked, so a refused call also leaves the
    // instance empty. Callers that must keep the old image build into another instance, as Resize
    // does.
    Destroy();
    if (NewWidth < 1 || NewHeight < 1 || !IsSupportedDepth(Newbpp)) return false;
    const int64_t row = RowBytes(NewWidth, Newbpp);
    const int64_t bytes = row * NewHeight;
    if (bytes > kMaxBytes) return false;
    memory_ = factory_->Create(NewWidth, NewHeight, Newbpp, bytes);
    // The sizes are still 0 at this point. Release lets the factory free anything it had set up
    // besides the bits.
    if (!memory_.bits) {
        factory_->Release(memory_);
        return false;
    }
    width_ = NewWidth;
    height_ = NewHeight;
    bpp_ = Newbpp;
    rowBytes_ = static_cast<int32_t>(row);
    size_ = static_cast<int32_t>(bytes);
    // Four bytes per entry: 8 bytes for 1 bit, 64 for 4 bits, 1024 for 8 bits. Deeper images keep
    // the table empty, and other code relies on that.
    if (bpp_ <= 8) colorTable_.assign((size_t{1} << bpp_) * 4, 0);
    return true;
}

void cDIB::Destroy() {
    if (memory_.bits || memory_.dc || memory_.section) factory_->Release(memory_);
    memory_ = DibMemory{};
    width_ = height_ = bpp_ = rowBytes_ = size_ = 0;
    colorTable_.clear();
}

void cDIB::CloneTo(cDIB& oDIB) const {
    if (&oDIB == this) return;
    if (!HasImage()) {
        oDIB.Destroy();
        return;
    }
    if (!oDIB.Create(width_, height_, bpp_)) return;
    // Has to follow Create, which has just set the copy's table to zeros.
    if (bpp_ <= 8) oDIB.SetPalette(colorTable_);
    std::memcpy(oDIB.lpBits(), lpBits(), static_cast<size_t>(size_));
}

void cDIB::Reset() {
    if (HasImage()) std::memset(memory_.bits, 0, static_cast<size_t>(size_));
}

void cDIB::Cls(int32_t BackColor) {
    if (!HasImage()) return;
    BackColor = TranslateSystemColor(BackColor);
    // Red is the lowest byte of the colour value, while pixels are stored blue first: 0x00FF8040
    // gives red 0x40, green 0x80, blue 0xFF.
    const uint8_t red = static_cast<uint8_t>(BackColor);
    const uint8_t green = static_cast<uint8_t>(BackColor >> 8);
    const uint8_t blue = static_cast<uint8_t>(BackColor >> 16);
    for (int32_t y = 0; y < height_; ++y) {
        uint8_t* row = Row(y);
        switch (bpp_) {
            case 32:
                for (int32_t x = 0; x < width_; ++x) {
                    row[x * 4] = blue;
                    row[x * 4 + 1] = green;
                    row[x * 4 + 2] = red;
                    row[x * 4 + 3] = 0;
                }
                break;
            case 24:
                for (int32_t x = 0; x < width_; ++x) {
                    row[x * 3] = blue;
                    row[x * 3 + 1] = green;
                    row[x * 3 + 2] = red;
                }
                break;
            case 16: {  // 5-5-5
                // Keeps the top five bits of each channel. Red 0x40, green 0x80, blue 0xFF become
                // 8, 16 and 31, packed as 0x221F and stored low byte first.
                const uint16_t v = static_cast<uint16_t>(((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3));
                for (int32_t x = 0; x < width_; ++x) {
                    row[x * 2] = static_cast<uint8_t>(v);
                    row[x * 2 + 1] = static_cast<uint8_t>(v >> 8);
                }
                break;
            }
            default: {
                // The colour can only be as close as the current table allows, so the palette
                // should be set before clearing.
                const uint8_t index = NearestTableEntry(colorTable_, red, green, blue);
                for (int32_t x = 0; x < width_; ++x) SetPackedIndex(row, x, bpp_, index);
                break;
            }
        }
    }
}

void cDIB::SetPalette(std::span<const uint8_t> Palette) {
    if (!HasImage() || bpp_ > 8) return;
    // Cuts to whole entries and to the table's size: 10 bytes write two entries, and the entries
    // after them keep their values.
    const size_t n = std::min(Palette.size() / 4 * 4, colorTable_.size());
    std::memcpy(colorTable_.data(), Palette.data(), n);
    PushColorTable();
}

void cDIB::PushColorTable() { factory_->WriteColorTable(memory_, colorTable_); }

std::vector<uint8_t> cDIB::GetPalette() const {
    if (!HasImage() || bpp_ > 8) return {};
    return colorTable_;
}

void StretchNearest(const cDIB& src, cDIB& dst) {
    if (!src.HasImage() || !dst.HasImage() || src.BPP() != dst.BPP()) return;
    const int32_t bpp = src.BPP();
    const int32_t bytesPerPixel = bpp / 8;
    const int64_t sw = src.Width(), sh = src.Height(), dw = dst.Width(), dh = dst.Height();
    for (int64_t y = 0; y < dh; ++y) {
        // Samples at the centre of each destination pixel. Shrinking 4 rows to 2 takes rows 1 and
        // 3; growing 2 to 4 takes 0, 0, 1, 1. As 2y + 1 is less than 2 x dh, the result stays
        // below sh.
        const uint8_t* s = src.Row(static_cast<int32_t>((2 * y + 1) * sh / (2 * dh)));
        uint8_t* d = dst.Row(static_cast<int32_t>(y));
        for (int64_t x = 0; x < dw; ++x) {
            const int32_t sx = static_cast<int32_t>((2 * x + 1) * sw / (2 * dw));
            if (bpp <= 8)
                SetPackedIndex(d, static_cast<int32_t>(x), bpp, GetPackedIndex(s, sx, bpp));
            else
                std::memcpy(d + x * bytesPerPixel, s + static_cast<int64_t>(sx) * bytesPerPixel, bytesPerPixel);
        }
    }
}

void cDIB::Resize(int32_t NewWidth, int32_t NewHeight, bool StretchDIB) {
    if (!HasImage()) return;
    // Uses this image's own factory, so the result has the same kind of memory.
    cDIB scaled(*factory_);
    if (!scaled.Create(NewWidth, NewHeight, bpp_)) return;
    scaled.SetPalette(colorTable_);
    if (StretchDIB) {
        StretchNearest(*this, scaled);
    } else {
        const int32_t w = std::min(width_, NewWidth);
        const int32_t h = std::min(height_, NewHeight);
        for (int32_t y = 0; y < h; ++y) {
            const uint8_t* s = Row(y);
            uint8_t* d = scaled.Row(y);
            // From 8 bits up a pixel is whole bytes and a row can be copied in one go; 1 and 4
            // bits share bytes, and a cut width may end inside one.
            if (bpp_ >= 8) {
                std::memcpy(d, s, static_cast<size_t>(w) * (bpp_ / 8));
            } else {
                for (int32_t x = 0; x < w; ++x) SetPackedIndex(d, x, bpp_, GetPackedIndex(s, x, bpp_));
            }
        }
    }
    // The new image replaces this one (the bits address changes).
    Destroy();
    // This image is empty by now, so the temporary leaves with nothing to free.
    Swap(scaled);
}

std::optional<BestFit> cDIB::GetBestFitInfo(int32_t DstW, int32_t DstH, bool StretchFit) const {
    if (!HasImage()) return std::nullopt;
    BestFit fit;
    if (width_ > DstW || height_ > DstH || StretchFit) {
        const double rx = static_cast<double>(DstW) / width_;
        // Narrowed to float while rx stays double, so equal ratios may compare as different: 0.7
        // as a float is slightly below 0.7 and takes the second branch. Rounding to whole pixels
        // normally hides the difference.
        const float ry = static_cast<float>(static_cast<double>(DstH) / height_);
        // The smaller ratio decides, and its side fills the box exactly. A 200 x 100 image in a
        // 100 x 100 box has ratios 0.5 and 1, giving 100 x 50 at (0, 25).
        if (rx < ry) {
            fit.width = DstW;
            fit.height = RoundHalfEven(height_ * rx);
        } else {
            fit.height = DstH;
            fit.width = RoundHalfEven(static_cast<double>(width_) * ry);
        }
    } else {
        fit.width = width_;
        fit.height = height_;
    }
    fit.x = (DstW - fit.width) / 2;
    fit.y = (DstH - fit.height) / 2;
    return fit;
}

std::vector<uint8_t> DibToPackedBytes(const cDIB& dib) {
    if (!dib.HasImage()) return {};
    const std::span<const uint8_t> table = dib.ColorTable();
    // Header fields not written below stay 0, which means uncompressed and, for the used-colour
    // count, a full table. An 8-bit 10 x 10 image takes 40 + 1024 + 120 = 1184 bytes.
    std::vector<uint8_t> out(40 + table.size() + static_cast<size_t>(dib.Size()), 0);
    uint8_t* h = out.data();
    WriteLE32(h, 40);
    WriteLE32(h + 4, static_cast<uint32_t>(dib.Width()));
    WriteLE32(h + 8, static_cast<uint32_t>(-dib.Height()));  // top-down
    h[12] = 1;
    h[14] = static_cast<uint8_t>(dib.BPP());
    if (!table.empty()) std::memcpy(out.data() + 40, table.data(), table.size());
    std::memcpy(out.data() + 40 + table.size(), dib.lpBits(), static_cast<size_t>(dib.Size()));
    return out;
}

bool DibFromPackedBytes(std::span<const uint8_t> bytes, cDIB& dib) {
    if (bytes.size() < 40) return false;
    const uint8_t* h = bytes.data();
    const uint32_t headerSize = ReadLE32(h);
    const int32_t width = static_cast<int32_t>(ReadLE32(h + 4));
    const int32_t rawHeight = static_cast<int32_t>(ReadLE32(h + 8));
    const uint16_t bpp = ReadLE16(h + 14);
    const uint32_t compression = ReadLE32(h + 16);
    const uint32_t colorsUsed = ReadLE32(h + 32);
    if (headerSize < 40 || headerSize > bytes.size() || compression != 0) return false;
    // INT32_MIN is refused because its negation does not fit in 32 bits.
    if (width < 1 || rawHeight == 0 || rawHeight == INT32_MIN || !IsSupportedDepth(bpp)) return false;
    const int32_t height = rawHeight < 0 ? -rawHeight : rawHeight;
    const uint64_t tableEntries = bpp <= 8 ? (uint64_t{1} << bpp) : 0;
    if (colorsUsed != 0 && colorsUsed != tableEntries) return false;
    const uint64_t rows = static_cast<uint64_t>(cDIB::RowBytes(width, bpp)) * static_cast<uint64_t>(height);
    if (rows > static_cast<uint64_t>(cDIB::kMaxBytes)) return false;
    // The table starts after the declared header size, which may be more than 40. The sum is
    // 64-bit, so it cannot wrap before being compared with the buffer.
    const uint64_t needed = uint64_t{headerSize} + tableEntries * 4 + rows;
    if (needed > bytes.size()) return false;
    cDIB fresh;
    if (!fresh.Create(width, height, bpp)) return false;
    if (tableEntries) fresh.SetPalette(bytes.subspan(headerSize, tableEntries * 4));
    // Rows are taken in stored order, as the data lies.
    std::memcpy(fresh.lpBits(), bytes.data() + headerSize + tableEntries * 4, static_cast<size_t>(rows));
    // The move also gives `dib` the default factory that `fresh` was built with, in place of its
    // own.
    dib = std::move(fresh);
    return true;
}
