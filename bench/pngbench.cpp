// pngbench: the own PNG codec side by side with reference codecs, in one run.
//   pngbench FILE.png... [--repeat N] [--no-optipng] [--read-only]
// Reader: decode time of the own reader (through zlib, and through the
// built-in inflater) against libspng and libpng (both to 8-bit RGBA),
// summed over the files. The readers take turns within every repeat, and
// each is timed cold (a fresh output per run, so first touch of its memory
// counts) and warm (one reader and output reused); medians of wall and
// thread CPU time, and throughput ratios own / reference (at least 1 is the
// aim).
// Writer: output size of the own writer (default and adaptive filter
// choice) against ImageMagick's PNG of the same pixels and against that file
// after "optipng -o2" (left out with --no-optipng: it takes minutes on a
// large photo); own time in process, ImageMagick's as a whole process.
// --read-only leaves the writer out.
#include <png.h>
#include <spng.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/BenchClock.h"
#include "bench/PamFile.h"
#include "image/ZlibBinding.h"
#include "image/c32bppDIB.h"
#include "image/cPNGparser.h"
#include "image/cPNGwriter.h"

namespace {
struct Sample {
    std::vector<double> wall, cpu;
    bool failed = false;
    void Time(const std::function<bool()>& work) {
        const double w0 = WallMs(), c0 = ThreadCpuMs();
        failed |= !work();
        cpu.push_back(ThreadCpuMs() - c0);
        wall.push_back(WallMs() - w0);
    }
};

bool OwnDecode(cPNGparser& reader, const std::vector<uint8_t>& png, c32bppDIB& image) {
    reader.SetSkipGdiPlus(true);
    return reader.LoadStream(png, image, 0, static_cast<int64_t>(png.size()), 0) && image.HasImage();
}

bool SpngDecode(const std::vector<uint8_t>& png, std::vector<uint8_t>& out) {
    spng_ctx* ctx = spng_ctx_new(0);
    if (!ctx) return false;
    size_t size = 0;
    bool ok = spng_set_png_buffer(ctx, png.data(), png.size()) == 0 &&
              spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size) == 0;
    if (ok) {
        if (out.size() != size) out.resize(size);
        ok = spng_decode_image(ctx, out.data(), size, SPNG_FMT_RGBA8, 0) == 0;
    }
    spng_ctx_free(ctx);
    return ok;
}

bool LibpngDecode(const std::vector<uint8_t>& png, std::vector<uint8_t>& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return false;
    image.format = PNG_FORMAT_RGBA;
    const size_t size = PNG_IMAGE_SIZE(image);
    if (out.size() != size) out.resize(size);
    const bool ok = png_image_finish_read(&image, nullptr, out.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

bool RunQuiet(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> paths;
    int repeat = 5;
    bool optipng = true;
    bool writer = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--repeat" && i + 1 < argc) repeat = std::max(1, std::atoi(argv[++i]));
        else if (a == "--no-optipng") optipng = false;
        else if (a == "--read-only") writer = false;
        else paths.push_back(a);
    }
    if (paths.empty()) {
        std::fprintf(stderr, "usage: pngbench FILE.png... [--repeat N] [--no-optipng] [--read-only]\n");
        return 2;
    }
    struct File {
        std::string path;
        std::vector<uint8_t> png;
        std::unique_ptr<c32bppDIB> image;
    };
    std::vector<File> files;
    double megapixels = 0;
    for (const std::string& path : paths) {
        File f{path, {}, std::make_unique<c32bppDIB>(HeapPixelAllocator())};
        cPNGparser reader;
        std::vector<uint8_t> check;
        if (!ReadWholeFile(path, f.png) || !OwnDecode(reader, f.png, *f.image) || !SpngDecode(f.png, check) ||
            !LibpngDecode(f.png, check))
            continue;  // a file one of the readers refuses (PngSuite's broken ones) is left out
        megapixels += static_cast<double>(f.image->Width()) * f.image->Height() / 1e6;
        files.push_back(std::move(f));
    }
    if (files.empty()) {
        std::fprintf(stderr, "pngbench: no file all readers decode\n");
        return 1;
    }
    std::printf("%zu file(s), %.2f Mpixel, %d repeats, readers in turn within each\n", files.size(), megapixels,
                repeat);

    // Readers by name; "warm" keeps one reader and one output per file.
    enum { kSpng, kLibpng, kOwnZlib, kOwnBuiltIn, kReaders };
    const char* names[kReaders] = {"libspng", "libpng", "own (zlib)", "own (built-in)"};
    Sample cold[kReaders], warm[kReaders];
    std::vector<std::vector<uint8_t>> warmRgba(files.size());
    std::vector<cPNGparser> warmReaders(files.size());
    std::vector<std::unique_ptr<c32bppDIB>> warmImages;
    for (size_t i = 0; i < files.size(); ++i) warmImages.push_back(std::make_unique<c32bppDIB>(HeapPixelAllocator()));
    auto run = [&](int reader, bool reuse) {
        if (reader == kOwnBuiltIn) OverrideZlibLibraryNames(std::vector<std::string>{});
        (reuse ? warm : cold)[reader].Time([&] {
            bool ok = true;
            for (size_t i = 0; i < files.size(); ++i) {
                const auto& png = files[i].png;
                if (reader == kSpng || reader == kLibpng) {
                    std::vector<uint8_t> fresh;
                    std::vector<uint8_t>& out = reuse ? warmRgba[i] : fresh;
                    ok &= reader == kSpng ? SpngDecode(png, out) : LibpngDecode(png, out);
                } else if (reuse) {
                    ok &= OwnDecode(warmReaders[i], png, *warmImages[i]);
                } else {
                    cPNGparser r;
                    c32bppDIB img(HeapPixelAllocator());
                    ok &= OwnDecode(r, png, img);
                }
            }
            return ok;
        });
        if (reader == kOwnBuiltIn) {
            // zlib found again and its exports looked up outside the timing,
            // as the program does once per process.
            OverrideZlibLibraryNames(std::nullopt);
            cPNGparser r;
            c32bppDIB img(HeapPixelAllocator());
            OwnDecode(r, files[0].png, img);
        }
    };
    for (int i = 0; i < repeat; ++i)
        for (int reader = 0; reader < kReaders; ++reader) {
            run(reader, false);
            run(reader, true);
        }
    for (int reader = 0; reader < kReaders; ++reader)
        if (cold[reader].failed || warm[reader].failed) {
            std::fprintf(stderr, "pngbench: %s failed\n", names[reader]);
            return 1;
        }
    for (const auto& [label, samples] : {std::pair{"cold", cold}, std::pair{"warm", warm}}) {
        for (int reader = 0; reader < kReaders; ++reader) {
            const double wall = Median(samples[reader].wall), cpu = Median(samples[reader].cpu);
            std::printf("read %s  %-15s wall %9.2f ms  cpu %9.2f ms  %7.1f Mpixel/s (cpu)\n", label, names[reader], wall,
                        cpu, megapixels / cpu * 1000);
        }
        for (int own : {kOwnZlib, kOwnBuiltIn})
            for (int ref : {kSpng, kLibpng})
                std::printf("read %s  throughput %s / %s: wall %.2f, cpu %.2f\n", label, names[own], names[ref],
                            Median(samples[ref].wall) / Median(samples[own].wall),
                            Median(samples[ref].cpu) / Median(samples[own].cpu));
    }

    if (!writer) return 0;
    // Writer: sizes summed over the files.
    const std::string tmp = "/tmp/pngbench_" + std::to_string(static_cast<long>(getpid()));
    size_t magickBytes = 0, optipngBytes = 0, ownBytes[2] = {0, 0};
    double magickMs = 0, ownMs[2] = {0, 0};
    for (const File& f : files) {
        if (!WriteWholeFile(tmp + ".pam", WritePam(*f.image))) return 1;
        Sample m;
        for (int i = 0; i < repeat; ++i) m.Time([&] { return RunQuiet("convert " + tmp + ".pam " + tmp + ".png"); });
        std::vector<uint8_t> bytes;
        if (m.failed || !ReadWholeFile(tmp + ".png", bytes)) {
            std::fprintf(stderr, "pngbench: ImageMagick's convert failed\n");
            return 1;
        }
        magickMs += Median(m.wall);
        magickBytes += bytes.size();
        if (optipng && (!RunQuiet("optipng -quiet -o2 " + tmp + ".png") || !ReadWholeFile(tmp + ".png", bytes))) {
            std::fprintf(stderr, "pngbench: optipng failed\n");
            return 1;
        }
        optipngBytes += bytes.size();
        for (int k = 0; k < 2; ++k) {
            std::vector<uint8_t> out;
            Sample s;
            for (int i = 0; i < repeat; ++i)
                s.Time([&] {
                    cPNGwriter writer;
                    writer.SetFilterChoice(k == 0 ? 0 : 6);
                    return writer.WritePng(*f.image, out);
                });
            if (s.failed) {
                std::fprintf(stderr, "pngbench: the own writer failed on %s\n", f.path.c_str());
                return 1;
            }
            ownMs[k] += Median(s.wall);
            ownBytes[k] += out.size();
        }
    }
    std::remove((tmp + ".pam").c_str());
    std::remove((tmp + ".png").c_str());
    std::printf("write ImageMagick        %9.2f ms (whole process)  %10zu bytes\n", magickMs, magickBytes);
    if (optipng) std::printf("write optipng -o2 of it                            %10zu bytes\n", optipngBytes);
    const char* filters[2] = {"default filter", "adaptive filter"};
    for (int k = 0; k < 2; ++k)
        std::printf("write own, %-15s %7.2f ms  %10zu bytes  size / ImageMagick %.3f  / optipng %.3f\n", filters[k],
                    ownMs[k], ownBytes[k], static_cast<double>(ownBytes[k]) / magickBytes,
                    optipng ? static_cast<double>(ownBytes[k]) / optipngBytes : 0.0);
    return 0;
}
