// The template picker: the Mask folder's files of the kind MaskKind names
// (PNG masks, animated GIF borders or template packages) in a list with a
// none row, a preview of the selected row and its information rows. A
// double click applies the row to the main window (ImageMask, UserMode, the
// placement rows, a composition) and closes; Esc closes without applying.
// The rules are MaskFiles.h's.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "forms/Form_win.h"
#include "windows/MaskFiles.h"
#include "windows/SecondaryWindow_win.h"

class ctlListbox;
class ctlText;
class ICompositionRequests;
class IFileEnumerator;
class ISettingsRows;
class PictureBox;

struct TemplatePickerServices {
    WindowSettings settings;
    ISettingsRows& mainRows;                  // the main window's settings panel
    std::function<void()> clearCropSelection;  // and the element list's selection
    ICompositionRequests& composition;
    std::u16string maskFolder;                // with its trailing backslash
    IFileEnumerator& files;
    std::function<bool(const std::u16string& path)> fileExists;
    std::function<std::vector<uint8_t>(const std::u16string& path)> readFile;
};

class frmTemplate : public Form {
public:
    explicit frmTemplate(TemplatePickerServices services);
    void ShowModalOver(HWND owner);

    PictureBox* Picture1 = nullptr;
    ctlListbox* Listbox1 = nullptr;  // the files
    ctlListbox* Listbox2 = nullptr;  // the previewed file's information
    ctlText* Text1 = nullptr;

    // The list's handlers (tests call them as the list would).
    void Listbox1_MouseUp();
    void Listbox1_DblClick();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void Form_KeyDown(int16_t& keyCode, int16_t shift) override;

private:
    void CloseOnEscape(int16_t keyCode);
    void ShowStatus();
    void DrawOutline();
    // Shows the thumbnail of the file's bytes; false when they hold no picture.
    bool ShowThumbnail(const std::u16string& path);

    TemplatePickerServices services_;
    HWND owner_ = nullptr;
    std::vector<MaskPickerRow> rows_;
    bool applied_ = false;
};
