// The saved property set of one control: its design-time values by key, as a
// form keeps them in its layout resource.
//
// Values are held as the text they have in the resource, so a set read from a
// resource and a set a control has just written are the same thing; the typed
// members convert on the way in and out. The rules every control relies on:
//  - keys are matched without regard to letter case ("ITEMHEIGHT" finds
//    "ItemHeight") and kept in the order they were first written;
//  - a Write of a value equal to its default leaves the key out (and drops an
//    earlier entry of it), so a set holds only what differs from the defaults;
//  - a Read of a missing key, or of a text that does not convert to the kind
//    asked for, gives the default; nothing else changes, so reading goes on.
//
// Value texts: numbers in decimal (colours as "&H" and eight hex digits),
// flags "True" / "False", texts quoted with backslash escapes, fonts as
// "name", size, bold, italic, charset, strikethrough, underline, weight,
// pictures as Resource("NAME") naming an embedded resource (None when empty),
// bytes as Bytes(hex digits).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The font object's eight fields.
struct FontSpec {
    std::u16string name = u"Trebuchet MS";
    float size = 8.25f;  // points
    bool bold = false;
    bool italic = false;
    int16_t charset = 0;
    bool strikethrough = false;
    bool underline = false;
    int16_t weight = 400;
    bool operator==(const FontSpec&) const = default;
};

// A picture kept in a saved set: the name of an embedded resource, resolved
// by the control that reads it. Empty: no picture.
struct PictureRef {
    std::u16string resource;
    bool empty() const { return resource.empty(); }
    bool operator==(const PictureRef&) const = default;
};

class PropertySet {
public:
    struct Entry {
        std::u16string key;
        std::u16string value;  // the value's text, as in the resource
    };

    int32_t ReadInt32(std::u16string_view key, int32_t def) const;
    int16_t ReadInt16(std::u16string_view key, int16_t def) const;
    uint8_t ReadByte(std::u16string_view key, uint8_t def) const;
    float ReadSingle(std::u16string_view key, float def) const;
    bool ReadBool(std::u16string_view key, bool def) const;
    // A colour value 0x00BBGGRR, or a system colour with the top bit set.
    int32_t ReadColor(std::u16string_view key, int32_t def) const;
    std::u16string ReadText(std::u16string_view key, std::u16string_view def) const;
    FontSpec ReadFont(std::u16string_view key, const FontSpec& def) const;
    PictureRef ReadPicture(std::u16string_view key, const PictureRef& def = {}) const;
    // Raw bytes (a GIF file, say); the default is none.
    std::vector<uint8_t> ReadBytes(std::u16string_view key) const;

    void WriteInt32(std::u16string_view key, int32_t value, int32_t def);
    void WriteInt16(std::u16string_view key, int16_t value, int16_t def);
    void WriteByte(std::u16string_view key, uint8_t value, uint8_t def);
    void WriteSingle(std::u16string_view key, float value, float def);
    void WriteBool(std::u16string_view key, bool value, bool def);
    void WriteColor(std::u16string_view key, int32_t value, int32_t def);
    void WriteText(std::u16string_view key, std::u16string_view value, std::u16string_view def);
    void WriteFont(std::u16string_view key, const FontSpec& value, const FontSpec& def);
    // A font kept whatever its value (a control that must not follow a
    // later change of its container's font).
    void WriteFont(std::u16string_view key, const FontSpec& value);
    void WritePicture(std::u16string_view key, const PictureRef& value, const PictureRef& def = {});
    void WriteBytes(std::u16string_view key, const std::vector<uint8_t>& value);

    // The value text of a key as it stands (empty when missing), and the
    // entry as the layout reader found it; for the layout text and tools.
    bool Contains(std::u16string_view key) const { return Find(key) != nullptr; }
    std::u16string ValueText(std::u16string_view key) const;
    void SetValueText(std::u16string_view key, std::u16string_view value);
    void Remove(std::u16string_view key);

    const std::vector<Entry>& Entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

private:
    const std::u16string* Find(std::u16string_view key) const;

    std::vector<Entry> entries_;
};

// The text without blanks and tabs at either end.
std::u16string_view TrimBlanks(std::u16string_view text);

// Keys, names and kinds of the layout are compared this way: ASCII letters
// without regard to case, everything else exactly.
bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b);

// The quoted form of a text with backslash escapes, and back; false when the
// text is not one well-formed quoted string (then `out` is untouched).
std::u16string QuoteText(std::u16string_view text);
bool UnquoteText(std::u16string_view quoted, std::u16string& out);
