#include "render/wordart/cWordArt.h"

#include "base/Numbers.h"

int32_t CaptionFont::StyleBits() const {
    return (Bold ? kTextBold : 0) | (Italic ? kTextItalic : 0) | (Underline ? kTextUnderline : 0) |
           (Strikethrough ? kTextStrikeout : 0);
}

cWordArt::cWordArt(IGlyphOutliner& outliner) : outliner_(outliner) {}

#ifndef _WIN32
// No windows, so no edit can begin.
void cWordArt::Tracking_Begin(std::u16string_view, HWND__*, ITrackingCallback*) {}
#endif

// --- interactive edit
void cWordArt::Tracking_End(bool Cancel) {
    if (!tracking_) return;
    // Taken out first: the callback may begin a new edit.
    auto session = std::move(tracking_);
    ITrackingCallback& callback = session->callback;
    const std::u16string key = session->key;
    session.reset();
    if (Cancel) callback.TrackingTerminated(key, true);
}

void cWordArt::TrackingFinished(bool Canceled) {
    if (!tracking_) return;
    if (Canceled) {
        Tracking_End(true);
        return;
    }
    const clsWApath& copy = tracking_->copy;
    SetAngle(copy.Angle());
    SetScaleX(copy.ScaleX());
    SetScaleY(copy.ScaleY());
    Move(copy.DisplayLeft(), copy.DisplayTop());
    tracking_->callback.TrackingTerminated(tracking_->key, false);
}

// --- settings
void cWordArt::SetFont(const CaptionFont* vbFont) {
    font_ = vbFont ? *vbFont : CaptionFont{};
    MarkDirty();
}

void cWordArt::SetCaption(std::u16string_view sText) {
    while (sText.starts_with(u"\r\n")) sText.remove_prefix(2);
    if (sText == caption_) return;
    caption_ = sText;
    if (caption_.empty()) {
        state_ &= ~kCaptionPresent;
    } else {
        state_ |= kCaptionPresent;
        MarkDirty();
    }
}

void cWordArt::SetLineSpacing(int32_t lSize) {
    if (lSize < 0 || lSize == lineSpacing_) return;
    lineSpacing_ = lSize;
    MarkDirty();
}

void cWordArt::SetCharacterSpacing(int32_t lSize) {
    if (lSize < 0 || lSize == characterSpacing_) return;
    characterSpacing_ = lSize;
    MarkDirty();
}

void cWordArt::SetWarpStyle(int32_t Style) {
    const int32_t s = Style != 0 ? 1 : 0;
    if (s == warpStyle_) return;
    warpStyle_ = s;
    MarkDirty();
}

void cWordArt::SetAlignment(int32_t pAnchor) {
    if (pAnchor < 0 || pAnchor == alignment_) return;
    alignment_ = pAnchor;
    MarkDirty();
}

void cWordArt::SetIndentRight(float vIndent) {
    if (vIndent != static_cast<float>(indentRight_)) MarkDirty();
    indentRight_ = RoundHalfEven(vIndent);
}

void cWordArt::SetIndentLeft(float vIndent) {
    if (vIndent != static_cast<float>(indentLeft_)) MarkDirty();
    indentLeft_ = RoundHalfEven(vIndent);
}

// --- brushes
void cWordArt::SetBrush(std::u16string_view Key, std::shared_ptr<clsGDIbrush> hBrush) {
    text_.SetBrush(Key, std::move(hBrush));
}

std::shared_ptr<clsGDIbrush> cWordArt::Brush(std::u16string_view Key) { return text_.Brush(Key); }

bool cWordArt::BrushZOrder(std::u16string_view Key, bool FirstBrush) { return text_.BrushZOrder(Key, FirstBrush); }

// --- guides
void cWordArt::ResetGuides() {
    Tracking_End(true);
    guides_.Clear();
    topGuide_.reset();
    bottomGuide_.reset();
    state_ = (state_ & kCaptionPresent) | kDirty;
}

bool cWordArt::JoinGuides() {
    if (state_ & kJoined) return true;
    if (!(state_ & (kTopPresent | kBottomPresent))) return false;
    Tracking_End(true);
    state_ |= kJoined;
    // Marked figure 1 is the top guide, marked figure 2 the bottom one.
    for (std::unique_ptr<clsWApath>* guide : {&topGuide_, &bottomGuide_}) {
        if (!*guide) continue;
        (*guide)->ClearMarkers();
        if (const PathModel* m = (*guide)->Model()) guides_.Append_Path(*m, false, true);
        guide->reset();
    }
    return true;
}

clsWApath& cWordArt::OpenGuide(bool TopGuide) {
    Tracking_End(true);
    if (state_ & kJoined) {
        // Split back into the two guides under construction.
        topGuide_ = std::make_unique<clsWApath>();
        bottomGuide_ = std::make_unique<clsWApath>();
        if (auto top = guides_.ClonePath(1, false)) topGuide_->Append_Path(*top, false);
        if (auto bottom = guides_.ClonePath(2, false)) bottomGuide_->Append_Path(*bottom, false);
        guides_.Reset(1);
    }
    std::unique_ptr<clsWApath>& guide = TopGuide ? topGuide_ : bottomGuide_;
    if (!guide) guide = std::make_unique<clsWApath>();
    state_ &= ~kJoined;
    MarkDirty();
    return *guide;
}

bool cWordArt::CloseGuide(bool TopGuide, bool appended) {
    if (appended) state_ |= TopGuide ? kTopPresent : kBottomPresent;
    return appended;
}

bool cWordArt::AppendGuide_Line(bool TopGuide, float X1, float Y1, float X2, float Y2) {
    return CloseGuide(TopGuide, OpenGuide(TopGuide).Append_Line(X1, Y1, X2, Y2));
}

bool cWordArt::AppendGuide_Bezier(bool TopGuide, float X1, float Y1, float CtrlPtX1, float CtrlPtY1,
                                  float CtrlPtX2, float CtrlPtY2, float X2, float Y2) {
    return CloseGuide(TopGuide,
                      OpenGuide(TopGuide).Append_Bezier(X1, Y1, CtrlPtX1, CtrlPtY1, CtrlPtX2, CtrlPtY2, X2, Y2));
}

bool cWordArt::AppendGuide_Arc(bool TopGuide, float X, float Y, float arcWidth, float arcHeight, float StartAngle,
                               float ArcAngle) {
    return CloseGuide(TopGuide, OpenGuide(TopGuide).Append_Arc(X, Y, arcWidth, arcHeight, StartAngle, ArcAngle));
}

bool cWordArt::AppendGuide_Circle(bool TopGuide, float X, float Y, float Diameter, bool StartAtX) {
    return CloseGuide(TopGuide, OpenGuide(TopGuide).Append_Arc(X, Y, Diameter, Diameter, StartAtX ? 180.0f : 0.0f, 360));
}

bool cWordArt::AppendGuide_EllipseSplit(float X, float Y, float Width, float Height, bool StartAtX) {
    const float start = StartAtX ? 180.0f : 0.0f;
    const bool top = CloseGuide(true, OpenGuide(true).Append_Arc(X, Y, Width, Height, start, 180));
    const bool bottom = CloseGuide(false, OpenGuide(false).Append_Arc(X, Y, Width, Height, start, -180));
    return top && bottom;
}

bool cWordArt::AppendGuide_Ellipse(bool TopGuide, float X, float Y, float Width, float Height, bool StartAtX) {
    clsWApath& guide = OpenGuide(TopGuide);
    const bool first = guide.Append_Arc(X, Y, Width, Height, StartAtX ? 180.0f : 0.0f, 180);
    const bool second = guide.Append_Arc(X, Y, Width, Height, StartAtX ? 0.0f : 180.0f, 180);
    return CloseGuide(TopGuide, first && second);
}

bool cWordArt::AppendGuide_GDIpPath(bool TopGuide, const PathModel& thePath, bool JoinToExisting) {
    if (thePath.Count() < 2) return false;
    return CloseGuide(TopGuide, OpenGuide(TopGuide).Append_Path(thePath, JoinToExisting));
}

bool cWordArt::AppendGuide_Wave(bool TopGuide, float X1, float Y1, float X2, float Y2, int32_t CrestHeight,
                                int32_t WaveCount) {
    if (WaveCount <= 0) return false;
    return CloseGuide(TopGuide, OpenGuide(TopGuide).Append_Wave(X1, Y1, X2, Y2, CrestHeight, WaveCount));
}

bool cWordArt::AppendGuide_Spline(bool TopGuide, float X1, float Y1, float X2, float Y2, float CrestLocPct,
                                  float CrestHeight) {
    PathPoint crest;
    if (X1 != X2)
        crest = {X1 + (X2 - X1) * CrestLocPct, Y1 + (Y2 - Y1) * CrestLocPct + CrestHeight};
    else
        crest = {X1 + CrestHeight, Y1 + (Y2 - Y1) * CrestLocPct};
    const PathPoint pts[4] = {{X1, Y1}, crest, crest, {X2, Y2}};
    return CloseGuide(TopGuide, OpenGuide(TopGuide).Append_BeziersPTR(pts));
}

// --- drawing
// The drawing itself is the Windows half's; this settles what it draws.
int32_t cWordArt::PrepareForDrawing() {
    if ((state_ & (kCaptionPresent | kTopPresent | kBottomPresent)) != (kCaptionPresent | kTopPresent | kBottomPresent)) {
        if (!(state_ & kBottomPresent)) return kNoBottomGuide;
        if (!(state_ & kTopPresent)) return kNoTopGuide;
        return kNoCaption;
    }
    if (state_ & kDirty) return LayoutGlyphs();
    return kDrawn;
}

bool cWordArt::PrepareGuidesForDrawing() {
    if (!JoinGuides()) return false;
    RedoDirtyLayout();
    return true;
}

#ifndef _WIN32
// No GDI+ in the portable build: the layout is settled, nothing is drawn.
int32_t cWordArt::Render(HDC__* hdc, float, float, bool, int32_t) { return hdc ? PrepareForDrawing() : kDrawn; }
void cWordArt::RenderGuides(HDC__* hdc, int32_t, int32_t, int32_t, bool) {
    if (hdc) PrepareGuidesForDrawing();
}
bool cWordArt::IsPathPoint(HDC__*, float, float) { return false; }
bool cWordArt::SaveAsBMP(std::vector<uint8_t>& outArray, int32_t) { return SaveAsPNG(outArray, 0); }
bool cWordArt::SaveAsPNG(std::vector<uint8_t>& outArray, int32_t) {
    outArray.clear();
    return false;
}
bool cWordArt::SaveAsJPG(std::vector<uint8_t>& outArray, int32_t, int32_t) { return SaveAsPNG(outArray, 0); }
#endif

// --- placing
void cWordArt::RedoDirtyLayout() {
    if (state_ & kDirty) LayoutGlyphs();
}

// The glyphs lie in the guides' own coordinates; the text path follows the
// guides' position and scales about the guides' box.
void cWordArt::SyncTextTransform() {
    BoxF b;
    guides_.GetBoundingBox(true, b, 0);
    const float sx = guides_.ScaleX(), sy = guides_.ScaleY();
    text_.OverrideWorldTransform(b.Left + b.Width / 2, b.Top + b.Height / 2,
                                 (left_ - b.Left) - (1 - sx) * b.Width / 2, (top_ - b.Top) - (1 - sy) * b.Height / 2,
                                 b.Left * (1 - sx) + (left_ - b.Left), b.Top * (1 - sy) + (top_ - b.Top));
}

bool cWordArt::Move(float X, float Y, bool MoveOnCenter) {
    if (!JoinGuides()) return false;
    RedoDirtyLayout();
    guides_.Move(X, Y, false, MoveOnCenter);
    left_ = guides_.DisplayLeft();
    top_ = guides_.DisplayTop();
    SyncTextTransform();
    return true;
}

bool cWordArt::Offset(float X, float Y) {
    if (!JoinGuides()) return false;
    RedoDirtyLayout();
    guides_.Offset(X, Y);
    left_ += X;
    top_ += Y;
    SyncTextTransform();
    return true;
}

void cWordArt::SetAngle(float newAngle) {
    if (newAngle == guides_.Angle()) return;
    guides_.SetAngle(newAngle);
    text_.SetAngle(newAngle);
}

void cWordArt::SetScaleX(float theScale) {
    if (theScale == guides_.ScaleX()) return;
    guides_.SetScaleX(theScale);
    text_.SetScaleX(theScale);
    SyncTextTransform();
}

void cWordArt::SetScaleY(float theScale) {
    if (theScale == guides_.ScaleY()) return;
    guides_.SetScaleY(theScale);
    text_.SetScaleY(theScale);
    SyncTextTransform();
}

bool cWordArt::GetBoundingRect(BoxF& rect) {
    rect = {};
    if (!JoinGuides()) return false;
    RedoDirtyLayout();
    guides_.GetBoundingBox(true, rect, 0);
    return true;
}

int32_t cWordArt::GetBoundingPoints_PTR(bool UseClipBox, std::array<PathPoint, 8>& Points, bool Pt8Format) {
    std::array<PathPoint, 4> c;
    if (guides_.GetBoundingPoints_PTR(UseClipBox, true, c) == 0) return 0;
    if (!Pt8Format) {
        std::copy(c.begin(), c.end(), Points.begin());
        return 4;
    }
    auto mid = [](PathPoint a, PathPoint b) { return PathPoint{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
    Points = {mid(c[0], c[3]), c[0], mid(c[0], c[1]), c[1], mid(c[1], c[2]), c[2], mid(c[2], c[3]), c[3]};
    return 8;
}
