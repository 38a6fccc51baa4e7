// The save-options window that Save as shows before the save dialog: the
// output format, the JPEG quality and the one option of the format. It
// stores the choices when it closes, however it closes, and says through
// App().SaveFlags[1] whether it was confirmed (OK) or not (Cancel, Esc, the
// close box). The rules are SaveOptions.h's.
#pragma once
#include <windows.h>

#include "forms/Form_win.h"
#include "windows/SecondaryWindow_win.h"

class ctlButton;
class ctlSlider;
class ctlText;
class Label;
class PictureBox;

class frmSave : public Form {
public:
    explicit frmSave(WindowSettings settings = StoredWindowSettings());
    // Loads the window and shows it modally over `owner`; returns when it
    // has closed.
    void ShowModalOver(HWND owner);

    ctlText* Text1 = nullptr;
    ctlText* Text2 = nullptr;  // the formats
    ctlText* Text3 = nullptr;  // the format's option
    PictureBox* Image1 = nullptr;
    Label* Label1 = nullptr;   // the quality
    Label* Label2 = nullptr;
    ctlSlider* ctlSlider1 = nullptr;
    ctlButton* Button1 = nullptr;  // OK
    ctlButton* Button2 = nullptr;  // Cancel

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void Form_KeyDown(int16_t& keyCode, int16_t shift) override;

private:
    void Text2_ValueChange();
    void ctlSlider1_ValueChanged();
    void CloseOnEscape(int16_t keyCode);
    void DrawHeaderIcon();

    WindowSettings settings_;
    HWND owner_ = nullptr;
};
