// The Option menu's check items (mnuOption), the work-area background and
// toolbar transparency radio groups, and the view commands Refresh
// (mnuRefresh) and Reload (mnuReload).
#pragma once

struct MainContext;
class ICompositionRequests;

void RegisterOptionMenu(MainContext& context);
// Tests record the compositions and the opening.
void RegisterOptionMenu(MainContext& context, ICompositionRequests* composition);
