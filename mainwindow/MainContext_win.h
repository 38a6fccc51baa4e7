// What every concern of the main window works with. The window makes one
// context at load; each concern's Register(MainContext&) connects its
// handlers to the command table, the controls' events and the hooks below,
// and keeps its own state in its own file. Concerns never include each
// other: what one concern offers another goes through a hook here.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

struct AppState;
struct CanvasState;
struct CompositionState;
class CommandTable;
class Composition;
class IComposeHost;
class IProgressSink;
class ISettingsRows;
class frmMain;

// The window behaviours the composition and the other concerns call, each
// installed by the concern that owns it. An empty hook does the least: the
// window stays as it is.
struct MainWindowHooks {
    std::function<void()> resize;                      // layout
    std::function<void(bool hide)> slideSettingsPanel; // layout and panels
    std::function<void(bool makeToOpaque)> setControlTransparent;
    std::function<void()> fillExifPanel;               // EXIF panel
    std::function<void(int16_t& keyCode, int16_t shift)> keyDown;  // function keys
    std::function<bool()> cropViewShown;               // crop view
    std::function<void()> showCropView;
    std::function<void(bool showWorkArea)> endRegionSelect;
    std::function<void()> toggleCropView;              // crop view: Image item 11 opens or leaves it
    std::function<void()> showWelcome;                 // the welcome window (load, scheme button)
    std::function<void()> showTemplatePicker;          // the template picker
    std::function<void()> toggleElementPanel;          // Button2's click: element list and editor (panels)
    std::function<void()> closeElementPanel;           // panels: the element list and editor closed, in any mode
    std::function<void(std::u16string_view record)> fillElementPanel;  // the element editor (elements)
    std::function<void()> updateSelectedElement;       // editor rows into the selected element (elements)
    std::function<void(bool reRender)> applyThemeColor;  // theme (the load, with a re-render)
    std::function<void(bool visible)> showSettingsBar; // panels: the edit-mode entries and bars
    std::function<void(bool enabled)> enableMainUI;    // panels: menus and panels around a batch run
    std::function<void(void* hDrop)> dropFile;         // files dropped on the window (HDROP; the hook releases it)
    std::function<void()> randomMask;                  // the Mask menu's random mask (F7)
    std::function<void(bool& cancel)> unload;          // shut-down: the window's Unload (cancel keeps it)
};

struct MainContext {
    frmMain& form;
    AppState& app;
    CommandTable& commands;
    Composition& composer;
    CompositionState& state;
    IComposeHost& host;
    ISettingsRows& rows;     // the settings panel (Listbox1)
    IProgressSink& status;   // the status bar's progress
    CanvasState& canvas;
    MainWindowHooks& hooks;
};
