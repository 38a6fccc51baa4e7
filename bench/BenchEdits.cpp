/*
 * Times a table of edits on one composed photo, first with the composition reusing what it kept
 * and then with reuse off. Each table entry carries two functions over the shared scene: make
 * applies the change and composes, undo puts the first state back and composes again. A timing
 * toolkit handed to the composition adds up the time spent in placements, and the loop reads that
 * total before and after each make. The figures are grouped by kind, printed per edit, then
 * reduced to medians and ratios. One scene serves all edits, so an incomplete undo would distort
 * the later figures.
 */
#include "bench/BenchEdits.h"

#include <cstdio>

#include "bench/BenchClock.h"

#ifdef _WIN32
#include "bench/BenchHeadless_win.h"
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "app/modLanguage.h"
#include "app/modMain.h"
#include "base/Text.h"
#include "compose/ComposeToolkit_win.h"
#include "compose/Composition.h"
#include "compose/HeadlessComposeHost.h"
#include "compose/SettingsRowChoices.h"
#include "compose/StandInSettingsRows.h"
#include "render/layers/ElementRecord.h"

namespace {
// The real toolkit, with the wall time of the source's placements.
class PlacementTimer : public ComposeToolkit {
public:
    void PlaceSource(CompositionState& state, std::span<const uint8_t> source, const PlacementArgs& args) override {
        const double t0 = WallMs();
        ComposeToolkit::PlaceSource(state, source, args);
        ms += WallMs() - t0;
    }
    // Grows over the toolkit's whole life and is not reset, so a reader takes the difference of
    // two readings.
    double ms = 0;
};

// What an edit may change. The references point at locals of EditsBenchCommand, so a scene must
// not outlive that call.
struct Scene {
    StandInSettingsRows& rows;
    HeadlessComposeHost& host;
    CompositionState& state;
    Composition& composition;
    std::u16string photo;
};

// Both functions must end with a composition: make because that is what gets timed, undo because
// the next run starts from its result.
struct Edit {
    const char* name;
    int kind;  // 1: leaves the placement as it was; 2: changes it; 0: F5; 3: Shift+F5
    std::function<void(Scene&)> make;  // the edit and its composition
    std::function<void(Scene&)> undo;  // back to the first state, composed
};

// An edit of settings rows, undone by their values before it.
Edit Rows(const char* name, int kind, std::vector<std::pair<std::u16string, std::u16string>> values) {
    // Shared by both functions, because each captures its own copy of the pointer: make stores the
    // old values here and undo reads them, so make has to run first.
    auto before = std::make_shared<std::map<std::u16string, std::u16string>>();
    return {name, kind,
            [values, before](Scene& s) {
                // A key may stand once in an edit's list: a second entry would store the value
                // just set, and undo would then restore that one.
                for (const auto& [key, value] : values) {
                    (*before)[key] = s.rows.ListFromKey(key);
                    s.rows.SetListFromKey(key, value);
                }
                s.composition.CreateImage();
            },
            [values, before](Scene& s) {
                for (const auto& [key, value] : values) s.rows.SetListFromKey(key, (*before)[key]);
                s.composition.CreateImage();
            }};
}

// An edit of the host's marks, radios or stored settings.
Edit Host(const char* name, int kind, std::function<void(HeadlessComposeHost&, bool on)> set) {
    // Unlike Rows, nothing is remembered: undo calls set with false, so the off value in each
    // lambda must equal the state the benchmark starts from.
    return {name, kind,
            [set](Scene& s) {
                set(s.host, true);
                s.composition.CreateImage();
            },
            [set](Scene& s) {
                set(s.host, false);
                s.composition.CreateImage();
            }};
}

std::vector<Edit> Edits(int32_t outputWidth, int32_t outputHeight) {
    const std::u16string corner = CornerStyleTexts()[1];
    ElementRecord element = StartingElementRecord(u"Quillmara");
    element.ElementsPos = u"40x40";
    const std::u16string record = ElementRecordText(element);
    // Differs from the requested size in both directions: 1200x900 gives 1224x918, the same 4:3
    // shape.
    const std::u16string otherSize = NumberText(outputWidth + 24) + u"x" + NumberText(outputHeight + 18);
    // Serves as undo for opening and reloading too: both open the scene's own photo again, so
    // there is no other source to put back.
    const auto compose = [](Scene& s) { s.composition.CreateImage(); };
    return {
        Rows("corner styles and radii", 1,
             {{u"ImageRadiusTL", corner}, {u"ImageRadiusTR", corner}, {u"ImageRadiusBL", corner},
              {u"ImageRadiusBR", corner}, {u"ImageRadiusSize1", u"40"}, {u"ImageRadiusSize2", u"40"},
              {u"ImageRadiusSize3", u"40"}, {u"ImageRadiusSize4", u"40"}}),
        Rows("frame line", 1, {{u"ImageBorderFrameWidth", u"4"}}),
        Rows("back shape", 1, {{u"ImageBackShapeColorStyle", ColorStyleTexts()[2]}, {u"ImageBackShapeFrameWidth", u"6"}}),
        Rows("shadow", 1, {{u"ImageShadowStyle", ShadowStyleTexts()[1]}}),
        Host("reflection", 1, [](HeadlessComposeHost& h, bool on) { h.options[ComposeOption::ShowImageReflection] = on; }),
        Rows("torn edges", 1,
             {{u"ImageTornEdge1", u"6"}, {u"ImageTornEdge2", u"6"}, {u"ImageTornEdge3", u"6"}, {u"ImageTornEdge4", u"6"}}),
        Rows("tag corner", 1, {{u"ImageTagRadius", UiText(264)}, {u"ImageTagRadiusSize", u"80"}}),
        Host("light overlay", 1, [](HeadlessComposeHost& h, bool on) { h.radios[ComposeRadio::ImageLight] = on ? 3 : 0; }),
        Host("effect (invert)", 1,
             [](HeadlessComposeHost& h, bool on) { h.settings[u"ImageEffect47"] = on ? u"True" : u"False"; }),
        {"text element", 1,
         [record](Scene& s) {
             // The row goes to the end of the element list, and undo takes the last row off again,
             // so nothing else may add one in between.
             s.host.elements.AddItem(u"ScriptElements", u"text", record, true, u"");
             s.composition.CreateImage();
         },
         [](Scene& s) {
             s.host.elements.rows.pop_back();
             s.composition.CreateImage();
         }},
        Rows("output size", 2, {{u"ImageSize", otherSize}}),
        Rows("picture area and place", 2, {{u"ImageSize2", u"600x400"}, {u"ImagePos", u"50x40"}}),
        {"crop region", 2,
         [](Scene& s) {
             s.state.CropRegion = {400, 300, 3000, 2250};
             s.composition.CreateImage();
         },
         [](Scene& s) {
             s.state.CropRegion = {};
             s.composition.CreateImage();
         }},
        Rows("rotation", 2, {{u"ImageRotate", u"5"}}),
        Rows("mirroring", 2, {{u"ImageFlip", u"X"}}),
        Host("fitting (stretched)", 2, [](HeadlessComposeHost& h, bool on) { h.radios[ComposeRadio::ImageCut] = on ? 4 : 0; }),
        Host("crop position (top)", 2, [](HeadlessComposeHost& h, bool on) { h.radios[ComposeRadio::ImageCut] = on ? 1 : 0; }),
        Rows("margin", 2, {{u"ImageFrameWidth", u"24"}}),
        Rows("back's opacity", 2, {{u"ImageOpacityBack", u"80"}}),
        {"File > Open (a new source)", 2, [](Scene& s) { s.composition.OpenImage(s.photo); }, compose},
        {"Refresh (F5)", 0, compose, compose},
        {"Reload (Shift+F5)", 3, [](Scene& s) { s.composition.OpenImage(s.photo, false, true); }, compose},
    };
}

struct Figures {
    double wall = 0, cpu = 0, placement = 0;  // median wall, mean CPU, mean placement wall
};
}  // namespace

int EditsBenchCommand(const std::vector<std::string>& args, int repeat) {
    std::string photo, size;
    for (size_t i = 0; i < args.size(); ++i) {
        // A --size without a value after it falls through and is taken as the photo; of several
        // plain arguments the last one counts.
        if (args[i] == "--size" && i + 1 < args.size()) size = args[++i];
        else photo = args[i];
    }
    int32_t width = 0, height = 0;
    if (photo.empty() || std::sscanf(size.c_str(), "%dx%d", &width, &height) != 2 || width < 1 || height < 1) return 2;
    if (repeat < 2) repeat = 3;
    AppState& app = ReadyHeadlessApp();
    app.BatchIdle = true;
    StandInSettingsRows rows = FreshRows(size);
    HeadlessComposeHost host(rows);
    FreshHost(host);
    host.options[ComposeOption::ActionEnabled] = true;
    CompositionState state;
    PlacementTimer toolkit;
    Composition composition(app, state, host, toolkit);
    Scene scene{rows, host, state, composition, std::u16string(photo.begin(), photo.end())};
    composition.OpenImage(scene.photo);
    if (!app.SourceLoaded || state.OutputImage.Width() != width) {
        std::fprintf(stderr, "imgbench: edits: %s gave no %s picture\n", photo.c_str(), size.c_str());
        return 1;
    }
    const std::optional<PixelSize> source = toolkit.PictureSize(state.SourceBytes);
    std::printf("edits on %s (%dx%d) composed to %dx%d; %d runs of each edit each way, in turns\n", photo.c_str(),
                source ? source->Width : 0, source ? source->Height : 0, width, height, repeat);
    std::printf("  %-28s %21s  %21s\n", "", "kept for the next", "made anew each time");
    std::printf("  %-28s %8s %6s %5s  %8s %6s %5s\n", "edit", "wall ms", "cpu ms", "place", "wall ms", "cpu ms",
                "place");

    // [kind][way]: each edit's figures.
    std::map<int, std::vector<Figures>> byKind[2];
    // One slot per way, filled by the table's single kind 3 and kind 0 entries; a second entry of
    // either kind would overwrite the first.
    Figures reload[2], refresh[2];
    for (const Edit& edit : Edits(width, height)) {
        Figures f[2];
        for (int way = 0; way < 2; ++way) {
            // Way 0 keeps, way 1 makes anew. An earlier edit ended with reuse off, so without the
            // untimed composition that follows, the first kept run would have nothing current to
            // reuse.
            composition.SetReuse(way == 0);
            composition.CreateImage();  // the first state, placed for the way
            std::vector<double> wall;
            double cpu = 0, placed = 0;
            for (int i = 0; i < repeat; ++i) {
                const double w0 = WallMs(), c0 = ThreadCpuMs(), p0 = toolkit.ms;
                edit.make(scene);
                cpu += ThreadCpuMs() - c0;
                wall.push_back(WallMs() - w0);
                placed += toolkit.ms - p0;
                // Left out of the times, though in the kept way its composition is also what the
                // next run can reuse.
                edit.undo(scene);
            }
            f[way] = {Median(wall), cpu / repeat, placed / repeat};
            // byKind is indexed by way first, then kind: byKind[0][1] collects the kept figures of
            // the kind 1 edits.
            if (edit.kind == 1 || edit.kind == 2) byKind[way][edit.kind].push_back(f[way]);
            if (edit.kind == 0) refresh[way] = f[way];
            if (edit.kind == 3) reload[way] = f[way];
        }
        // A mean over a median: 30 ms of placement in 120 ms of wall time gives 25%. A wall time
        // of 0 gives 0% instead of a division by zero.
        const auto share = [](const Figures& x) { return x.wall > 0 ? 100.0 * x.placement / x.wall : 0.0; };
        std::printf("  %d %-26s %8.1f %6.1f %4.0f%%  %8.1f %6.1f %4.0f%%\n", edit.kind, edit.name, f[0].wall, f[0].cpu,
                    share(f[0]), f[1].wall, f[1].cpu, share(f[1]));
    }
    const auto median = [](const std::vector<Figures>& v, double Figures::*field) {
        std::vector<double> values;
        for (const Figures& f : v) values.push_back(f.*field);
        return Median(values);
    };
    // The percentages divide the median placement by the median wall time, which need not equal
    // the median of the edits' own shares.
    for (int kind = 1; kind <= 2; ++kind) {
        std::printf("  kind %d, median of its edits: kept %.1f ms wall, %.1f ms cpu (placement %.0f%%); "
                    "anew %.1f ms wall, %.1f ms cpu (placement %.0f%%)\n",
                    kind, median(byKind[0][kind], &Figures::wall), median(byKind[0][kind], &Figures::cpu),
                    100.0 * median(byKind[0][kind], &Figures::placement) / median(byKind[0][kind], &Figures::wall),
                    median(byKind[1][kind], &Figures::wall), median(byKind[1][kind], &Figures::cpu),
                    100.0 * median(byKind[1][kind], &Figures::placement) / median(byKind[1][kind], &Figures::wall));
    }
    for (int way = 0; way < 2; ++way) {
        // These ratios use CPU time: a kind 1 median of 50 ms beside a reload of 200 ms prints
        // 0.250.
        const double first = median(byKind[way][1], &Figures::cpu), second = median(byKind[way][2], &Figures::cpu);
        double worst = 0;
        for (const Figures& f : byKind[way][1]) worst = std::max(worst, f.cpu);
        std::printf("  %s: cpu ratio kind 1 / Shift+F5 %.3f (the dearest edit %.3f), F5 / Shift+F5 %.3f, "
                    "kind 1 / kind 2 %.3f\n",
                    way == 0 ? "kept" : "anew", first / reload[way].cpu, worst / reload[way].cpu,
                    refresh[way].cpu / reload[way].cpu, first / second);
    }
    return 0;
}
#else
int EditsBenchCommand(const std::vector<std::string>&, int) {
    std::fprintf(stderr, "imgbench: edits draws through GDI+: run the Windows build\n");
    return 1;
}
#endif
