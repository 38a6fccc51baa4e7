/*
 * Turns a c32bppDIB into a PNG byte stream, together with texts, a time and a background colour
 * stored beforehand. The setters keep each value and raise its bit in propertyFlags_, so they must
 * run before WritePng. WritePng lets TryPaletteOrGray fill a Prepared and falls back to
 * PrepareTrueColor when the picture has more than 256 distinct pixel values. FilterRows then puts
 * a filter byte before each row, Compress deflates the result, and the chunks are appended in the
 * order PNG asks for, with CRCs from the same zlib binding.
 */
#include "image/cPNGwriter.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "base/Numbers.h"
#include "image/PngFormat.h"
#include "image/c32bppDIB.h"
#include "image/modParsers.h"

namespace {
constexpr const char16_t* kStandardKeywords[10] = {u"Title",    u"Author",        u"Description", u"Copyright",
                                                   u"Creation Time", u"Software", u"Disclaimer",  u"Warning",
                                                   u"Source",   u"Comment"};
// Counted in characters and applied to custom texts only: 1024 characters still go out as tEXt,
// 1025 are tried as zTXt.
constexpr size_t kZtxtThreshold = 1024;

// Accepts a single bit only: 8 gives slot 3, while a combination such as 3 gives -1.
int32_t SlotOf(int32_t id) {
    for (int32_t s = 0; s < 10; ++s)
        if (id == (1 << s)) return s;
    return -1;
}

// Folds ASCII letters only, so accented Latin-1 letters that differ in case stay different
// keywords.
char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Cleaned texts hold Latin-1 characters only.
void PutLatin1(std::vector<uint8_t>& out, std::u16string_view text) {
    for (char16_t c : text) out.push_back(static_cast<uint8_t>(c));
}

// Undoes the premultiplication, rounding down: c = 64 with a = 128 gives 127. The caller must rule
// out a = 0, and c must not exceed a for the result to fit a byte.
inline uint8_t Straight(uint32_t c, uint32_t a) { return static_cast<uint8_t>(c * 255 / a); }

}  // namespace

// What one write prepares: colour type, unfiltered rows top-down, and the
// palette, transparency and background chunks' data.
struct cPNGwriter::Prepared {
    // Takes the values 0 (grey), 2 (RGB), 3 (palette) or 6 (RGBA), and channels must go with it:
    // 1, 3, 1 or 4.
    uint8_t colorType = 2;
    int32_t channels = 3;
    int32_t width = 0, height = 0;
    std::vector<uint8_t> rows;  // width * channels bytes per row, top row first
    std::vector<uint8_t> palette, trns, bkgd;
    // WritePng goes by these flags, not by whether the vectors are empty.
    bool hasTrns = false, hasBkgd = false;
};

// An empty result means the keyword is unusable, either blank or holding a character outside
// printable Latin-1. The cut to 79 characters, the PNG limit, comes before the trimming.
std::u16string cPNGwriter::CleanKeyword(std::u16string_view keyword) {
    std::u16string k(keyword.substr(0, 79));
    const size_t first = k.find_first_not_of(u' ');
    if (first == std::u16string::npos) return {};
    k = k.substr(first, k.find_last_not_of(u' ') - first + 1);
    // Each round removes one space of a pair, so a run of any length shrinks to a single space:
    // "My   Key" becomes "My Key" after two rounds.
    for (size_t at; (at = k.find(u"  ")) != std::u16string::npos;) k.erase(at, 1);
    for (char16_t& c : k) {
        if (c == 160) c = u' ';
        if (!((c >= 32 && c <= 126) || (c >= 161 && c <= 255))) return {};
    }
    return k;
}

std::u16string cPNGwriter::CleanPropertyText(std::u16string_view text) {
    std::u16string t(text.substr(0, 32700));
    // Pairs must go first: turning every CR into LF straight away would make two line breaks out
    // of one CR LF.
    for (size_t at; (at = t.find(u"\r\n")) != std::u16string::npos;) t.erase(at, 1);
    std::replace(t.begin(), t.end(), u'\r', u'\n');
    for (char16_t c : t)
        if ((c < 32 && c != u'\t' && c != u'\n') || c > 255) return {};  // beyond Latin-1 counts as not a text
    return t;
}

// Returns the property id rather than the slot, so that 0 can mean "not a standard keyword" and
// callers can test the result directly.
int32_t cPNGwriter::StandardIdOf(std::u16string_view keyword) const {
    for (int32_t s = 0; s < 10; ++s)
        if (SameIgnoringCase(keyword, kStandardKeywords[s])) return 1 << s;
    return 0;
}

bool cPNGwriter::SetTextProperty(int32_t PropertyID, std::u16string_view PropertyValue,
                                 std::u16string_view Caption_Misc) {
    if (PropertyID == kPngCustomText) {
        const std::u16string keyword = CleanKeyword(Caption_Misc);
        if (keyword.empty()) return false;
        if (const int32_t id = StandardIdOf(keyword)) return SetTextProperty(id, PropertyValue);
        std::u16string text = CleanPropertyText(PropertyValue);
        auto same = std::find_if(custom_.begin(), custom_.end(),
                                 [&](const CustomText& e) { return SameIgnoringCase(e.keyword, keyword); });
        // Replacing in place keeps the entry's position in the output but takes over the new
        // spelling of the keyword.
        if (same != custom_.end()) *same = CustomText{keyword, std::move(text)};
        else custom_.push_back(CustomText{keyword, std::move(text)});
        propertyFlags_ |= kPngCustomText;
        return true;
    }
    const int32_t slot = SlotOf(PropertyID);
    if (slot < 0) return false;
    // A text that cleans to nothing is stored empty with its bit set, so WritePng still writes the
    // keyword with an empty value.
    textSlots_[slot] = CleanPropertyText(PropertyValue);
    propertyFlags_ |= PropertyID;
    return true;
}

bool cPNGwriter::SetTimeProperty(const PngDate& d) {
    // Each field is checked on its own, and a refused date leaves the earlier one in force. The
    // year must fit the two bytes of tIME, and second 60 allows for a leap second.
    if (d.year < 0 || d.year > 65535 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31 || d.hour < 0 ||
        d.hour > 23 || d.minute < 0 || d.minute > 59 || d.second < 0 || d.second > 60)
        return false;
    time_ = d;
    propertyFlags_ |= kPngTime;
    return true;
}

bool cPNGwriter::SetBackgroundColor(int32_t color) {
    // Red sits in the lowest byte, then green, then blue; anything above 24 bits is dropped.
    backgroundColor_ = color & 0xFFFFFF;
    propertyFlags_ |= kPngBackground;
    return true;
}

bool cPNGwriter::SetFilterChoice(int32_t choice) {
    // Stored unchecked: FilterRows treats values outside 0 to 6 as 0.
    filterChoice_ = choice;
    propertyFlags_ |= kPngFilter;
    return true;
}

bool cPNGwriter::RemoveTextProperty(int32_t PropertyID, std::u16string_view Caption_Misc) {
    if (PropertyID == kPngCustomText) {
        const std::u16string keyword = CleanKeyword(Caption_Misc);
        if (const int32_t id = StandardIdOf(keyword)) return RemoveTextProperty(id);
        if (!(propertyFlags_ & kPngCustomText)) return false;
        auto it = std::find_if(custom_.begin(), custom_.end(), [&](const CustomText& e) { return e.keyword == keyword; });
        if (it == custom_.end()) return false;
        *it = std::move(custom_.back());  // the last entry takes the freed slot
        custom_.pop_back();
        // The bit stays set only while at least one custom text is left.
        if (custom_.empty()) propertyFlags_ &= ~kPngCustomText;
        return true;
    }
    // Only a single known id passes, so a combination of bits cannot clear several flags while
    // resetting one value.
    if (PropertyID != kPngTime && PropertyID != kPngBackground && PropertyID != kPngFilter && SlotOf(PropertyID) < 0)
        return false;
    if (!(propertyFlags_ & PropertyID)) return false;
    propertyFlags_ &= ~PropertyID;
    // FilterRows reads filterChoice_ without looking at the flag, so it has to be reset here. The
    // background colour needs no reset, as its value is read only while its bit is set.
    if (PropertyID == kPngFilter) filterChoice_ = 0;
    else if (PropertyID == kPngTime) time_ = PngDate{};
    else if (const int32_t slot = SlotOf(PropertyID); slot >= 0) textSlots_[slot].clear();
    return true;
}

// An unset property and one stored empty both give an empty string.
std::u16string cPNGwriter::GetTextProperty(int32_t PropertyID, std::u16string_view Caption_Misc) const {
    if (PropertyID == kPngCustomText) {
        const std::u16string keyword = CleanKeyword(Caption_Misc);
        if (const int32_t id = StandardIdOf(keyword)) return GetTextProperty(id);
        for (const CustomText& e : custom_)
            if (SameIgnoringCase(e.keyword, keyword)) return e.text;
        return {};
    }
    const int32_t slot = SlotOf(PropertyID);
    if (slot < 0 || !(propertyFlags_ & PropertyID)) return {};
    return textSlots_[slot];
}

PngDate cPNGwriter::GetTimeProperty() const { return (propertyFlags_ & kPngTime) ? time_ : PngDate{}; }

// Stored colours lie between 0 and 0xFFFFFF, so -1 cannot be mistaken for one.
int32_t cPNGwriter::GetBackgroundColor() const { return (propertyFlags_ & kPngBackground) ? backgroundColor_ : -1; }

// Collects the distinct raw pixel values, then chooses grey or palette from that list. It returns
// false only on the 257th value, before p has been touched.
bool cPNGwriter::TryPaletteOrGray(const c32bppDIB& dib, Prepared& p) const {
    const int32_t w = dib.Width(), h = dib.Height();
    const bool hasAlpha = dib.Alpha() != 0;
    std::vector<int32_t> colors;  // distinct pixel values, ascending as signed numbers
    colors.reserve(257);
    const uint8_t* bits = dib.BitsPointer();
    int32_t last = 0;
    bool haveLast = false;
    const size_t count = static_cast<size_t>(w) * h;
    for (size_t i = 0; i < count; ++i) {
        int32_t v;
        std::memcpy(&v, bits + i * 4, 4);
        // Runs of equal pixels skip the binary search below.
        if (haveLast && v == last) continue;
        last = v;
        haveLast = true;
        // Inserting at the lower bound keeps the list sorted and free of duplicates, which the
        // later lookups rely on.
        const auto at = std::lower_bound(colors.begin(), colors.end(), v);
        if (at != colors.end() && *at == v) continue;
        if (colors.size() == 256) return false;  // a 257th colour: true colour instead
        colors.insert(at, v);
    }
    // Without an alpha channel the top byte is ignored and every colour counts as opaque.
    auto alphaOf = [&](int32_t v) { return hasAlpha ? static_cast<uint32_t>(v) >> 24 : 255u; };
    auto channel = [](int32_t v, int shift) { return (static_cast<uint32_t>(v) >> shift) & 255u; };
    size_t nonOpaque = 0, clearOnly = 0;
    bool allGrey = true;
    for (int32_t v : colors) {
        const uint32_t a = alphaOf(v);
        if (a != 255) ++nonOpaque;
        if (a == 0) ++clearOnly;
        if (channel(v, 0) != channel(v, 8) || channel(v, 8) != channel(v, 16)) allGrey = false;
    }
    p.width = w;
    p.height = h;
    p.channels = 1;
    p.rows.resize(count);
    // Grey: every colour grey and at most one of them not opaque, and that
    // one fully transparent; it gets a grey level no visible pixel has.
    if (allGrey && (nonOpaque == 0 || (nonOpaque == 1 && clearOnly == 1))) {
        p.colorType = 0;
        int32_t key = -1;
        if (nonOpaque == 1) {
            bool used[256] = {};
            for (int32_t v : colors)
                if (alphaOf(v) == 255) used[channel(v, 0)] = true;
            // A free level always exists: the list holds at most 256 values and one of them is the
            // transparent one, so at most 255 levels are taken. With opaque greys 0, 1 and 255 the
            // key is 2.
            key = static_cast<int32_t>(std::find(used, used + 256, false) - used);
            // A grey tRNS holds one 16-bit sample, high byte first, so an 8-bit key gets a leading
            // zero.
            p.trns = {0, static_cast<uint8_t>(key)};
            p.hasTrns = true;
        }
        for (int32_t y = 0; y < h; ++y) {
            const uint8_t* s = bits + dib.PixelOffset(0, y);
            uint8_t* d = p.rows.data() + static_cast<size_t>(y) * w;
            for (int32_t x = 0; x < w; ++x, s += 4)
                d[x] = (hasAlpha && s[3] == 0) ? static_cast<uint8_t>(key) : s[0];
        }
        // The grey background comes from the lowest byte alone, which is the red part of the
        // colour.
        if (propertyFlags_ & kPngBackground) {
            p.bkgd = {0, static_cast<uint8_t>(backgroundColor_ & 255)};
            p.hasBkgd = true;
        }
        return true;
    }
    // Palette: transparent and partly transparent colours first (in list
    // order), then the opaque ones in reverse list order.
    p.colorType = 3;
    // tRNS covers the palette from its start and later entries count as opaque, so putting the
    // non-opaque colours first keeps it short: 2 such colours among 10 need 2 bytes.
    std::vector<int32_t> order;
    if (nonOpaque == 0) {
        order = colors;
    } else {
        for (int32_t v : colors)
            if (alphaOf(v) != 255) order.push_back(v);
        for (auto it = colors.rbegin(); it != colors.rend(); ++it)
            if (alphaOf(*it) == 255) order.push_back(*it);
        for (size_t i = 0; i < nonOpaque; ++i) p.trns.push_back(static_cast<uint8_t>(alphaOf(order[i])));
        p.hasTrns = true;
    }
    // Translates a position in the sorted list into a palette index, because the palette order
    // differs from the order the binary search needs.
    std::vector<uint8_t> indexOfListPosition(colors.size());
    for (size_t i = 0; i < order.size(); ++i) {
        const int32_t v = order[i];
        const uint32_t a = alphaOf(v);
        uint8_t r = static_cast<uint8_t>(channel(v, 16)), g = static_cast<uint8_t>(channel(v, 8)),
                b = static_cast<uint8_t>(channel(v, 0));
        // PNG stores colours without premultiplication, so partly transparent ones are converted
        // back; fully transparent ones have no colour to recover and become black.
        if (a == 0) r = g = b = 0;
        else if (a != 255) { r = Straight(r, a); g = Straight(g, a); b = Straight(b, a); }
        p.palette.insert(p.palette.end(), {r, g, b});
        indexOfListPosition[std::lower_bound(colors.begin(), colors.end(), v) - colors.begin()] =
            static_cast<uint8_t>(i);
    }
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* s = bits + dib.PixelOffset(0, y);
        uint8_t* d = p.rows.data() + static_cast<size_t>(y) * w;
        for (int32_t x = 0; x < w; ++x, s += 4) {
            int32_t v;
            std::memcpy(&v, s, 4);
            // The search always hits, since the scan above recorded every pixel value.
            d[x] = indexOfListPosition[std::lower_bound(colors.begin(), colors.end(), v) - colors.begin()];
        }
    }
    if (propertyFlags_ & kPngBackground) {
        const uint8_t r = backgroundColor_ & 255, g = (backgroundColor_ >> 8) & 255, b = (backgroundColor_ >> 16) & 255;
        // bKGD names a palette index here. If no entry matches, found stays equal to entries and
        // the colour is appended at that index: with 10 entries it becomes number 10, opaque
        // because tRNS does not reach it. With 256 entries and no match there is no room, and no
        // bKGD is written.
        const size_t entries = p.palette.size() / 3;
        size_t found = entries;
        for (size_t i = 0; i < entries && found == entries; ++i)
            if (p.palette[i * 3] == r && p.palette[i * 3 + 1] == g && p.palette[i * 3 + 2] == b) found = i;
        if (found == entries && entries < 256) p.palette.insert(p.palette.end(), {r, g, b});
        if (found < 256) {
            p.bkgd = {static_cast<uint8_t>(found)};
            p.hasBkgd = true;
        }
    }
    return true;
}

// Chooses RGB when transparency is absent or can be expressed by one key colour, otherwise RGBA,
// and fills the rows with colours that are no longer premultiplied.
void cPNGwriter::PrepareTrueColor(const c32bppDIB& dib, Prepared& p) const {
    const int32_t w = dib.Width(), h = dib.Height();
    const uint8_t* bits = dib.BitsPointer();
    p.width = w;
    p.height = h;
    int32_t key = -1;
    bool rgba = false;
    if (dib.Alpha() != 0) {
        // A key colour (v, v, v) stands in for transparency when no pixel is
        // partly transparent and some value v of blue, green or red (in that
        // order) occurs on no opaque pixel.
        bool used[3][256] = {};
        for (int32_t y = 0; y < h && !rgba; ++y) {
            const uint8_t* s = bits + dib.PixelOffset(0, y);
            for (int32_t x = 0; x < w; ++x, s += 4) {
                if (s[3] == 255) {
                    // Only opaque pixels claim values; fully transparent ones will be repainted
                    // with the key.
                    used[0][s[0]] = used[1][s[1]] = used[2][s[2]] = true;
                } else if (s[3] != 0) {
                    rgba = true;
                    break;
                }
            }
        }
        // One channel with a gap is enough: if blue uses all 256 values but no opaque pixel has
        // green 7, then (7, 7, 7) matches no opaque pixel and the key is 7.
        for (int c = 0; c < 3 && !rgba && key < 0; ++c) {
            const bool* u = used[c];
            const auto free = std::find(u, u + 256, false);
            if (free != u + 256) key = static_cast<int32_t>(free - u);
        }
        // From here a key and RGBA exclude each other, so tRNS is never written for colour type 6,
        // where PNG forbids it.
        if (key < 0) rgba = true;
    }
    p.colorType = rgba ? 6 : 2;
    p.channels = rgba ? 4 : 3;
    p.rows.resize(static_cast<size_t>(w) * h * p.channels);
    uint8_t* d = p.rows.data();
    const bool hasAlpha = dib.Alpha() != 0;
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* s = bits + dib.PixelOffset(0, y);
        for (int32_t x = 0; x < w; ++x, s += 4) {
            const uint32_t a = hasAlpha ? s[3] : 255;
            uint8_t r = s[2], g = s[1], b = s[0];
            if (a == 0) {
                // In RGB the pixel takes the key colour that tRNS declares transparent; in RGBA
                // the alpha byte says it, and zeros will do.
                r = g = b = rgba ? 0 : static_cast<uint8_t>(key);
            } else if (a != 255) {
                r = Straight(r, a);
                g = Straight(g, a);
                b = Straight(b, a);
            }
            *d++ = r;
            *d++ = g;
            *d++ = b;
            if (rgba) *d++ = static_cast<uint8_t>(a);
        }
    }
    if (key >= 0) {
        p.trns.clear();
        // Three 16-bit samples, high byte first: key 7 becomes 0, 7, 0, 7, 0, 7.
        for (int i = 0; i < 3; ++i) AppendBE16(p.trns, static_cast<uint32_t>(key));
        p.hasTrns = true;
    }
    if (propertyFlags_ & kPngBackground) {
        for (int shift : {0, 8, 16}) AppendBE16(p.bkgd, (static_cast<uint32_t>(backgroundColor_) >> shift) & 255);
        p.hasBkgd = true;
    }
}

namespace {
// Predictions of the five filter types for byte i; the row above the first
// row and the bytes left of the first pixel count as zeros.
template <int Filter>
inline int32_t Predict(const uint8_t* x, const uint8_t* up, size_t i, size_t dist) {
    // Neighbours are taken from the unfiltered bytes, which a decoder has already restored when it
    // reaches byte i. With 4 bytes per pixel, byte 5 looks back to byte 1.
    const int32_t left = i >= dist ? x[i - dist] : 0;
    if constexpr (Filter == 1) return left;
    if constexpr (Filter == 2) return up[i];
    if constexpr (Filter == 3) return (left + up[i]) / 2;
    if constexpr (Filter == 4) return PaethPredictor(left, up[i], i >= dist ? up[i - dist] : 0);
    return 0;
}

template <int Filter>
void FilterRow(const uint8_t* x, const uint8_t* up, size_t n, size_t dist, uint8_t* out) {
    // The difference wraps modulo 256, which a decoder reverses by adding: 3 predicted as 10 is
    // stored as 249. The output must not overlap x, as later bytes still read the original values.
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(x[i] - Predict<Filter>(x, up, i, dist));
}

// The sum of absolute differences, or a value above `best` as soon as the
// running sum passes it.
template <int Filter>
int64_t ScoreRow(const uint8_t* x, const uint8_t* up, size_t n, size_t dist, int64_t best) {
    int64_t sum = 0;
    for (size_t i = 0; i < n; ++i) {
        // The difference counts before any wrapping: 250 predicted as 2 adds 248, not 8.
        sum += std::abs(static_cast<int32_t>(x[i]) - Predict<Filter>(x, up, i, dist));
        if (sum > best) return sum;
    }
    return sum;
}

// The index in both tables is the filter type byte written before the row, so the order must stay
// 0 to 4.
constexpr void (*kFilterRow[5])(const uint8_t*, const uint8_t*, size_t, size_t, uint8_t*) = {
    FilterRow<0>, FilterRow<1>, FilterRow<2>, FilterRow<3>, FilterRow<4>};
constexpr int64_t (*kScoreRow[5])(const uint8_t*, const uint8_t*, size_t, size_t, int64_t) = {
    ScoreRow<0>, ScoreRow<1>, ScoreRow<2>, ScoreRow<3>, ScoreRow<4>};
}  // namespace

std::vector<uint8_t> cPNGwriter::FilterRows(const Prepared& p) const {
    const size_t rowBytes = static_cast<size_t>(p.width) * p.channels;
    const size_t dist = static_cast<size_t>(p.channels);
    // Choice 0 picks Paeth for RGB and RGBA and no filter for grey and palette. Choices 1 to 5
    // mean filter types 0 to 4, so 3 gives Up, and 6 scores the filters for each row.
    const int32_t choice = (filterChoice_ < 0 || filterChoice_ > 6) ? 0 : filterChoice_;
    int32_t fixed = 0;
    if (choice == 0) fixed = (p.colorType == 2 || p.colorType == 6) ? 4 : 0;
    else if (choice <= 5) fixed = choice - 1;
    // One extra byte per row holds the filter type: 10 RGB pixels take 31 bytes.
    std::vector<uint8_t> out((rowBytes + 1) * p.height);
    const std::vector<uint8_t> zeros(rowBytes, 0);
    for (int32_t y = 0; y < p.height; ++y) {
        const uint8_t* x = p.rows.data() + rowBytes * y;
        const uint8_t* up = y == 0 ? zeros.data() : x - rowBytes;
        int32_t filter = fixed;
        if (choice == 6) {
            // A filter drops out once its score passes the best one; a filter
            // that completes becomes the best, so ties go to the later one.
            // Up, Average and Paeth are not scored on the first row.
            int64_t best = static_cast<int64_t>(rowBytes) * 254;
            // Type 0 remains when no filter stays within the limit, as with a single white RGB
            // pixel in the first row, which scores 765 against 762.
            filter = 0;
            const int32_t last = y == 0 ? 1 : 4;
            for (int32_t f = 0; f <= last; ++f) {
                const int64_t score = kScoreRow[f](x, up, rowBytes, dist, best);
                if (score <= best) {
                    filter = f;
                    // The limit never falls below 1, so after a perfect score of 0 a later filter
                    // scoring 1 still takes over.
                    best = std::max<int64_t>(score, 1);
                }
            }
        }
        uint8_t* d = out.data() + (rowBytes + 1) * y;
        d[0] = static_cast<uint8_t>(filter);
        kFilterRow[filter](x, up, rowBytes, dist, d + 1);
    }
    return out;
}

// The buffer must be large enough beforehand, because the result is only cut to its real length
// afterwards. For 1000 bytes the room is 1010 + 12 = 1022; for no bytes zlib's bound of 13 wins
// over 12. After a failure the content of out is not to be used.
bool cPNGwriter::Compress(ZlibBinding& zlib, const std::vector<uint8_t>& data, std::vector<uint8_t>& out) const {
    const size_t n = data.size();
    // 1.01 n + 12, and never below zlib's own bound.
    const size_t room = std::max<size_t>(static_cast<size_t>(RoundHalfEven(1.01 * static_cast<double>(n))) + 12,
                                         n + (n >> 12) + (n >> 14) + (n >> 25) + 13);
    out.assign(room, 0);
    size_t length = 0;
    if (zlib.Compress(out, length, data) != 0) return false;
    out.resize(length);
    return true;
}

// Everything that can return false comes before the signature is written, so outStream is empty
// after a false result.
bool cPNGwriter::WritePng(const c32bppDIB& dibClass, std::vector<uint8_t>& outStream) {
    outStream.clear();
    if (!dibClass.HasImage()) return false;
    std::optional<ZlibBinding> zlib = ZlibBinding::BindZlibForWriting();
    if (!zlib) return false;
    Prepared p;
    if (!TryPaletteOrGray(dibClass, p)) {
        p = Prepared{};
        PrepareTrueColor(dibClass, p);
    }
    std::vector<uint8_t> idat;
    if (!Compress(*zlib, FilterRows(p), idat)) return false;
    p.rows = {};

    std::vector<uint8_t>& out = outStream;
    // The length counts the data alone, while the CRC covers type and data: IHDR with 13 data
    // bytes has its CRC taken over 17 and occupies 25. The start is kept as an index because the
    // inserts may move the buffer.
    auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
        AppendBE32(out, static_cast<uint32_t>(data.size()));
        const size_t start = out.size();
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), data.begin(), data.end());
        AppendBE32(out, zlib->Crc32(std::span<const uint8_t>(out.data() + start, data.size() + 4)));
    };
    auto text = [&](const std::u16string& keyword, const std::u16string& value) {
        std::vector<uint8_t> data;
        PutLatin1(data, keyword);
        // The zero ends the keyword, which cannot contain one after CleanKeyword; the text itself
        // has no terminator, as the chunk length ends it.
        data.push_back(0);
        PutLatin1(data, value);
        chunk("tEXt", data);
    };
    out.assign(kPngSignature, kPngSignature + 8);
    std::vector<uint8_t> ihdr;
    AppendBE32(ihdr, static_cast<uint32_t>(p.width));
    AppendBE32(ihdr, static_cast<uint32_t>(p.height));
    // Bit depth 8, the colour type, then compression method, filter method and interlace, all 0.
    ihdr.insert(ihdr.end(), {8, p.colorType, 0, 0, 0});
    chunk("IHDR", ihdr);
    // Title and Author go ahead of the image data, so a sequential reader meets them before the
    // pixels; the other texts follow after IDAT.
    for (int32_t slot : {0, 1})
        if (propertyFlags_ & (1 << slot)) text(kStandardKeywords[slot], textSlots_[slot]);
    // PNG requires PLTE before bKGD and tRNS, and all three before IDAT.
    if (p.colorType == 3) chunk("PLTE", p.palette);
    if (p.hasBkgd) chunk("bKGD", p.bkgd);
    if (p.hasTrns) chunk("tRNS", p.trns);
    chunk("IDAT", idat);
    if (propertyFlags_ & kPngTime) {
        std::vector<uint8_t> t;
        AppendBE16(t, static_cast<uint32_t>(time_.year));
        for (int32_t v : {time_.month, time_.day, time_.hour, time_.minute, time_.second})
            t.push_back(static_cast<uint8_t>(v));
        chunk("tIME", t);
    }
    for (int32_t slot = 2; slot < 10; ++slot)
        if (propertyFlags_ & (1 << slot)) text(kStandardKeywords[slot], textSlots_[slot]);
    // This loop goes by the list itself, not by the kPngCustomText bit.
    for (const CustomText& e : custom_) {
        std::vector<uint8_t> compressed;
        if (e.text.size() > kZtxtThreshold) {
            std::vector<uint8_t> latin1;
            PutLatin1(latin1, e.text);
            // If compression fails, control drops to the plain tEXt below, so the text is not
            // lost.
            if (Compress(*zlib, latin1, compressed)) {
                std::vector<uint8_t> data;
                PutLatin1(data, e.keyword);
                // The first zero ends the keyword, the second is the compression method, deflate.
                data.insert(data.end(), {0, 0});
                data.insert(data.end(), compressed.begin(), compressed.end());
                chunk("zTXt", data);
                continue;
            }
        }
        text(e.keyword, e.text);
    }
    chunk("IEND", {});
    return true;
}
