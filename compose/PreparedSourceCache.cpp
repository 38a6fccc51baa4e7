#include "compose/PreparedSourceCache.h"

#include <functional>
#include <string_view>

#include "compose/CompositionState.h"

PreparedSourceCache::Key PreparedSourceCache::KeyFor(const SourcePreparation& preparation,
                                                     std::span<const uint8_t> source) const {
    Key key;
    key.opening = opening_;
    key.preparation = preparation;
    key.length = source.size();
    // The bytes themselves, not only the opening: whatever replaces them
    // without an opening (a paste refused midway) is not taken for the
    // source prepared before. A few milliseconds for a large photo, against
    // the hundreds its placement takes.
    if (reuse_)
        key.digest = std::hash<std::string_view>{}(
            std::string_view(reinterpret_cast<const char*>(source.data()), source.size()));
    return key;
}

bool PreparedSourceCache::Holds(const Key& key, const CompositionState& state) const {
    if (!reuse_ || !kept_ || !(*kept_ == key)) return false;
    // A preparation always leaves a picture or its bytes; without one the
    // state was emptied meanwhile (the shut-down).
    return (state.PreparedSourcePicture && state.PreparedSourcePicture->HasImage()) ||
           !state.PreparedSourceStream.empty();
}
