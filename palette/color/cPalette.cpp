/*
 * Keeps a palette as 256 four-byte entries (blue, green, red, 0) and fills it from fixed colours,
 * computed ramps and cubes, an octree run over a picture, or a JASC text. A builder calls
 * Initialize, which drops the old entries and the search table, writes through SetEntry and ends
 * with BuildLogicalPalette; the JASC loaders leave that last step to their caller. Searches read
 * lookup_, a copy made by BuildLogicalPalette, so a later edit or SortPalette reaches them only
 * after another such call.
 */
#include "palette/color/cPalette.h"

#include <charconv>
#include <cstring>

#include "base/Numbers.h"
#include "base/BinaryFile.h"
#include "palette/dib/DibPixels.h"
#include "palette/dib/cDIB.h"

namespace {
// The 16 standard colours (red, green, blue): 0 to 7 dark, 8 to 15 bright.
constexpr uint8_t kEga[16][3] = {
    {0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0},   {0, 0, 128}, {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};

// Red, green, blue, in the order CreateWindowXPBasic numbers them; its count of 33 must match this
// table.
constexpr uint8_t kXpBasic[33][3] = {
    {153, 102, 0},   {204, 153, 0},   {255, 204, 0},   {255, 255, 0},   {255, 255, 153}, {255, 219, 157},
    {255, 204, 102}, {255, 153, 51},  {255, 121, 75},  {255, 51, 0},    {153, 0, 0},     {51, 51, 102},
    {0, 51, 153},    {0, 102, 204},   {0, 131, 215},   {0, 153, 255},   {62, 154, 222},  {153, 204, 255},
    {180, 226, 255}, {222, 255, 255}, {255, 204, 255}, {204, 204, 255}, {153, 153, 255}, {153, 102, 204},
    {102, 153, 204}, {153, 102, 153}, {102, 102, 0},   {0, 153, 0},     {0, 204, 51},    {102, 255, 102},
    {153, 255, 204}, {255, 255, 255}, {0, 0, 0},
};

// The entry's bytes run blue, green, red, so 299 belongs to entry[2]. The weights add up to 1000:
// white gives 255 and pure green 149.
int32_t Luminance(const uint8_t* entry) { return (587 * entry[1] + 299 * entry[2] + 114 * entry[0]) / 1000; }

// Gives at least one part, and an empty one between two separators in a row or after a last one:
// "1  2" with a space as separator gives three parts. The parts are views into `text`, which must
// outlive them.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

// A decimal number of digits only, within 0..limit.
bool ParseNumber(std::string_view text, int32_t limit, int32_t& value) {
    // Nine digits at most, so the largest value, 999999999, fits an int32_t and from_chars cannot
    // overflow. Signs and spaces fail the digit check.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value <= limit;
}
}  // namespace

// Hue runs from 0 to 360, saturation and value from 0 to 100. In each 60-degree sector one channel
// stands at the top v, one at the bottom m, and the third moves between them by k per degree. Hue
// 24 at full saturation and value has v = 255, m = 0 and k = 4.25, which gives 255, 102, 0.
PaletteColor HSVToRGB(int32_t H, int32_t S, int32_t V) {
    const int32_t v = RoundHalfEven(V * 255.0 / 100.0);
    // Grey needs no hue, so this comes before the hue check and even a hue out of range gives
    // grey.
    if (S < 1) return {static_cast<uint8_t>(v), static_cast<uint8_t>(v), static_cast<uint8_t>(v)};
    const int32_t m = RoundHalfEven((100 - S) * v / 100.0);
    const double k = static_cast<float>((v - m) / 60.0);
    auto at = [&](int32_t span) { return static_cast<uint8_t>(RoundHalfEven(m + k * span)); };
    const auto V8 = static_cast<uint8_t>(v), M8 = static_cast<uint8_t>(m);
    if (H < 0 || H > 360) return {};
    if (H <= 60) return {V8, at(H), M8};
    if (H <= 120) return {at(120 - H), V8, M8};
    if (H <= 180) return {M8, V8, at(H - 120)};
    if (H <= 240) return {M8, at(240 - H), V8};
    if (H <= 300) return {at(H - 240), M8, V8};
    // Hue 360 meets hue 0 here: at(0) is m, which gives the same colour as the first sector's
    // start.
    return {V8, M8, at(360 - H)};
}

cPalette::~cPalette() { Destroy(); }

void cPalette::Initialize(int16_t InitialEntries) {
    Destroy();
    // All 256 entries are allocated whatever the count, so any index from 0 to 255 can be written,
    // and entries nobody writes are black.
    entries_.assign(1024, 0);
    entries_count_ = (InitialEntries < 0 || InitialEntries > 256) ? 0 : InitialEntries;
}

void cPalette::Destroy() {
    entries_count_ = 0;
    entries_.clear();
    ReleaseLogicalPalette();
}

// The handle, the copy and the flag go together; a flag left true over an empty lookup_ would send
// the searches into a missing table.
void cPalette::ReleaseLogicalPalette() {
    hPal_.reset();
    lookup_.clear();
    hasLogical_ = false;
}

void cPalette::BuildLogicalPalette() {
    ReleaseLogicalPalette();
    if (entries_.empty() || entries_count_ <= 0) return;
    // Only the used entries are copied, so the black ones past the count are never found as the
    // nearest.
    lookup_.assign(entries_.begin(), entries_.begin() + entries_count_ * 4);
    hasLogical_ = true;
}

// Entries and search table stay as they are; the new count reaches the searches with the next
// BuildLogicalPalette.
void cPalette::SetEntries(int16_t New_Entries) {
    if (New_Entries >= 0 && New_Entries <= 256) entries_count_ = New_Entries;
}

// Does no checking: Initialize must have run and the index must be 0 to 255.
void cPalette::SetEntry(int32_t index, uint8_t red, uint8_t green, uint8_t blue) {
    uint8_t* e = entries_.data() + index * 4;
    e[0] = blue;
    e[1] = green;
    e[2] = red;
    e[3] = 0;
}

uint8_t cPalette::ClosestIndex(uint8_t R, uint8_t G, uint8_t B) const {
    if (!hasLogical_) return 0;
    return NearestTableEntry(lookup_, R, G, B);
}

PaletteColor cPalette::ClosestColor(uint8_t R, uint8_t G, uint8_t B) const {
    if (!hasLogical_) {
        // Without a search table entry 0 is the answer, matching the index 0 that ClosestIndex
        // gives.
        return {rgbR(0), rgbG(0), rgbB(0)};
    }
    const uint8_t* e = lookup_.data() + ClosestIndex(R, G, B) * 4;
    return {e[2], e[1], e[0]};
}

bool cPalette::IsGreyScale() const {
    if (entries_.empty() || entries_count_ <= 0) return false;
    for (int32_t i = 0; i < entries_count_; ++i) {
        const uint8_t* e = entries_.data() + i * 4;
        if (e[0] != e[1] || e[1] != e[2]) return false;
    }
    return true;
}

void cPalette::CreateGreyScale(int32_t GreyColors) {
    const int32_t count = GreyColors == 0 ? 2 : (GreyColors == 1 ? 16 : 256);
    // The steps end the ramp exactly on white: 1 x 255, 15 x 17 and 255 x 1 are all 255.
    const int32_t step = GreyColors == 0 ? 255 : (GreyColors == 1 ? 17 : 1);
    Initialize(static_cast<int16_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const auto g = static_cast<uint8_t>(i * step);
        SetEntry(i, g, g, g);
    }
    BuildLogicalPalette();
}

void cPalette::CreateEGA() {
    Initialize(16);
    for (int32_t i = 0; i < 16; ++i) SetEntry(i, kEga[i][0], kEga[i][1], kEga[i][2]);
    BuildLogicalPalette();
}

void cPalette::CreateHalftone(int32_t HalftoneColors) {
    static constexpr int32_t kSteps[5] = {256, 128, 85, 64, 51};
    const int32_t choice = HalftoneColors < 0 ? 0 : (HalftoneColors > 4 ? 4 : HalftoneColors);
    const int32_t levels = choice + 2;
    const int32_t step = kSteps[choice];
    Initialize(static_cast<int16_t>(levels * levels * levels));
    // Some steps overshoot at the top and are cut to 255: three levels give 0, 128 and 256, the
    // last becoming 255.
    auto level = [&](int32_t i) { return static_cast<uint8_t>(i * step > 255 ? 255 : i * step); };
    // Red runs fastest: with 6 levels b = 1, g = 2, r = 3 lands on (1 x 6 + 2) x 6 + 3 = 51. The
    // largest cube has 216 entries and so fits the palette.
    for (int32_t b = 0; b < levels; ++b)
        for (int32_t g = 0; g < levels; ++g)
            for (int32_t r = 0; r < levels; ++r) SetEntry((b * levels + g) * levels + r, level(r), level(g), level(b));
    BuildLogicalPalette();
}

void cPalette::CreateWebsafe() {
    Initialize(256);
    for (int32_t i = 0; i < 8; ++i) {
        SetEntry(i, kEga[i][0], kEga[i][1], kEga[i][2]);
        SetEntry(248 + i, kEga[8 + i][0], kEga[8 + i][1], kEga[8 + i][2]);
    }
    int32_t index = 8;
    for (int32_t b = 0; b <= 255; b += 51)
        for (int32_t g = 0; g <= 255; g += 51)
            for (int32_t r = 0; r <= 255; r += 51) {
                // The 8 corners of the cube are already among the 16 standard colours at both ends
                // of the palette. Leaving them out makes 216 - 8 = 208 colours, which fill entries
                // 8 to 215.
                const bool corner = (r == 0 || r == 255) && (g == 0 || g == 255) && (b == 0 || b == 255);
                if (!corner) SetEntry(index++, static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
            }
    // Entry 216 stays black; then greys 8 to 248.
    for (int32_t i = 217; i <= 247; ++i) {
        const auto g = static_cast<uint8_t>(8 * (i - 216));
        SetEntry(i, g, g, g);
    }
    BuildLogicalPalette();
}

void cPalette::CreateSpectrum() {
    Initialize(256);
    for (int32_t i = 0; i < 16; ++i) {
        const auto g = static_cast<uint8_t>(255 - 17 * i);
        SetEntry(i, g, g, g);
    }
    int32_t index = 16;
    // 15 hues with 8 saturations and 8 values each make 240 colours, filling entries 16 to 255
    // exactly. A finer step in any of the loops would write past the table.
    for (int32_t hue = 0; hue <= 336; hue += 24) {
        for (int32_t s = 15; s <= 85; s += 10) {
            const PaletteColor c = HSVToRGB(hue, s, 100);
            SetEntry(index++, c.red, c.green, c.blue);
        }
        // Each hue goes from pale to strong in the loop above and from full brightness to dark in
        // this one.
        for (int32_t v = 100; v >= 30; v -= 10) {
            const PaletteColor c = HSVToRGB(hue, 100, v);
            SetEntry(index++, c.red, c.green, c.blue);
        }
    }
    BuildLogicalPalette();
}

void cPalette::CreateWindowXPBasic() {
    Initialize(33);
    for (int32_t i = 0; i < 33; ++i) SetEntry(i, kXpBasic[i][0], kXpBasic[i][1], kXpBasic[i][2]);
    BuildLogicalPalette();
}

void cPalette::CreateOptimal(const cDIB& oDIB32, int32_t nColors, int32_t nLevels) {
    if (!oDIB32.HasImage() || oDIB32.BPP() != 32) return;
    if (nColors < 1 || nColors > 256 || nLevels < 1 || nLevels > 8) return;
    octree_.Reset(nLevels);
    for (int32_t y = 0; y < oDIB32.Height(); ++y) {
        const uint8_t* row = oDIB32.Row(y);
        for (int32_t x = 0; x < oDIB32.Width(); ++x)
            octree_.AddColor(row[x * 4 + 2], row[x * 4 + 1], row[x * 4], nColors);
    }
    Initialize();
    const std::vector<OctreeColor> colors = octree_.LeafColors();
    for (size_t i = 0; i < colors.size() && i < 256; ++i)
        SetEntry(static_cast<int32_t>(i), colors[i].red, colors[i].green, colors[i].blue);
    // The count is the number asked for, even when the picture gave fewer colours. The rest stay
    // black from Initialize and take part in the search.
    entries_count_ = static_cast<int16_t>(nColors);
    BuildLogicalPalette();
}

// Puts the brightest entries first by comparing every pair, at most 32640 for 256 entries. Colours
// move to other indexes, so pixels that were stored as indexes no longer match afterwards.
void cPalette::SortPalette() {
    if (entries_.empty()) return;
    for (int32_t i = 0; i + 1 < entries_count_; ++i)
        for (int32_t j = i + 1; j < entries_count_; ++j) {
            uint8_t* a = entries_.data() + i * 4;
            uint8_t* b = entries_.data() + j * 4;
            if (Luminance(a) < Luminance(b)) {
                uint8_t t[4];
                std::memcpy(t, a, 4);
                std::memcpy(a, b, 4);
                std::memcpy(b, t, 4);
            }
        }
}

// Writes the signature, the version, the count and then one "red green blue" line per entry. Line
// ends stand between the lines only, with none after the last.
std::string cPalette::JASCText() const {
    std::string text = "JASC-PAL\r\n0100\r\n" + std::to_string(entries_count_);
    for (int32_t i = 0; i < entries_count_ && !entries_.empty(); ++i) {
        const uint8_t* e = entries_.data() + i * 4;
        text += "\r\n" + std::to_string(e[2]) + " " + std::to_string(e[1]) + " " + std::to_string(e[0]);
    }
    return text;
}

bool cPalette::LoadFromJASCText(std::string_view text) {
    // Only CR LF separates lines; a text with bare LF stays one line and is refused below.
    const std::vector<std::string_view> lines = Split(text, "\r\n");
    int32_t count = 0;
    if (lines.size() < 3 || lines[0] != "JASC-PAL" || lines[1] != "0100" || !ParseNumber(lines[2], 256, count))
        return false;
    // Colour lines are checked before anything is changed.
    struct Line {
        int32_t r, g, b;
    };
    std::vector<Line> colors;
    bool numbersOk = true;
    for (size_t i = 3; i < lines.size(); ++i) {
        const std::vector<std::string_view> parts = Split(lines[i], " ");
        // Lines without exactly three parts are skipped, among them the empty one after a final
        // line end.
        if (parts.size() != 3) continue;
        Line c{};
        if (!ParseNumber(parts[0], 255, c.r) || !ParseNumber(parts[1], 255, c.g) || !ParseNumber(parts[2], 255, c.b)) {
            // A bad number ends the reading; the colours before it are still loaded, but the
            // result is false.
            numbersOk = false;
            break;
        }
        colors.push_back(c);
        // Refused before Initialize, so the palette stays as it was and SetEntry never gets an
        // index above 255.
        if (colors.size() > 256) return false;
    }
    Initialize(static_cast<int16_t>(count));
    for (size_t i = 0; i < colors.size(); ++i)
        SetEntry(static_cast<int32_t>(i), static_cast<uint8_t>(colors[i].r), static_cast<uint8_t>(colors[i].g),
                 static_cast<uint8_t>(colors[i].b));
    // From Initialize on the palette is replaced even when the result is false, for instance when
    // the text announces 16 colours and lists 15.
    return numbersOk && static_cast<int32_t>(colors.size()) == count;
}

bool cPalette::LoadFromJASCFile(std::u16string_view sFileName) {
    // A palette file is a few kilobytes; anything far larger is not one.
    const auto bytes = ReadWholeFile(PathFromText(sFileName), 1 << 20);
    if (!bytes) return false;
    return LoadFromJASCText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

bool cPalette::SaveToJASCFile(std::u16string_view sFileName) const {
    // Held in a local, because the span below only points at its bytes.
    const std::string text = JASCText();
    return ReplaceWholeFile(PathFromText(sFileName), std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}
