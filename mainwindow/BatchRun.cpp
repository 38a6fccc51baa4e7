/*
 * Searches a folder, opens the readable pictures one after another and counts how each ended. The
 * opener returns nothing; its outcome is read from the save fields of AppState, which are cleared
 * before each picture. The steps before the loop are undone after it, and a stop only leaves the
 * loop, so the window is enabled again in that case too.
 */
#include "mainwindow/BatchRun.h"

#include "app/clsFindFileApi.h"
#include "app/modCommon.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "base/ProgressSink.h"
#include "base/Text.h"
#include "compose/CompositionPreparation.h"

namespace {
template <typename F, typename... A>
void Call(const F& f, A&&... a) {
    // Calling an empty std::function throws, so a hook that is not set is skipped; a headless run
    // can leave out what it lacks.
    if (f) f(std::forward<A>(a)...);
}
}  // namespace

BatchSettings BatchSettingsFromPanel(std::u16string_view folder, std::u16string_view pattern,
                                     int32_t subFolderChoice) {
    BatchSettings s;
    s.folder = WithBackslash(folder);
    s.pattern = std::u16string(pattern);
    s.subFolders = subFolderChoice == 0;
    return s;
}

BatchResult RunBatch(AppState& app, const BatchSettings& settings, IFileEnumerator& files, IProgressSink& status,
                     const BatchWindow& window) {
    Call(window.enableMainUI, false);
    app.BatchIdle = false;
    Call(window.holdRunSettings, true);
    Call(window.playTone, true);
    BatchResult result;
    {  // the finder lives until the end sequence begins
        // Its entries are numbered from 1, hence the loop bounds.
        clsFindFileApi finder(files);
        finder.FindFiles(settings.folder, settings.pattern, kFindFiles, settings.subFolders);
        result.found = finder.Count();
        for (int32_t i = 1; i <= result.found; ++i) {
            if (window.stopRequested && window.stopRequested()) {
                result.cancelled = true;
                break;
            }
            const std::u16string path = finder.Files(i).value_or(u"");
            if (NamesReadablePicture(path)) {
                // The composition says whether it saved and where it was to save.
                app.SaveFlags[0] = false;
                // Without this reset a picture would inherit the outcome of the one before.
                app.SaveDeclined = false;
                app.OutputPath.clear();
                Call(window.openImage, path);
                // A decline is tested first, so a picture enters at most one of the two counts.
                // The test failed++ == 0 holds for the first failure only; if no output path was
                // set, the source path is reported.
                ++result.opened;
                // A result the user chose not to write over the file there
                // is kept out of the failures.
                if (app.SaveDeclined) ++result.declined;
                else if (!app.SaveFlags[0] && result.failed++ == 0)
                    result.firstFailed = app.OutputPath.empty() ? path : app.OutputPath;
            } else {
                ++result.skipped;
            }
            Call(window.setControlTransparent, false);
            status.SetMax(result.found);
            status.Value(i);
            status.PumpMessages();  // a Cancel release is handled here
        }
    }
    status.Value(0);
    status.SetMax(100);
    Call(window.playTone, false);
    Call(window.playTone, false);
    Call(window.hidePanel);
    // Waiting messages are handled while BatchIdle is still false and before the window is enabled
    // again.
    status.PumpMessages();
    app.BatchIdle = true;
    Call(window.holdRunSettings, false);
    Call(window.enableMainUI, true);
    // The box comes last, when the normal state is already restored.
    if (result.failed > 0)
        Call(window.tellUser, UiText(507) + NumberText(result.failed) + u"\r\n" + result.firstFailed);
    return result;
}
