/*
 * Turns the enciphered settings of a slideshow into a filled-in struct. ReadSlideshowConfig
 * deciphers the bytes, converts them to UTF-16 and hands the text to ParseSlideshowConfig, which
 * checks the leading word, cuts the other fields into name and value and passes them to ReadField.
 * The struct starts with its defaults, and a number, flag or box replaces its default only when it
 * reads properly, so a bad field costs one setting and not the whole configuration. Fields apply
 * in text order: a repeated one that reads replaces the earlier value, while buttons accumulate.
 */
#include "player/SlideshowConfig.h"

#include "app/SettingText.h"
#include "app/clsDES.h"
#include "base/AnsiCodePage.h"
#include "base/Text.h"

namespace {
constexpr std::u16string_view kFieldSeparator = u"||";
constexpr std::u16string_view kValueSeparator = u"@@@";

// Text that is no number leaves `field` untouched, so callers preload it with the default or with
// a marker that their own range check rejects.
void ReadNumber(std::u16string_view value, int32_t& field) {
    if (const std::optional<int32_t> n = TextToLong(value)) field = *n;
}

void ReadFlag(std::u16string_view value, bool& field) {
    if (const std::optional<int32_t> n = TextToLong(value)) field = *n != 0;
}

// "x,y,w,h" (ImagePosition) or "XxYxWxH" (a button): four whole numbers.
std::optional<SlideshowBox> ReadBox(std::u16string_view text, std::u16string_view separator) {
    const std::vector<std::u16string> parts = SplitText(text, separator);
    if (parts.size() != 4) return std::nullopt;
    int32_t v[4];
    for (size_t i = 0; i < 4; ++i) {
        const std::optional<int32_t> n = TextToLong(parts[i]);
        if (!n) return std::nullopt;
        v[i] = *n;
    }
    return SlideshowBox{v[0], v[1], v[2], v[3]};
}

// A numbered field name ("ImageAuthor3"): its number when it is 1..count.
int32_t NumberedField(std::u16string_view name, std::u16string_view stem, int32_t count) {
    // The stem plus exactly one character, so "ImageAuthor12" fails on its length. "ImageAuthor3"
    // gives '3' - '0' = 3; a character that is no digit falls outside 1..count. The result 0 means
    // no match, which lets ReadField use it as a condition and subtract 1 for the array index.
    if (name.size() != stem.size() + 1 || name.substr(0, stem.size()) != stem) return 0;
    const int32_t n = name.back() - u'0';
    return n >= 1 && n <= count ? n : 0;
}

void ReadField(std::u16string_view name, std::u16string_view value, SlideshowConfig& c) {
    if (name == u"ImageTitle") c.ImageTitle = value;
    else if (name == u"ImageTextColor") ReadNumber(value, c.ImageTextColor);
    else if (name == u"ImageBackColor") ReadNumber(value, c.ImageBackColor);
    else if (name == u"ImageFileName") ReadFlag(value, c.ImageFileName);
    else if (name == u"ImagePosition") {
        if (const std::optional<SlideshowBox> box = ReadBox(value, u",")) c.ImagePosition = *box;
    } else if (name == u"ImageEffect") ReadFlag(value, c.ImageEffect);
    else if (name == u"ImageMusic") ReadFlag(value, c.ImageMusic);
    else if (name == u"ImageLogo") ReadFlag(value, c.ImageLogo);
    else if (name == u"ImageAutoStart") ReadFlag(value, c.ImageAutoStart);
    else if (name == u"ImageShowTools") ReadFlag(value, c.ImageShowTools);
    else if (name == u"ImageTime") {
        // A time that is no number or not above 0 keeps the default: the
        // player would otherwise flip the slides as fast as it can draw.
        int32_t ms = 0;
        ReadNumber(value, ms);
        if (ms > 0) c.ImageTime = ms;
    } else if (name == u"ImageMode") {
        // -1 stands for "nothing read" and fails the range check, so the cast below only sees
        // 0..5.
        int32_t mode = -1;
        ReadNumber(value, mode);
        if (mode >= 0 && mode <= 5) c.ImageMode = static_cast<SlideMode>(mode);
    } else if (name == u"ImageArrange") {
        int32_t arrange = -1;
        ReadNumber(value, arrange);
        if (arrange >= 0 && arrange <= 2) c.ImageArrange = static_cast<SlideArrange>(arrange);
    } else if (const int32_t a = NumberedField(name, u"ImageAuthor", 4)) c.ImageAuthor[a - 1] = value;
    else if (const int32_t t = NumberedField(name, u"ImageToolbar", 6)) c.ImageToolbar[t - 1] = value;
    else if (name == u"ImageButton") {
        // "10x20x80x30@@@next" becomes the box 10, 20, 80, 30 with the target "next". Without the
        // separator or with a bad box no button is added.
        const size_t at = value.find(kValueSeparator);
        if (at == std::u16string_view::npos) return;
        if (const std::optional<SlideshowBox> box = ReadBox(value.substr(0, at), u"x"))
            c.ImageButton.push_back({*box, std::u16string(value.substr(at + kValueSeparator.size()))});
    }
}
}  // namespace

std::optional<SlideshowConfig> ParseSlideshowConfig(std::u16string_view text) {
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r')) text.remove_suffix(1);
    const std::vector<std::u16string> fields = SplitText(text, kFieldSeparator);
    if (fields.empty() || fields[0] != u"Kwz") return std::nullopt;
    SlideshowConfig config;
    for (size_t i = 1; i < fields.size(); ++i) {
        const std::u16string_view field = fields[i];
        const size_t at = field.find(kValueSeparator);
        if (at == std::u16string_view::npos) continue;
        ReadField(field.substr(0, at), field.substr(at + kValueSeparator.size()), config);
    }
    return config;
}

std::optional<SlideshowConfig> ReadSlideshowConfig(std::span<const uint8_t> entry, ConfigRefusal* refusal) {
    // Deciphering works in place, so it needs a copy of the read-only entry.
    std::vector<uint8_t> bytes(entry.begin(), entry.end());
    clsDES cipher;
    if (!cipher.DecryptByte(bytes, kDefaultCipherKeyText)) {
        if (refusal) *refusal = ConfigRefusal::NotEnciphered;
        return std::nullopt;
    }
    std::optional<SlideshowConfig> config = ParseSlideshowConfig(FromAnsiBytes(bytes));
    // Written on success too, so a caller's earlier refusal does not linger.
    if (refusal) *refusal = config ? ConfigRefusal::None : ConfigRefusal::NotASlideshow;
    return config;
}
