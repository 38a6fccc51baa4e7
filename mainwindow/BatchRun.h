// The batch run: every picture a folder search finds is opened while
// BatchIdle is False, so the composition composes and saves it at once, with
// progress on the status bar and a stop after the current picture when the
// panel's Cancel asks for it. The window's parts come in
// through BatchWindow, so the run is the same in the window and headless.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct AppState;
class IFileEnumerator;
class IProgressSink;

// What a run reads from the batch panel when it starts.
struct BatchSettings {
    std::u16string folder;   // with its trailing "\"
    std::u16string pattern;  // the search wildcard, as the row shows it
    bool subFolders = false;
    bool operator==(const BatchSettings&) const = default;
};

// The panel's texts as a run takes them: the folder gets a trailing "\", and
// subfolders are searched only when the choice row shows its first choice
// (position 0); the second, or a text that is none of the choices (-1),
// means the top folder alone.
BatchSettings BatchSettingsFromPanel(std::u16string_view folder, std::u16string_view pattern,
                                     int32_t subFolderChoice);

struct BatchWindow {
    std::function<void(bool enabled)> enableMainUI;  // menus, bars and lists around the run
    // OpenImage(path, False, False): composes and saves while BatchIdle is False.
    std::function<void(const std::u16string& path)> openImage;
    std::function<void(bool makeToOpaque)> setControlTransparent;
    // The short 440 Hz tone; `async` returns at once.
    std::function<void(bool async)> playTone;
    std::function<void()> hidePanel;
    // The information box at the end of a run that left results unsaved.
    std::function<void(const std::u16string& text)> tellUser;
    // The panel's Cancel released during the run; read before each file.
    std::function<bool()> stopRequested;
    // True before the first file, false at the end: the settings the run
    // cannot change (the effect switches) are read once in between.
    std::function<void(bool running)> holdRunSettings;
};

// How a run ended, for the callers that report it.
struct BatchResult {
    int32_t found = 0;    // files the search listed
    int32_t opened = 0;   // of those handed to the opener
    int32_t skipped = 0;  // listed but not a picture the opener reads
    int32_t failed = 0;   // opened, but their result could not be saved
    int32_t declined = 0; // opened, their result kept off the file there at the user's word
    std::u16string firstFailed;  // the first of those: the path its result was to have
    bool cancelled = false;
};

// The whole run, from disabling the window to the end sequence. The run
// stops before the next file once the panel's stop is requested (its Cancel
// released); a file whose name the opener does not read is passed over (it
// still counts in the progress), so it is never composed without its
// picture. A result that could not be saved does not stop the run; the run
// ends by telling how many were not saved and the first of them. A result
// the user declined to write over an older file is not among them.
BatchResult RunBatch(AppState& app, const BatchSettings& settings, IFileEnumerator& files, IProgressSink& status,
                     const BatchWindow& window);
