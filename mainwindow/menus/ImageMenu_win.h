// The Image menu (mnuImageOption): its check options, the crop view's
// toggle, the effect list and the pen panel in the pop-up panel Listbox4,
// and switching every pixel effect off. The panel's own event handlers
// belong to the pop-up panel's concern.
#pragma once

struct MainContext;
class ICompositionRequests;

void RegisterImageMenu(MainContext& context);
// Tests record the compositions.
void RegisterImageMenu(MainContext& context, ICompositionRequests* composition);
