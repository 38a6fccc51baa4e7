// cExif: the metadata of a picture as display texts, read through property
// items. On Windows the picture is loaded by GDI+ (with its own token); where
// GDI+ gives no property items for a JPEG, the items come from the program's
// own EXIF reader. The native build has no GDI+ and always uses the own
// reader; its image facts are empty there.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/LocaleFormat.h"
#include "image/GDIPPropertyItem.h"

// A loaded picture as cExif sees it.
class IExifPicture {
public:
    virtual ~IExifPicture() = default;
    // The item of a tag; an empty item (number 0) when absent.
    virtual GDIPPropertyItem Item(uint32_t tag) const = 0;
    virtual int32_t PropertyCount() const = 0;
    // Hands an item to the picture (GdipSetPropertyItem on Windows).
    virtual bool SetItem(const GDIPPropertyItem& item) = 0;
    // The picture as a JPEG file image, with the items it holds.
    virtual bool EncodeJpeg(int32_t quality, std::vector<uint8_t>& out) = 0;
    virtual int32_t Width() const { return 0; }
    virtual int32_t Height() const { return 0; }
    virtual int32_t PaletteSize() const { return 0; }
    // The GDI+ pixel format value, or -1 when GDI+ cannot tell.
    virtual int32_t PixelFormatValue() const { return -1; }
    // The raw-format identifier as braced upper-case text, or empty.
    virtual std::u16string RawFormat() const { return {}; }
    virtual void Paint(void* hdc, int16_t x, int16_t y) {}
};

// Tags the getters read.
enum ExifTag : uint32_t {
    kTagTitle = 0x0320, kTagDescription = 0x010E, kTagMake = 0x010F, kTagModel = 0x0110,
    kTagSoftware = 0x0131, kTagModified = 0x0132, kTagArtist = 0x013B, kTagCopyright = 0x8298,
    kTagExposureTime = 0x829A, kTagFNumber = 0x829D, kTagExposureProgram = 0x8822, kTagIso = 0x8827,
    kTagExifVersion = 0x9000, kTagTaken = 0x9003, kTagShutterSpeed = 0x9201, kTagDistance = 0x9206,
    kTagLightSource = 0x9208, kTagFlash = 0x9209, kTagComment = 0x9286, kTagXpTitle = 0x9C9B,
    kTagXpComment = 0x9C9C, kTagXpAuthor = 0x9C9D, kTagXpKeywords = 0x9C9E, kTagXpSubject = 0x9C9F,
    kTagScene = 0xA406, kTagImageId = 0xA420,
};

class cExif {
public:
    cExif();
    ~cExif();
    cExif(const cExif&) = delete;
    cExif& operator=(const cExif&) = delete;

    bool Load(std::u16string_view sFileName);
    bool LoadFormStream(std::span<const uint8_t> sFileByte, std::u16string_view sFileName);
    void PaintDC(void* hdc, int16_t X, int16_t Y);
    int32_t PropertyCount() const;
    // Saves with the GDI+ JPEG encoder (to the loaded file's name when
    // `savefilename` is empty), then releases the picture. The file is
    // encoded in memory and replaced only once written whole, after the
    // picture has let go of the file it was loaded from.
    bool Save(std::u16string_view savefilename, int32_t Quality);

    // --- getters (empty texts when the tag is absent)
    std::u16string EXIFInfo(uint32_t tag) const;
    std::u16string EXIFtitle() const { return EXIFInfo(kTagTitle); }
    std::u16string EXIFdescription() const { return EXIFInfo(kTagDescription); }
    std::u16string EXIFartist() const { return EXIFInfo(kTagArtist); }
    // The UserComment without its character code (image/UserComment.h).
    std::u16string EXIFcomment() const;
    std::u16string EXIFcopyright() const { return EXIFInfo(kTagCopyright); }
    DateTimeValue EXIFmodified() const;  // the zero moment when absent
    std::u16string ExifExposureTime() const;
    std::u16string ExifShutterSpeed() const;
    std::u16string ExifExposureProg() const;
    std::u16string EXIFFNumber() const;
    std::u16string EXIFsoftware() const { return EXIFInfo(kTagSoftware); }
    std::u16string EXIFmake() const { return EXIFInfo(kTagMake); }
    std::u16string EXIFmodel() const { return EXIFInfo(kTagModel); }
    std::u16string EXIFtaken() const;
    std::u16string EXIFflash() const;
    std::u16string EXIFiso() const;
    std::u16string EXIFprogram() const;
    std::u16string EXIFscene() const;
    std::u16string EXIFlightsource() const;
    std::u16string EXIFxpTitle() const { return EXIFInfo(kTagXpTitle); }
    std::u16string EXIFxpComment() const { return EXIFInfo(kTagXpComment); }
    std::u16string EXIFxpAuthor() const { return EXIFInfo(kTagXpAuthor); }
    std::u16string EXIFxpKeywords() const { return EXIFInfo(kTagXpKeywords); }
    std::u16string EXIFxpSubject() const { return EXIFInfo(kTagXpSubject); }
    std::u16string EXIFdistance() const;  // "Unknown" when absent
    std::u16string EXIFversion() const;
    std::u16string EXIFid() const { return EXIFInfo(kTagImageId); }
    int32_t Height() const;
    int32_t Width() const;
    int32_t PaletteSize() const;
    std::u16string PixelFormat() const;
    std::u16string FileType() const;

    // --- setters: each stores a text item; without a picture nothing happens
    void SetEXIFInfo(uint32_t tag, std::u16string_view inVal);
    void SetEXIFtitle(std::u16string_view inVal);
    void SetEXIFdescription(std::u16string_view inVal);
    void SetEXIFartist(std::u16string_view inVal);
    void SetEXIFcomment(std::u16string_view inVal);
    void SetEXIFcopyright(std::u16string_view inVal);
    void SetEXIFmodified(const DateTimeValue& inVal);
    void SetExifExposureTime(std::u16string_view inVal);
    void SetExifShutterSpeed(std::u16string_view inVal);
    void SetExifExposureProg(std::u16string_view inVal);
    void SetEXIFFNumber(std::u16string_view inVal);
    void SetEXIFsoftware(std::u16string_view inVal);
    void SetEXIFxpTitle(std::u16string_view inVal);
    void SetEXIFxpComment(std::u16string_view inVal);
    void SetEXIFxpAuthor(std::u16string_view inVal);
    void SetEXIFxpKeywords(std::u16string_view inVal);
    void SetEXIFxpSubject(std::u16string_view inVal);
    void SetEXIFid(std::u16string_view inVal);

    // The clock behind the modified stamp of the setters (tests fix it).
    void SetClock(std::function<DateTimeValue()> clock) { clock_ = std::move(clock); }

private:
    GDIPPropertyItem Tag(uint32_t tag) const;
    std::u16string NumberRule(uint32_t tag) const;
    std::u16string RationalRule(uint32_t tag, std::u16string (*form)(const PropertyRational&)) const;
    void StoreText(uint32_t tag, std::u16string_view text, size_t maxLength, bool stamp);

    uintptr_t token_ = 0;
    std::unique_ptr<IExifPicture> picture_;
    std::u16string fileName_;
    // The byte order of the loaded file's metadata, where it could be told.
    bool bigEndian_ = false;
    std::function<DateTimeValue()> clock_ = LocalNow;
};

// The EXIF date rule: "YYYY:MM:DD HH:MM:SS" read at fixed positions; parts
// out of range carry over; anything not a date gives the zero moment.
DateTimeValue ExifDateValue(std::u16string_view text);
// The EXIF date form of a moment.
std::u16string ExifDateText(const DateTimeValue& moment);

// The program's own reader as a picture: items only, no image facts.
std::unique_ptr<IExifPicture> MakeItemPicture(std::vector<GDIPPropertyItem> items);
