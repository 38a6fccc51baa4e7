// cPNGwriter: writes a c32bppDIB as PNG bytes (8-bit samples, never
// interlaced) and keeps an image's PNG text properties. The smallest fitting
// colour type is chosen: grey or a palette for up to 256 colours, else RGB
// (with a tRNS key colour when one is free) or RGBA. Needs zlib: without a
// zlib library the write fails and the caller falls back to GDI+.
//
// Texts are written as Latin-1, the character set of PNG text chunks; a text
// with characters beyond it is stored empty, a keyword with them is refused.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "image/ZlibBinding.h"

class c32bppDIB;

// Property IDs of the store.
enum PngPropertyId : int32_t {
    kPngTitle = 1,
    kPngAuthor = 2,
    kPngDescription = 4,
    kPngCopyright = 8,
    kPngCreationTime = 16,
    kPngSoftware = 32,
    kPngDisclaimer = 64,
    kPngWarning = 128,
    kPngSource = 256,
    kPngComment = 512,
    kPngCustomText = 1024,  // keyword named by Caption_Misc
    kPngTime = 2048,        // tIME
    kPngBackground = 4096,  // bKGD
    kPngFilter = 8192,      // row filter choice
};

// A date and time as tIME stores it; the default is date 0 (30 December
// 1899, 00:00).
struct PngDate {
    int32_t year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
    bool operator==(const PngDate&) const = default;
};

class cPNGwriter {
public:
    // Replaces `outStream` with the PNG bytes of the image. False (and
    // `outStream` empty) without an image, without zlib or when a step fails.
    bool WritePng(const c32bppDIB& dibClass, std::vector<uint8_t>& outStream);

    // --- the property store
    // Texts: IDs 1 to 512, and 1024 with its keyword in Caption_Misc (a
    // standard keyword there sets that standard property).
    bool SetTextProperty(int32_t PropertyID, std::u16string_view PropertyValue, std::u16string_view Caption_Misc = {});
    bool SetTimeProperty(const PngDate& date);
    bool SetBackgroundColor(int32_t color);  // 0x00BBGGRR, low 24 bits kept
    // 0 default (Paeth for RGB and RGBA rows, None for grey and palette), 1
    // to 5 filter type choice - 1 on every row, 6 adaptive per row; other
    // values count as 0.
    bool SetFilterChoice(int32_t choice);
    // Any ID of the table; false when that property is not set.
    bool RemoveTextProperty(int32_t PropertyID, std::u16string_view Caption_Misc = {});
    // IDs 1 to 1024; empty when not set (and for other IDs).
    std::u16string GetTextProperty(int32_t PropertyID, std::u16string_view Caption_Misc = {}) const;
    PngDate GetTimeProperty() const;  // date 0 when not set
    int32_t GetBackgroundColor() const;  // -1 when not set
    int32_t FilterChoice() const { return filterChoice_; }
    int32_t PropertyFlags() const { return propertyFlags_; }

    // Keyword and text cleaning as the store applies it.
    static std::u16string CleanKeyword(std::u16string_view keyword);
    static std::u16string CleanPropertyText(std::u16string_view text);

private:
    struct CustomText {
        std::u16string keyword, text;
    };
    struct Prepared;
    bool TryPaletteOrGray(const c32bppDIB& dib, Prepared& p) const;
    void PrepareTrueColor(const c32bppDIB& dib, Prepared& p) const;
    std::vector<uint8_t> FilterRows(const Prepared& p) const;
    bool Compress(ZlibBinding& zlib, const std::vector<uint8_t>& data, bool filtered, std::vector<uint8_t>& out) const;
    int32_t StandardIdOf(std::u16string_view keyword) const;

    std::u16string textSlots_[10];
    std::vector<CustomText> custom_;
    PngDate time_;
    int32_t propertyFlags_ = 0;
    int32_t backgroundColor_ = 0;
    int32_t filterChoice_ = 0;
};
