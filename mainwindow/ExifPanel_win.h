// The EXIF list in the pop-up panel Listbox4: installs the fillExifPanel
// hook, which fills it from the source picture's bytes and places it near
// the window's top right corner.
#pragma once

struct MainContext;

void RegisterExifPanel(MainContext& context);
