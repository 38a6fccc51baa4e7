// The work area's background and rulers, as the last composition drew them,
// kept for the next: they depend only on the work area's size, the
// picture's size and place on it, the background's style and colours, the
// quality, the rulers' font and whether rulers are shown, and a composition
// that draws the same puts the kept picture back instead of drawing them
// again (the rulers' labels are a good part of a composition's display).
// The rulers lie above and left of the picture, never under it, so the
// background with its rulers under the picture gives the pixels that the
// rulers drawn after the picture give.
#pragma once
#include <cstdint>
#include <optional>

#include "image/c32bppDIB.h"

struct WorkAreaBackdropKey {
    int32_t areaWidth = 0, areaHeight = 0;
    int32_t pictureWidth = 0, pictureHeight = 0;
    int32_t reservedHeight = 0;  // tool button and status bar
    int32_t style = 0, color = 0, rulerColor = 0;
    bool highQuality = false;
    bool rulers = false;
    int32_t fontWidth = 0, fontHeight = 0;  // the work area's font, measured on the ten digits
    bool operator==(const WorkAreaBackdropKey&) const = default;
};

class WorkAreaBackdrop {
public:
    // Whether the kept picture is the one `key` draws.
    bool Holds(const WorkAreaBackdropKey& key) const {
        return reuse_ && key_ && *key_ == key && picture_.HasImage();
    }
    // Where it is kept; Keep names what it now holds.
    c32bppDIB& Picture() { return picture_; }
    void Keep(const WorkAreaBackdropKey& key) {
        if (reuse_) key_ = key;
    }
    // Lets the kept picture go (it is of another size than the work area
    // now, or the composition's budget has no room for it).
    void Forget() {
        key_.reset();
        picture_.DestroyDIB();
    }
    bool Kept() const { return key_.has_value(); }
    int32_t KeptWidth() const { return key_ ? key_->areaWidth : 0; }
    int32_t KeptHeight() const { return key_ ? key_->areaHeight : 0; }

    // Off: every composition draws them anew. On by default.
    void SetReuse(bool on) {
        reuse_ = on;
        if (!on) Forget();
    }
    bool Reuse() const { return reuse_; }

private:
    std::optional<WorkAreaBackdropKey> key_;
    c32bppDIB picture_;
    bool reuse_ = true;
};
