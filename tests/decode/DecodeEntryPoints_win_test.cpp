// Every way the program decodes an encoded picture, against the hostile
// fixtures (tests/fixtures/hostile/README.md): small files that declare a
// size over the picture budget, or within it but far beyond what their data
// hold, or that are cut short. Each entry point must give no picture for
// them and hand none of them to GDI+'s decoder (which decodes a whole
// picture as it opens it), and must decode the good pictures of each
// format. What the whole table costs the process is read from its peak
// memory.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ProcessScratch.h"
#include "TestPaths.h"
#include "base/BinaryFile.h"
#include "base/GdiPlusSession_win.h"
#include "image/DrawablePicture_win.h"
#include "image/GdiPlusDecode_win.h"
#include "image/OwnDCSelection.h"
#include "image/c32bppDIB.h"
#include "image/cExif_win.h"
#include "image/cGDIPlus.h"
#include "palette/icon/modCreateIcon_win.h"
#include "player/PlayerWindow_win.h"
#include "render/layers/SourcePlacement_win.h"
#include "render/primitives/DrawPrimitives_win.h"
#include "render/primitives/DrawShapes_win.h"
#include "render/primitives/LayeredPicture_win.h"
#include "render/primitives/ResizedLoading_win.h"

namespace {

struct Fixture {
    std::string name;
    std::wstring path;
    std::vector<uint8_t> bytes;
};

Fixture Load(const std::string& relative) {
    const std::string path = std::string(QM_FIXTURE_DIR "/") + relative;
    Fixture f{relative, std::wstring(path.begin(), path.end()), {}};
    f.bytes = ReadWholeFile(std::filesystem::path(f.path)).value_or(std::vector<uint8_t>());
    return f;
}

int g_decodes = 0;  // pictures handed to GDI+'s decoder
void CountDecode(int64_t, int64_t) { ++g_decodes; }

// Whether any pixel of the image was drawn on.
bool AnyPixel(const c32bppDIB& image) {
    const PixelView v = image.View();
    for (int32_t r = 0; r < v.rows; ++r)
        for (int32_t x = 0; x < v.rowBytes; ++x)
            if (v.row(r)[x] != 0) return true;
    return false;
}

// Draws onto a clear 64 x 64 picture and tells whether anything showed.
bool DrawsOnto(const std::function<void(HDC)>& draw) {
    c32bppDIB canvas;
    if (!canvas.InitializeDIB(64, 64)) return false;
    {
        const OwnDCSelection selected(canvas);
        draw(selected.dc());
        GdiFlush();
    }
    return AnyPixel(canvas);
}

struct EntryPoint {
    const char* name;
    std::function<bool(const Fixture&)> shows;  // a picture came out
    const char* reads = nullptr;                // the one kind of file it is for, when it is
};

std::vector<EntryPoint> EntryPoints() {
    const auto bridge = [](bool fromFile) {
        return [fromFile](const Fixture& f) {
            cGDIPlus gdiplus;
            c32bppDIB image;
            const std::u16string name(f.path.begin(), f.path.end());
            return gdiplus.LoadWithGdiPlus(fromFile ? name : u"", fromFile ? std::span<const uint8_t>() : f.bytes,
                                           image, 0) &&
                   image.HasImage();
        };
    };
    return {
        {"loading chain, bytes", [](const Fixture& f) { return c32bppDIB().LoadPicture_Stream(f.bytes); }},
        {"loading chain, file", [](const Fixture& f) { return c32bppDIB().LoadPicture_File(f.path); }},
        {"GDI+ bridge, bytes", bridge(false)},
        {"GDI+ bridge, file", bridge(true)},
        {"source placement",
         [](const Fixture& f) {
             PlacementArgs a;
             a.Mode = kPlaceStretch;
             a.CanvasWidth = 64, a.CanvasHeight = 64;
             return PlaceSourcePicture(f.bytes, a).geometry.srcWidth > 0;
         }},
        {"element picture",
         [](const Fixture& f) {
             return DrawsOnto([&](HDC dc) { DrawImageBytesGdip(dc, f.bytes, 0, 0, 64, 64, 0, 0, -1, -1); });
         }},
        {"texture",
         [](const Fixture& f) {
             return DrawsOnto([&](HDC dc) {
                 RoundRectShape s;
                 s.x2 = 64, s.y2 = 64;
                 s.fill.kind = FillKind::Texture;
                 s.fill.texture.bytes = f.bytes;
                 DrawRoundRectShape(dc, s);
             });
         }},
        {"resized load, bytes",
         [](const Fixture& f) {
             int32_t w = -1, h = -1;
             return static_cast<bool>(LoadPictureResizedFromBytes(f.bytes, w, h, 0, false, false, 100));
         }},
        {"resized load, file",
         [](const Fixture& f) {
             int32_t w = 40, h = 40;
             return static_cast<bool>(LoadPictureResized(f.path, w, h, 0, false, false, 100));
         }},
        {"thumbnail", [](const Fixture& f) { return static_cast<bool>(LoadThumbnailFromBytes(f.bytes, 40, 30, 0, true, true)); }},
        {"picture dimensions", [](const Fixture& f) { return GetImageDimensions(f.path).width > 0; }},
        {"EXIF, bytes", [](const Fixture& f) { return OpenGdiPlusMetadataBytes(f.bytes) != nullptr; }},
        {"EXIF, file",
         [](const Fixture& f) { return OpenGdiPlusMetadataFile(std::u16string(f.path.begin(), f.path.end())) != nullptr; }},
        {"player", [](const Fixture& f) {
             c32bppDIB shown;
             return LoadShownPicture(f.bytes, shown);
         }},
        // File > Open's TGA, icons and cursors.
        {"drawable picture", [](const Fixture& f) { return static_cast<bool>(DrawablePicture(f.bytes)); }},
        {"system bitmap loader", [](const Fixture& f) { return static_cast<bool>(DecodeBitmapFile(f.path)); },
         ".bmp"},
        // These two give no picture back: GDI+'s decode is what shows.
        {"icon writer",
         [](const Fixture& f) {
             const int before = g_decodes;
             const std::wstring out = (ProcessScratchDir() / "entry.ico").wstring();
             CreateIconFile(f.bytes, std::u16string(out.begin(), out.end()), 32, 32, 0);
             return g_decodes > before;
         }},
        {"layered window",
         [](const Fixture& f) {
             const int before = g_decodes;
             HWND wnd = CreateWindowExW(0, L"STATIC", L"layered", WS_POPUP, 0, 0, 40, 40, nullptr, nullptr, nullptr,
                                        nullptr);
             HDC dc = GetDC(wnd);
             ShowPngLayeredWindow(f.path, wnd, dc, 40, 40);
             ReleaseDC(wnd, dc);
             DestroyWindow(wnd);
             return g_decodes > before;
         }},
    };
}

// The process's peak resident size so far, in MB.
double PeakMegabytes() {
    PROCESS_MEMORY_COUNTERS m{};
    m.cb = sizeof m;
    GetProcessMemoryInfo(GetCurrentProcess(), &m, sizeof m);
    return static_cast<double>(m.PeakWorkingSetSize) / (1 << 20);
}

// The hostile fixtures, as their folder lists them.
std::vector<std::string> HostileFixtures() {
    std::vector<std::string> names;
    std::ifstream list(QM_FIXTURE_DIR "/hostile/refused.txt");
    for (std::string line; std::getline(list, line);)
        if (!line.empty() && line[0] != '#') names.push_back("hostile/" + line);
    return names;
}

const char* const kGood[] = {
    "loading/solid-40x30.jpg", "pngsuite/basn2c08.png",  "gif/interlaced.gif", "bmp/rgb24.bmp",
    "bmp/rle8.bmp",            "encoded/red-3x2-ii.tif", "ico/sizes.ico",      "gif/twoframes.gif",
    // A progressive JPEG of ten scans, PNGs with compressed text (zTXt) and
    // international text (iTXt).
    "hostile/good-progressive-64.jpg", "pngsuite/ctzn0g04.png", "pngsuite/cten0g04.png",
};

class DecodeEntryPoints : public ::testing::Test {
protected:
    void SetUp() override { ObserveImageDecoding(CountDecode); }
    void TearDown() override { ObserveImageDecoding(nullptr); }
    GdiPlusSession gdiplus;
};

TEST_F(DecodeEntryPoints, HostileFilesGiveNoPictureAndReachNoDecoder) {
    const double before = PeakMegabytes();
    const std::vector<std::string> hostile = HostileFixtures();
    ASSERT_FALSE(hostile.empty()) << "no list of hostile fixtures";
    for (const std::string& name : hostile) {
        const Fixture f = Load(name);
        ASSERT_FALSE(f.bytes.empty()) << name;
        for (const EntryPoint& e : EntryPoints()) {
            g_decodes = 0;
            EXPECT_FALSE(e.shows(f)) << e.name << ": " << name;
            EXPECT_EQ(g_decodes, 0) << e.name << ": " << name << " reached GDI+'s decoder";
        }
        std::printf("%-40s peak %.0f MB\n", name.c_str(), PeakMegabytes());
    }
    // A decode of any of them takes hundreds of megabytes at the least.
    EXPECT_LT(PeakMegabytes() - before, 100.0) << "the peak grew from " << before << " MB";
}

TEST_F(DecodeEntryPoints, GoodPicturesDecodeEverywhere) {
    for (const char* name : kGood) {
        const Fixture f = Load(name);
        ASSERT_FALSE(f.bytes.empty()) << name;
        for (const EntryPoint& e : EntryPoints())
            if (!e.reads || std::string_view(name).ends_with(e.reads))
                EXPECT_TRUE(e.shows(f)) << e.name << ": " << name;
    }
}

}  // namespace
