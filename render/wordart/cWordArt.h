// cWordArt: a caption laid out between two guide paths, a top and a bottom
// guide, each glyph warped into its share of the band between them (arches,
// circles, waves, slants). The guides path carries the position, angle and
// scales of the whole object; the text path receives the warped glyphs and
// carries the brushes, and follows the guides through an overriding world
// transform.
//
// Typical use: ResetGuides, SetFont, SetLineSpacing, SetCharacterSpacing,
// SetAlignment, SetCaption, Brush(u"Fill") and its settings, the indents,
// two AppendGuide_ calls (or one AppendGuide_EllipseSplit), Move, SetAngle,
// Render. Tracking_Begin lets the user move, size and turn it with the mouse.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "render/wordart/ITrackingCallback.h"
#include "render/wordart/clsWApath.h"

struct HWND__;

// The caption's face: name, size (the em size in path units) and styles.
struct CaptionFont {
    std::u16string Name = u"Tahoma";
    float Size = 24;
    bool Bold = false, Italic = false, Underline = false, Strikethrough = false;
    // Bold 1, italic 2, underline 4, strikeout 8.
    int32_t StyleBits() const;
};

// Layout options (Alignment).
enum WordArtAlignment : int32_t {
    kAlignNear = 0,         // from the start of the guides plus the left indent
    kAlignFar = 1,          // to the end of the guides less the right indent
    kAlignCentre = 2,       // centred between the indents
    kAlignKeepStarts = 3,   // the start offsets of the line before
    kAlignMask = 3,
    kAlignFit = 4,          // every line stretched along the whole guides
    kAlignFillHeight = 16,  // every glyph as high as its line's slot
};

class cWordArt {
public:
    // Render codes.
    enum : int32_t {
        kDrawn = 0,
        kNoTopGuide = 1,     // missing or of zero length, or the guides cannot be joined
        kNoBottomGuide = 2,  // missing or of zero length
        kNoOutline = 3,      // the font could not turn the caption into outlines
        kNoCaption = 4,      // no caption, or only empty lines
    };

    explicit cWordArt(IGlyphOutliner& outliner = SystemGlyphOutliner());
    cWordArt(const cWordArt&) = delete;
    cWordArt& operator=(const cWordArt&) = delete;

    // --- caption and layout settings (a change marks the layout dirty)
    // Null stands for "Tahoma" 24. The font is copied.
    void SetFont(const CaptionFont* vbFont);
    const CaptionFont& Font() const { return font_; }
    // Lines are separated by CR LF; leading CR LF pairs are dropped.
    void SetCaption(std::u16string_view sText);
    const std::u16string& Caption() const { return caption_; }
    void SetLineSpacing(int32_t lSize);  // negative values are ignored
    int32_t LineSpacing() const { return lineSpacing_; }
    void SetCharacterSpacing(int32_t lSize);  // negative values are ignored
    int32_t CharacterSpacing() const { return characterSpacing_; }
    // Kept and reported; the layout always uses the perspective warp.
    void SetWarpStyle(int32_t Style);
    int32_t WarpStyle() const { return warpStyle_; }
    void SetAlignment(int32_t pAnchor);  // negative values are ignored
    int32_t Alignment() const { return alignment_; }
    // Stored as whole numbers, rounded half to even.
    void SetIndentRight(float vIndent);
    float IndentRight() const { return static_cast<float>(indentRight_); }
    void SetIndentLeft(float vIndent);
    float IndentLeft() const { return static_cast<float>(indentLeft_); }

    // --- brushes of the text path
    void SetBrush(std::u16string_view Key, std::shared_ptr<clsGDIbrush> hBrush);
    // Created empty when the key is new; the text elements use u"Fill".
    std::shared_ptr<clsGDIbrush> Brush(std::u16string_view Key);
    bool BrushZOrder(std::u16string_view Key, bool FirstBrush);

    // --- guides: each appends to the top guide (TopGuide) or the bottom one
    void ResetGuides();
    bool AppendGuide_Line(bool TopGuide, float X1, float Y1, float X2, float Y2);
    bool AppendGuide_Bezier(bool TopGuide, float X1, float Y1, float CtrlPtX1, float CtrlPtY1, float CtrlPtX2,
                            float CtrlPtY2, float X2, float Y2);
    bool AppendGuide_Arc(bool TopGuide, float X, float Y, float arcWidth, float arcHeight, float StartAngle,
                         float ArcAngle);
    bool AppendGuide_Circle(bool TopGuide, float X, float Y, float Diameter, bool StartAtX = true);
    // Both guides at once: the halves of the ellipse from the start angle
    // (180 with StartAtX, else 0), the top one sweeping +180, the bottom -180.
    bool AppendGuide_EllipseSplit(float X, float Y, float Width, float Height, bool StartAtX = true);
    bool AppendGuide_Ellipse(bool TopGuide, float X, float Y, float Width, float Height, bool StartAtX = true);
    bool AppendGuide_GDIpPath(bool TopGuide, const PathModel& thePath, bool JoinToExisting = true);
#ifdef _WIN32
    bool AppendGuide_GDIpPath(bool TopGuide, Gdiplus::GpPath* thePath, bool JoinToExisting = true);
#endif
    bool AppendGuide_Wave(bool TopGuide, float X1, float Y1, float X2, float Y2, int32_t CrestHeight,
                          int32_t WaveCount = 1);
    // One Bezier whose two control points both lie on the crest point, at
    // CrestLocPct of the chord and CrestHeight off it.
    bool AppendGuide_Spline(bool TopGuide, float X1, float Y1, float X2, float Y2, float CrestLocPct,
                            float CrestHeight);

    // --- drawing (Windows; the portable build lays out and draws nothing)
    int32_t Render(HDC__* hdc, float OffsetX = 0, float OffsetY = 0, bool OutlineOnly = false,
                   int32_t OutlinePenColor = 0);
    void RenderGuides(HDC__* hdc, int32_t PenColor, int32_t Thickness = 1, int32_t PenOpacity = 100,
                      bool OutlineOnly = false);
    bool IsPathPoint(HDC__* hdc, float X, float Y);
    bool SaveAsBMP(std::vector<uint8_t>& outArray, int32_t BkgColor = 0xFFFFFF);
    bool SaveAsPNG(std::vector<uint8_t>& outArray, int32_t BkgColor = 0xFFFFFF);
    bool SaveAsJPG(std::vector<uint8_t>& outArray, int32_t BkgColor = 0xFFFFFF, int32_t Quality = 70);

    // --- placing the whole object
    bool Offset(float X, float Y);
    bool Move(float X, float Y, bool MoveOnCenter = false);
    // The tight box of the joined guides, in their own coordinates.
    bool GetBoundingRect(BoxF& rect);
    // The guides' box corners with transformations: 4 (top-left, top-right,
    // bottom-right, bottom-left), or with Pt8Format 8 (the ring from the
    // middle of the left side: mid-left, top-left, mid-top, top-right,
    // mid-right, bottom-right, mid-bottom, bottom-left); 0 when there are none.
    int32_t GetBoundingPoints_PTR(bool UseClipBox, std::array<PathPoint, 8>& Points, bool Pt8Format = false);
    float Angle() const { return guides_.Angle(); }
    void SetAngle(float newAngle);
    float ScaleX() const { return guides_.ScaleX(); }
    float ScaleY() const { return guides_.ScaleY(); }
    void SetScaleX(float theScale);
    void SetScaleY(float theScale);

    // --- interactive edit (Windows; the portable build offers no handles)
    // Shows handles on the host window with which the user moves, sizes and
    // turns the object (or starts a move at once while the mouse is pressed
    // on the host), and reports to the callback under Key. Nothing happens
    // without a host, a callback or guides; an edit in progress ends first,
    // unreported. A finished drag applies the new place, scales and angle;
    // a cancelled one leaves the object as it was.
    void Tracking_Begin(std::u16string_view Key, HWND__* hostContainer, ITrackingCallback* CallbackImplementation);
    // Ends an edit in progress: with Cancel reported to the callback as
    // cancelled, otherwise silently. Editing or resetting the guides ends
    // it as cancelled; destroying the object ends it silently.
    void Tracking_End(bool Cancel);
    bool IsTracking() const { return tracking_ != nullptr; }

    // Lays the caption out between the guides into the text path; a Render
    // code (0 done). Render and the placing members run it when needed.
    int32_t LayoutGlyphs();
    // The laid-out, warped glyph outlines (null before a layout).
    const PathModel* TextOutline() const { return text_.Model(); }

private:
    enum StateBits : int32_t {
        kCaptionPresent = 1,
        kBottomPresent = 2,
        kTopPresent = 4,
        kJoined = 8,
        kDirty = 32,
    };
    bool JoinGuides();
    // Opens a guide for appending (splitting joined guides first).
    clsWApath& OpenGuide(bool TopGuide);
    bool CloseGuide(bool TopGuide, bool appended);
    void SyncTextTransform();
    void RedoDirtyLayout();
    // What Render and RenderGuides settle before drawing: Render's code,
    // and whether there are guides to draw.
    int32_t PrepareForDrawing();
    bool PrepareGuidesForDrawing();
    void MarkDirty() { state_ |= kDirty; }
    bool MakeLineOutline(clsWApath& scratch, std::u16string_view line);
    // The tracker's drag ended: applied, or the edit cancelled.
    void TrackingFinished(bool Canceled);

    IGlyphOutliner& outliner_;
    CaptionFont font_;
    std::u16string caption_;
    int32_t lineSpacing_ = 3, characterSpacing_ = 0, warpStyle_ = 1, alignment_ = 12;
    int32_t indentLeft_ = 0, indentRight_ = 0;
    clsWApath text_, guides_;
    std::unique_ptr<clsWApath> topGuide_, bottomGuide_;
    float left_ = 0, top_ = 0;
    int32_t state_ = kDirty;
    // The edit in progress: the caller's callback and key and the copy of
    // the guides that the drags change; the Windows half adds the tracker
    // (virtual, so the portable half ends it without linking to it). Last,
    // so that it ends first.
    struct TrackingSession {
        TrackingSession(std::u16string_view key, ITrackingCallback& callback) : key(key), callback(callback) {}
        virtual ~TrackingSession() = default;
        std::u16string key;
        ITrackingCallback& callback;
        clsWApath copy;
    };
#ifdef _WIN32
    struct TrackingWindows;
#endif
    std::unique_ptr<TrackingSession> tracking_;
};
