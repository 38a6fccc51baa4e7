// The pop-up panel Listbox4: File > Batch processing builds its batch panel
// and runs the batch, and its four event handlers serve every tool it holds
// (the ToolModes of app/modMain.h: batch panel, pen panel, effect list, EXIF
// list): the commands of a released row, a changed row's setting, the row
// tooltip and the keys.
#pragma once

struct MainContext;
class IFileEnumerator;
class TonePlayer;

struct PopupPanelServices {
    TonePlayer* tones = nullptr;       // null: the program's player
    IFileEnumerator* files = nullptr;  // null: the system's file listing
};

void RegisterPopupPanel(MainContext& context);
void RegisterPopupPanel(MainContext& context, PopupPanelServices services);
