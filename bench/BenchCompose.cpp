/*
 * Times whole compositions of one photo in a headless host, drawn on Windows through GDI+.
 * ComposeBenchCommand opens the photo once, runs CreateImage repeatedly and prints medians, while
 * TimingToolkit stands between the composition and the real toolkit and adds up milliseconds by
 * stage. With --save, SaveBench then uses the same composition and host for a second series that
 * also writes a file; the stage totals are printed before it, so its drawing does not enter them.
 * On other platforms the command prints a message and returns 1.
 */
#include "bench/BenchCompose.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

#include "bench/BenchClock.h"

#ifdef _WIN32
#include "bench/BenchHeadless_win.h"
#include <windows.h>
#include <psapi.h>

#include "app/modMain.h"
#include "compose/ComposeToolkit_win.h"
#include "compose/ComposedPictureSave_win.h"
#include "compose/ISaveHost.h"
#include "compose/Composition.h"
#include "compose/HeadlessComposeHost.h"
#include "compose/StandInSettingsRows.h"

namespace {
// Times every drawing operation by its name, around the real toolkit.
class TimingToolkit : public IComposeToolkit {
public:
    // Total milliseconds by stage, over all timed calls so far; a stage has no entry until its
    // first call.
    std::map<std::string, double> ms;

private:
    // Runs f and adds its wall time to the stage, which starts at 0 because the map
    // value-initialises a new entry. The result must be held while the clock is read again, and a
    // variable cannot hold void, so the void operations return a dummy 0 from their lambdas. Calls
    // that inner_ makes to its own methods do not come back through this wrapper and are not
    // counted twice.
    template <typename F>
    auto Time(const char* stage, F&& f) {
        const double t0 = WallMs();
        auto result = f();
        ms[stage] += WallMs() - t0;
        return result;
    }

public:

    std::optional<PixelSize> PictureSize(std::span<const uint8_t> b) override {
        return Time("source size", [&] { return inner_.PictureSize(b); });
    }
    std::optional<PixelSize> DeclaredSize(std::span<const uint8_t> b) override {
        return Time("declared sizes", [&] { return inner_.DeclaredSize(b); });
    }
    std::optional<PixelSize> DeclaredFileSize(std::u16string_view p) override {
        return Time("declared sizes", [&] { return inner_.DeclaredFileSize(p); });
    }
    bool LoadPicture(c32bppDIB& i, std::span<const uint8_t> b) override {
        return Time("decode", [&] { return inner_.LoadPicture(i, b); });
    }
    void PlaceSource(CompositionState& s, std::span<const uint8_t> b, const PlacementArgs& a) override {
        Time("source placement", [&] { inner_.PlaceSource(s, b, a); return 0; });
    }
    std::vector<uint8_t> FadedSource(std::span<const uint8_t> b, int32_t o) override {
        return Time("faded source", [&] { return inner_.FadedSource(b, o); });
    }
    void DrawRoundRect(c32bppDIB& t, const RoundRectCall& c) override {
        // One method serves two stages: a texture fill counts as the content shape and any other
        // fill kind as shapes, so their costs stay apart in the report.
        Time(c.fill.kind == FillKind::Texture ? "content shape" : "shapes", [&] { inner_.DrawRoundRect(t, c); return 0; });
    }
    void FillPolygon(c32bppDIB& t, const PolygonCall& c) override {
        Time("tag corner", [&] { inner_.FillPolygon(t, c); return 0; });
    }
    void ApplyEffect(c32bppDIB& t, int16_t i, IProgressSink& p) override {
        Time("effects", [&] { inner_.ApplyEffect(t, i, p); return 0; });
    }
    void DrawOverlay(c32bppDIB& t, const OverlayCall& c) override {
        Time("overlays", [&] { inner_.DrawOverlay(t, c); return 0; });
    }
    void DrawElement(c32bppDIB& t, const ElementCall& c) override {
        Time("elements", [&] { inner_.DrawElement(t, c); return 0; });
    }
    void RenderPicture(c32bppDIB& s, c32bppDIB& t, int32_t x, int32_t y, int32_t o, float a) override {
        Time("layer renders", [&] { inner_.RenderPicture(s, t, x, y, o, a); return 0; });
    }
    // Forwarded without a clock: any time it takes shows in the composition's median but in no
    // stage.
    void CutOutPenLayer(c32bppDIB& p, const c32bppDIB& i) override { inner_.CutOutPenLayer(p, i); }
    void TearEdges(c32bppDIB& l, const TornEdgeOptions& o) override {
        Time("torn edges", [&] { inner_.TearEdges(l, o); return 0; });
    }
    void DrawShadow(const c32bppDIB& p, c32bppDIB& o, int32_t s, int32_t d, int32_t c, int32_t op, float a) override {
        Time("shadow", [&] { inner_.DrawShadow(p, o, s, d, c, op, a); return 0; });
    }
    void Reflect(c32bppDIB& o, const ReflectionArgs& a) override {
        Time("reflection", [&] { inner_.Reflect(o, a); return 0; });
    }
    void Perspective(c32bppDIB& o, float t1, float t2) override {
        Time("perspective", [&] { inner_.Perspective(o, t1, t2); return 0; });
    }
    void FillWorkArea(HDC__* dc, int32_t w, int32_t h, int32_t c, bool q, int32_t s) override {
        Time("work area", [&] { inner_.FillWorkArea(dc, w, h, c, q, s); return 0; });
    }
    void ShowPicture(HDC__* dc, c32bppDIB& p, int32_t x, int32_t y) override {
        Time("work area", [&] { inner_.ShowPicture(dc, p, x, y); return 0; });
    }
    void DrawRulerLine(HDC__* dc, float x1, float y1, float x2, float y2, int32_t c) override {
        Time("rulers", [&] { inner_.DrawRulerLine(dc, x1, y1, x2, y2, c); return 0; });
    }
    void DrawRulerLabel(HDC__* dc, std::u16string_view t, float x, float y, int32_t c) override {
        Time("rulers", [&] { inner_.DrawRulerLabel(dc, t, x, y, c); return 0; });
    }
    PixelSize MeasureRulerLabel(HDC__* dc, std::u16string_view t) override {
        return Time("rulers", [&] { return inner_.MeasureRulerLabel(dc, t); });
    }
    bool CopyWorkArea(HDC__* dc, int32_t w, int32_t h, c32bppDIB& into) override {
        return Time("work area", [&] { return inner_.CopyWorkArea(dc, w, h, into); });
    }
    void PutWorkArea(HDC__* dc, c32bppDIB& from) override {
        Time("work area", [&] { inner_.PutWorkArea(dc, from); return 0; });
    }

private:
    ComposeToolkit inner_;
};
}  // namespace

// --save OUT: the composition saved as the save-as command does, replacing
// OUT without a question; prints the whole call and the save step's share.
static int SaveBench(Composition& composition, HeadlessComposeHost& host, const std::string& out, int repeat) {
    // Answers yes to any question, so a run does not wait for a person, and hands the save code
    // the composing host's own player. It keeps a reference, so that player must outlive it.
    struct Host : ISaveHost {
        explicit Host(IAniGifPlayer& p) : player(p) {}
        bool AskYesNo(std::u16string_view) override { return true; }
        IAniGifPlayer& Player() override { return player; }
        IAniGifPlayer& player;
    } saveHost(host.player);
    host.options[ComposeOption::ImageOverwrite] = false;
    host.options[ComposeOption::OutputToSource] = true;
    double saveMs = 0;
    // The step captures saveMs and saveHost by reference, and both end with this function. The
    // composition must therefore not run the step after SaveBench returns; the caller makes no
    // further image once it has.
    composition.SetSaveStep([&](Composition& c, std::u16string_view extension) {
        const double t0 = WallMs();
        SaveComposition(c, saveHost, extension);
        saveMs += WallMs() - t0;
    });
    std::vector<double> wall;
    const std::u16string target(out.begin(), out.end());
    for (int i = 0; i < repeat; ++i) {
        const double w0 = WallMs();
        composition.CreateImage(target, true);
        wall.push_back(WallMs() - w0);
        if (!composition.App().SaveFlags[0]) {
            std::fprintf(stderr, "imgbench: compose: %s was not saved\n", out.c_str());
            return 1;
        }
    }
    // The mean save is set against the median of the whole call: 300 ms of saves over 10 runs is
    // 30 ms each, and against a median of 120 ms that prints 25%.
    std::printf("compose and save %s: median %.3f ms, the save %.3f ms (%.0f%%)\n", out.c_str(), Median(wall),
                saveMs / repeat, 100.0 * saveMs / repeat / Median(wall));
    return 0;
}

int ComposeBenchCommand(const std::vector<std::string>& args, int repeat) {
    std::string photo, size, save, border;
    // A flag takes the next argument as its value and skips it. A flag that ends the list has no
    // value and falls through to the photo branch, so "a.jpg --size" leaves size empty and returns
    // 2.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--size" && i + 1 < args.size()) size = args[++i];
        else if (args[i] == "--save" && i + 1 < args.size()) save = args[++i];
        else if (args[i] == "--border" && i + 1 < args.size()) border = args[++i];
        else photo = args[i];
    }
    if (photo.empty() || size.empty()) return 2;
    AppState& app = ReadyHeadlessApp();
    StandInSettingsRows rows = FreshRows(size);
    HeadlessComposeHost host(rows);
    // The defaults of a fresh installation, without the crop view after
    // opening (there is none headless).
    FreshHost(host);
    // The results are read from state and toolkit after the runs, so both are declared before the
    // composition that works on them and outlive it.
    CompositionState state;
    TimingToolkit toolkit;
    Composition composition(app, state, host, toolkit);
    if (!border.empty()) {  // an animated border: the mask, from its own folder
        // Splits after the last slash of either kind: "gifs/gold.gif" has cut 4, giving the folder
        // "gifs/" and the mask "gold.gif". Without a slash cut is npos, and cut + 1 wraps to 0, so
        // the folder is empty and the whole name is the mask.
        const size_t cut = border.find_last_of("\\/");
        host.maskFolder = std::u16string(border.begin(), border.begin() + (cut + 1));
        host.settings[u"ImageMask"] = std::u16string(border.begin() + (cut + 1), border.end());
    }
    const std::u16string path(photo.begin(), photo.end());
    // Opened with edit mode off (the source alone, not drawn headless), so
    // that every composition the process makes is a timed one.
    host.options[ComposeOption::RefreshNow] = false;
    const double open0 = WallMs();
    composition.OpenImage(path);
    const double openMs = WallMs() - open0;
    host.options[ComposeOption::RefreshNow] = true;
    if (!app.SourceLoaded) {
        std::fprintf(stderr, "imgbench: compose: %s gave no picture\n", photo.c_str());
        return 1;
    }
    std::vector<double> wall, cpu;
    for (int i = 0; i < repeat; ++i) {
        // The CPU readings sit inside the wall readings, so both span the same single CreateImage
        // call.
        const double w0 = WallMs(), c0 = ThreadCpuMs();
        composition.CreateImage();
        cpu.push_back(ThreadCpuMs() - c0);
        wall.push_back(WallMs() - w0);
    }
    if (state.OutputImage.Width() == 0) {
        std::fprintf(stderr, "imgbench: compose: %s gave no picture\n", photo.c_str());
        return 1;
    }
    std::printf("compose %s to %dx%d: median %.3f ms over %zu runs, cpu %.3f ms (opening: %.3f ms)\n",
                photo.c_str(), state.OutputImage.Width(), state.OutputImage.Height(), Median(wall), wall.size(),
                Median(cpu), openMs);
    // Each figure is a mean per run, unlike the medians above, and the map's order makes the
    // stages print alphabetically rather than in drawing order.
    for (const auto& [stage, total] : toolkit.ms) std::printf("  %-18s %9.3f ms\n", stage.c_str(), total / repeat);
    if (!save.empty() && SaveBench(composition, host, save, repeat) != 0) return 1;
    PROCESS_MEMORY_COUNTERS counters{};
    // Windows needs the structure's size set before the call. The peak covers the whole process so
    // far, opening and saving included; if the query fails, the line is left out and the command
    // still succeeds.
    counters.cb = sizeof counters;
    if (K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        std::printf("  peak working set   %9.1f MB\n", counters.PeakWorkingSetSize / (1024.0 * 1024.0));
    return 0;
}
#else
int ComposeBenchCommand(const std::vector<std::string>&, int) {
    std::fprintf(stderr, "imgbench: compose draws through GDI+: run the Windows build\n");
    return 1;
}
#endif
