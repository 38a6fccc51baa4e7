#include "compose/SourcePlacementStep_win.h"

void PlaceSourcePicture(CompositionState& state, std::span<const uint8_t> sourceBytes, const PlacementArgs& args,
                        IPlacementView* view) {
    PlacementResult r = PlaceSourcePicture(sourceBytes, args, view);
    if (args.ToPng) state.PreparedSourceStream = std::move(r.png);
    if (args.Mode == kPlaceView) state.RegionViewScale = r.geometry.viewScale;
    state.LayerCount += 1;
    state.SourcePlacementTime = r.elapsedMs;
}
