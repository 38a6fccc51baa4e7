// The slideshow builder window: the slideshow's property rows (Listbox1),
// the targets of the album's buttons (Listbox2, one row per enabled button
// element of the main window), the output program's path (Text2), the OK
// button that builds the program, the exit button and a status bar with
// the build's progress (Text1). The rows are read from the settings when
// the window opens and stored when it closes; closing is refused while a
// build runs.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "forms/Form_win.h"
#include "windows/SlideshowRows.h"
#include "windows/SlideshowWriter.h"

class IElementList;
class c32bppDIB;
class ctlButton;
class ctlListbox;
class ctlText;

// What the window works with: the main window's element list and its keys,
// the picture composed last and its rectangle, and the system part of the
// writer (by default the program's own, over the composed picture).
struct ProgramWindowServices {
    const IElementList* elements = nullptr;
    std::function<std::u16string(int32_t index)> elementKey;
    const c32bppDIB* picture = nullptr;
    SlideshowRect pictureRect;
    ISlideshowSystem* system = nullptr;
};

class frmProgram : public Form {
public:
    explicit frmProgram(ProgramWindowServices services);
    ~frmProgram() override;
    // Loads the window and shows it modally over `owner` (the main window),
    // whose icon it takes; returns when it is closed.
    void ShowModalOver(HWND owner);

    ctlListbox* Listbox1 = nullptr;
    ctlListbox* Listbox2 = nullptr;
    ctlText* Text1 = nullptr;
    ctlText* Text2 = nullptr;
    ctlButton* ctlButton1[2] = {};

    // 0 builds the program, 1 closes the window.
    void ctlButton1_Click(int16_t index);
    void BuildSlideshowProgram();

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, UnloadMode mode) override;
    void Form_Unload(bool& cancel) override;

private:
    void DressList(ctlListbox& list, int32_t titleWidth);
    void Listbox1_ItemChange(int32_t index);
    void ApplyFieldState(const ProgramFieldState& state);
    void SetInputsEnabled(bool on);

    ProgramWindowServices services_;
    std::unique_ptr<ISlideshowSystem> ownSystem_;
    HWND ownerWindow_ = nullptr;
};
