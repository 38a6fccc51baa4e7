// The button's saved property set: the keys in their one order, each with
// the default both sides use. Derived colours take their defaults from the
// members as they stand when their key comes, so a load derives from what it
// has read so far and a save from the current members.
#include "base/ColorRoutines.h"
#include "controls/button/ButtonProperties.h"

namespace {
int32_t A(int32_t c, float f) { return AdjustColorLightness(c, f); }

// The loading side of the walk. Each method overwrites its member, so nothing held before under a
// visited key survives a load. Method names and parameter order must match SetWriter's, because
// VisitButtonSavedSet compiles against both.
class SetReader {
public:
    // Known at compile time, because VisitButtonSavedSet tests it with if constexpr to leave a
    // step out of the loading version.
    static constexpr bool kSaving = false;
    explicit SetReader(const PropertySet& set) : set_(set) {}
    void Bool(std::u16string_view key, bool& m, bool def) { m = set_.ReadBool(key, def); }
    void Int32(std::u16string_view key, int32_t& m, int32_t def) { m = set_.ReadInt32(key, def); }
    void Byte(std::u16string_view key, uint8_t& m, uint8_t def) { m = set_.ReadByte(key, def); }
    void Color(std::u16string_view key, int32_t& m, int32_t def) { m = set_.ReadColor(key, def); }
    void Text(std::u16string_view key, std::u16string& m, std::u16string_view def) { m = set_.ReadText(key, def); }
    void Font(std::u16string_view key, FontSpec& m, const FontSpec& def) { m = set_.ReadFont(key, def); }
    void Picture(std::u16string_view key, PictureRef& m) { m = set_.ReadPicture(key); }

private:
    // Held by reference and not owned, so the set must outlive the reader; ReadProperties keeps
    // the reader as a local.
    const PropertySet& set_;
};

// The saving side. Members come in by const reference so that the same walk compiles for the const
// object WriteProperties passes.
class SetWriter {
public:
    static constexpr bool kSaving = true;
    explicit SetWriter(PropertySet& set) : set_(set) {}
    void Bool(std::u16string_view key, const bool& m, bool def) { set_.WriteBool(key, m, def); }
    void Int32(std::u16string_view key, const int32_t& m, int32_t def) { set_.WriteInt32(key, m, def); }
    void Byte(std::u16string_view key, const uint8_t& m, uint8_t def) { set_.WriteByte(key, m, def); }
    void Color(std::u16string_view key, const int32_t& m, int32_t def) { set_.WriteColor(key, m, def); }
    void Text(std::u16string_view key, const std::u16string& m, std::u16string_view def) { set_.WriteText(key, m, def); }
    // A font is stored whatever its value.
    void Font(std::u16string_view key, const FontSpec& m, const FontSpec&) { set_.WriteFont(key, m); }
    void Picture(std::u16string_view key, const PictureRef& m) { set_.WritePicture(key, m); }

private:
    PropertySet& set_;
};
}  // namespace

// The one list of keys; `self` is the object read into or written from.
template <typename Self, typename Visitor>
void VisitButtonSavedSet(Self& p, Visitor& v, const FontSpec& ambient) {
    // A key's spelling and default serve both directions, so changing either affects sets saved
    // earlier: a renamed key no longer finds its old value, and a new default shows wherever the
    // key is absent.
    v.Bool(u"Enabled", p.enabled_, true);
    v.Bool(u"Refresh", p.refresh_, true);
    v.Int32(u"Alignment", p.alignment_, 2);
    v.Text(u"Caption", p.caption_, u"");
    v.Text(u"CaptionComment", p.captionComment_, u"");
    v.Text(u"CaptionNullText", p.captionNullText_, u"");
    v.Int32(u"CaptionEffects", p.captionEffects_, 0);
    v.Text(u"Title", p.title_, u"");
    v.Int32(u"TitleWidth", p.titleWidth_, 64);
    v.Bool(u"TransparentBack", p.transparentBack_, false);
    v.Byte(u"Transparent", p.transparent_, 0);
    v.Byte(u"TransparentHover", p.transparentHover_, 0);
    v.Byte(u"TransparentPressed", p.transparentPressed_, 0);
    v.Byte(u"TransparentDisable", p.transparentDisable_, 0);
    v.Int32(u"Style", p.style_, 15);
    v.Bool(u"WindowSizeLimit", p.windowSizeLimit_, false);
    v.Int32(u"WindowSizeMaxWidth", p.windowSizeMaxWidth_, 800);
    v.Int32(u"WindowSizeMaxHeight", p.windowSizeMaxHeight_, 600);
    v.Int32(u"WindowSizeMinWidth", p.windowSizeMinWidth_, 640);
    v.Int32(u"WindowSizeMinHeight", p.windowSizeMinHeight_, 480);
    v.Int32(u"ShowBorder", p.showBorder_, 1);
    v.Bool(u"ShowCorner", p.showCorner_, true);
    v.Bool(u"ShowLight", p.showLight_, false);
    v.Bool(u"ShowFocus", p.showFocus_, false);
    v.Bool(u"ShowEffect", p.showEffect_, false);
    v.Int32(u"ShowDropDownSymbol", p.showDropDownSymbol_, 0);
    v.Bool(u"ShowSeparator", p.showSeparator_, false);
    v.Bool(u"ShowInnerLine", p.showInnerLine_, false);
    v.Bool(u"SmoothingCorner", p.smoothingCorner_, true);
    v.Int32(u"EffectSpeed", p.effectSpeed_, 20);
    v.Int32(u"Mode", p.mode_, 0);
    v.Int32(u"TextFormat", p.textFormat_, 0);
    v.Text(u"FileFilter", p.fileFilter_, u"*.*|*.*");
    v.Bool(u"CancelClear", p.cancelClear_, false);
    v.Bool(u"UseGDIPlus", p.useGDIPlus_, false);
    v.Bool(u"StatusBarResize", p.statusBarResize_, false);
    v.Text(u"ComboBoxItems", p.comboBoxItems_, u"");
    v.Bool(u"Checked", p.checked_, false);
    v.Color(u"ForeColor", p.foreColor_, 0);
    v.Color(u"ForeColorHover", p.foreColorHover_, 0);
    v.Color(u"ForeColorPressed", p.foreColorPressed_, 0);
    v.Color(u"ForeColorDisable", p.foreColorDisable_, 0x808080);
    // Has to come before the colours below, which derive from it directly or through BorderColor.
    // On a load backColor_ holds the value just read by the next call; placed lower, it would
    // leave them derived from the object's previous colour.
    v.Color(u"BackColor", p.backColor_, 0xD7C5C6);
    v.Color(u"BackColorHover", p.backColorHover_, A(p.backColor_, 0.05f));
    v.Color(u"BackColorPressed", p.backColorPressed_, A(p.backColor_, -0.1f));
    v.Color(u"BackColorDisable", p.backColorDisable_, A(p.backColor_, 0.1f));
    v.Color(u"LightColor", p.lightColor_, A(p.backColor_, 0.5f));
    v.Color(u"BorderColor", p.borderColor_, A(p.backColor_, -0.1f));
    // The border colours form a chain: hover steps 0.05 from the border, pressed steps -0.2 from
    // the hover border, and disabled steps 0.1 from the border again. A set that stores only
    // BorderColor therefore moves all three.
    v.Color(u"BorderColorHover", p.borderColorHover_, A(p.borderColor_, 0.05f));
    v.Color(u"BorderColorPressed", p.borderColorPressed_, A(p.borderColorHover_, -0.2f));
    v.Color(u"BorderColorDisable", p.borderColorDisable_, A(p.borderColor_, 0.1f));
    v.Color(u"ProgressColor", p.progressColor_, A(p.backColor_, -0.2f));
    v.Color(u"InnerLineColor", p.innerLineColor_, A(p.backColor_, 0.5f));
    // A save hands the font over twice, here before Icon and again after Status, with the same
    // value. A load drops this line and reads the font once, below.
    if constexpr (Visitor::kSaving) v.Font(u"Font", p.font_, ambient);
    v.Picture(u"Icon", p.iconResource_);
    v.Int32(u"IconSize", p.iconSize_, 32);
    v.Text(u"IconText", p.iconText_, u"");
    v.Text(u"IconFontName", p.iconFontName_, u"Webdings");
    v.Int32(u"Status", p.status_, 0);
    // On a load the ambient font is the default; on a save SetWriter ignores it.
    v.Font(u"Font", p.font_, ambient);
    v.Int32(u"ID", p.id_, 0);
    v.Bool(u"TimerEnabled", p.timerEnabled_, false);
    v.Int32(u"TimerDuration", p.timerDuration_, 1000);
    v.Int32(u"TimerInterval", p.timerInterval_, 10);
    v.Int32(u"ThreadPriority", p.threadPriority_, 32);
    v.Int32(u"TimerType", p.timerType_, 0);
    v.Int32(u"TooltipType", p.tooltipType_, 1);
    v.Int32(u"ToolTipIcon", p.toolTipIcon_, 0);
    v.Text(u"TooltipTitle", p.tooltipTitle_, u"");
    v.Text(u"TooltipText", p.tooltip_, u"");
    v.Bool(u"TooltipCentered", p.tooltipCentered_, false);
    v.Bool(u"TooltipRightToLeft", p.tooltipRightToLeft_, false);
    v.Int32(u"Max", p.max_, 100);
    v.Int32(u"Min", p.min_, 0);
    v.Int32(u"Value", p.value_, 0);
}

// Sets starting values without a saved set. Apart from the derived colours, only the members named
// here are assigned; backColor_ keeps what it holds, and the derived colours follow it.
void ButtonProperties::InitProperties(const FontSpec& ambient, bool isWinNT) {
    isWinNT_ = isWinNT;
    font_ = ambient;
    iconResource_ = {};
    id_ = 0;
    // The colours that follow the default back colour, as the standard row
    // derives them.
    DeriveFromBack(backColor_);
}

void ButtonProperties::ReadProperties(const PropertySet& set, const FontSpec& ambient) {
    SetReader reader(set);
    VisitButtonSavedSet(*this, reader, ambient);
    // This flag has no key, so the walk leaves it alone; a load ends with false even if
    // InitProperties had set it to true.
    isWinNT_ = false;
}

// Derived defaults come from the current members: if only backColor_ has changed, BackColorHover
// keeps its value but is written against a new default.
void ButtonProperties::WriteProperties(PropertySet& set, const FontSpec& ambient) const {
    SetWriter writer(set);
    VisitButtonSavedSet(*this, writer, ambient);
}
