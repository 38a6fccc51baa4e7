// The content layer's source, as the last composition prepared it, stays in
// the composition's state until the next one; most edits (corners, border,
// shadow, overlays, effects, elements, a refresh) leave everything that
// shapes it as it was, and then the next composition takes it as it is
// instead of placing the source again, which on a large photo is most of a
// composition's time. What shapes it is the key: the source itself (the
// opening that brought it, and its bytes), the way it is prepared and every
// argument of its placement, which carry the output size, the picture area,
// the crop, the margin, the rotation, the mirroring, the opacity, the
// anchor and the quality. Anything else prepares it anew.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "render/layers/SourcePlacement.h"

struct CompositionState;

// How the source becomes the content layer's picture.
struct SourcePreparation {
    enum class Way : uint8_t {
        Placed,   // onto a canvas by the placement (`placement`)
        AsItIs,   // the source's own bytes
        Faded,    // the source at its own size, faded to `opacity`
    };
    Way way = Way::Placed;
    PlacementArgs placement;
    int32_t opacity = 100;
    bool operator==(const SourcePreparation&) const = default;
};

class PreparedSourceCache {
public:
    struct Key {
        uint64_t opening = 0;  // the source's opening, counted by SourceOpened
        size_t length = 0;     // its bytes' length and digest
        size_t digest = 0;
        SourcePreparation preparation;
        bool operator==(const Key&) const = default;
    };

    // A source was opened (a file, a reload, a batch's next picture, a
    // second start, a paste): nothing prepared before is taken again, even
    // from the same bytes.
    void SourceOpened() {
        ++opening_;
        kept_.reset();
    }
    // What `preparation` of `source` would be made from now.
    Key KeyFor(const SourcePreparation& preparation, std::span<const uint8_t> source) const;
    // Whether `state` holds the prepared source made from `key`, to be used
    // as it is.
    bool Holds(const Key& key, const CompositionState& state) const;
    // The state's prepared source was just made from `key`.
    void Keep(const Key& key) { kept_ = key; }
    // The state's prepared source was let go, or is being made anew.
    void Forget() { kept_.reset(); }

    // Off: every composition prepares its source anew (the tests and the
    // benchmark compare both ways). On by default.
    void SetReuse(bool on) {
        reuse_ = on;
        if (!on) kept_.reset();
    }
    bool Reuse() const { return reuse_; }

private:
    uint64_t opening_ = 0;
    std::optional<Key> kept_;
    bool reuse_ = true;
};
