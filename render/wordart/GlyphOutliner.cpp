#include "render/wordart/GlyphOutliner.h"

#ifndef _WIN32
namespace {
// No installed faces in the portable build.
class NoGlyphOutliner : public IGlyphOutliner {
public:
    bool AppendString(PathModel&, float, float, std::u16string_view, std::u16string_view, float, int32_t) override {
        return false;
    }
};
}  // namespace

IGlyphOutliner& SystemGlyphOutliner() {
    static NoGlyphOutliner outliner;
    return outliner;
}
#endif
