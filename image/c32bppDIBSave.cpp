// Saving into bytes: the writer for each format and its fallback.
#include "image/PictureWriters.h"
#include "image/c32bppDIB.h"

namespace {
// Drops whatever a failed writer left behind, so that callers get either a whole picture or an
// empty buffer.
bool Done(bool ok, std::vector<uint8_t>& out) {
    if (!ok) out.clear();
    return ok;
}
}  // namespace

// The tests run from left to right: without an image or a registered writer nothing is called, and
// `out` stays empty.
bool c32bppDIB::SaveToStream_Bitmap(std::vector<uint8_t>& out, bool keep, int32_t fill) const {
    out.clear();
    const PictureWriterSet& w = PictureWriters();
    return HasImage() && w.bmp && Done(w.bmp(*this, keep, fill, out), out);
}

bool c32bppDIB::SaveToStream_PNG(std::vector<uint8_t>& out, float xDPI, float yDPI) const {
    out.clear();
    if (!HasImage()) return false;
    const PictureWriterSet& w = PictureWriters();
    // Only the own writer stores text properties, so it goes first when the
    // image has some.
    if (pngProperties_) {
        if (w.png && w.png(*this, out)) return true;
        // Anything the failed first writer left must go before the second one starts.
        out.clear();
        return w.gdiplusPng && Done(w.gdiplusPng(*this, out, gdiToken_, xDPI, yDPI), out);
    }
    // The GDI+ writer goes first here and is the one that receives the resolution; the own writer
    // in the fallback takes no DPI.
    if (w.gdiplusPng && w.gdiplusPng(*this, out, gdiToken_, xDPI, yDPI)) return true;
    out.clear();
    return w.png && Done(w.png(*this, out), out);
}

// ID -1 drops all properties, a missing value removes one, and any other call stores a value.
// Removing fails when nothing was ever stored.
bool c32bppDIB::PngPropertySet(int32_t PropertyID, std::optional<PngPropertyValue> PropertyValue,
                               std::u16string_view Caption_Misc) {
    if (PropertyID == -1) {
        pngProperties_.reset();
        return true;
    }
    if (!PropertyValue) return pngProperties_ && pngProperties_->RemoveTextProperty(PropertyID, Caption_Misc);
    // The store is made on first use, before the value is checked. Once it exists,
    // SaveToStream_PNG tries the own writer first.
    if (!pngProperties_) pngProperties_ = std::make_unique<cPNGwriter>();
    cPNGwriter& store = *pngProperties_;
    // A value of the wrong kind for its ID is refused like any bad value.
    if (PropertyID == kPngTime) {
        // get_if gives null when the value holds another type, which turns a wrong kind into false
        // instead of an exception.
        const auto* date = std::get_if<PngDate>(&*PropertyValue);
        return date && store.SetTimeProperty(*date);
    }
    if (PropertyID == kPngBackground || PropertyID == kPngFilter) {
        const auto* number = std::get_if<int32_t>(&*PropertyValue);
        if (!number) return false;
        return PropertyID == kPngBackground ? store.SetBackgroundColor(*number) : store.SetFilterChoice(*number);
    }
    const auto* text = std::get_if<std::u16string>(&*PropertyValue);
    return text && store.SetTextProperty(PropertyID, *text, Caption_Misc);
}

PngPropertyValue c32bppDIB::PngPropertyGet(int32_t PropertyID, std::u16string_view Caption_Misc) const {
    // With no store, the background reads as -1 and the time as a default PngDate.
    if (!pngProperties_) {
        if (PropertyID == kPngBackground) return int32_t{-1};
        if (PropertyID == kPngTime) return PngDate{};
        return std::u16string();
    }
    switch (PropertyID) {
    case kPngTime: return pngProperties_->GetTimeProperty();
    case kPngBackground: return pngProperties_->GetBackgroundColor();
    case kPngFilter: return pngProperties_->FilterChoice();
    default: return pngProperties_->GetTextProperty(PropertyID, Caption_Misc);
    }
}

bool c32bppDIB::SaveToStream_JPG(std::vector<uint8_t>& out, int32_t Quality, float xDPI, float yDPI) const {
    out.clear();
    const PictureWriterSet& w = PictureWriters();
    // Passes 0 where SaveToFile_JPG passes its fill colour, and does not fall back to the own
    // encoder: without the GDI+ writer the result is false.
    return HasImage() && w.gdiplusJpeg && Done(w.gdiplusJpeg(*this, out, Quality, 0, gdiToken_, xDPI, yDPI), out);
}

bool c32bppDIB::SaveToStream_GIF(std::vector<uint8_t>& out, bool adaptive, uint8_t tolerance) const {
    out.clear();
    const PictureWriterSet& w = PictureWriters();
    return HasImage() && w.gif && Done(w.gif(*this, adaptive, tolerance, out), out);
}

bool c32bppDIB::SaveToStream_TGA(std::vector<uint8_t>& out, bool compress, bool reduce, bool allowPremultiplied) const {
    out.clear();
    const PictureWriterSet& w = PictureWriters();
    // The writer takes `allowPremultiplied` first, unlike this method. All three are bools, so the
    // compiler would not notice a swapped pair.
    return HasImage() && w.tga && Done(w.tga(*this, allowPremultiplied, compress, reduce, out), out);
}
