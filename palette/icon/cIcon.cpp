/*
 * Keeps the images of an icon or cursor file in memory and converts them to and from the file's
 * byte layout. Loading parses into a local list and hands it over once each entry has passed;
 * saving writes header and directory, then each bitmap at its entry's offset. A text key per image
 * finds duplicates, sets the sort order and locates an image after it has moved. Offsets follow
 * from list order and sizes, so adding or reordering images goes through ComputeOffsets.
 */
#include "palette/icon/cIcon.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "base/BinaryFile.h"
#include "base/ByteOrder.h"
#include "palette/color/cPalette.h"

namespace {
constexpr size_t kHeaderBytes = 6;
constexpr size_t kEntryBytes = 16;
constexpr size_t kBitmapHeaderBytes = 40;

bool IsIconDepth(uint32_t bpp) { return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32; }

// The one-byte size of the directory: 256 and above are written as 0, the
// readers' convention for "look at the bitmap".
uint8_t DirectorySize(int32_t size) { return size >= 256 ? 0 : static_cast<uint8_t>(size); }

// A table is counted at full length, four bytes for each of 2^bpp colours: 64 at 4 bits, 1024 at
// 8. Deeper images have none.
uint64_t PaletteBytes(int32_t bpp) { return bpp <= 8 ? (uint64_t{4} << bpp) : 0; }

// Bytes of one image in the file: header, colour table, colour rows, mask rows.
uint64_t ImageBytes(int32_t width, int32_t height, int32_t bpp) {
    // For 32 x 32 at 4 bits this is 40 + 64 + 16 * 32 + 4 * 32 = 744. The sum is 64-bit so that
    // callers can compare it with a limit before narrowing it.
    return kBitmapHeaderBytes + PaletteBytes(bpp) + static_cast<uint64_t>(cDIB::RowBytes(width, bpp)) * height +
           static_cast<uint64_t>(cDIB::RowBytes(width, 1)) * height;
}

void SetMaskPalette(cDIB& mask) {
    static constexpr uint8_t kBlackWhite[8] = {0, 0, 0, 0, 255, 255, 255, 0};
    mask.SetPalette(kBlackWhite);
}
}  // namespace

// Zero padding makes text order equal numeric order while sides have at most three digits: 32 x 32
// at 4 bits gives "03203204". Without it a width of 128 would sort before 32.
std::string cIcon::FormatKey(int32_t width, int32_t height, int32_t bpp) {
    char key[40];
    std::snprintf(key, sizeof key, "%03d%03d%02d", width, height, bpp);
    return key;
}

void cIcon::Destroy() {
    images_.clear();
    valid_ = false;
    reserved_ = 0;
}

// Packs the images behind the directory in list order. With two images the first starts at 6 + 2 *
// 16 = 38, and if it takes 744 bytes the second starts at 782. Each bytesInResource must be set
// beforehand.
void cIcon::ComputeOffsets() {
    uint64_t offset = kHeaderBytes + kEntryBytes * images_.size();
    for (Image& image : images_) {
        image.entry.imageOffset = static_cast<uint32_t>(offset);
        offset += image.entry.bytesInResource;
    }
}

// Swapping moves whole images, so indexes and bitmap pointers obtained earlier may refer to
// another image afterwards. The offsets are recomputed even when there is nothing to sort, which
// covers a single image.
void cIcon::SortByFormat() {
    if (images_.size() >= 2) {
        for (size_t i = 0; i + 1 < images_.size(); ++i)
            for (size_t j = i + 1; j < images_.size(); ++j)
                if (images_[j].key < images_[i].key) std::swap(images_[i], images_[j]);
    }
    ComputeOffsets();
}

int16_t cIcon::GetFormatIndex(int16_t Width, int16_t Height, int32_t BPP) const {
    const std::string key = FormatKey(Width, Height, BPP);
    for (size_t i = 0; i < images_.size(); ++i)
        if (images_[i].key == key) return static_cast<int16_t>(i);
    return -1;
}

int16_t cIcon::AddFormat(int16_t NewWidth, int16_t NewHeight, int32_t Newbpp, bool SortByFormatFlag) {
    // Indexes are int16_t and -1 means failure, so the list stops at 32767 images.
    if (images_.size() >= 0x7FFF || GetFormatIndex(NewWidth, NewHeight, Newbpp) >= 0) return -1;
    if (!IsIconDepth(static_cast<uint32_t>(Newbpp)) || Newbpp == 16) return -1;
    Image image;
    if (!image.xorDib.Create(NewWidth, NewHeight, Newbpp) || !image.andDib.Create(NewWidth, NewHeight, 1)) return -1;
    const uint64_t bytes = ImageBytes(NewWidth, NewHeight, Newbpp);
    if (bytes > 0x7FFFFFFF) return -1;
    if (Newbpp <= 8) {
        cPalette palette;
        if (Newbpp == 1)
            palette.CreateGreyScale(0);
        else if (Newbpp == 4)
            palette.CreateEGA();
        else
            palette.CreateSpectrum();
        image.xorDib.SetPalette(palette.EntryBytes());
    }
    SetMaskPalette(image.andDib);
    image.andDib.Cls(0xFFFFFF);
    IconDirEntry& e = image.entry;
    e.width = DirectorySize(NewWidth);
    e.height = DirectorySize(NewHeight);
    // In a cursor these two fields are the hot spot, so a new cursor image starts at (0, 0); in an
    // icon they carry planes and depth.
    e.planes = resourceType_ == 2 ? 0 : 1;
    e.bitCount = resourceType_ == 2 ? 0 : static_cast<uint16_t>(Newbpp);
    e.bytesInResource = static_cast<uint32_t>(bytes);
    image.key = FormatKey(NewWidth, NewHeight, Newbpp);
    images_.push_back(std::move(image));
    if (SortByFormatFlag)
        SortByFormat();
    else
        ComputeOffsets();
    valid_ = true;
    return GetFormatIndex(NewWidth, NewHeight, Newbpp);
}

bool cIcon::RemoveFormat(int16_t nIcon) {
    if (images_.size() < 2 || !InRange(nIcon)) return false;
    // The key of nines sorts behind a real one such as "25625632", which brings the image to the
    // end for pop_back. The remaining images come out sorted too, even if they were loaded in file
    // order.
    images_[nIcon].key = "99999999";
    SortByFormat();
    // The offsets keep room for the removed entry until the next sort.
    images_.pop_back();
    return true;
}

// Points into the list's storage: adding, removing, sorting or loading can leave it dangling or on
// another image.
cDIB* cIcon::oXORDIB(int16_t nIcon) { return InRange(nIcon) ? &images_[nIcon].xorDib : nullptr; }
cDIB* cIcon::oANDDIB(int16_t nIcon) { return InRange(nIcon) ? &images_[nIcon].andDib : nullptr; }

const IconDirEntry* cIcon::Entry(int16_t nIcon) const {
    return valid_ && InRange(nIcon) ? &images_[nIcon].entry : nullptr;
}

int16_t cIcon::Width(int16_t nIcon) const {
    return Entry(nIcon) ? static_cast<int16_t>(images_[nIcon].xorDib.Width()) : 0;
}
int16_t cIcon::Height(int16_t nIcon) const {
    return Entry(nIcon) ? static_cast<int16_t>(images_[nIcon].xorDib.Height()) : 0;
}
int32_t cIcon::BPP(int16_t nIcon) const { return Entry(nIcon) ? images_[nIcon].xorDib.BPP() : 0; }
int32_t cIcon::ImageSize(int16_t nIcon) const {
    return Entry(nIcon) ? static_cast<int32_t>(Entry(nIcon)->bytesInResource) : 0;
}
int32_t cIcon::ImagesSize() const {
    if (!valid_) return 0;
    int64_t total = 0;
    for (const Image& image : images_) total += image.entry.bytesInResource;
    return static_cast<int32_t>(total);
}
int16_t cIcon::HotSpotX(int16_t nIcon) const { return Entry(nIcon) ? static_cast<int16_t>(Entry(nIcon)->planes) : 0; }
int16_t cIcon::HotSpotY(int16_t nIcon) const {
    return Entry(nIcon) ? static_cast<int16_t>(Entry(nIcon)->bitCount) : 0;
}
void cIcon::SetHotSpotX(int16_t nIcon, int16_t value) {
    if (valid_ && InRange(nIcon)) images_[nIcon].entry.planes = static_cast<uint16_t>(value);
}
void cIcon::SetHotSpotY(int16_t nIcon, int16_t value) {
    if (valid_ && InRange(nIcon)) images_[nIcon].entry.bitCount = static_cast<uint16_t>(value);
}

std::vector<uint8_t> cIcon::SaveToBytes() const {
    if (!valid_) return {};
    // The end is that of the furthest entry rather than a sum, because offsets may leave gaps
    // after RemoveFormat or in a file loaded unsorted. Zero filling gives those gaps defined
    // contents.
    uint64_t end = kHeaderBytes + kEntryBytes * images_.size();
    for (const Image& image : images_)
        end = std::max<uint64_t>(end, uint64_t{image.entry.imageOffset} + image.entry.bytesInResource);
    if (end > 0x7FFFFFFF) return {};
    std::vector<uint8_t> out(static_cast<size_t>(end), 0);
    WriteLE16(out.data(), reserved_);
    WriteLE16(out.data() + 2, static_cast<uint32_t>(resourceType_));
    WriteLE16(out.data() + 4, static_cast<uint32_t>(images_.size()));
    for (size_t i = 0; i < images_.size(); ++i) {
        const Image& image = images_[i];
        const IconDirEntry& e = image.entry;
        uint8_t* d = out.data() + kHeaderBytes + kEntryBytes * i;
        d[0] = e.width;
        d[1] = e.height;
        d[2] = e.colorCount;
        d[3] = e.reserved;
        WriteLE16(d + 4, e.planes);
        WriteLE16(d + 6, e.bitCount);
        WriteLE32(d + 8, e.bytesInResource);
        WriteLE32(d + 12, e.imageOffset);

        const cDIB& x = image.xorDib;
        const std::vector<uint8_t> table = x.GetPalette();
        // Measured again from the bitmaps themselves, since callers can reach them through oXORDIB
        // and oANDDIB and the entry's size may no longer match. The check keeps the copies below
        // inside the buffer.
        const uint64_t need = kBitmapHeaderBytes + table.size() + static_cast<uint64_t>(x.Size()) + image.andDib.Size();
        if (uint64_t{e.imageOffset} + need > out.size()) return {};
        uint8_t* h = out.data() + e.imageOffset;
        WriteLE32(h, 40);
        WriteLE32(h + 4, static_cast<uint32_t>(x.Width()));
        // The file's height covers colour and mask rows together, so 32 is written as 64. Header
        // fields not written here stay 0, among them the compression, where 0 means uncompressed.
        WriteLE32(h + 8, static_cast<uint32_t>(x.Height() * 2));
        WriteLE16(h + 12, 1);
        WriteLE16(h + 14, static_cast<uint32_t>(x.BPP()));
        uint8_t* p = h + kBitmapHeaderBytes;
        if (!table.empty()) std::memcpy(p, table.data(), table.size());
        p += table.size();
        std::memcpy(p, x.lpBits(), static_cast<size_t>(x.Size()));
        p += x.Size();
        std::memcpy(p, image.andDib.lpBits(), static_cast<size_t>(image.andDib.Size()));
    }
    return out;
}

bool cIcon::SaveToFile(std::u16string_view FileName) const {
    const std::vector<uint8_t> bytes = SaveToBytes();
    if (bytes.empty()) return false;
    return ReplaceWholeFile(PathFromText(FileName), bytes);
}

bool cIcon::LoadFromBytes(std::span<const uint8_t> bytes, bool SortByFormatFlag) {
    const int32_t keptType = resourceType_;
    Destroy();
    auto fail = [&] {
        Destroy();
        resourceType_ = keptType;
        return false;
    };
    const uint64_t size = bytes.size();
    if (size < kHeaderBytes) return fail();
    const uint8_t* data = bytes.data();
    const uint16_t reserved = ReadLE16(data);
    const uint16_t type = ReadLE16(data + 2);
    const uint16_t count = ReadLE16(data + 4);
    // A count of 0 passes and gives a valid container without images.
    if (count > 0x7FFF || kHeaderBytes + uint64_t{kEntryBytes} * count > size) return fail();
    std::vector<Image> images(count);
    for (uint16_t i = 0; i < count; ++i) {
        const uint8_t* d = data + kHeaderBytes + kEntryBytes * i;
        IconDirEntry& e = images[i].entry;
        e.width = d[0];
        e.height = d[1];
        e.colorCount = d[2];
        e.reserved = d[3];
        e.planes = ReadLE16(d + 4);
        e.bitCount = ReadLE16(d + 6);
        e.bytesInResource = ReadLE32(d + 8);
        e.imageOffset = ReadLE32(d + 12);
        const uint64_t offset = e.imageOffset;
        // The sums are 64-bit, so an offset near 4 GB cannot wrap round and pass.
        if (offset + e.bytesInResource > size || offset + kBitmapHeaderBytes > size) return fail();
        const uint8_t* h = data + offset;
        const uint32_t headerSize = ReadLE32(h);
        const auto width = static_cast<int32_t>(ReadLE32(h + 4));
        const auto doubleHeight = static_cast<int32_t>(ReadLE32(h + 8));
        const uint16_t bpp = ReadLE16(h + 14);
        const uint32_t compression = ReadLE32(h + 16);
        if (headerSize != kBitmapHeaderBytes || compression != 0 || !IsIconDepth(bpp)) return fail();
        const int32_t height = doubleHeight / 2;
        // Halving turned 64 into 32; a negative (top-down) height fails here along with zero.
        if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide) return fail();
        const uint64_t need = ImageBytes(width, height, bpp);
        // An entry larger than needed is accepted; the surplus is not read.
        if (need > e.bytesInResource) return fail();
        Image& image = images[i];
        if (!image.xorDib.Create(width, height, bpp) || !image.andDib.Create(width, height, 1)) return fail();
        const uint8_t* p = h + kBitmapHeaderBytes;
        if (bpp <= 8) {
            image.xorDib.SetPalette(std::span(p, static_cast<size_t>(PaletteBytes(bpp))));
            p += PaletteBytes(bpp);
        }
        SetMaskPalette(image.andDib);
        std::memcpy(image.xorDib.lpBits(), p, static_cast<size_t>(image.xorDib.Size()));
        p += image.xorDib.Size();
        std::memcpy(image.andDib.lpBits(), p, static_cast<size_t>(image.andDib.Size()));
        image.key = FormatKey(width, height, bpp);
    }
    // Nothing was stored in the container until now, so a bad entry late in the file cannot leave
    // it half filled.
    reserved_ = reserved;
    resourceType_ = type;
    images_ = std::move(images);
    // Sorting also rewrites the offsets; without it the file's own offsets stay and SaveToBytes
    // reuses them.
    if (SortByFormatFlag) SortByFormat();
    valid_ = true;
    return true;
}

bool cIcon::LoadFromFile(std::u16string_view FileName, bool SortByFormatFlag) {
    const auto bytes = ReadWholeFile(PathFromText(FileName));
    if (!bytes) {
        const int32_t keptType = resourceType_;
        Destroy();
        resourceType_ = keptType;
        return false;
    }
    return LoadFromBytes(*bytes, SortByFormatFlag);
}
