/*
 * Runs the main window's batch over a headless composition and prints counts and times. RunBatch
 * finds the files and opens each through a callback into the composition, whose save step writes
 * the picture and counts it. Builds for other systems just report an error.
 */
#include "bench/BenchBatch.h"

#include <cstdio>

#include "bench/BenchClock.h"

#ifdef _WIN32
#include "bench/BenchHeadless_win.h"
#include "app/clsFindFileApi_win.h"
#include "app/modMain.h"
#include "compose/ComposeToolkit_win.h"
#include "compose/ComposedPictureSave_win.h"
#include "compose/Composition.h"
#include "compose/HeadlessComposeHost.h"
#include "compose/StandInSettingsRows.h"
#include "mainwindow/BatchRun.h"

namespace {
// Each byte becomes one UTF-16 unit without decoding, which gives the right text for ASCII
// arguments.
std::u16string Text(const std::string& s) { return std::u16string(s.begin(), s.end()); }
}  // namespace

int BatchBenchCommand(const std::vector<std::string>& args) {
    std::vector<std::string> positional;
    std::string size;
    bool subFolders = false;
    for (size_t i = 0; i < args.size(); ++i) {
        // A --size with no value after it falls through to the positional arguments, and the count
        // test below then sees a usage error.
        if (args[i] == "--size" && i + 1 < args.size()) size = args[++i];
        else if (args[i] == "--subfolders") subFolders = true;
        else positional.push_back(args[i]);
    }
    if (positional.size() != 3 || size.empty()) return 2;
    AppState& app = ReadyHeadlessApp();
    app.BatchIdle = true;
    app.ProductTag = u"_Quillmara";
    app.AppTitleText = u"Quillmara";
    StandInSettingsRows rows = FreshRows(size);
    HeadlessComposeHost host(rows);
    FreshHost(host);
    // A fresh installation's marks; the outputs replace older ones without
    // a question, into the output folder.
    host.options[ComposeOption::RefreshNow] = true;
    host.options[ComposeOption::ImageOverwrite] = false;
    host.outputFolder = Text(positional[2]);
    CompositionState state;
    ComposeToolkit toolkit;
    Composition composition(app, state, host, toolkit);
    int32_t saved = 0;
    // Counts a picture as saved by SaveFlags[0] after the save, not by the call having returned.
    // The step holds saved and host by reference, so both must outlive the run.
    composition.SetSaveStep([&](Composition& c, std::u16string_view extension) {
        SaveComposition(c, host, extension);
        if (app.SaveFlags[0]) ++saved;
    });

    BatchWindow window;
    window.openImage = [&](const std::u16string& path) { composition.OpenImage(path, false, false); };
    window.holdRunSettings = [&](bool hold) { composition.HoldEffectSwitches(hold); };
    // The last argument is inverted: 0 with --subfolders, 1 without.
    const BatchSettings settings = BatchSettingsFromPanel(Text(positional[0]), Text(positional[1]), subFolders ? 0 : 1);
    // The clocks are read just around the run, so setting up host and composition is not counted.
    // The CPU time covers this thread alone.
    const double w0 = WallMs(), c0 = ThreadCpuMs();
    const BatchResult r = RunBatch(app, settings, SystemFileEnumerator(), host, window);
    const double wall = WallMs() - w0, cpu = ThreadCpuMs() - c0;
    std::printf("batch %s %s: %d found, %d opened, %d saved, %.1f ms (cpu %.1f ms), mean %.2f ms per file\n",
                positional[0].c_str(), positional[1].c_str(), r.found, r.opened, saved, wall, cpu,
                r.found ? wall / r.found : 0.0);
    // Compares with the pictures opened, not found, so a file that was found but not opened does
    // not change the exit code.
    return saved == r.opened ? 0 : 1;
}
#else
int BatchBenchCommand(const std::vector<std::string>&) {
    std::fprintf(stderr, "imgbench: batch needs the Windows build\n");
    return 1;
}
#endif
