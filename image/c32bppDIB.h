// c32bppDIB: the program's one raster image. Rows are stored bottom-up, each
// pixel four bytes blue, green, red, alpha, colours premultiplied by alpha.
// On Windows the pixels are a DIB section with an optional own memory DC; the
// portable core holds the properties, pixel access and arithmetic, and gets
// its memory from an injected allocator so it also builds and tests natively.
#pragma once
#include <any>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "base/SystemObject.h"
#include "image/ImagePlatform.h"
#include "image/PixelAllocator.h"
#include "image/PixelView.h"
#include "image/cPNGwriter.h"

// Device contexts exist only on Windows; portable callers pass null and
// draw into a host image instead.
struct HDC__;

#ifdef _WIN32
struct HFONT__;
struct HBITMAP__;
struct HRGN__;
struct HICON__;
struct IPicture;
struct IDataObject;
#endif

class c32bppDIB;
class RandomSource;
struct RenderJob;
struct PictureRef;
struct CalendarSpec;

// SystemCaps bits, found once when an image is created.
enum SystemCapsBits : int32_t {
    kCapsAlphaBlend = 1,      // AlphaBlend usable (isAlphaBlendFriendly)
    kCapsGdiPlus = 2,         // GDI+ enabled and found working
    kCapsNT5 = 8,             // NT family, major version 5 or later
    kCapsWin98 = 16,          // 95 family other than the first release
    kCapsNoGdiPlus = 32,      // GDI+ cannot be used here
    kCapsWideFiles = 64,      // NT family: wide-character file interface
};

// How pixel bytes are laid out when they are copied in or out.
struct PixelLayout {
    bool bgr = true;            // blue, green, red (else red, green, blue)
    bool bits32 = true;         // 4 bytes per pixel (else 3)
    bool wordAligned = true;    // 3-byte rows padded to a multiple of 4
    bool bottomUp = true;       // first output row = bottom row of the rectangle
    bool preMultiplied = true;  // (reading only) stored bytes as they are
};

// A rectangle of the picture, rows counted from the top; a Width or Height
// of 0 means the image's own.
struct PixelRect {
    int32_t X = 0, Y = 0, Width = 0, Height = 0;
};

// One entry of an icon or cursor file as SourceIconSizes lists it.
struct IconSourceSize {
    int32_t Width = 0, Height = 0, BitDepth = 0;
    int32_t ColorCount = 0;  // 2..256 up to 8 bits; 16776960 below 24; -16777216 at 24; -1 above
    bool operator==(const IconSourceSize&) const = default;
};


#ifdef _WIN32
// A font description: face name, size in points, weight and styles.
struct StdFont {
    std::wstring Name = L"Arial";
    double Size = 9;
    int32_t Weight = 400;
    bool Italic = false, Underline = false, Strikethrough = false;
    int32_t Charset = 1;  // DEFAULT_CHARSET
};

// How a text is drawn into an image (see DrawText_stdFont).
struct TextOptions {
    int32_t Alignment = 0;  // GDI text-align flags: 0 left, 2 right, 6 centre
    int32_t destX = 0, destY = 0;
    int32_t destWidth = 0, destHeight = 0;  // 0: the text's own size
    int32_t ForeColor = 0;
    int32_t BackColor = -1;  // negative: no background
    int32_t Opacity = 100;
    int32_t grayScale = -1;
    float Angle = 0;
    bool CenterOnDestXY = false;
};
#endif

// --- rendering, geometry and pixel operations: argument sets
// Where and how Render draws. Sizes of 0 mean the image's own; a negative
// destination size mirrors along that axis, and so does a negative source
// size (it is made positive and negates the destination size).
struct RenderOptions {
    int32_t destX = 0, destY = 0;
    int32_t destWidth = 0, destHeight = 0;
    int32_t srcX = 0, srcY = 0;  // srcY counted from the top; negative values become 0
    int32_t srcWidth = 0, srcHeight = 0;
    int32_t Opacity = 100;       // percent; below 1 draws nothing; taken modulo 100 (0 = 100)
    bool Blend = true;           // accepted and not read
    bool SetHalfTone = true;     // HALFTONE stretching around AlphaBlend on NT systems
    c32bppDIB* destHostDIB = nullptr;  // draw into this image instead of the device
    int32_t grayScale = -1;      // -1 none; 0..7 weight sets (others as 0)
    float LightAdjustment = 0;   // -100..100 percent added to each colour; outside: 0
    float Angle = 0;             // degrees, clockwise on screen
    bool CenterOnDestXY = false; // destX, destY give the centre
};

struct TileOptions {
    int32_t destX = 0, destY = 0, destWidth = 0, destHeight = 0;
    int32_t TileWidth = 0, TileHeight = 0;  // 0: the image's size; negative mirrors the tile
    int32_t ColumnGap = 0, RowGap = 0;
    bool StaggerRows = false;
    bool FlipAlternateTilesX = false, FlipAlternateTilesY = false;
    int32_t Opacity = 100;
    int32_t grayScale = -1;
    float LightAdjustment = 0;
    c32bppDIB* destHostDIB = nullptr;  // draw into this image instead of the device
};

struct TornEdgeOptions {
    int32_t tBorder = 0, bBorder = 0, lBorder = 0, rBorder = 0;  // tear depth per side; 0 skips
    bool aBorder = false;  // mark the first pixel inside the tear
    uint8_t aBorderColorR = 255, aBorderColorG = 255, aBorderColorB = 255, aBorderColorA = 128;
};

// A PNG property value: a text, the tIME date (2048), or a number (the bKGD
// colour 4096, the filter choice 8192).
using PngPropertyValue = std::variant<std::u16string, PngDate, int32_t>;

class c32bppDIB {
public:
    c32bppDIB();
    explicit c32bppDIB(IPixelAllocator& allocator);
    ~c32bppDIB();
    c32bppDIB(const c32bppDIB&) = delete;
    c32bppDIB& operator=(const c32bppDIB&) = delete;

    // Any value of the caller's; it stays with its image through resize,
    // trim and SwapDIBs.
    std::any tag;

    // --- properties
    int32_t Alpha() const { return alpha_; }
    void SetAlpha(int32_t alphaType) { alpha_ = alphaType; }
    bool HighQualityInterpolation() const { return highQuality_; }
    void SetHighQualityInterpolation(bool value) { highQuality_ = value; }
    int32_t ImageType() const { return imageType_; }
    bool ManageOwnDC() const { return manageOwnDC_; }
    void SetManageOwnDC(bool manage);
    bool isAlphaBlendFriendly() const { return (systemCaps_ & kCapsAlphaBlend) != 0; }
    void SetAlphaBlendFriendly(bool enabled);
    bool isGDIplusEnabled() const { return (systemCaps_ & kCapsGdiPlus) != 0; }
    void SetGDIplusEnabled(bool enabled);
    uintptr_t gdiToken() const { return gdiToken_; }
    void SetGdiToken(uintptr_t token);
    bool KeepGDIplusActive() const { return keepGdiPlusActive_; }
    void SetKeepGDIplusActive(bool keepActive);
    int32_t SystemCaps() const { return systemCaps_; }
    bool isZlibEnabled() const;

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    uint8_t* BitsPointer() const { return buffer_.bits; }
    int32_t scanWidth() const { return width_ * 4; }
    bool HasImage() const { return buffer_.bits != nullptr; }
    // True selects the pixels into the own DC (made when needed) and returns
    // it; False takes them out again and returns null. Pixels no DC can hold
    // (heap memory) give null.
    HDC__* LoadDIBinDC(bool bLoad);
    // Whether the pixels are selected into the own DC right now (see
    // OwnDCSelection, which pairs the two calls for a scope).
    bool SelectedInOwnDC() const { return ownDC_ != nullptr && ownDCPrevBitmap_ != nullptr; }
    // The whole pixel buffer as rows in memory order (row 0 = bottom row).
    PixelView View() const { return PixelView{buffer_.bits, width_ * 4, height_}; }
    // Byte offset of the pixel at column x, row y counted from the top.
    int64_t PixelOffset(int32_t x, int32_t y) const {
        return (static_cast<int64_t>(height_ - 1 - y) * width_ + x) * 4;
    }

    // --- lifecycle
    bool InitializeDIB(int32_t Width, int32_t Height);
    void DestroyDIB();
    void EraseDIB();
    // Exchanges pixels, size, ImageType, Alpha and the kept source bytes with
    // another image without copying pixels.
    void SwapDIBs(c32bppDIB& SwapFromDIB);

    // --- pixel access
    // Fitting arithmetic: mode 0 fit, 1 fit without enlarging, 2 stretch,
    // anything else the image's own size. Without an image the outputs stay.
    void ScaleImage(int32_t destWidth, int32_t destHeight, int32_t& NewWidth, int32_t& NewHeight,
                    int32_t ScaleMode = 1) const;
    // The colour (0x00BBGGRR) at (X, Y), Y from the top; -1 outside.
    int32_t GetPixel(int32_t X, int32_t Y, int32_t* AlphaValue = nullptr, bool asPreMultiplied = false) const;
    // Non-zero when a pixel was written.
    int32_t SetPixel(int32_t X, int32_t Y, int32_t Color, int32_t AlphaValue = 255, bool isPreMultiplied = false);
    bool GetDIBbits(std::vector<uint8_t>& outStream, const PixelLayout& layout = {}, PixelRect rect = {}) const;
    bool SetDIBbits(const std::vector<uint8_t>& inStream, const PixelLayout& layout = {}, PixelRect rect = {});
    bool GetAlphaMask(std::vector<uint8_t>& outStream, bool asWordAligned = true, bool asBottomUp = true,
                      PixelRect rect = {}) const;
    // A copy of the kept source file bytes; True when there are any.
    bool GetOrginalFormat(std::vector<uint8_t>& outStream) const;
    const std::vector<uint8_t>& OriginalFormatBytes() const { return originalFormat_; }

    // --- loading: every load through bytes destroys the current picture
    // first; True means the image now holds a picture.
    // Reads inStream[streamStart, streamStart + streamLength) (length 0: to
    // the end). Fewer than 20 bytes, or a range outside the array, return
    // False and keep the current picture.
    bool LoadPicture_Stream(std::span<const uint8_t> inStream, int32_t iconCx = 32, int32_t iconCy = 32,
                            int64_t streamStart = 0, int64_t streamLength = 0, bool SaveFormat = false,
                            int32_t iconBitDepth = 32);
    // Reloads the kept source bytes (keeping them again); False without them.
    bool LoadPicture_FromOrignalFormat(int32_t iconCx = 32, int32_t iconCy = 32, int32_t iconBitDepth = 32);

    // --- saving into bytes: the whole file image replaces outStream. False
    // without a picture or when no writer succeeds (outStream then empty).
    bool SaveToStream_Bitmap(std::vector<uint8_t>& outStream, bool KeepPreMultipliedPixels = false,
                             int32_t TransparentFillColor = 0) const;
    bool SaveToStream_PNG(std::vector<uint8_t>& outStream, float xDPI = 0, float yDPI = 0) const;
    // GDI+ only; transparent parts become black.
    bool SaveToStream_JPG(std::vector<uint8_t>& outStream, int32_t Quality = 70, float xDPI = 0,
                          float yDPI = 0) const;
    bool SaveToStream_GIF(std::vector<uint8_t>& outStream, bool UseAdaptivePalette = true,
                          uint8_t OpaquenessTolerance = 128) const;
    // PNG text properties for the own PNG writer, which then goes before
    // GDI+. ID -1 discards all; no value removes that property (False when
    // there are no properties); else the property is stored. The store lives
    // with the image object: loads and DestroyDIB keep it.
    bool PngPropertySet(int32_t PropertyID, std::optional<PngPropertyValue> PropertyValue = std::nullopt,
                        std::u16string_view Caption_Misc = {});
    // Without properties: -1 for 4096, date 0 for 2048, else an empty text.
    PngPropertyValue PngPropertyGet(int32_t PropertyID, std::u16string_view Caption_Misc = {}) const;
    const cPNGwriter* PngProperties() const { return pngProperties_.get(); }

    bool SaveToStream_TGA(std::vector<uint8_t>& outStream, bool Compress = false, bool ReduceBitDepth = false,
                          bool AllowPreMultipliedPixels = false) const;

    // --- rendering with alpha (c32bppDIBRender.cpp)
    // Draws the picture, or a rectangle of it, onto a device context or into
    // options.destHostDIB: scaled, mirrored, rotated, faded, grey or lit.
    bool Render(HDC__* destinationDC, const RenderOptions& options = {});

    // --- geometry (c32bppDIBGeometry.cpp)
    // Copies the picture into cDIBclass (made when empty), at its own size or
    // scaled; a negative size mirrors along that axis.
    void CopyImageTo(std::unique_ptr<c32bppDIB>& cDIBclass, int32_t NewWidth = 0, int32_t NewHeight = 0,
                     bool CopyOriginalFormat = false);
    // Resamples in place; a negative size mirrors. False when the new picture
    // cannot be made (the old one stays) or when drawing it failed.
    bool Resize(int32_t NewWidth, int32_t NewHeight);
    // Fills a rectangle with copies of the picture.
    bool TileImage(HDC__* destinationDC, const TileOptions& options);
    // Writes a perspective-tilted copy into DestDC, which holds a picture.
    bool MakeStretchImage(c32bppDIB& DestDC, float X1, float Y1, float cTilt1 = 0, float cTilt2 = 0);
    // The same tilt applied in place, rows counted from the bottom.
    bool MakeStretchImage2(float cTilt1 = 0, float cTilt2 = 0);
    bool MirrorImage(bool MirrorAxisX, bool MirrorAxisY);
    // The smallest rectangle holding every visible pixel, moving the sides of
    // Method (1 left, 2 top, 4 right, 8 bottom; 0 all). UpdateDIB crops to it.
    bool TrimImage(bool UpdateDIB, int32_t Method, PixelRect& area);
    // The entries of the icon or cursor file the picture came from, in file
    // order; without kept bytes the picture itself as one 32-bit entry.
    // Empty for pictures that are no icons or cursors.
    std::vector<IconSourceSize> SourceIconSizes() const;

    // --- pixel operations (c32bppDIBPixelOps.cpp)
    bool CreateCheckerBoard(int32_t CheckerSize1 = 12, int32_t CheckerSize2 = 12, int32_t FirstColor = 0xFFFFFF,
                            int32_t SecondColor = 0xC0C0C0);
    bool MakeGrayScale(int32_t Formula);
    bool MakeImageInverse();
    // Effect 0 fades every byte to Value percent; 1 tones.
    bool MakeImageEffect(int16_t Effect = 0, float Value = 0);
    bool RenderMaskImage(const c32bppDIB& sourceDIB);
    bool MakeImageTransparentMask();
    bool MakeImageAlphaTVLine(float percent = 0.5f, int32_t Color = 0xFFFFFF, int16_t Direction = 0,
                              int32_t StepValue = 2);
    bool MakeImageAlphaGradient(float percent = 0.5f, float PercentOffset = 0.9f);
    // Tears the chosen sides with numbers drawn from `random`.
    bool MakeImageTornEdge(const TornEdgeOptions& options, RandomSource& random);
    bool MakeImageTornEdge(const TornEdgeOptions& options);  // the program's common generator
    // Alpha at (X, Y), Y from the top; -1 outside the picture.
    int32_t GetPixelAlphaValue(int32_t X, int32_t Y) const;
    bool MakeTransparent(int32_t TransparentColor, bool Revert = false);
    // A blurred shadow of the picture's shape in Color, 2 * blurDepth larger;
    // null without a picture.
    std::unique_ptr<c32bppDIB> CreateDropShadow(int32_t blurDepth = 4, int32_t Color = 0xC0C0C0) const;
    bool RenderDropShadow_JIT(HDC__* hdc, int32_t X, int32_t Y, int32_t blurDepth = 4, int32_t Color = 0xC0C0C0,
                              int32_t Opacity = 50, float LightAdjustment = 0, c32bppDIB* destHostDIB = nullptr);
    bool MakeLighterDarker(float percent);
    bool BlendToColor(int32_t BlendColor, int32_t BlendOpacity = 33);
    // Days of a month; weekday 0 Sunday .. 6 Saturday (the calendar's dates).
    static int32_t DaysInMonth(int16_t month, int16_t year);
    static int32_t WeekdayIndex(int16_t month, int16_t year, int16_t day);

#ifdef _WIN32
    // --- saving to files: with PromptOverwrite an existing file is replaced
    // only after the user agrees; the old file stays until the new one is
    // complete, so a failed save never loses it.
    bool SaveToFile_Bitmap(std::wstring_view FileName, bool KeepPreMultipliedPixels = false,
                           int32_t TransparentFillColor = 0, bool PromptOverwrite = true) const;
    bool SaveToFile_PNG(std::wstring_view FileName, bool PromptOverwrite = true, float xDPI = 0,
                        float yDPI = 0) const;
    bool SaveToFile_JPG(std::wstring_view FileName, int32_t Quality = 70, int32_t TransparentFillColor = 0,
                        bool PromptOverwrite = true, float xDPI = 0, float yDPI = 0) const;
    bool SaveToFile_GIF(std::wstring_view FileName, bool UseAdaptivePalette = true,
                        uint8_t OpaquenessTolerance = 128, bool PromptOverwrite = true) const;
    bool SaveToFile_TGA(std::wstring_view FileName, bool Compress = false, bool ReduceBitDepth = false,
                        bool AllowPreMultipliedPixels = false, bool PromptOverwrite = true) const;

    bool LoadPicture_File(std::wstring_view FileName, int32_t iconCx = 32, int32_t iconCy = 32,
                          bool SaveFormat = false, int32_t iconBitDepth = 32);
    // A custom resource (type name given) or a picture resource of the
    // program (resourceKind: IMAGE_BITMAP, IMAGE_ICON or IMAGE_CURSOR).
    bool LoadPicture_Resource(std::wstring_view ResIndex, std::wstring_view ResSection, int32_t iconCx = 32,
                              int32_t iconCy = 32, int64_t streamStart = 0, int64_t streamLength = 0,
                              int32_t iconBitDepth = 32);
    bool LoadPicture_Resource(std::wstring_view ResIndex, uint32_t resourceKind);
    bool LoadPicture_StdPicture(IPicture* Picture);
    bool LoadPicture_ByHandle(void* handle);
    bool LoadPicture_ClipBoard();
    // Names of the files a drag-and-drop data object carries (wide names).
    static bool GetDroppedFileNames(IDataObject* OLEDragDrop_DataObject, std::vector<std::wstring>& names);
    bool LoadPicture_DropedFiles(IDataObject* DragDrop_DataObject, int32_t FileIndex = 1, int32_t iconCx = 32,
                                 int32_t iconCy = 32, bool SaveFormat = false, int32_t iconBitDepth = 32);
    // Names of the files on the clipboard; returns their count.
    static int32_t GetPastedFileNames(std::vector<std::wstring>& ListOfFiles);
    // FileIndex counts from 1; 0 only reports the count in FileCount.
    bool LoadPicture_PastedFiles(int32_t FileIndex = 1, int32_t iconCx = 32, int32_t iconCy = 32,
                                 bool SaveFormat = false, int32_t iconBitDepth = 32, int32_t* FileCount = nullptr);

    // --- Windows: the DIB section, regions and GDI+ tokens
    HBITMAP__* handle() const { return static_cast<HBITMAP__*>(buffer_.handle); }
    // --- text and month calendars (c32bppDIBText_win.cpp, c32bppDIBCalendar_win.cpp)
    // Draws lines of text (separated by CR LF) with the glyph coverage as
    // alpha; an image without a picture becomes the text picture.
    bool DrawText_stdFont(const StdFont* theFont, std::wstring_view theText, const TextOptions& options = {});
    bool DrawText_hFont(HFONT__* theFontHandle, std::wstring_view theText, const TextOptions& options = {});
    // The font height of a size in points on a screen of the given twips per pixel.
    static int32_t FontHeightForSize(double points, double twipsPerPixel);
    // Draws one month's calendar into the picture. TitleFont grows by 3 points.
    bool MakeCalendar(const CalendarSpec& spec, StdFont& TitleFont, const StdFont& WeekFont, const StdFont& DayFont);

    HRGN__* CreateRegion(int32_t Style = 0, int32_t xOffset = 0, int32_t yOffset = 0) const;
    uintptr_t CreateGDIplusToken();
    bool DestroyGDIplusToken(uintptr_t Token);
#endif

private:
    friend struct c32bppDIBInternal;
    // A file the loading chain reads (Windows); null for byte loads.
    struct OpenPictureFile {
        void* handle = nullptr;
        std::u16string name;
        bool (*readAll)(void* handle, std::vector<uint8_t>& out) = nullptr;
        bool proven = false;  // the header walk found every part of the data there (DeclaredPictureSize.h)
    };
#ifdef _WIN32
    bool PrepareSaveTarget(std::wstring_view FileName, bool PromptOverwrite) const;
    bool WriteSaveTarget(std::wstring_view FileName, const std::vector<uint8_t>& bytes) const;
#endif
    bool LoadPictureDispatcher(const OpenPictureFile* file, std::span<const uint8_t> bytes, int32_t iconCx,
                               int32_t iconCy, int64_t streamStart, int64_t streamLength, bool SaveFormat,
                               int32_t iconBitDepth);
    void ReleaseCachedGdiPlus();

    // Rendering internals (c32bppDIBRender.cpp); the device paths hand over
    // to ImagePlatform().
    bool RenderRotated(HDC__* destinationDC, RenderJob& job);
    bool RenderOwnPath(HDC__* destinationDC, RenderJob& job);
    bool BlendPixels(HDC__* destinationDC, const PictureRef& picture, int32_t destX, int32_t destY,
                     bool alreadyClipped, int32_t opacity255, c32bppDIB* destHostDIB, int32_t grayScale);
    bool RenderGdiPlusPath(HDC__* destinationDC, const RenderJob& job, float angle);
#ifdef _WIN32
    bool RenderTextToDIB(HFONT__* font, std::wstring_view theText, const TextOptions& options);
#endif
    void ReleaseOwnDC();
    void TakeDIBOutOfOwnDC();
    void PutDIBIntoOwnDC();
    void CreateOwnDCIfManaged();

    IPixelAllocator* allocator_;
    std::unique_ptr<cPNGwriter> pngProperties_;
    PixelBuffer buffer_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t imageType_ = -1;
    int32_t alpha_ = 0;
    int32_t systemCaps_ = 0;
    bool highQuality_ = false;
    bool manageOwnDC_ = false;
    bool keepGdiPlusActive_ = false;
    uintptr_t gdiToken_ = 0;
    SystemObject ownDC_ = NoSystemObject();  // made by allocator_
    void* ownDCPrevBitmap_ = nullptr;
    std::vector<uint8_t> originalFormat_;
    std::unique_ptr<ImageDeviceCache> deviceCache_;
};

// SystemCaps of a system version before GDI+ is probed. The AlphaBlend bit
// starts clear: the renderer takes that path only when a caller sets it.
int32_t SystemCapsFromVersion(int32_t platformId, int32_t major, int32_t minor, int32_t servicePackMajor);

// Whether GDI+ starts on this system (ImagePlatform's answer); tests may
// replace the probe.
bool GdiPlusWorks();
void OverrideGdiPlusProbe(bool (*probe)());
