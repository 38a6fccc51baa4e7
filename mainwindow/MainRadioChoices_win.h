// The radio handlers of the option menus that the load restores through:
// each stores its index, checks its element and keeps the index in the tag
// of element 0; the Image-menu ones compose when the window is ready and
// apply the toolbar transparency, the crop ones leave crop mode first, the
// window's opacity one makes the window layered or opaque. They run while
// the window is not ready too (the load's restore), composing only once it is.
#pragma once

struct MainContext;

void RegisterRadioChoices(MainContext& context);
