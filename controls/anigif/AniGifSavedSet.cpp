/*
 * Moves the player's saved values between a struct and a property set. A default-constructed
 * struct supplies the defaults on both sides, so a value left out on writing comes back the same
 * on reading. Loops has its own reader because it is applied after the rest.
 */
#include "controls/anigif/AniGifSavedSet.h"

#include <algorithm>
#include <climits>

void WriteAniGifSet(PropertySet& set, const AniGifSavedSet& v) {
    const AniGifSavedSet d;
    set.WriteBytes(u"GIF", v.gif);
    set.WriteInt16(u"Delay", v.delay, d.delay);
    set.WriteInt32(u"Stretch", v.stretchWord, d.stretchWord);
    set.WriteInt32(u"Loops", v.loops, d.loops);
    set.WriteInt32(u"DelayLoad", v.delayLoad, d.delayLoad);
    set.WriteInt32(u"Mirror", v.mirror, d.mirror);
    set.WritePicture(u"MouseIcon", v.mouseIcon);
    set.WriteInt16(u"MousePointer", v.mousePointer, d.mousePointer);
    set.WriteBool(u"Enabled", v.enabled, d.enabled);
    set.WriteInt32(u"OffsetX", v.offsetX, d.offsetX);
    set.WriteInt32(u"OffsetY", v.offsetY, d.offsetY);
    set.WriteColor(u"BkgFill", v.backColor, d.backColor);
    set.WriteInt32(u"BkgUsed", v.backStyle, d.backStyle);
    set.WriteInt32(u"StepDelay", v.stepDelay, d.stepDelay);
}

AniGifSavedSet ReadAniGifSet(const PropertySet& set) {
    AniGifSavedSet v;
    const AniGifSavedSet d;
    auto inRange = [](int32_t value, int32_t low, int32_t high, int32_t def) {
        return value >= low && value <= high ? value : def;
    };
    v.gif = set.ReadBytes(u"GIF");
    // Clamped to the nearer bound: a stored 5 gives 10 and 32750 gives 32700.
    v.delay = static_cast<int16_t>(std::clamp<int32_t>(set.ReadInt16(u"Delay", d.delay), 10, 32700));
    const int32_t stretch = set.ReadInt32(u"Stretch", d.stretchWord);
    // The flag 8 is masked off before the mode is tested: 12 is mode 4 with the flag and is kept
    // whole, 5 gives the default. A negative word stays negative under the mask and is refused.
    v.stretchWord = (stretch & ~8) >= 0 && (stretch & ~8) <= 4 ? stretch : d.stretchWord;
    // An old set marks the default as -1.
    const int32_t delayLoad = set.ReadInt32(u"DelayLoad", d.delayLoad);
    v.delayLoad = delayLoad == -1 ? 1 : inRange(delayLoad, 0, 3, d.delayLoad);
    v.mirror = inRange(set.ReadInt32(u"Mirror", d.mirror), 0, 3, d.mirror);
    v.enabled = set.ReadBool(u"Enabled", d.enabled);
    v.mouseIcon = set.ReadPicture(u"MouseIcon");
    v.mousePointer = set.ReadInt16(u"MousePointer", d.mousePointer);
    v.backColor = set.ReadColor(u"BkgFill", d.backColor);
    v.backStyle = inRange(set.ReadInt32(u"BkgUsed", d.backStyle), 0, 1, d.backStyle);
    v.stepDelay = std::max(set.ReadInt32(u"StepDelay", d.stepDelay), 0);
    v.offsetX = set.ReadInt32(u"OffsetX", d.offsetX);
    v.offsetY = set.ReadInt32(u"OffsetY", d.offsetY);
    return v;
}

int32_t ReadAniGifLoops(const PropertySet& set) {
    // Widened before the sign is dropped, because the lowest 32-bit value has no positive
    // counterpart: -3 gives 3, and -2147483648 gives INT_MAX.
    const int64_t loops = set.ReadInt32(u"Loops", 0);
    return static_cast<int32_t>(std::min<int64_t>(loops < 0 ? -loops : loops, INT_MAX));
}
