// The about box: a banner, links to the home page and to a mail to the
// author, an OK button and a countdown line that closes the box after 30
// seconds. Modal over the main window; nothing is passed back.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "controls/button/ctlButton_win.h"
#include "forms/Form_win.h"
#include "forms/PictureBox_win.h"
#include "forms/Timer_win.h"

// The addresses the links open.
struct AboutLinks {
    std::u16string homePage;
    std::u16string mailAddress;
};
// The home page of the Help menu and the author's mail address, from the
// settings.
AboutLinks ProgramAboutLinks();

class frmAbout : public Form {
public:
    explicit frmAbout(AboutLinks links = ProgramAboutLinks());
    // Shows a new box owned by `owner` and returns when it closes.
    static void ShowModal(HWND owner);
    void ShowModalOver(HWND owner);

    PictureBox* Picture1 = nullptr;
    ctlButton* Button1 = nullptr;
    ctlButton* Button2[2] = {};
    Timer Timer1;

    // The ticks so far (n).
    int32_t Ticks() const { return n_; }

protected:
    void Form_Load() override;

private:
    void DrawBanner();
    void Timer1_Timer();
    void Button2_Click(int16_t index);

    AboutLinks links_;
    HWND ownerWindow_ = nullptr;
    int32_t n_ = 0;
};
