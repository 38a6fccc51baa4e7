// The work area's scroll bars (moving the work area, their keys) and the
// animated-GIF preview's mouse events handed on to the work area.
#pragma once

struct MainContext;

void RegisterWorkAreaScroll(MainContext& context);
