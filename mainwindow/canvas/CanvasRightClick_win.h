// The work area's right-button release: inside the picture (its edges
// included) it remembers the point, in picture pixels, as the place of the
// next element added and pops up the element menu; elsewhere it pops up
// the Image menu. The rest of the work area's mouse handling is not here.
#pragma once

struct MainContext;

void RegisterCanvasRightClick(MainContext& context);
