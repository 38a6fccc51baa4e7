// The crop-region view: picRegion in the work area's place, the crop
// toolbar picTop with the size field Text2, the rectangle dragged over the
// scaled source, and EndRegionSelect, which turns it into the crop region.
// Installs the hooks cropViewShown, showCropView, endRegionSelect and
// toggleCropView, and the handlers of picRegion, picTop and Text2.
#pragma once

struct MainContext;
class ICompositionRequests;

void RegisterCropView(MainContext& context);
// Tests record the compositions.
void RegisterCropView(MainContext& context, ICompositionRequests* composition);
