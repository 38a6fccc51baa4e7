// imgbench: times the program's codecs and effects.
//   imgbench decode FILE [--out OUT.pam] [--reader NAME] [--repeat N]
//   imgbench encode FILE OUT.EXT [--quality Q] [--encoder NAME] [--repeat N]
//   imgbench effect N FILE OUT [--threads T] [--repeat N]
//                                      (--threads 1: every effect on one thread)
//   imgbench copy FILE [--repeat N]    (one memory copy of the pixels: the
//                                       yardstick of the point effects)
//   imgbench resize FILE WIDTH HEIGHT OUT [--mode nearest|bilinear|gdiplus] [--repeat N]
//   imgbench rotate FILE ANGLE OUT [--mode nearest|bilinear|gdiplus] [--repeat N]
//   imgbench compose-steps PHOTO WIDTH OUT.png [--repeat N]
//   imgbench compose PHOTO --size WxH [--save OUT [--border GIF]] [--repeat N]
//                                      (the composition steps on a photo to an
//                                       output WIDTH wide; Windows build only)
//   imgbench edits PHOTO --size WxH [--repeat N]
//                                      (edits that keep the source's placement
//                                       and edits that change it, against
//                                       F5 and Shift+F5; Windows build only)
//   imgbench batch FOLDER PATTERN OUT --size WxH [--subfolders]
//                                      (the batch run over a folder, saved as
//                                       PNG into OUT; Windows build only)
//   imgbench gifanim PLAIN.gif OPTIMISED.gif FRAME.pam... [--delay D] [--repeat N]
//   imgbench gifplay [FILE] [--out MADE.gif] [--repeat N]
//                                      (the animated-GIF player: loading and a
//                                       frame step; Windows build only)
//   imgbench listrows [--repeat N]     (the list control's rows; Windows only)
//   imgbench listpaint [--repeat N]    (the list control's repaint; Windows only)
//   imgbench progress PHOTO [EFFECT] [--repeat N]
//                                      (an effect without and with a status-bar
//                                       field as its progress sink; Windows build only)
//   imgbench wordart [--repeat FRAMES]   (frames per second of word art in the
//                                       seven styles; Windows build only)
//   imgbench elements OUT.png [--repeat N] (ten overlay elements on 1200 x 900;
//                                       Windows build only)
//   imgbench button [--repeat N]       (the button's repaints and fade tick;
//                                       Windows build only)
// Each command runs its work N times and prints the median in milliseconds.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/BenchClock.h"
#include "bench/BenchButton.h"
#include "bench/BenchCodecs.h"
#include "bench/BenchBatch.h"
#include "bench/BenchCompose.h"
#include "bench/BenchDrag.h"
#include "bench/BenchEdits.h"
#include "bench/BenchElements.h"
#include "bench/BenchArchive.h"
#include "bench/BenchGifAnimation.h"
#include "bench/BenchGifPlayer.h"
#include "bench/BenchListbox.h"
#include "bench/BenchCropView.h"
#include "bench/BenchProgress.h"
#include "bench/BenchWordArt.h"
#include "bench/PamFile.h"
#include "render/effects/modImageEffect.h"
#include "image/c32bppDIB.h"
#ifdef _WIN32
#include "image/ImagePlatform_win.h"
#include "palette/dib/cDIB_win.h"
#endif

namespace {
struct Args {
    std::vector<std::string> positional;
    std::string out, encoder, reader;
    std::string mode = "bilinear";
    int quality = 80;
    int repeat = 1;
    int delay = 10;
    int threads = 0;  // effects: 0 chooses by the picture, 1 keeps one thread
};

int Usage() {
    std::fprintf(stderr,
                 "usage:\n"
                 "  imgbench decode FILE [--out OUT.pam] [--reader NAME] [--repeat N]\n"
                 "  imgbench encode FILE OUT.EXT [--quality Q] [--encoder NAME] [--repeat N]\n"
                 "  imgbench effect N FILE OUT [--threads T] [--repeat N]\n"
                 "  imgbench resize FILE WIDTH HEIGHT OUT [--mode nearest|bilinear|gdiplus] [--repeat N]\n"
                 "  imgbench rotate FILE ANGLE OUT [--mode nearest|bilinear|gdiplus] [--repeat N]\n"
                 "  imgbench copy FILE [--repeat N]\n"
                 "  imgbench compose-steps PHOTO WIDTH OUT.png [--repeat N]\n"
                 "  imgbench compose PHOTO --size WxH [--save OUT [--border GIF]] [--repeat N]\n"
                 "  imgbench edits PHOTO --size WxH [--repeat N]   (Windows build)\n"
                 "  imgbench cropview PHOTO [--repeat N]   (Windows build)\n"
                 "  imgbench batch FOLDER PATTERN OUT --size WxH [--subfolders]\n"
                 "  imgbench gifanim PLAIN.gif OPTIMISED.gif FRAME.pam... [--delay D] [--repeat N]\n"
                 "  imgbench gifplay [FILE] [--out MADE.gif] [--repeat N]\n"
                 "  imgbench listrows|listpaint [--repeat N]\n"
                 "  imgbench pkz-index [ENTRIES] [--repeat N]\n"
                 "  imgbench progress PHOTO [EFFECT] [--repeat N]\n"
                 "  imgbench wordart [--repeat FRAMES]\n"
                 "  imgbench elements OUT.png [--repeat N]\n"
                 "  imgbench button [--repeat N]\n"
                 "  imgbench drag PHOTO [--repeat MOVES]\n");
    return 2;
}

bool Parse(int argc, char** argv, Args& a) {
    for (int i = 2; i < argc; ++i) {
        const std::string s = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        std::string v;
        if (s == "--out") { if (!value(a.out)) return false; }
        else if (s == "--encoder") { if (!value(a.encoder)) return false; }
        else if (s == "--reader") { if (!value(a.reader)) return false; }
        else if (s == "--mode") { if (!value(a.mode)) return false; }
        else if (s == "--quality") { if (!value(v)) return false; a.quality = std::atoi(v.c_str()); }
        else if (s == "--threads") { if (!value(v)) return false; a.threads = std::max(0, std::atoi(v.c_str())); }
        else if (s == "--delay") { if (!value(v)) return false; a.delay = std::atoi(v.c_str()); }
        else if (s == "--repeat") { if (!value(v)) return false; a.repeat = std::max(1, std::atoi(v.c_str())); }
        else a.positional.push_back(s);
    }
    return true;
}

std::string Extension(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos) return "";
    std::string e = path.substr(dot + 1);
    for (char& c : e) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return e;
}

// Runs setup (not timed) and work `repeat` times and prints the medians of
// wall and thread CPU time.
template <typename Work, typename Setup = bool (*)()>
bool Timed(int repeat, Work work, Setup setup = [] { return true; }) {
    std::vector<double> wall, cpu;
    for (int i = 0; i < repeat; ++i) {
        if (!setup()) return false;
        const double w0 = WallMs(), c0 = ThreadCpuMs();
        if (!work()) return false;
        cpu.push_back(ThreadCpuMs() - c0);
        wall.push_back(WallMs() - w0);
    }
    std::printf("median %.3f ms over %zu runs, cpu %.3f ms\n", Median(wall), wall.size(), Median(cpu));
    return true;
}

bool Load(const std::string& path, c32bppDIB& image) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) {
        std::fprintf(stderr, "imgbench: cannot read %s\n", path.c_str());
        return false;
    }
    std::string error;
    if (!DecodeAny(bytes, image, error)) {
        std::fprintf(stderr, "imgbench: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

int Decode(const Args& a) {
    if (a.positional.size() != 1) return Usage();
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(a.positional[0], bytes)) {
        std::fprintf(stderr, "imgbench: cannot read %s\n", a.positional[0].c_str());
        return 1;
    }
    c32bppDIB image;
    std::string error;
    if (!Timed(a.repeat, [&] { return DecodeAny(bytes, image, error, a.reader); })) {
        std::fprintf(stderr, "imgbench: %s: %s\n", a.positional[0].c_str(), error.c_str());
        return 1;
    }
    if (!a.out.empty() && !WriteWholeFile(a.out, WritePam(image))) {
        std::fprintf(stderr, "imgbench: cannot write %s\n", a.out.c_str());
        return 1;
    }
    return 0;
}

int Encode(const Args& a) {
    if (a.positional.size() != 2) return Usage();
    c32bppDIB image;
    if (!Load(a.positional[0], image)) return 1;
    const BenchEncoder* enc = FindEncoder(Extension(a.positional[1]), a.encoder);
    if (!enc) {
        std::fprintf(stderr, "imgbench: no encoder for %s%s%s\n", a.positional[1].c_str(),
                     a.encoder.empty() ? "" : " named ", a.encoder.c_str());
        return 1;
    }
    EncodeOptions options;
    options.quality = a.quality;
    options.encoder = a.encoder;
    std::vector<uint8_t> out;
    std::string error;
    if (!Timed(a.repeat, [&] { return enc->encode(image, options, out, error); })) {
        std::fprintf(stderr, "imgbench: encoding failed: %s\n", error.c_str());
        return 1;
    }
    if (!WriteWholeFile(a.positional[1], out)) {
        std::fprintf(stderr, "imgbench: cannot write %s\n", a.positional[1].c_str());
        return 1;
    }
    return 0;
}

int Effect(const Args& a) {
    if (a.positional.size() != 3) return Usage();
    const int index = std::atoi(a.positional[0].c_str());
    const BenchEffect* effect = nullptr;
    for (const BenchEffect& e : BenchEffects())
        if (e.index == index) effect = &e;
    if (!effect) {
        std::fprintf(stderr, "imgbench: no effect %d\n", index);
        return 1;
    }
    c32bppDIB source;
    if (!Load(a.positional[1], source)) return 1;
    std::vector<uint8_t> original;
    source.GetDIBbits(original);
    c32bppDIB work;
    std::string error;
    ImageEffectModule().SetEffectThreads(a.threads);
    // Every run starts from the source pixels; only the effect is timed.
    const bool ok = Timed(
        a.repeat, [&] { return effect->apply(work, error); },
        [&] {
            if (!work.InitializeDIB(source.Width(), source.Height())) return false;
            return work.SetDIBbits(original);
        });
    if (!ok) {
        std::fprintf(stderr, "imgbench: effect %d failed: %s\n", index, error.c_str());
        return 1;
    }
    if (!WriteWholeFile(a.positional[2], WritePam(work))) {
        std::fprintf(stderr, "imgbench: cannot write %s\n", a.positional[2].c_str());
        return 1;
    }
    return 0;
}

int Copy(const Args& a) {
    if (a.positional.size() != 1) return Usage();
    c32bppDIB source(HeapPixelAllocator());
    if (!Load(a.positional[0], source)) return 1;
    const size_t bytes = static_cast<size_t>(source.scanWidth()) * source.Height();
    std::vector<uint8_t> target(bytes, 1);
    const bool ok = Timed(a.repeat, [&] {
        std::memcpy(target.data(), source.BitsPointer(), bytes);
        return target[bytes / 2] == source.BitsPointer()[bytes / 2];
    });
    return ok ? 0 : 1;
}

// The render settings of a --mode: own nearest, own bilinear, or GDI+.
bool ApplyMode(const std::string& mode, c32bppDIB& image) {
    if (mode != "nearest" && mode != "bilinear" && mode != "gdiplus") {
        std::fprintf(stderr, "imgbench: unknown mode %s\n", mode.c_str());
        return false;
    }
    image.SetGDIplusEnabled(mode == "gdiplus");
    if (mode == "gdiplus" && !image.isGDIplusEnabled()) {
        std::fprintf(stderr, "imgbench: GDI+ is not available here\n");
        return false;
    }
    image.SetHighQualityInterpolation(mode != "nearest");
    return true;
}

int Resize(const Args& a) {
    if (a.positional.size() != 4) return Usage();
    const int32_t w = std::atoi(a.positional[1].c_str()), h = std::atoi(a.positional[2].c_str());
    c32bppDIB source;
    if (!Load(a.positional[0], source)) return 1;
    std::vector<uint8_t> original;
    source.GetDIBbits(original);
    c32bppDIB work;
    if (!ApplyMode(a.mode, work)) return 1;
    // Every run resizes the source pixels afresh; only Resize is timed.
    const auto setup = [&] {
        if (!work.InitializeDIB(source.Width(), source.Height())) return false;
        return work.SetDIBbits(original);
    };
    if (!Timed(a.repeat, [&] { return work.Resize(w, h); }, setup)) {
        std::fprintf(stderr, "imgbench: resize to %dx%d failed\n", w, h);
        return 1;
    }
    if (!WriteWholeFile(a.positional[3], WritePam(work))) {
        std::fprintf(stderr, "imgbench: cannot write %s\n", a.positional[3].c_str());
        return 1;
    }
    return 0;
}

int Rotate(const Args& a) {
    if (a.positional.size() != 3) return Usage();
    const float angle = static_cast<float>(std::atof(a.positional[1].c_str()));
    c32bppDIB source;
    if (!Load(a.positional[0], source)) return 1;
    if (!ApplyMode(a.mode, source)) return 1;
    // A canvas that holds the picture at any angle.
    const double diagonal = std::sqrt(double(source.Width()) * source.Width() + double(source.Height()) * source.Height());
    const int32_t side = static_cast<int32_t>(std::ceil(diagonal)) + 2;
    c32bppDIB canvas;
    const auto setup = [&] { return canvas.InitializeDIB(side, side); };
    const RenderOptions options{.destX = side / 2, .destY = side / 2, .destHostDIB = &canvas, .Angle = angle,
                                .CenterOnDestXY = true};
    if (!Timed(a.repeat, [&] { return source.Render(nullptr, options); }, setup)) {
        std::fprintf(stderr, "imgbench: rotation failed\n");
        return 1;
    }
    if (!WriteWholeFile(a.positional[2], WritePam(canvas))) {
        std::fprintf(stderr, "imgbench: cannot write %s\n", a.positional[2].c_str());
        return 1;
    }
    return 0;
}
int ComposeSteps(const Args& a) {
    if (a.positional.size() != 3) return Usage();
    std::vector<uint8_t> photo;
    if (!ReadWholeFile(a.positional[0], photo)) {
        std::fprintf(stderr, "imgbench: cannot read %s\n", a.positional[0].c_str());
        return 1;
    }
    // The output keeps the photo's ratio; its size is known before the
    // composition runs, so finding it is not timed.
    c32bppDIB probe;
    if (!Load(a.positional[0], probe)) return 1;
    const int32_t w = std::atoi(a.positional[1].c_str());
    const int32_t h = static_cast<int32_t>(std::lround(static_cast<double>(w) * probe.Height() / probe.Width()));
    if (w < 32 || h < 32) return Usage();
    std::vector<uint8_t> png;
    std::string error;
    if (!Timed(a.repeat, [&] { return BenchComposeSteps(photo, w, h, png, error); })) {
        std::fprintf(stderr, "imgbench: compose-steps: %s\n", error.c_str());
        return 1;
    }
    if (!WriteWholeFile(a.positional[2], png)) {
        std::fprintf(stderr, "imgbench: cannot write %s\n", a.positional[2].c_str());
        return 1;
    }
    return 0;
}
int Elements(const Args& a) {
    if (a.positional.size() != 1) return Usage();
    std::vector<uint8_t> png;
    std::string error;
    if (!Timed(a.repeat, [&] { return BenchElements(png, error); })) {
        std::fprintf(stderr, "imgbench: elements: %s\n", error.c_str());
        return 1;
    }
    if (!WriteWholeFile(a.positional[0], png)) {
        std::fprintf(stderr, "imgbench: cannot write %s\n", a.positional[0].c_str());
        return 1;
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    InstallWin32ImagePlatform();  // as the program does
    InstallDibSectionMemory();
#endif
    if (argc < 2) return Usage();
    Args a;
    if (!Parse(argc, argv, a)) return Usage();
    const std::string cmd = argv[1];
    if (cmd == "decode") return Decode(a);
    if (cmd == "encode") return Encode(a);
    if (cmd == "effect") return Effect(a);
    if (cmd == "copy") return Copy(a);
    if (cmd == "resize") return Resize(a);
    if (cmd == "rotate") return Rotate(a);
    if (cmd == "compose-steps") return ComposeSteps(a);
    if (cmd == "batch") { const int rc = BatchBenchCommand(a.positional); return rc == 2 ? Usage() : rc; }
    if (cmd == "edits") { const int rc = EditsBenchCommand(a.positional, a.repeat); return rc == 2 ? Usage() : rc; }
    if (cmd == "compose") { const int rc = ComposeBenchCommand(a.positional, a.repeat); return rc == 2 ? Usage() : rc; }
    if (cmd == "elements") return Elements(a);
    if (cmd == "gifplay") {
        const int rc = GifPlayerCommand(a.positional, a.out, a.repeat);
        return rc == 2 ? Usage() : rc;
    }
    if (cmd == "progress") {
        const int rc = ProgressCommand(a.positional, a.repeat);
        return rc == 2 ? Usage() : rc;
    }
    if (cmd == "wordart") return WordArtCommand(a.repeat > 1 ? a.repeat : 60);
    if (cmd == "pkz-index") {
        const int rc = ArchiveIndexCommand(a.positional, a.repeat);
        return rc == 2 ? Usage() : rc;
    }
    if (cmd == "button") return ButtonBenchCommand(a.repeat);
    if (cmd == "drag") return a.positional.size() == 1 ? DragBenchCommand(a.positional[0], a.repeat) : Usage();
    if (cmd == "gifanim") {
        const int rc = GifAnimationCommand(a.positional, a.delay, a.repeat);
        return rc == 2 ? Usage() : rc;
    }
#ifdef _WIN32
    if (cmd == "listrows" || cmd == "listpaint") return ListboxCommand(cmd, a.repeat);
    if (cmd == "cropview") {
        const int rc = CropViewCommand(a.positional, a.repeat);
        return rc == 2 ? Usage() : rc;
    }
#endif
    return Usage();
}
