// The choices of the Image and Option menus: the radio families (reflection
// strength, light and texture overlays and their strengths, crop position,
// window opacity), the output folder, the Explorer verb for every file and
// the toolbar transparency's buttons-only switch.
#pragma once

struct MainContext;
class ICompositionRequests;

void RegisterMenuChoices(MainContext& context);
// `composition` null: the window's composition.
void RegisterMenuChoices(MainContext& context, ICompositionRequests* composition);
