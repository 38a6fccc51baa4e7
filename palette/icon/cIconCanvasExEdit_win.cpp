// The icon canvas's tools that work through device contexts, GDI+ and the
// clipboard: the flood fill, pasting and cropping to a selection, clearing
// it, importing a picture, and the clipboard paste and copy.
#include <ocidl.h>
#include <olectl.h>

#include <cstring>

#include "palette/icon/FloodGrowth.h"
#include "palette/icon/IconAlphaMask.h"
#include "palette/icon/IconCanvasGdip_win.h"
#include "palette/icon/IconPixels.h"
#include "palette/icon/cIconCanvasEx.h"
#include "palette/icon/cRect.h"

using namespace Gdiplus;

namespace {
// Draws `top` over the whole of `image` (both 32 bits, the same size)
// through the bridge, GDI+'s default source-over.
void Composite(cDIB& image, const cDIB& top) {
    const UniqueGdipBitmap over = DIBToGdipBitmap(top);
    if (!over) return;
    CanvasSurface surface(image, true);
    if (!surface) return;
    DllExports::GdipDrawImageRectRectI(surface.get(), over.get(), 0, 0, image.Width(), image.Height(), 0, 0,
                                       top.Width(), top.Height(), UnitPixel, nullptr, nullptr, nullptr);
}

// The pair re-created at the size an import or paste gives it: the
// selection's, or with an empty selection the canvas fitted into the
// picture's box, which is then stored in the selection. The colour table
// is kept; the mask gets black and white. False, with the pair and the
// selection untouched, when there is no size to make.
bool ResizePairFor(cDIB& XorImage, cDIB& AndMask, int32_t pictureWidth, int32_t pictureHeight, cRect& Selection) {
    RectL placement{};
    if (const auto s = Selection.GetCoords()) {
        placement = *s;
    } else {
        const auto fit = XorImage.GetBestFitInfo(pictureWidth, pictureHeight);
        if (!fit) return false;
        placement = {fit->x, fit->y, fit->x + fit->width, fit->y + fit->height};
    }
    const int32_t w = placement.right - placement.left, h = placement.bottom - placement.top;
    cDIB xorImage, andMask;
    if (!xorImage.Create(w, h, XorImage.BPP()) || !andMask.Create(w, h, 1)) return false;
    if (XorImage.BPP() <= 8) xorImage.SetPalette(XorImage.GetPalette());
    SetMaskTable(andMask);
    if (Selection.IsEmpty()) Selection.SetCoords(placement.left, placement.top, placement.right, placement.bottom);
    XorImage = std::move(xorImage);
    AndMask = std::move(andMask);
    return true;
}

void StretchOnto(const cDIB& source, cDIB& target) {
    source.Stretch(target.hdc(), 0, 0, target.Width(), target.Height(), 0, 0, source.Width(), source.Height(),
                   SRCCOPY);
    GdiFlush();
}

// The clipboard's picture at 32 bits: its device-independent bitmap as it
// is, or else its bitmap through a picture object. Empty without one.
cDIB ClipboardPicture() {
    cDIB picture;
    if (picture.CreateFromClipboard() && picture.BPP() == 32) return picture;
    picture.Destroy();
    if (!OpenClipboard(nullptr)) return picture;
    if (HANDLE bitmap = GetClipboardData(CF_BITMAP)) {
        PICTDESC desc{};
        desc.cbSizeofstruct = sizeof(desc);
        desc.picType = PICTYPE_BITMAP;
        desc.bmp.hbitmap = static_cast<HBITMAP>(bitmap);
        ComPtr<IPicture> object;
        // The clipboard keeps the bitmap: the picture does not own it.
        if (OleCreatePictureIndirect(&desc, IID_IPicture, FALSE, reinterpret_cast<void**>(object.put())) == S_OK)
            picture.CreateFromStdPicture(object.get(), true);
    }
    CloseClipboard();
    return picture;
}

// The wait cursor for as long as the object lives.
class WaitCursor {
public:
    WaitCursor() : previous_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(previous_); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR previous_;
};
}  // namespace

void cIconCanvasEx::FloodFill(cDIB& Image, cDIB& AndMask, int32_t X, int32_t Y) {
    if (!Image.HasImage() || X < 0 || Y < 0 || X >= Image.Width() || Y >= Image.Height()) return;
    if (Image.BPP() != 32) {
        FloodFillBelow32(Image, AndMask, X, Y);
        return;
    }
    const bool screen = PrimaryIsScreen();
    const cDIB layer = BuildFillLayer(Image, X, Y);
    if (!layer.HasImage()) return;
    cDIB before(HeapDibMemory());
    if (screen) Image.CloneTo(before);
    Composite(Image, layer);
    if (screen) EraseByFillLayer(Image, before, layer);
}

void cIconCanvasEx::FloodFillBelow32(cDIB& Image, cDIB& AndMask, int32_t X, int32_t Y) {
    if (!IsMaskFor(AndMask, Image) || !Image.hdc() || !AndMask.hdc()) return;
    HDC image = Image.hdc(), mask = AndMask.hdc();
    const COLORREF seedColor = GetPixel(image, X, Y), seedMask = GetPixel(mask, X, Y);
    // GDI maps the fill colour to the nearest entry of a colour table.
    const auto fill = static_cast<COLORREF>(ARGBToColor(GetToolColor(0, 0, Alpha)));
    const auto maskColor = static_cast<COLORREF>(ARGBToColor(GetToolColor(2, 0, Alpha)));
    const auto paint = [&](int32_t x, int32_t y) {
        SetPixelV(image, x, y, fill);
        SetPixelV(mask, x, y, maskColor);
    };
    if (PixelMaskPaints(X, Y)) paint(X, Y);
    GrowRegion(
        Image.Width(), Image.Height(), X, Y,
        [&](int32_t x, int32_t y) { return GetPixel(image, x, y) == seedColor && GetPixel(mask, x, y) == seedMask; },
        [&](int32_t x, int32_t y) { return PixelMaskPaints(x, y); }, paint);
    GdiFlush();
}

void cIconCanvasEx::PasteSelection(const cRect& DestRect, const cRect& SourceRect, cDIB& XorImage, cDIB& AndMask,
                                   const cDIB& SourceImage, const cDIB& SourceMask) {
    if (XorImage.BPP() != 32) {
        PasteSelectionBelow32(DestRect, SourceRect, XorImage, AndMask, SourceImage, SourceMask);
        return;
    }
    // Both masks are left alone.
    if (SourceImage.BPP() != 32 || DestRect.IsEmpty() || SourceRect.IsEmpty()) return;
    const UniqueGdipBitmap source = DIBToGdipBitmap(SourceImage);
    if (!source) return;
    CanvasSurface surface(XorImage, true);
    if (!surface) return;
    const GdipImageAttributes attributes = AlphaScaling(Alpha);
    DllExports::GdipDrawImageRectRectI(surface.get(), source.get(), DestRect.X1(), DestRect.Y1(),
                                       DestRect.X2() - DestRect.X1(), DestRect.Y2() - DestRect.Y1(), SourceRect.X1(),
                                       SourceRect.Y1(), SourceRect.X2() - SourceRect.X1(),
                                       SourceRect.Y2() - SourceRect.Y1(), UnitPixel, attributes.get(), nullptr,
                                       nullptr);
}

void cIconCanvasEx::CropToSelection(const cRect& Selection, cDIB& XorImage, cDIB& AndMask) {
    const auto selection = Selection.GetCoords();
    // An empty selection would leave the pair without pixels.
    if (!selection || !XorImage.HasImage() || !IsMaskFor(AndMask, XorImage)) return;
    const int32_t w = selection->right - selection->left, h = selection->bottom - selection->top;
    cRect moved;
    Selection.CloneTo(moved);
    moved.Offset(-selection->left, -selection->top);

    // The new pair is built beside the old one, which is the paste's source:
    // black and transparent, the colour tables kept.
    cDIB xorImage, andMask;
    if (!xorImage.Create(w, h, XorImage.BPP()) || !andMask.Create(w, h, 1)) return;
    if (XorImage.BPP() <= 8) xorImage.SetPalette(XorImage.GetPalette());
    andMask.SetPalette(AndMask.GetPalette());
    xorImage.Cls(0);
    std::memset(andMask.lpBits(), 0xFF, static_cast<size_t>(andMask.Size()));

    const uint8_t alpha = Alpha;
    Alpha = 255;
    PasteSelection(moved, Selection, xorImage, andMask, XorImage, AndMask);
    Alpha = alpha;
    XorImage = std::move(xorImage);
    AndMask = std::move(andMask);
}

void cIconCanvasEx::ClearSelection(const cRect& Selection, cDIB& XorImage, cDIB& AndMask) const {
    const auto s = Selection.GetCoords();
    if (!s) return;
    const RECT r{s->left, s->top, s->right, s->bottom};
    if (XorImage.hdc()) FillRect(XorImage.hdc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (AndMask.hdc()) FillRect(AndMask.hdc(), &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    GdiFlush();
}

void cIconCanvasEx::ImportPicture(cDIB& XorImage, cDIB& AndMask, const cDIB& SourceImage, const cDIB& SourceMask,
                                  cRect& Selection) {
    // Without a picture the pair would be left without pixels.
    if (!XorImage.HasImage() || !SourceImage.HasImage()) return;
    if (!ResizePairFor(XorImage, AndMask, SourceImage.Width(), SourceImage.Height(), Selection)) return;
    const bool sourceIs32 = SourceImage.BPP() == 32;
    if (XorImage.BPP() != 32) {
        XorImage.Cls(0);  // black and opaque
        StretchOnto(SourceImage, XorImage);
        if (sourceIs32)
            ApplyAlphaToIconImage(XorImage, AndMask, SourceImage);
        else if (SourceMask.HasImage())
            StretchOnto(SourceMask, AndMask);
        return;
    }
    XorImage.Reset();
    if (!sourceIs32 && !Antialias) {
        StretchOnto(SourceImage, XorImage);
        ApplyMaskToAlpha(XorImage, SourceMask);
    } else if (!sourceIs32) {
        // Smooth resizing wants the transparency in the alpha first.
        cDIB copy;
        if (!copy.Create(SourceImage.Width(), SourceImage.Height(), 32)) return;
        StretchOnto(SourceImage, copy);
        ApplyMaskToAlpha(copy, SourceMask);
        ResizeDIB(copy, XorImage, true);
    } else if (!Antialias) {
        StretchOnto(SourceImage, XorImage);
    } else {
        ResizeDIB(SourceImage, XorImage, true);
    }
}

void cIconCanvasEx::PasteFromClipboard(cDIB& XorImage, cDIB& AndMask, cRect& Selection) {
    if (!XorImage.HasImage()) return;
    cDIB picture = ClipboardPicture();
    // Nothing to paste: the pair and the selection stay as they are.
    if (!picture.HasImage()) return;
    const int32_t bpp = XorImage.BPP();
    const uint8_t black = BlackIndexOf(XorImage);
    if (!ResizePairFor(XorImage, AndMask, picture.Width(), picture.Height(), Selection)) return;
    if (bpp == 32 && Antialias) {
        if (Import32bppOpaque) {
            const WaitCursor wait;
            MakeOpaque(picture);
        }
        XorImage.Reset();
        ResizeDIB(picture, XorImage, true);
    } else {
        if (bpp == 32)
            XorImage.Reset();
        else
            XorImage.Cls(0);  // the mask is new and opaque already
        StretchOnto(picture, XorImage);
        if (bpp == 32 && Import32bppOpaque) MakeOpaque(XorImage);
    }
    if (!MaskImport) return;
    cDIB match;
    if (!match.Create(XorImage.Width(), XorImage.Height(), 32)) return;
    StretchOnto(picture, match);
    MakeColorBTransparent(XorImage, AndMask, match, black);
}

bool cIconCanvasEx::CopyImageToClipboard(const cDIB& XorImage, const cDIB& AndMask) const {
    if (XorImage.BPP() == 32 || !MaskExport) return XorImage.CopyToClipboard();
    cDIB copy(HeapDibMemory());
    XorImage.CloneTo(copy);
    PaintTransparentWithColorB(copy, AndMask);
    return copy.CopyToClipboard();
}
