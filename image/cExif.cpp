/*
 * Turns a picture's metadata items into display texts and stores changed texts back as items. A
 * load needs the token obtained in the constructor and fills picture_; the getters then fetch
 * items through Tag and format them as plain text, numbers, rationals or table entries. The
 * setters go through StoreText and change only the picture held in memory. Save encodes that
 * picture, releases it and then writes the file, so after Save the getters find nothing until the
 * next load.
 */
#include "image/cExif.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "base/BinaryFile.h"
#include "base/Text.h"
#include "image/ExifReader.h"
#include "image/ImagePlatform.h"
#include "image/UserComment.h"

namespace {
struct TextRow {
    int32_t value;
    const char16_t* text;
};

// This table and kProgram are applied to the same tag by two getters: for value 2,
// ExifExposureProg gives "Auto Mode" and EXIFprogram gives "Program Normal".
constexpr TextRow kExposureProg[] = {{0, u"Normal Mode"}, {1, u"Manual Mode"}, {2, u"Auto Mode"}};
constexpr TextRow kProgram[] = {{1, u"Manual"},           {2, u"Program Normal"},   {3, u"Aperture Priority"},
                                {4, u"Shutter Priority"}, {5, u"Program Creative"}, {6, u"Program Action"},
                                {7, u"Portrait Mode"},    {8, u"Landscape Mode"}};
constexpr TextRow kScene[] = {{0, u"Standard"}, {1, u"Landscape"}, {2, u"Portrait"}, {3, u"Night Scene"}};
// The values are sums of flags, but each listed combination is matched as a whole: 93 = 64
// (red-eye) + 24 (auto mode) + 4 (return light not detected) + 1 (fired). EXIFflash shows a
// combination that is not listed as its number.
constexpr TextRow kFlash[] = {
    {0, u"Not Fired"},
    {1, u"Fired."},
    {5, u"Strobe return not detected"},
    {7, u"Strobe return detected"},
    {9, u"Flash fired; Compulsory flash mode"},
    {13, u"Flash fired; Compulsory flash mode; Return light not detected"},
    {15, u"Flash fired; Compulsory flash mode; Return light detected"},
    {16, u"Flash not fired; Compulsory flash mode"},
    {24, u"Flash not fired; Auto mode"},
    {25, u"Flash fired; Auto mode"},
    {29, u"Flash fired; Auto mode; Return light not detected"},
    {31, u"Flash fired; Auto mode; Return light detected"},
    {32, u"No flash function"},
    {65, u"Flash fired; Red-eye reduction mode"},
    {69, u"Flash fired; Red-eye reduction mode; Return light not detected"},
    {71, u"Flash fired; Red-eye reduction mode; Return light detected"},
    {73, u"Flash fired; Compulsory flash mode; Red-eye reduction mode"},
    {77, u"Flash fired; Compulsory flash mode; Red-eye reduction mode; Return light not detected"},
    {79, u"Flash fired; Compulsory flash mode; Red-eye reduction mode; Return light detected"},
    {89, u"Flash fired; Auto mode; Red-eye reduction mode"},
    {93, u"Flash fired; Auto mode; Red-eye reduction mode; Return light not detected"},
    {95, u"Flash fired; Auto mode; Red-eye reduction mode; Return light detected"},
};
constexpr TextRow kLightSource[] = {
    {0, u"Unknown"},           {1, u"Daylight"},           {2, u"Fluorescent"},
    {3, u"Tungsten"},          {4, u"Flash"},              {9, u"Fine Weather"},
    {10, u"Cloudy Weather"},   {11, u"Shade"},             {12, u"Daylight Fluorescent"},
    {13, u"Day White Fluorescent"}, {14, u"Cool White Fluorescent"}, {15, u"White Fluorescent"},
    {17, u"Standard Light A"}, {18, u"Standard Light B"},  {19, u"Standard Light C"},
    {20, u"D55"},              {21, u"D65"},               {22, u"D75"},
    {23, u"D50"},              {24, u"ISO Studio Tungsten "}, {255, u"Other Light Source"},
};
// The order matters: PixelFormat uses the low byte of the GDI+ value, less one, as the index here.
constexpr const char16_t* kPixelFormats[] = {
    u"1bppIndexed", u"4bppIndexed", u"8bppIndexed", u"16bppGrayScale", u"16bppRGB555", u"16bppRGB565",
    u"16bppARGB1555", u"24bppRGB", u"32bppRGB", u"32bppARGB", u"32bppPARGB", u"48bppRGB", u"64bppARGB",
    u"64bppPARGB"};
constexpr TextRow kFileTypes[] = {{0xA9, u"Undefined"}, {0xAA, u"Memory BMP"}, {0xAB, u"BMP"}, {0xAC, u"EMF"},
                                  {0xAD, u"WMF"},       {0xAE, u"JPEG"},       {0xAF, u"PNG"}, {0xB0, u"GIF"},
                                  {0xB1, u"TIFF"},      {0xB2, u"EXIF"},       {0xB5, u"Icon"}};

// The whole number text is compared, so several values never match a row.
template <size_t N>
const char16_t* Lookup(const TextRow (&table)[N], const std::u16string& numberText) {
    for (const TextRow& r : table)
        if (NumberText(r.value) == numberText) return r.text;
    return nullptr;
}

// Widens byte by byte, which is right for ASCII only; the one caller passes digits, colons and a
// blank.
std::u16string Ascii(const char* s) { return std::u16string(s, s + std::char_traits<char>::length(s)); }

std::u16string RawRational(const PropertyRational& r) {
    return NumberText(r.numerator) + u"/" + NumberText(r.denominator);
}

// A time in seconds as photographers write it: 1/250 s for short times,
// else one decimal at most (0.4 s, 2 s).
std::u16string SecondsText(double t) {
    const LocaleFormats f = CurrentLocaleFormats();
    // The limit lies slightly above a quarter so that rounding errors still leave 0.25 as "1/4 s".
    // 0.004 gives 1/250 s, while 0.3 goes to the decimal form. Zero is kept out of the division
    // and also takes the decimal form.
    if (t > 0 && t < 0.25001) return u"1/" + NumberText(std::llround(1 / t)) + u" s";
    return DecimalText(std::round(t * 10) / 10, f) + u" s";
}

std::u16string ExposureForm(const PropertyRational& r) {
    // A zero denominator cannot be divided by, so the pair is shown as it stands, such as "1/0".
    // The other forms do the same.
    if (r.denominator == 0) return RawRational(r);
    return SecondsText(static_cast<double>(r.numerator) / static_cast<double>(r.denominator));
}

// The APEX time value Tv stands for 2^-Tv seconds.
std::u16string ShutterForm(const PropertyRational& r) {
    if (r.denominator == 0) return RawRational(r);
    const double tv = static_cast<double>(r.numerator) / static_cast<double>(r.denominator);
    // Exponents beyond 64 either way give no usable time and are shown raw. Within the range, 7/1
    // gives 2^-7 = 0.0078125 and so 1/128 s, and -1/1 gives 2 s.
    if (std::fabs(tv) > 64) return RawRational(r);
    return SecondsText(std::pow(2.0, -tv));
}

std::u16string FNumberForm(const PropertyRational& r) {
    if (r.denominator == 0) return RawRational(r);
    const double v = static_cast<double>(r.numerator) / static_cast<double>(r.denominator);
    // Rounded to one decimal: 28/10 becomes 2.8, and 173/100 becomes 1.7.
    return u"f/" + DecimalText(std::round(v * 10) / 10, CurrentLocaleFormats());
}

// Metres; the standard's 0 is an unknown distance, all ones infinity.
std::u16string DistanceForm(const PropertyRational& r) {
    // Both special numerators are tested before the denominator, so 0/0 is "Unknown" and not a raw
    // pair. Ordinary values are rounded to centimetres: 1234/1000 gives 1.23.
    if (r.numerator == 0xFFFFFFFFll) return u"Infinity";
    if (r.numerator == 0) return u"Unknown";
    if (r.denominator == 0) return RawRational(r);
    const double v = static_cast<double>(r.numerator) / static_cast<double>(r.denominator);
    return DecimalText(std::round(v * 100) / 100, CurrentLocaleFormats()) + u" m";
}

// A field of the date text: digits, optionally between blanks.
std::optional<int64_t> DateField(std::u16string_view text, size_t start, size_t length) {
    // substr throws when the start lies past the end, so a text too short for this field is turned
    // away first. A field that is merely cut off at the end is still read from what remains.
    if (start >= text.size()) return std::nullopt;
    std::u16string_view f = text.substr(start, length);
    while (!f.empty() && f.front() == u' ') f.remove_prefix(1);
    while (!f.empty() && f.back() == u' ') f.remove_suffix(1);
    if (f.empty()) return std::nullopt;
    int64_t v = 0;
    for (char16_t c : f) {
        // Signs and inner blanks fail here too, so a result is never negative. Callers ask for
        // four characters at most, which keeps it at 9999 or below.
        if (c < u'0' || c > u'9') return std::nullopt;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// The start of a file, as far as its metadata's byte order is told there:
// a TIFF header, or a JPEG's EXIF block, which its first segments hold.
std::vector<uint8_t> FileHead(std::u16string_view fileName) {
    constexpr size_t kHeadBytes = 256 * 1024;
    std::vector<uint8_t> head(kHeadBytes);
    std::ifstream f(PathFromText(fileName), std::ios::binary);
    f.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    // gcount tells how much was really read: a shorter file is trimmed to its own length, and a
    // file that could not be opened leaves an empty vector.
    head.resize(static_cast<size_t>(std::max<std::streamsize>(f.gcount(), 0)));
    return head;
}

// A picture that is nothing but a list of items in memory; size, pixel format and painting keep
// the empty defaults of IExifPicture.
class ItemPicture : public IExifPicture {
public:
    explicit ItemPicture(std::vector<GDIPPropertyItem> items) : items_(std::move(items)) {}
    GDIPPropertyItem Item(uint32_t tag) const override {
        for (const GDIPPropertyItem& i : items_)
            if (i.ID() == tag) return i;
        return {};
    }
    int32_t PropertyCount() const override { return static_cast<int32_t>(items_.size()); }
    bool SetItem(const GDIPPropertyItem& item) override {
        // Replaces the first item with this tag, the same one Item finds, and keeps its position;
        // a new tag goes to the end.
        for (GDIPPropertyItem& i : items_)
            if (i.ID() == item.ID()) {
                i = item;
                return true;
            }
        items_.push_back(item);
        return true;
    }
    // There is no image to encode, so cExif::Save returns false for such a picture, after
    // releasing it.
    bool EncodeJpeg(int32_t, std::vector<uint8_t>&) override { return false; }

private:
    std::vector<GDIPPropertyItem> items_;
};
}  // namespace

std::unique_ptr<IExifPicture> MakeItemPicture(std::vector<GDIPPropertyItem> items) {
    return std::make_unique<ItemPicture>(std::move(items));
}

DateTimeValue ExifDateValue(std::u16string_view text) {
    // Only the positions count, not the separators: "2024-05-01T10:20:30" reads the same as
    // "2024:05:01 10:20:30". One missing or non-numeric field rejects the whole text, so a date
    // without a time gives the zero moment.
    const auto y = DateField(text, 0, 4), mo = DateField(text, 5, 2), d = DateField(text, 8, 2),
               h = DateField(text, 11, 2), mi = DateField(text, 14, 2), s = DateField(text, 17, 2);
    if (!y || !mo || !d || !h || !mi || !s) return {};
    // The standard writes an unknown date as zeros: that is no moment.
    if (*y == 0 && *mo == 0 && *d == 0) return {};
    return MakeDateTime(*y, *mo, *d, *h, *mi, *s).value_or(DateTimeValue{});
}

std::u16string ExifDateText(const DateTimeValue& m) {
    // The usual result has 19 characters; snprintf would cut a longer one instead of running past
    // the buffer.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d %02d:%02d:%02d", m.year, m.month, m.day, m.hour, m.minute,
                  m.second);
    return Ascii(buf);
}

// A token of 0 means the service did not start; both load methods then return false.
cExif::cExif() : token_(ImagePlatform().StartMetadataService()) {}

cExif::~cExif() {
    // The picture must go before the service it was opened with is stopped. Left to the member's
    // own destructor, it would be released only after this body, when the service is already down.
    picture_.reset();
    if (token_) ImagePlatform().StopMetadataService(token_);
}

bool cExif::Load(std::u16string_view sFileName) {
    // The old picture is released before the new one is opened, so a failed load leaves no picture
    // at all rather than the previous one. The name is remembered either way, as the default
    // target of Save.
    picture_.reset();
    fileName_ = sFileName;
    bigEndian_ = false;
    if (!token_) return false;
    picture_ = ImagePlatform().OpenMetadataFile(token_, sFileName);
    // The byte order is looked up in the raw file because EXIFcomment needs it to decode its text.
    // Where it cannot be told, little-endian is assumed.
    if (picture_) bigEndian_ = MetadataBigEndian(FileHead(sFileName)).value_or(false);
    return picture_ != nullptr;
}

bool cExif::LoadFormStream(std::span<const uint8_t> sFileByte, std::u16string_view sFileName) {
    picture_.reset();
    // The picture comes from the bytes alone; the name is not opened here and only serves Save as
    // its default target.
    fileName_ = sFileName;
    bigEndian_ = false;
    if (!token_) return false;
    picture_ = ImagePlatform().OpenMetadataBytes(token_, sFileByte);
    if (picture_) bigEndian_ = MetadataBigEndian(sFileByte).value_or(false);
    return picture_ != nullptr;
}

void cExif::PaintDC(void* hdc, int16_t X, int16_t Y) {
    if (picture_) picture_->Paint(hdc, X, Y);
}

int32_t cExif::PropertyCount() const { return picture_ ? picture_->PropertyCount() : 0; }

bool cExif::Save(std::u16string_view savefilename, int32_t Quality) {
    if (!token_ || !picture_) return false;
    const std::u16string target(savefilename.empty() ? std::u16string_view(fileName_) : savefilename);
    std::vector<uint8_t> bytes;
    // An empty result counts as a failure, so an existing file is not replaced by an empty one.
    const bool encoded = picture_->EncodeJpeg(Quality, bytes) && !bytes.empty();
    // Happens after a failed encoding as well, so a second Save without a new load returns false.
    picture_.reset();
    return encoded && !target.empty() && ReplaceWholeFile(PathFromText(target), bytes);
}

GDIPPropertyItem cExif::Tag(uint32_t tag) const {
    if (!picture_) return {};
    GDIPPropertyItem item = picture_->Item(tag);
    // An item carrying another number than the one asked for is treated as absent; callers can
    // therefore test ID() == 0 for a missing tag.
    return item.ID() == tag ? item : GDIPPropertyItem{};
}

std::u16string cExif::EXIFInfo(uint32_t tag) const { return Tag(tag).ParseString(); }

std::u16string cExif::EXIFcomment() const { return UserCommentText(Tag(kTagComment), bigEndian_); }

std::u16string cExif::NumberRule(uint32_t tag) const {
    const GDIPPropertyItem item = Tag(tag);
    std::vector<std::u16string> values;
    // Values are numbered from 1. Several are joined, as in "100, 200", and such a text then
    // matches no row in Lookup.
    for (int32_t i = 1; i <= item.ValueCount(); ++i) values.push_back(NumberText(item.ParseShort(i)));
    return JoinText(values, u", ");
}

std::u16string cExif::RationalRule(uint32_t tag, std::u16string (*form)(const PropertyRational&)) const {
    const GDIPPropertyItem item = Tag(tag);
    std::vector<std::u16string> values;
    for (int32_t i = 1; i <= item.ValueCount(); ++i)
        if (const auto r = item.ParseRational(i)) values.push_back(form(*r));
    return values.empty() ? std::u16string() : JoinText(values, u", ");
}

DateTimeValue cExif::EXIFmodified() const {
    const GDIPPropertyItem item = Tag(kTagModified);
    if (item.ID() == 0) return {};
    return ExifDateValue(item.ParseString());
}

std::u16string cExif::EXIFtaken() const {
    const GDIPPropertyItem item = Tag(kTagTaken);
    if (item.ID() == 0) return {};
    // An absent tag has already returned an empty text. A tag that is present but unreadable
    // arrives here as the zero moment and is left to GeneralDateText.
    return GeneralDateText(ExifDateValue(item.ParseString()), CurrentLocaleFormats());
}

std::u16string cExif::ExifExposureTime() const { return RationalRule(kTagExposureTime, ExposureForm); }
std::u16string cExif::ExifShutterSpeed() const { return RationalRule(kTagShutterSpeed, ShutterForm); }
std::u16string cExif::EXIFFNumber() const { return RationalRule(kTagFNumber, FNumberForm); }

std::u16string cExif::EXIFdistance() const {
    // An absent tag reads like a stored distance of 0. A tag that is present but holds no readable
    // rational gives an empty text instead.
    if (Tag(kTagDistance).ID() == 0) return u"Unknown";
    return RationalRule(kTagDistance, DistanceForm);
}

std::u16string cExif::ExifExposureProg() const {
    const std::u16string n = NumberRule(kTagExposureProgram);
    const char16_t* t = Lookup(kExposureProg, n);
    // A value without a row is shown as its number, for example "5"; EXIFprogram, EXIFscene and
    // EXIFlightsource give an empty text in that case.
    return t ? t : n;
}

std::u16string cExif::EXIFflash() const {
    const std::u16string n = NumberRule(kTagFlash);
    const char16_t* t = Lookup(kFlash, n);
    return t ? t : n;
}

std::u16string cExif::EXIFiso() const { return NumberRule(kTagIso); }

std::u16string cExif::EXIFprogram() const {
    const char16_t* t = Lookup(kProgram, NumberRule(kTagExposureProgram));
    return t ? t : u"";
}

std::u16string cExif::EXIFscene() const {
    const char16_t* t = Lookup(kScene, NumberRule(kTagScene));
    return t ? t : u"";
}

std::u16string cExif::EXIFlightsource() const {
    const char16_t* t = Lookup(kLightSource, NumberRule(kTagLightSource));
    return t ? t : u"";
}

std::u16string cExif::EXIFversion() const {
    const std::u16string text = EXIFInfo(kTagExifVersion);
    // Up to 15 digits fit both int64_t and a double exactly; longer texts, and those with other
    // characters, are returned unchanged. "0221" becomes 221 and then 2.21, written with the
    // locale's decimal sign.
    if (text.empty() || text.size() > 15) return text;
    int64_t v = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') return text;
        v = v * 10 + (c - u'0');
    }
    return DecimalText(static_cast<double>(v) / 100.0, CurrentLocaleFormats());
}

int32_t cExif::Height() const { return picture_ ? picture_->Height() : 0; }
int32_t cExif::Width() const { return picture_ ? picture_->Width() : 0; }
int32_t cExif::PaletteSize() const { return picture_ ? picture_->PaletteSize() : 0; }

std::u16string cExif::PixelFormat() const {
    const int32_t value = picture_ ? picture_->PixelFormatValue() : -1;
    if (value == -1) return {};
    // The low byte of a GDI+ pixel format is its running number, the higher bits being flags and
    // sizes: 0x26200A gives 10 and so entry 9, "32bppARGB". Numbers outside 1 to 14 have no entry.
    const int32_t index = value & 0xFF;
    if (index >= 1 && index <= 14) return kPixelFormats[index - 1];
    return u"Unknown";
}

std::u16string cExif::FileType() const {
    if (!picture_) return {};
    // The GDI+ image-format identifiers differ only in their first byte.
    const std::u16string raw = picture_->RawFormat();
    static const std::u16string kTail = u"-0728-11D3-9D7B-0000F81EF32E}";
    // The length test comes first because it makes the accesses at 7, 8 and 9 valid: 7 leading
    // characters, 2 that vary and 29 in the tail make 38.
    if (raw.size() != 38 || raw.compare(0, 7, u"{B96B3C") != 0 || raw.compare(9, std::u16string::npos, kTail) != 0)
        return {};
    // Each row's value is written as two upper-case hex digits and compared with the two varying
    // characters: 0xAE becomes "AE", which is JPEG.
    for (const TextRow& r : kFileTypes) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", r.value);
        if (raw[7] == hex[0] && raw[8] == hex[1]) return r.text;
    }
    return {};
}

void cExif::StoreText(uint32_t tag, std::u16string_view text, size_t maxLength, bool stamp) {
    if (!picture_) return;
    GDIPPropertyItem item;
    if (item.SetPropertyStringValue(text.substr(0, maxLength), tag)) picture_->SetItem(item);
    // SetEXIFmodified comes back into this method with stamp off, which ends the recursion after
    // one step. The stamp is written even when the text could not be made into an item.
    if (stamp) SetEXIFmodified(clock_());
}

namespace {
// Counted in UTF-16 units, as substr cuts them.
constexpr size_t kCut = 999;
constexpr size_t kNoCut = std::u16string_view::npos;
}  // namespace

void cExif::SetEXIFInfo(uint32_t tag, std::u16string_view v) { StoreText(tag, v, kCut, true); }
void cExif::SetEXIFtitle(std::u16string_view v) { StoreText(kTagTitle, v, kCut, true); }
void cExif::SetEXIFdescription(std::u16string_view v) { StoreText(kTagDescription, v, kCut, true); }
void cExif::SetEXIFartist(std::u16string_view v) { StoreText(kTagArtist, v, kCut, true); }
void cExif::SetEXIFxpTitle(std::u16string_view v) { StoreText(kTagXpTitle, v, kCut, true); }
void cExif::SetEXIFxpComment(std::u16string_view v) { StoreText(kTagXpComment, v, kCut, true); }
void cExif::SetEXIFxpAuthor(std::u16string_view v) { StoreText(kTagXpAuthor, v, kCut, true); }
void cExif::SetEXIFxpKeywords(std::u16string_view v) { StoreText(kTagXpKeywords, v, kCut, true); }
void cExif::SetEXIFxpSubject(std::u16string_view v) { StoreText(kTagXpSubject, v, kCut, true); }
void cExif::SetEXIFcopyright(std::u16string_view v) { StoreText(kTagCopyright, v, kNoCut, true); }
void cExif::SetEXIFid(std::u16string_view v) { StoreText(kTagImageId, v, 32, true); }
// From here on the setters pass the text uncut and leave the modified date alone, so a caller who
// wants a new date must set it.
void cExif::SetEXIFcomment(std::u16string_view v) { StoreText(kTagComment, v, kNoCut, false); }
void cExif::SetExifExposureTime(std::u16string_view v) { StoreText(kTagExposureTime, v, kNoCut, false); }
void cExif::SetExifShutterSpeed(std::u16string_view v) { StoreText(kTagShutterSpeed, v, kNoCut, false); }
void cExif::SetExifExposureProg(std::u16string_view v) { StoreText(kTagExposureProgram, v, kNoCut, false); }
void cExif::SetEXIFFNumber(std::u16string_view v) { StoreText(kTagFNumber, v, kNoCut, false); }
void cExif::SetEXIFsoftware(std::u16string_view v) { StoreText(kTagSoftware, v, kNoCut, false); }
// Stamp must stay false here: with true, StoreText and this setter would call each other without
// end.
void cExif::SetEXIFmodified(const DateTimeValue& v) { StoreText(kTagModified, ExifDateText(v), kNoCut, false); }
