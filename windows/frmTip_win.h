// The welcome window: a header, the 31 quick-scheme rows with the last
// applied one selected, a countdown button that closes the window after
// about 30 seconds, and a check box that decides whether it opens at the
// next start. A release on a row applies it (ApplyQuickScheme); the button
// composes once and closes; Esc from the list, the button or the header
// closes without composing; a release on the background stops the
// countdown. Every close stores ShowTip. Each opening is a new window, so
// the countdown starts from 31 every time.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "controls/button/ctlButton_win.h"
#include "controls/list/ctlListbox_win.h"
#include "controls/text/ctlText_win.h"
#include "forms/CheckBox_win.h"
#include "forms/Form_win.h"
#include "forms/Label_win.h"
#include "forms/PictureBox_win.h"
#include "forms/Timer_win.h"
#include "windows/CloseCountdown.h"
#include "windows/QuickSchemes.h"

class ICompositionRequests;
class ISettingsRows;

// What the window works with: the main window's settings rows and
// composition, the settings store, the mask kind, the crop selection, the
// template picker and a millisecond clock.
struct WelcomeWindowServices {
    ISettingsRows& rows;
    ICompositionRequests& composition;
    std::function<std::u16string(std::u16string_view name)> readSetting;
    std::function<void(std::u16string_view name, std::u16string_view value)> writeSetting;
    std::function<void(int32_t maskKind)> setMaskKind;
    std::function<void()> clearCropSelection;
    std::function<void()> showTemplatePicker;
    std::function<int64_t()> clockMs;
};

// The settings store through the program's settings table, the system's
// tick count as the clock; the rest empty.
WelcomeWindowServices SystemWelcomeServices(ISettingsRows& rows, ICompositionRequests& composition);

class frmTip : public Form, private IQuickSchemeWindow {
public:
    explicit frmTip(WelcomeWindowServices services);
    // Loads the window and shows it modally over `owner`, whose icon it
    // takes; returns when it has closed.
    void ShowModalOver(HWND owner);

    ctlText* Text1 = nullptr;
    PictureBox* Image1 = nullptr;
    Label* Label2 = nullptr;
    Label* Label3 = nullptr;
    ctlListbox* ctlListbox1 = nullptr;
    ctlButton* Button1 = nullptr;
    CheckBox* Check1 = nullptr;
    Timer Timer1;

    // The muted text colour of the second header line, the check box and
    // the countdown button.
    int32_t MutedTextColor() const { return mutedColor_; }
    // The tick count of the last countdown tick.
    int32_t TickCount() const { return tickCount_; }

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void Form_KeyDown(int16_t& keyCode, int16_t shift) override;
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void PlaceControls();
    void DrawEmblem();
    void SizeLabelToText(Label& label);
    void Timer1_Timer();
    void Button1_Click();
    void EscapeKey(int16_t keyCode);

    // IQuickSchemeWindow
    int32_t ListIndex() const override;
    int32_t ListCount() const override;
    std::u16string ListKey(int32_t index) const override;
    std::u16string List(int32_t index) const override;
    void LetMessagesRun() override;
    bool IsOpen() const override;
    bool AskYesNo(const std::u16string& question) override;
    void HoldCountdown(bool hold) override;
    void StopCountdown() override;
    void Close() override { Unload(); }

    WelcomeWindowServices services_;
    QuickSchemeTargets targets_;
    HWND ownerWindow_ = nullptr;
    WelcomeTickCount ticks_;
    int32_t tickCount_ = 0;
    int32_t mutedColor_ = 0;
};
