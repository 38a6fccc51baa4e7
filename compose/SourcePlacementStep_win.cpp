/*
 * Runs the placement and moves its result into the composition's state, where later steps find it
 * as either a PNG stream or a canvas.
 */
#include "compose/SourcePlacementStep_win.h"

void PlaceSourcePicture(CompositionState& state, std::span<const uint8_t> sourceBytes, const PlacementArgs& args,
                        IPlacementView* view) {
    PlacementResult r = PlaceSourcePicture(sourceBytes, args, view);
    if (args.ToPng) {
        state.PreparedSourceStream = std::move(r.png);
        state.PreparedSourcePicture.reset();
        // The canvas is kept only when no PNG stream came back.
        if (state.PreparedSourceStream.empty() && r.canvas && r.canvas->HasImage())
            state.PreparedSourcePicture = std::move(r.canvas);
    }
    if (args.Mode == kPlaceView) state.RegionViewScale = r.geometry.viewScale;
    state.LayerCount += 1;
    state.SourcePlacementTime = r.elapsedMs;
}
