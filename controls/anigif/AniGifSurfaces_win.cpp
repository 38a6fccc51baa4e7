#include "controls/anigif/AniGifSurfaces_win.h"

#include <cstring>

#include "base/Numbers.h"

namespace {
constexpr RGBQUAD kBlack{0, 0, 0, 0};
constexpr RGBQUAD kWhite{255, 255, 255, 0};

struct BitmapInfo256 {
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
};

void Transfer(HDC dst, const AniRect& r, HDC src, int32_t sx, int32_t sy, int32_t sw, int32_t sh, bool stretch,
              DWORD rop) {
    if (stretch) StretchBlt(dst, r.x, r.y, r.w, r.h, src, sx, sy, sw, sh, rop);
    else BitBlt(dst, r.x, r.y, r.w, r.h, src, sx, sy, rop);
}

// The target's settings for one frame's transfers, put back afterwards:
// halftone when stretching, and black text on a white background, so
// that colour and one-bit pictures convert into each other as black and
// white whichever rule GDI applies.
class TransferScope {
public:
    TransferScope(HDC dc, bool stretch) : dc_(dc), stretch_(stretch) {
        if (stretch_) {
            oldMode_ = SetStretchBltMode(dc_, HALFTONE);
            SetBrushOrgEx(dc_, 0, 0, &oldOrigin_);
        }
        oldText_ = SetTextColor(dc_, RGB(0, 0, 0));
        oldBack_ = SetBkColor(dc_, RGB(255, 255, 255));
    }
    ~TransferScope() {
        SetTextColor(dc_, oldText_);
        SetBkColor(dc_, oldBack_);
        if (stretch_) {
            SetStretchBltMode(dc_, oldMode_);
            SetBrushOrgEx(dc_, oldOrigin_.x, oldOrigin_.y, nullptr);
        }
    }
    TransferScope(const TransferScope&) = delete;
    TransferScope& operator=(const TransferScope&) = delete;

private:
    HDC dc_;
    bool stretch_;
    int oldMode_ = 0;
    POINT oldOrigin_{};
    COLORREF oldText_ = 0, oldBack_ = 0;
};
}  // namespace

bool IndexedDib::Create(int32_t width, int32_t height, int32_t bitsPerPixel) {
    Destroy();
    BitmapInfo256 info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    info.header.biHeight = -height;  // rows from the top
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bitsPerPixel);
    info.header.biCompression = BI_RGB;
    if (bitsPerPixel == 1) {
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
    plane_ = {static_cast<uint8_t*>(bits), DibRowBytes(width, bitsPerPixel), width, height, bitsPerPixel};
    return true;
}

const PixelPlane& IndexedDib::Plane() const {
    GdiFlush();
    return plane_;
}

bool AniGifSurfaces::Create(const AniSurfacePlan& plan, int32_t logicalWidth, int32_t logicalHeight) {
    Release();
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
    if (blackedIndex >= 0 && blackedIndex < static_cast<int32_t>(entries.size())) colors[static_cast<size_t>(blackedIndex)] = kBlack;
    SetDIBColorTable(strip_.dc(), 0, static_cast<UINT>(entries.size()), colors.data());
}

void AniGifSurfaces::LoadMaskTable(const AniGifIndex& index, const AniFrame& f) {
    // Every entry, so that the transparent index is white even where the
    // frame's own table is shorter.
    maskTable_[f.TransIndex] = kWhite;
    SetDIBColorTable(strip_.dc(), 0, 256, maskTable_.data());
    maskTable_[f.TransIndex] = kBlack;
    loadedTable_ = -1;
}

void AniGifSurfaces::FillBackground(const AniGifIndex& index, const Target& t, const AniPaintState& state) {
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
    TransferScope scope(t.dc, t.stretch);
    FillBackground(index, t, state);
    if (f.Transparent) {
        LoadMaskTable(index, f);
        Transfer(t.dc, r, strip_.dc(), f.DataPos, 0, f.Width, f.Height, t.stretch, SRCAND);
        LoadTable(index, f.TableIndex, f.TransIndex);
        Transfer(t.dc, r, strip_.dc(), f.DataPos, 0, f.Width, f.Height, t.stretch, SRCPAINT);
        return;
    }
    if (loadedTable_ != f.TableIndex) {
        LoadTable(index, f.TableIndex, -1);
        loadedTable_ = f.TableIndex;
    }
    Transfer(t.dc, r, strip_.dc(), f.DataPos, 0, f.Width, f.Height, t.stretch, SRCCOPY);
}

void AniGifSurfaces::DrawCanvas(const AniGifIndex& index, const Target& t, const AniRect& r,
                                const AniPaintState& state) {
    if (r.w < 1 || r.h < 1) return;
    TransferScope scope(t.dc, t.stretch);
    FillBackground(index, t, state);
    const int32_t w = index.logicalWidth, h = index.logicalHeight;
    if (mask_) {
        Transfer(t.dc, r, mask_.dc(), 0, 0, w, h, t.stretch, SRCAND);
        Transfer(t.dc, r, canvas_.dc(), 0, 0, w, h, t.stretch, SRCPAINT);
    } else {
        Transfer(t.dc, r, canvas_.dc(), 0, 0, w, h, t.stretch, SRCCOPY);
    }
}

void AniGifSurfaces::ComposeBefore(const AniGifIndex& index, int32_t i, const AniFrame& f) {
    if (i == 1) {
        const PixelPlane& c = canvas_.Plane();
        std::memset(c.bits, 0, static_cast<size_t>(c.stride * c.height));
        if (mask_) {
            const PixelPlane& m = mask_.Plane();
            std::memset(m.bits, 0xFF, static_cast<size_t>(m.stride * m.height));
        }
    }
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
    const bool stretch = state.scaleX != 1.0f || state.scaleY != 1.0f;
    const Target onSurface{surface, true, stretch};
    if (!canvas_) {
        DrawStripFrame(index, f, onSurface,
                       ScaledFrameRect(state.offsetX, state.offsetY, f.Left, f.Top, f.Width, f.Height, state.scaleX,
                                       state.scaleY),
                       state);
        return;
    }
    ComposeBefore(index, i, f);
    DrawStripFrame(index, f, Target{canvas_.dc(), false, false}, AniRect{f.Left, f.Top, f.Width, f.Height}, state);
    DrawCanvas(index, onSurface, AniRect{state.offsetX, state.offsetY, state.surfaceWidth, state.surfaceHeight}, state);
    if (f.Disposal == 2 || f.Disposal == 3) ComposeAfter(f);
}
