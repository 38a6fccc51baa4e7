/*
 * Draws a fixed list of ten element records onto a white 1200 x 900 canvas and encodes the result
 * as PNG. The list is built once, on the first request, and handed out by reference, so other
 * benchmarks can draw the same elements. A frame starts GDI+ if needed, fills in the language
 * texts, paints the canvas, renders the records in order through the canvas's device context and
 * releases that context before encoding.
 */
#include "bench/BenchElements.h"

#ifdef _WIN32
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include "app/modLanguage.h"
#include "base/GdiPlusSession_win.h"
#include "image/c32bppDIB.h"
#include "render/layers/ElementRenderer_win.h"

namespace {
// The kinds with the looks elements-ratio.sh gives ImageMagick's drawing.
std::vector<ElementRecord> BenchRecords() {
    const ElementRecord start = StartingElementRecord(u"Quillmara");
    // Copies the starting record and changes the named fields, so whatever a kind does not set
    // keeps its starting value.
    auto make = [&](std::u16string pos, std::u16string shape, std::u16string size, std::u16string text) {
        ElementRecord r = start;
        r.ElementsPos = std::move(pos);
        r.ElementsShape = std::move(shape);
        r.ElementsSize = std::move(size);
        r.ElementsText = std::move(text);
        r.ElementsFont = u"Tahoma, 20, True, False, 0, False, False, 700";
        r.ElementsFrameWidth = u"2";
        return r;
    };
    std::vector<ElementRecord> rs;
    rs.push_back(make(u"40x40", u"无", u"300x60", u"Plain text element"));
    ElementRecord art = make(u"400x40", u"无", u"360x90", u"Rainbow words");
    art.ElementsFontStyle = u"彩虹拱型字";
    art.ElementsColorStyle = u"1";
    rs.push_back(art);
    rs.push_back(make(u"40x160", u"徽章", u"160x160", u"NEW"));
    rs.push_back(make(u"240x160", u"矩形", u"220x120", u"Rectangle"));
    ElementRecord button = make(u"500x160", u"按钮", u"220x60", u"Button");
    button.ElementsShadowStyle = u"阴影";
    button.ElementsShadowDepth = u"5";
    button.ElementsRadiusSize = u"15";
    rs.push_back(button);
    rs.push_back(make(u"760x160", u"圆形", u"160x160", u"Circle"));
    rs.push_back(make(u"40x400", u"三角形", u"160x140", u""));
    ElementRecord arrow = make(u"240x400", u"箭头", u"200x120", u"");
    arrow.ElementsDirection = u"1";
    rs.push_back(arrow);
    ElementRecord calendar = make(u"500x400", u"月历1", u"320x240", u"2009-1-1");
    calendar.ElementsFont = u"Tahoma, 9, False, False, 0, False, False, 400";
    rs.push_back(calendar);
    // Here the position is a word, not coordinates like the others.
    ElementRecord tile = make(u"平铺", u"矩形", u"40x40", u"");
    tile.ElementsOpacity = u"20";
    rs.push_back(tile);
    return rs;
}
}  // namespace

const std::vector<ElementRecord>& BenchElementRecords() {
    static const std::vector<ElementRecord> records = BenchRecords();
    return records;
}

bool BenchElements(std::vector<uint8_t>& png, std::string& error) {
    // Started by the first call and kept for the later ones; if that start failed, they fail too.
    static GdiPlusSession gdiplus;
    if (!gdiplus) {
        error = "no GDI+";
        return false;
    }
    // Texts that are already loaded stay as they are.
    if (Language().UiTexts.empty()) FillLanguageTexts(Language(), nullptr, u"Quillmara", u"Quillmara");
    const std::vector<ElementRecord>& records = BenchElementRecords();
    c32bppDIB canvas;
    if (!canvas.InitializeDIB(1200, 900)) {
        error = "no canvas";
        return false;
    }
    for (int32_t y = 0; y < 900; ++y) {
        uint8_t* row = canvas.BitsPointer() + canvas.PixelOffset(0, y);
        // All four bytes at 255 make an opaque white pixel; the one at x = 10 takes bytes 40 to 43
        // of its row.
        for (int32_t x = 0; x < 1200; ++x) row[4 * x] = row[4 * x + 1] = row[4 * x + 2] = row[4 * x + 3] = 255;
    }
    ElementCanvas target;
    target.dc = canvas.LoadDIBinDC(true);
    target.width = 1200;
    target.height = 900;
    int32_t layers = 0;
    for (const ElementRecord& r : records) RenderElement(r, target, {}, layers);
    // Pairs with the true call above; target.dc must not be used after it.
    canvas.LoadDIBinDC(false);
    if (!canvas.SaveToStream_PNG(png)) {
        error = "no PNG";
        return false;
    }
    return true;
}
#else
bool BenchElements(std::vector<uint8_t>&, std::string& error) {
    error = "elements needs the Windows build (GDI+ and installed faces)";
    return false;
}
#endif
