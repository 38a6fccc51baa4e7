/*
 * Sets the list's colours from numbered style presets and moves its properties to and from a
 * PropertySet. One visitor function names each saved key, field and default, and three small
 * visitors use it to read, to write or to collect the key names. The font is the exception when
 * reading: it goes through ReadSavedFont because its default is the window's font. Loading does
 * not apply a preset, so saved colours are kept as they were stored.
 */
#include "controls/list/ListProperties.h"

#include "base/ColorRoutines.h"

// Overwrites colours and, for most styles, the grid switch. It does not store the style number in
// p.Style; that is left to the caller.
void ApplyStylePreset(ListboxProperties& p, int32_t style) {
    // Most presets share the grid switch and these colours.
    const auto common = [&](int32_t fore, int32_t selected, int32_t segmentation, int32_t bar, int32_t effect) {
        // Colour literals have blue in the high byte, so 0xFF0000 is blue and 0x0000FF is red.
        p.BackColor = 0xFFFFFF;
        p.ForeColor = fore;
        p.ForeColorSelected = selected;
        p.SegmentationLineColor = segmentation;
        p.ProgressBarColor = bar;
        p.TextEffectColor = effect;
        p.ShowGridLine = true;
    };
    const auto rows = [&](int32_t item, int32_t pressed) {
        p.ItemColor = item;
        p.ItemColorPressed = pressed;
    };
    switch (style) {
    case 0: common(0, 0, 0x400000, 0xFF0000, 0); rows(0xFFFFFF, 0xC0C0C0); break;
    case 1: common(0, 0xFF0000, 0x808080, 0xFF0000, 0xFFFFFF); rows(0xDAE2E2, 0xDAE2E2); break;
    case 2: common(0, 0xFF0000, 0x808080, 0xFF0000, 0xFFFFFF); rows(0xCEE4EC, 0xCEE4EC); break;
    case 3: common(0, 0xFF0000, 0x808080, 0xFF0000, 0xFFFFFF); rows(0xBDABAC, 0xBDABAC); break;
    // Sets no row colours, so ItemColor and ItemColorPressed stay as they were before the call.
    case 5: common(0xFFFFFF, 0xFF0000, 0x808080, 0xFF0000, 0xFFFFFF); break;
    case 6: common(0, 0, 0xFF0000, 0x404040, 0xFFFFFF); rows(0xD9C192, 0xCD954E); break;
    case 7: common(0, 0, 0x0080FF, 0x404040, 0xFFFFFF); rows(0xC5BBB4, 0x3E97FD); break;
    case 10: common(0, 0, 0xB65834, 0xFF0000, 0xFFFFFF); rows(0xFFFFFF, 0xBF5F39); break;
    case 11: case 12: case 13:
        common(0, 0, 0xB65834, 0, 0xFFFFFF);
        rows(0xFFFFFF, style == 13 ? 0x80C0FF : 0xE1D6D5);
        // Replaces the 0 passed to common. It must follow rows, because it shades the pressed
        // colour set there.
        p.ProgressBarColor = AdjustColorLightness(p.ItemColorPressed, -0.1f);
        p.GridLineColor = 0xE1D6D5;
        break;
    case 14: case 15: case 16:
        common(0, 0xFFFFFF, 0xB65834, 0, 0xFFFFFF);
        // Changed after common, which sets white, and before rows, which reads it for the item
        // colour and its darker pressed shade.
        p.BackColor = 0xF5F5F5;
        rows(p.BackColor, AdjustColorLightness(p.BackColor, -0.5f));
        p.ProgressBarColor = AdjustColorLightness(p.ItemColorPressed, -0.1f);
        p.GridLineColor = 0xE1D6D5;
        break;
    case 99: common(0xFFFFFF, 0xFF0000, 0x808080, 0xFF0000, 0xFFFFFF); rows(0x000000, 0x372013); break;
    default: {
        // common turns the grid on, so the user's setting is saved and put back. Numbers without a
        // case, such as 4, 8 or 9, end up here too.
        const bool grid = p.ShowGridLine;
        common(0, 0xFF0000, 0xE0E0E0, 0xFF0000, 0xFFFFFF);
        // BackColor is already white at this point, so both row colours derive from white and not
        // from the earlier background.
        rows(p.BackColor, AdjustColorLightness(p.BackColor, -0.5f));
        p.ShowGridLine = grid;
        break;
    }
    }
    // Placed after the switch because it needs the final background: the border is a slightly
    // darker shade of 0xF5F5F5 for styles 14 to 16 and of white for the others.
    p.BorderColor = AdjustColorLightness(p.BackColor, -0.1f);
    p.FocusColor = 0x808080;
}

namespace {
// The one table of the saved set: each visitor sees the keys in writing
// order with their defaults, so reading and writing cannot disagree.
template <typename Visitor, typename Props>
void VisitSavedSet(Visitor& v, Props& p) {
    // A new saved property needs a line here and nowhere else. The key strings identify stored
    // values, so renaming one makes existing data fall back to its default; the key may differ
    // from the field, as with Padding and padding.
    v.Int32(u"ItemHeight", p.ItemHeight, 64);
    v.Int32(u"ExpandItemHeight", p.ExpandItemHeight, 64);
    v.Int32(u"Padding", p.padding, 8);
    v.Int32(u"TitleWidth", p.TitleWidth, 64);
    v.Bool(u"Refresh", p.Refresh, true);
    v.Bool(u"ThumbBlack", p.ThumbBlack, false);
    v.Bool(u"MoveMouse", p.MoveMouse, false);
    v.Bool(u"Locked", p.Locked, false);
    v.Font(u"Font", p.Font);
    v.Int32(u"Style", p.Style, 0);
    v.Int32(u"TextEffect", p.TextEffect, 0);
    // Some colour defaults are system colours. They are stored unresolved, and the painting code
    // turns them into real colours.
    v.Color(u"ForeColor", p.ForeColor, kSysButtonText);
    v.Color(u"ForeColorSelected", p.ForeColorSelected, kSysHighlightText);
    v.Color(u"ProgressBarColor", p.ProgressBarColor, 0xFFFFFF);
    v.Color(u"ProgressBarPointColor", p.ProgressBarPointColor, 0x0000FF);
    v.Color(u"BackColor", p.BackColor, 0xFFFFFF);
    v.Color(u"ItemColor", p.ItemColor, 0xFFFFFF);
    v.Color(u"ItemColorPressed", p.ItemColorPressed, kSysHighlight);
    v.Color(u"BorderColor", p.BorderColor, 0xC0C0C0);
    v.Color(u"TextEffectColor", p.TextEffectColor, 0xFFFFFF);
    v.Color(u"SegmentationLineColor", p.SegmentationLineColor, 0x000000);
    v.Color(u"GridLineColor", p.GridLineColor, kSysButtonFace);
    v.Bool(u"Enabled", p.Enabled, true);
    v.Bool(u"ShowFocus", p.ShowFocus, false);
    v.Bool(u"ShowBorder", p.ShowBorder, true);
    v.Bool(u"ShowSystemScrollBar", p.ShowSystemScrollBar, true);
    v.Int32(u"BorderStyle", p.BorderStyle, 0);
    v.Int32(u"TitleStyle", p.TitleStyle, 1);
    v.Int32(u"ProgressBarStyle", p.ProgressBarStyle, 0);
    v.Int32(u"ProgressBarHeight", p.ProgressBarHeight, 5);
    v.Int32(u"TextAlign", p.TextAlign, 0);
    v.Int32(u"TitleAlign", p.TitleAlign, 1);
    // Pictures and texts have no default in this table. The visitors supply an empty string for
    // texts.
    v.Picture(u"PictureVideo", p.PictureVideo);
    v.Picture(u"PictureAudio", p.PictureAudio);
    v.Picture(u"PictureImage", p.PictureImage);
    v.Picture(u"PictureOther", p.PictureOther);
    v.Picture(u"PictureCheckBox", p.PictureCheckBox);
    v.Picture(u"DefaultImage", p.DefaultImage);
    v.Byte(u"Transparent", p.Transparent, 0);
    v.Text(u"DefaultText", p.DefaultText);
    v.Text(u"ListTitle", p.ListTitle);
    v.Text(u"DefaultNullListText", p.DefaultNullListText);
    v.Text(u"ListTipText", p.ListTipText);
    v.Int32(u"ListTipBoxHeight", p.ListTipBoxHeight, 25);
    v.Bool(u"AutoSelectable", p.AutoSelectable, false);
    v.Bool(u"Selectable", p.Selectable, true);
    v.Bool(u"ShowCheckBox", p.ShowCheckBox, false);
    v.Bool(u"Editable", p.Editable, false);
    v.Bool(u"ShowGridLine", p.ShowGridLine, true);
    v.Bool(u"ShowScrollIndex", p.ShowScrollIndex, false);
    v.Bool(u"ShowHighlight", p.ShowHighlight, true);
    v.Bool(u"ShowListTip", p.ShowListTip, false);
    v.Bool(u"ShowListIndexInTitle", p.ShowListIndexInTitle, false);
    v.Bool(u"ShowSegmentationLine", p.ShowSegmentationLine, false);
    v.Bool(u"TransparentBack", p.TransparentBack, false);
    v.Int32(u"FocusStyle", p.FocusStyle, 0);
    v.Int32(u"ScrollIndexStyle", p.ScrollIndexStyle, 0);
    v.Int32(u"ScrollBarWidth", p.ScrollBarWidth, 17);
    v.Color(u"FocusColor", p.FocusColor, 0x808080);
}

// Assigns straight into the fields through references, so the values held before are lost.
struct Reader {
    const PropertySet& set;
    void Int32(std::u16string_view k, int32_t& f, int32_t d) { f = set.ReadInt32(k, d); }
    void Bool(std::u16string_view k, bool& f, bool d) { f = set.ReadBool(k, d); }
    void Color(std::u16string_view k, int32_t& f, int32_t d) { f = set.ReadColor(k, d); }
    void Byte(std::u16string_view k, uint8_t& f, uint8_t d) { f = set.ReadByte(k, d); }
    void Text(std::u16string_view k, std::u16string& f) { f = set.ReadText(k, u""); }
    // Fills the saved data and clears the second member, so a picture object held from before the
    // read is dropped.
    void Picture(std::u16string_view k, ListPictureProperty& f) { f = {set.ReadPicture(k), nullptr}; }
    void Font(std::u16string_view, FontSpec&) {}  // read last, with the window's font as default
};

// Passes the default along with each value except for pictures. The font's default is the window's
// font, the same one that ReadSavedFont takes, so the two must be given matching fonts.
struct Writer {
    PropertySet& set;
    const FontSpec& windowFont;
    void Int32(std::u16string_view k, int32_t f, int32_t d) { set.WriteInt32(k, f, d); }
    void Bool(std::u16string_view k, bool f, bool d) { set.WriteBool(k, f, d); }
    void Color(std::u16string_view k, int32_t f, int32_t d) { set.WriteColor(k, f, d); }
    void Byte(std::u16string_view k, uint8_t f, uint8_t d) { set.WriteByte(k, f, d); }
    void Text(std::u16string_view k, const std::u16string& f) { set.WriteText(k, f, u""); }
    // Writes the saved form alone; the live picture object is not looked at.
    void Picture(std::u16string_view k, const ListPictureProperty& f) { set.WritePicture(k, f.saved); }
    void Font(std::u16string_view k, const FontSpec& f) { set.WriteFont(k, f, windowFont); }
};

// Has the same call shapes as the other two visitors but ignores values and defaults. The names
// are copied into strings that the caller can keep.
struct KeyCollector {
    std::vector<std::u16string> keys;
    template <typename... Rest>
    void Note(std::u16string_view k, const Rest&...) { keys.emplace_back(k); }
    void Int32(std::u16string_view k, int32_t, int32_t) { Note(k); }
    void Bool(std::u16string_view k, bool, bool) { Note(k); }
    void Color(std::u16string_view k, int32_t, int32_t) { Note(k); }
    void Byte(std::u16string_view k, uint8_t, uint8_t) { Note(k); }
    void Text(std::u16string_view k, const std::u16string&) { Note(k); }
    void Picture(std::u16string_view k, const ListPictureProperty&) { Note(k); }
    void Font(std::u16string_view k, const FontSpec&) { Note(k); }
};
}  // namespace

// Leaves p.Font untouched, since the reader's Font does nothing; the caller has to fetch it with
// ReadSavedFont. The other fields in the table are overwritten.
void ReadSavedProperties(ListboxProperties& p, const PropertySet& set) {
    Reader r{set};
    VisitSavedSet(r, p);
}

// Uses the same key as the table, which has to stay so for a written font to be found again.
FontSpec ReadSavedFont(const PropertySet& set, const FontSpec& windowFont) { return set.ReadFont(u"Font", windowFont); }

void WriteSavedProperties(const ListboxProperties& p, PropertySet& set, const FontSpec& windowFont) {
    Writer w{set, windowFont};
    // Here p is const, so the template works on const fields and writing cannot change the
    // properties.
    VisitSavedSet(w, p);
}

std::vector<std::u16string> SavedPropertyKeys() {
    KeyCollector c;
    // The visitor needs some object to refer to; its values do not affect the result. Keys come
    // back in the order in which they are written.
    const ListboxProperties p;
    VisitSavedSet(c, p);
    return c.keys;
}
