// pngbench: the own PNG codec side by side with reference codecs, in one run.
//   pngbench FILE.png [--repeat N]
// Reader: decode throughput of the own reader (through zlib, and through the
// built-in inflater) against libspng decoding to 8-bit RGBA; the figure to
// hold is own / libspng >= 0.5.
// Writer: output size and time of the own writer (default filter choice and
// adaptive choice) against ImageMagick's default PNG of the same pixels
// ("convert in.pam out.png", timed as a whole process, so its start-up is
// included); printed as ratios own / ImageMagick, a figure to watch.
#include <spng.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/PamFile.h"
#include "image/ZlibBinding.h"
#include "image/c32bppDIB.h"
#include "image/cPNGparser.h"
#include "image/cPNGwriter.h"

namespace {
double MedianMs(int repeat, const std::function<bool()>& work) {
    std::vector<double> ms;
    for (int i = 0; i < repeat; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!work()) return -1;
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

bool OwnDecode(const std::vector<uint8_t>& png, c32bppDIB& image) {
    cPNGparser reader;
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
        out.resize(size);
        ok = spng_decode_image(ctx, out.data(), size, SPNG_FMT_RGBA8, 0) == 0;
    }
    spng_ctx_free(ctx);
    return ok;
}

bool RunQuiet(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: pngbench FILE.png [--repeat N]\n");
        return 2;
    }
    const std::string path = argv[1];
    int repeat = 5;
    for (int i = 2; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--repeat") repeat = std::max(1, std::atoi(argv[++i]));
    std::vector<uint8_t> png;
    if (!ReadWholeFile(path, png)) {
        std::fprintf(stderr, "pngbench: cannot read %s\n", path.c_str());
        return 1;
    }
    c32bppDIB image(HeapPixelAllocator());
    if (!OwnDecode(png, image)) {
        std::fprintf(stderr, "pngbench: the own reader cannot decode %s\n", path.c_str());
        return 1;
    }
    const double megapixels = static_cast<double>(image.Width()) * image.Height() / 1e6;
    std::printf("%s: %dx%d, %zu bytes, %d runs each (median)\n", path.c_str(), image.Width(), image.Height(),
                png.size(), repeat);

    // Each run makes its own output, as the own reader makes its image.
    const double spng = MedianMs(repeat, [&] {
        std::vector<uint8_t> rgba;
        return SpngDecode(png, rgba);
    });
    const double own = MedianMs(repeat, [&] {
        c32bppDIB img(HeapPixelAllocator());
        return OwnDecode(png, img);
    });
    OverrideZlibLibraryNames(std::vector<std::string>{});
    const double builtIn = MedianMs(repeat, [&] {
        c32bppDIB img(HeapPixelAllocator());
        return OwnDecode(png, img);
    });
    OverrideZlibLibraryNames(std::nullopt);
    if (spng < 0 || own < 0 || builtIn < 0) {
        std::fprintf(stderr, "pngbench: a decoder failed\n");
        return 1;
    }
    std::printf("read  libspng          %8.2f ms  %7.1f Mpixel/s\n", spng, megapixels / spng * 1000);
    std::printf("read  own (zlib)       %8.2f ms  %7.1f Mpixel/s\n", own, megapixels / own * 1000);
    std::printf("read  own (built-in)   %8.2f ms  %7.1f Mpixel/s\n", builtIn, megapixels / builtIn * 1000);
    std::printf("read  throughput own / libspng: %.2f (at least 0.5 wanted)\n", spng / own);

    const std::string tmp = "/tmp/pngbench_" + std::to_string(static_cast<long>(std::rand()));
    if (!WriteWholeFile(tmp + ".pam", WritePam(image))) return 1;
    const double magickMs =
        MedianMs(repeat, [&] { return RunQuiet("convert " + tmp + ".pam " + tmp + ".png"); });
    std::vector<uint8_t> magick;
    if (magickMs < 0 || !ReadWholeFile(tmp + ".png", magick)) {
        std::fprintf(stderr, "pngbench: ImageMagick's convert failed\n");
        return 1;
    }
    std::printf("write ImageMagick      %8.2f ms  %9zu bytes\n", magickMs, magick.size());
    for (const auto& [name, choice] : {std::pair{"default filter", 0}, std::pair{"adaptive filter", 6}}) {
        std::vector<uint8_t> out;
        const double ms = MedianMs(repeat, [&, choice = choice] {
            cPNGwriter writer;
            writer.SetFilterChoice(choice);
            return writer.WritePng(image, out);
        });
        if (ms < 0) {
            std::fprintf(stderr, "pngbench: the own writer failed\n");
            return 1;
        }
        std::printf("write own, %-15s %6.2f ms  %9zu bytes   size ratio %.3f  time ratio %.2f\n", name, ms,
                    out.size(), static_cast<double>(out.size()) / magick.size(), ms / magickMs);
    }
    std::remove((tmp + ".pam").c_str());
    std::remove((tmp + ".png").c_str());
    return 0;
}
