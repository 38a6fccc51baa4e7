// The source placement as a step of the composition: the picture placed
// (render/layers/SourcePlacement_win), and what the later steps and the
// windows read of it left in the composition's state.
#pragma once
#include <span>

#include "compose/CompositionState.h"
#include "render/layers/SourcePlacement_win.h"

// PreparedSourceStream or PreparedSourcePicture (ToPng), RegionViewScale (mode 5), LayerCount + 1 and
// SourcePlacementTime.
void PlaceSourcePicture(CompositionState& state, std::span<const uint8_t> sourceBytes, const PlacementArgs& args,
                        IPlacementView* view = nullptr);
