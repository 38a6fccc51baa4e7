/*
 * Draws GIF frames with GDI from an 8-bit strip in which each frame's colour indices start at its
 * DataPos. Without a canvas, a frame goes from the strip to the surface; with one, it is composed
 * onto the canvas and mask, these are drawn on the surface, and then the frame's disposal is
 * applied. Transparency is made by swapping the strip's colour table between two passes.
 * loadedTable_ names the table the strip holds, and whatever changes that table or its colours
 * must reset it to -1.
 */
#include "controls/anigif/AniGifSurfaces_win.h"

#include <cstring>

#include "base/Numbers.h"

namespace {
constexpr RGBQUAD kBlack{0, 0, 0, 0};
constexpr RGBQUAD kWhite{255, 255, 255, 0};

// BITMAPINFO itself has room for one colour only; GDI reads up to 256 after the header for an
// 8-bit section.
struct BitmapInfo256 {
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
};

void Transfer(HDC dst, const AniRect& r, HDC src, int32_t sx, int32_t sy, DWORD rop) {
    BitBlt(dst, r.x, r.y, r.w, r.h, src, sx, sy, rop);
}

// The target's colours for one frame's transfers, put back afterwards:
// black text on a white background, so that colour and one-bit pictures
// convert into each other as black and white whichever rule GDI applies.
class TransferScope {
public:
    explicit TransferScope(HDC dc) : dc_(dc) {
        oldText_ = SetTextColor(dc_, RGB(0, 0, 0));
        oldBack_ = SetBkColor(dc_, RGB(255, 255, 255));
    }
    ~TransferScope() {
        SetTextColor(dc_, oldText_);
        SetBkColor(dc_, oldBack_);
    }
    TransferScope(const TransferScope&) = delete;
    TransferScope& operator=(const TransferScope&) = delete;

private:
    HDC dc_;
    COLORREF oldText_ = 0, oldBack_ = 0;
};
}  // namespace

bool IndexedDib::Create(int32_t width, int32_t height, int32_t bitsPerPixel) {
    // The same size again (the next GIF of a player): the memory is kept,
    // already touched, and only cleared.
    if (plane_.bits && plane_.width == width && plane_.height == height && plane_.bitsPerPixel == bitsPerPixel) {
        // GDI batches its drawing, so pending calls must finish first or they would land on the
        // cleared pixels.
        GdiFlush();
        // Only the pixels are cleared. The colour table keeps its last entries, so
        // AniGifSurfaces::Create has to reset loadedTable_.
        std::memset(plane_.bits, 0, static_cast<size_t>(plane_.stride * height));
        return true;
    }
    Destroy();
    BitmapInfo256 info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    info.header.biHeight = -height;  // rows from the top
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bitsPerPixel);
    info.header.biCompression = BI_RGB;
    if (bitsPerPixel == 1) {
        // Black is 0 and white is 1, so a set bit on the mask means transparent: ANDing with white
        // keeps what lies below.
        info.header.biClrUsed = 2;
        info.colors[0] = kBlack;
        info.colors[1] = kWhite;
    } else if (bitsPerPixel == 8) {
        info.header.biClrUsed = 256;
    }
    void* bits = nullptr;
    HBITMAP section =
        CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!section || !bits) {
        if (section) DeleteObject(section);
        return false;
    }
    if (!Adopt(CreateCompatibleDC(nullptr), section, width, height)) return false;
    SetBkColor(dc(), RGB(255, 255, 255));
    SetTextColor(dc(), RGB(0, 0, 0));
    // Filled in last, so that after a failure plane_ stays as empty as Destroy left it.
    plane_ = {static_cast<uint8_t*>(bits), DibRowBytes(width, bitsPerPixel), width, height, bitsPerPixel};
    return true;
}

const PixelPlane& IndexedDib::Plane() const {
    GdiFlush();
    return plane_;
}

bool AniGifSurfaces::Create(const AniSurfacePlan& plan, int32_t logicalWidth, int32_t logicalHeight) {
    // A canvas or mask left from the last GIF must go when the plan has none, because its mere
    // presence decides the path PaintFrame and ComposeBefore take.
    if (!plan.canvas) canvas_.Destroy();
    if (!plan.mask) mask_.Destroy();
    maskTable_.fill(kBlack);
    loadedTable_ = -1;
    const bool made = strip_.Create(plan.stripWidth, plan.stripHeight, 8) &&
                      (!plan.canvas || canvas_.Create(logicalWidth, logicalHeight, 24)) &&
                      (!plan.mask || mask_.Create(logicalWidth, logicalHeight, 1));
    if (!made) Release();
    return made;
}

void AniGifSurfaces::Release() {
    strip_.Destroy();
    canvas_.Destroy();
    mask_.Destroy();
    maskTable_.fill(kBlack);
    loadedTable_ = -1;
    savedCanvas_ = {};
    savedMask_ = {};
}

void AniGifSurfaces::OrientCanvas(int32_t toggles) {
    if (canvas_) OrientPlane(canvas_.Plane(), toggles);
    if (mask_) OrientPlane(mask_.Plane(), toggles);
}

void AniGifSurfaces::LoadTable(const AniGifIndex& index, int32_t table, int32_t blackedIndex) {
    if (!index.HasTable(table)) return;
    const AniColorTable& entries = index.tables[static_cast<size_t>(table)];
    // 0x00RRGGBB is the byte order of RGBQUAD.
    std::array<RGBQUAD, 256> colors{};
    std::memcpy(colors.data(), entries.data(), entries.size() * sizeof(RGBQUAD));
    // A black transparent index adds nothing in the OR pass. Passing -1 leaves the table as it is.
    if (blackedIndex >= 0 && blackedIndex < static_cast<int32_t>(entries.size())) colors[static_cast<size_t>(blackedIndex)] = kBlack;
    SetDIBColorTable(strip_.dc(), 0, static_cast<UINT>(entries.size()), colors.data());
}

void AniGifSurfaces::LoadMaskTable(const AniGifIndex& index, const AniFrame& f) {
    // Every entry, so that the transparent index is white even where the
    // frame's own table is shorter.
    maskTable_[f.TransIndex] = kWhite;
    SetDIBColorTable(strip_.dc(), 0, 256, maskTable_.data());
    // Back to black at once, since ComposeBefore relies on a wholly black table for opaque frames.
    maskTable_[f.TransIndex] = kBlack;
    loadedTable_ = -1;
}

void AniGifSurfaces::FillBackground(const AniGifIndex& index, const Target& t, const AniPaintState& state) {
    // The canvas gets no background: its empty parts must stay black for the OR pass in
    // DrawCanvas.
    if (!t.surface || !state.fillBack) return;
    const RECT area{0, 0, RoundHalfEven(static_cast<double>(state.scaleX) * index.logicalWidth),
                    RoundHalfEven(static_cast<double>(state.scaleY) * index.logicalHeight)};
    HBRUSH brush = CreateSolidBrush(state.backColor);
    FillRect(t.dc, &area, brush);
    DeleteObject(brush);
}

void AniGifSurfaces::DrawStripFrame(const AniGifIndex& index, const AniFrame& f, const Target& t, const AniRect& r,
                                    const AniPaintState& state) {
    if (r.w < 1 || r.h < 1 || !strip_) return;
    TransferScope scope(t.dc);
    FillBackground(index, t, state);
    // The AND pass sees white at the transparent index and black elsewhere, so it keeps the target
    // there and clears the rest. The OR pass then adds the frame's colours. A target pixel
    // 0x4080C0 stays 0x4080C0 under a transparent pixel; under an opaque one it becomes 0, then
    // the frame's colour.
    if (f.Transparent) {
        LoadMaskTable(index, f);
        Transfer(t.dc, r, strip_.dc(), f.DataPos, 0, SRCAND);
        // loadedTable_ stays at the -1 LoadMaskTable set: this table has an entry blacked and must
        // not pass for the plain one.
        LoadTable(index, f.TableIndex, f.TransIndex);
        Transfer(t.dc, r, strip_.dc(), f.DataPos, 0, SRCPAINT);
        return;
    }
    // Successive opaque frames that share a table skip the reload.
    if (loadedTable_ != f.TableIndex) {
        LoadTable(index, f.TableIndex, -1);
        loadedTable_ = f.TableIndex;
    }
    Transfer(t.dc, r, strip_.dc(), f.DataPos, 0, SRCCOPY);
}

void AniGifSurfaces::DrawCanvas(const AniGifIndex& index, const Target& t, const AniRect& r,
                                const AniPaintState& state) {
    if (r.w < 1 || r.h < 1) return;
    TransferScope scope(t.dc);
    FillBackground(index, t, state);
    // The OR is right only while the canvas is black wherever the mask is white; ComposeBefore and
    // ComposeAfter keep it so.
    if (mask_) {
        Transfer(t.dc, r, mask_.dc(), 0, 0, SRCAND);
        Transfer(t.dc, r, canvas_.dc(), 0, 0, SRCPAINT);
    } else {
        Transfer(t.dc, r, canvas_.dc(), 0, 0, SRCCOPY);
    }
}

void AniGifSurfaces::ComposeBefore(const AniGifIndex& index, int32_t i, const AniFrame& f) {
    // Frame 1 begins a new round on an empty canvas, black with a white mask. Later frames build
    // on what the one before left, so they have to be painted in order.
    if (i == 1) {
        const PixelPlane& c = canvas_.Plane();
        std::memset(c.bits, 0, static_cast<size_t>(c.stride * c.height));
        if (mask_) {
            const PixelPlane& m = mask_.Plane();
            std::memset(m.bits, 0xFF, static_cast<size_t>(m.stride * m.height));
        }
    }
    // Taken before the frame is drawn, for ComposeAfter to put back.
    if (f.Disposal == 3) {
        savedCanvas_ = SaveRect(canvas_.Plane(), f.Left, f.Top, f.Width, f.Height);
        if (mask_) savedMask_ = SaveRect(mask_.Plane(), f.Left, f.Top, f.Width, f.Height);
    }
    if (!mask_ || f.Width < 1 || f.Height < 1) return;
    // The frame's opaque pixels become opaque on the mask; its transparent
    // ones leave the mask as it was.
    if (f.Transparent) {
        LoadMaskTable(index, f);
        BitBlt(mask_.dc(), f.Left, f.Top, f.Width, f.Height, strip_.dc(), f.DataPos, 0, SRCAND);
    } else {
        // The table is all black here, so the copy makes the whole rectangle opaque whatever its
        // indices are.
        SetDIBColorTable(strip_.dc(), 0, 256, maskTable_.data());
        loadedTable_ = -1;
        BitBlt(mask_.dc(), f.Left, f.Top, f.Width, f.Height, strip_.dc(), f.DataPos, 0, SRCCOPY);
    }
}

void AniGifSurfaces::ComposeAfter(const AniFrame& f) {
    if (f.Disposal == 2) {
        const RECT area{f.Left, f.Top, f.Left + f.Width, f.Top + f.Height};
        FillRect(canvas_.dc(), &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        if (mask_) FillRect(mask_.dc(), &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    } else if (f.Disposal == 3) {
        RestoreRect(canvas_.Plane(), savedCanvas_);
        if (mask_) RestoreRect(mask_.Plane(), savedMask_);
    }
}

void AniGifSurfaces::PaintFrame(const AniGifIndex& index, int32_t i, HDC surface, const AniPaintState& state) {
    if (i < 1 || i > index.FrameCount() || !strip_ || !surface) return;
    const AniFrame& f = index.frames[static_cast<size_t>(i - 1)];
    const bool scaled = state.scaleX != 1.0f || state.scaleY != 1.0f;
    const Target onSurface{surface, true};
    const AniRect frameRect =
        ScaledFrameRect(state.offsetX, state.offsetY, f.Left, f.Top, f.Width, f.Height, state.scaleX, state.scaleY);
    if (!canvas_) {
        // At scale 1 GDI copies the strip directly; otherwise the resampler builds the picture
        // from the indices and the frame's table.
        if (!scaled) {
            DrawStripFrame(index, f, onSurface, frameRect, state);
            return;
        }
        FillBackground(index, onSurface, state);
        const AniColorTable none;
        resampler_.FromStripFrame(Strip(), f, index.HasTable(f.TableIndex) ? index.tables[size_t(f.TableIndex)] : none);
        // The resampler writes the surface's memory itself, so the GDI background fill must be
        // complete by then.
        GdiFlush();
        resampler_.DrawOnto(state.surfacePixels, frameRect);
        return;
    }
    ComposeBefore(index, i, f);
    // Composed at the frame's own size and place; scale and offset apply only on the way from
    // canvas to surface.
    DrawStripFrame(index, f, Target{canvas_.dc(), false}, AniRect{f.Left, f.Top, f.Width, f.Height}, state);
    // A composed GIF fills the surface from the offset.
    const AniRect whole{state.offsetX, state.offsetY, state.surfaceWidth, state.surfaceHeight};
    if (!scaled) {
        DrawCanvas(index, onSurface, whole, state);
    } else {
        FillBackground(index, onSurface, state);
        // Plane() flushes GDI, which also completes the background fill before DrawOnto writes the
        // surface's pixels.
        resampler_.FromCanvas(canvas_.Plane(), mask_ ? &mask_.Plane() : nullptr);
        resampler_.DrawOnto(state.surfacePixels, whole);
    }
    // Done after the surface is drawn, so the frame stays visible while the canvas is already
    // prepared for the next one.
    if (f.Disposal == 2 || f.Disposal == 3) ComposeAfter(f);
}
