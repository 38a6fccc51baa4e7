// The Add menu's command: a new element of one of the thirteen kinds with
// its kind's starting values, a text sized to its font, appended to the
// element list, selected, composed on top and shown with its handles.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "mainwindow/canvas/SelectionGeometry.h"
#include "mainwindow/elements/ElementEditorRows.h"
#include "mainwindow/elements/IElementWindow.h"
#include "mainwindow/elements/SelectedElement.h"

struct AppState;
struct CanvasState;
class ILineMeasurer;
class ListboxModel;

// What adding needs of the window and the system besides what the element
// list needs too.
class IElementAddHost : public IElementWindow {
public:
    // The picture dialog; none when it was cancelled or failed.
    virtual std::optional<std::u16string> ChoosePictureFile() = 0;
    // Width and height of a picture file; 0, 0 when it gives none (a file
    // the element renderer would not read counts so too).
    struct PictureSize {
        int32_t width = 0, height = 0;
    };
    virtual PictureSize PictureFileSize(const std::u16string& path) = 0;
    // The auto-closing message box.
    virtual void ShowAutoClosingMessage(const std::u16string& text) = 0;
};

struct ElementAddParts {
    AppState& app;
    CanvasState& canvas;
    ListboxModel& elementList;   // Listbox2
    IElementEditorRows& editor;  // Listbox3
    SelectedElement& selected;
    IElementAddHost& host;
    ElementEditorStart start;
};

// Adds one element of kind `index` (0..12; another index adds one with the
// starting values alone). Nothing happens while the program is not ready.
// A cancelled picture dialog adds nothing and gives the editor back the
// selected element (empty when none is), live; a picture that gives no
// size adds nothing, does the same and says so.
void AddElement(int16_t index, ElementAddParts& parts);
