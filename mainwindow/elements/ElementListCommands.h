// The element list's handlers and the element commands: a click on a row
// shows the element in the editor and its handles on the work area, a
// changed row (its check box) is written back and composed, the Action
// menu's copy, remove, clear all and drawing switch, one layer up or down,
// and saving or loading the rows as an element project. The element
// editor's change handling is here too: it fits a text to its font, keeps a
// badge square, writes the element back and draws its handles.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "mainwindow/canvas/SelectionGeometry.h"
#include "mainwindow/elements/IElementWindow.h"

struct AppState;
struct CanvasState;
class ILineMeasurer;
class ListboxModel;

// What the handlers need of the window and the system besides what adding
// needs too.
class IElementListHost : public IElementWindow {
public:
    virtual bool WorkAreaVisible() const = 0;
    // Whether a change made now gets composed: the window is ready, or a
    // composition runs, which composes it once it has ended.
    virtual bool ReadyForChange() const = 0;
    // An edited row's change (a text of what it changed to): false when the
    // composition asked for last shows it already and none started since.
    virtual bool IsNewChange(std::u16string change) = 0;
    virtual void FillElementPanel(std::u16string_view record) = 0;
    virtual void UpdateSelectedElement() = 0;
    // A Yes/No question (No the default); true on Yes.
    virtual bool Ask(std::u16string_view text) = 0;
    virtual void ShowMessage(std::u16string_view text) = 0;
    // Deletes the file of the elements kept between runs when it exists.
    virtual void DeleteActionScript() = 0;
    // The project file dialog, the save dialog or the open one; none on
    // cancel.
    virtual std::optional<std::u16string> ChooseProjectFile(bool save) = 0;
    // Writes the element rows enciphered; false when the file could not
    // be written (the old one then stays).
    virtual bool SaveProject(const std::u16string& path) = 0;
    // The deciphered text; none when the file cannot be read.
    virtual std::optional<std::u16string> ReadProject(const std::u16string& path) = 0;
    // The script's rows into the lists; false when the text is no script.
    virtual bool LoadProject(std::u16string_view text) = 0;
};

struct ElementListParts {
    AppState& app;
    CanvasState& canvas;
    ListboxModel& elementList;  // Listbox2
    ListboxModel& editor;       // Listbox3
    IElementListHost& host;
};

// The click's steps on the row selected now: the editor shows it (drawing
// switched on when it was off), and the handles are drawn where the row's
// hit rectangle lies; an anchored or tiled element gets no handles and an
// empty selection box.
void ElementListClick(ElementListParts& p);
// The selection moved (a right click, Home or End, or code): the editor and
// the handles show the row selected now, so no edit is written into a row
// the editor does not show. Element drawing stays as it is.
void ElementListSelectionChange(ElementListParts& p);
// A row changed while the list paints (a check-box click): that row is
// selected, clicked and written back.
void ElementListItemChange(ElementListParts& p, int32_t index);
// "<2/3> " and the row's display text; empty off the rows.
std::u16string ElementListTip(const ListboxModel& list, int32_t index);

// mnuAction: 1 copy, 3 remove, 4 clear all, 11 drawing on or off.
void ElementActionClick(ElementListParts& p, int16_t index);
// mnuActionArrange: 2 one layer up, 3 one layer down.
void ElementArrangeClick(ElementListParts& p, int16_t index);
// mnuActionProject: 0 save, 1 load.
void ElementProjectClick(ElementListParts& p, int16_t index);

// The named steps the commands share.
void CloseEmptyElementList(ElementListParts& p);
void DropElementSelection(ElementListParts& p);

// The editor row's title, " [", its text and "]"; empty off the rows and
// for an empty text.
std::u16string ElementEditorTip(const ListboxModel& editor, int32_t index);
// Any change of an editor row while it paints.
void ElementEditorItemChange(ElementListParts& p);
