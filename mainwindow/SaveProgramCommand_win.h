// The File menu's "save as slideshow program" (mnuSaveProgram): leaves the
// crop view, composes the picture once more without saving, so that the
// composed picture and its rectangle are current, and shows the slideshow
// builder modally over the main window.
#pragma once

struct MainContext;

void RegisterSaveProgramCommand(MainContext& context);
