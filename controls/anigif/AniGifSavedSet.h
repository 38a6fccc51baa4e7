// The saved property set of the animated-GIF player: its 14 keys, their
// defaults, and the ranges a value read back must lie in (a value outside
// takes the key's default, as the members refuse it).
#pragma once
#include <cstdint>
#include <vector>

#include "forms/PropertySet.h"

struct AniGifSavedSet {
    std::vector<uint8_t> gif;    // "GIF": the whole file
    int16_t delay = 50;          // "Delay": MinFrameDelay, 10..32700
    int32_t stretchWord = 1;     // "Stretch": mode 0..4, plus 8 with AutoSize
    int32_t loops = 0;           // "Loops"
    int32_t delayLoad = 1;       // "DelayLoad": DelayAnimation 0..3
    int32_t mirror = 0;          // "Mirror": 0..3
    PictureRef mouseIcon;        // "MouseIcon"
    int16_t mousePointer = 0;    // "MousePointer"
    bool enabled = true;         // "Enabled"
    int32_t offsetX = 0;         // "OffsetX"
    int32_t offsetY = 0;         // "OffsetY"
    int32_t backColor = static_cast<int32_t>(0x8000000F);  // "BkgFill": button face
    int32_t backStyle = 0;       // "BkgUsed": 0 or 1
    int32_t stepDelay = 0;       // "StepDelay": 0 or more
};

// Keys in the order of the table; a value at its default is left out.
void WriteAniGifSet(PropertySet& set, const AniGifSavedSet& values);
// Every key but "Loops", which is read only once the GIF has loaded.
AniGifSavedSet ReadAniGifSet(const PropertySet& set);
int32_t ReadAniGifLoops(const PropertySet& set);
