// The glyph layout of cWordArt: every glyph of every caption line is cut out
// of the line's outline, given a place between the top and the bottom guide
// and warped onto the quadrilateral spanned there. It works in the guides'
// own coordinates; the text path then follows the guides' transform.
#include <algorithm>
#include <vector>

#include "base/Text.h"
#include "render/wordart/cWordArt.h"

namespace {
struct LineMeasure {
    float minTop = 0, width = 0, maxBottom = 0;
    int32_t glyphCount = 0;
    bool measured = false;  // false for an empty line (or blanks only)
};

PathPoint Along(PathPoint a, PathPoint b, float k) { return {a.x + k * (b.x - a.x), a.y + k * (b.y - a.y)}; }
}  // namespace

bool cWordArt::MakeLineOutline(clsWApath& scratch, std::u16string_view line) {
    scratch.Reset(1);
    return scratch.Append_String(0, 0, line, font_.Name, font_.Size, font_.StyleBits(), outliner_);
}

int32_t cWordArt::LayoutGlyphs() {
    if (!JoinGuides()) return kNoTopGuide;
    std::vector<std::u16string> lines = SplitText(caption_, u"\r\n");
    int32_t last = static_cast<int32_t>(lines.size()) - 1;
    while (last >= 0 && lines[static_cast<size_t>(last)].empty()) --last;
    if (last < 0) return kNoCaption;
    const int32_t lineCount = last + 1;

    clsWApath line;
    if (!MakeLineOutline(line, lines[static_cast<size_t>(last)])) return kNoOutline;
    guides_.SetCachePathPoints(true);
    const auto topLen = static_cast<float>(guides_.Length(1));
    if (topLen == 0) {
        guides_.SetCachePathPoints(false);
        return kNoTopGuide;
    }
    const auto botLen = static_cast<float>(guides_.Length(2));
    if (botLen == 0) {
        guides_.SetCachePathPoints(false);
        return kNoBottomGuide;
    }
    text_.Reset(0);
    text_.SetAngle(guides_.Angle());
    text_.SetScaleX(guides_.ScaleX());
    text_.SetScaleY(guides_.ScaleY());

    // Measuring, from the last line up, so line 0's outline is left for placing.
    const auto spacing = static_cast<float>(characterSpacing_);
    const auto indentL = static_cast<float>(indentLeft_), indentR = static_cast<float>(indentRight_);
    std::vector<LineMeasure> measures(static_cast<size_t>(lineCount));
    float e = 0;  // the height of a line slot
    bool rtl = false;
    for (int32_t n = last; n >= 0; --n) {
        if (n != last) MakeLineOutline(line, lines[static_cast<size_t>(n)]);
        BoxF box;
        line.GetBoundingBox(false, box, 0);
        if (box.Height == 0) continue;
        LineMeasure& m = measures[static_cast<size_t>(n)];
        m.measured = true;
        m.glyphCount = line.MarkerCount();
        m.width = box.Left + box.Width + indentL + indentR + spacing * static_cast<float>(m.glyphCount) * 2;
        // Starts at the line's height, not its top: a line whose ink lies
        // further below its origin than it is tall keeps that height.
        m.minTop = box.Height;
        for (int32_t i = 1; i <= m.glyphCount; ++i) {
            BoxF g;
            line.GetBoundingBox(false, g, i);
            m.maxBottom = std::max(m.maxBottom, g.Top + g.Height);
            m.minTop = std::min(m.minTop, g.Top);
            // A first glyph right of the line's start: right-to-left text.
            if (i == 1 && g.Width + box.Left < g.Left) rtl = true;
        }
        e = std::max(e, m.maxBottom);
    }
    const float lineStep = e + static_cast<float>(lineSpacing_);
    const float totalH = static_cast<float>(lineCount) * e + static_cast<float>(lineSpacing_) * (lineCount - 1);

    // Placing.
    float tS = 0, bS = 0;
    clsWApath warp;
    for (int32_t n = 0; n <= last; ++n) {
        const LineMeasure& m = measures[static_cast<size_t>(n)];
        if (!m.measured) continue;
        if (n != 0) MakeLineOutline(line, lines[static_cast<size_t>(n)]);
        float tR, bR;
        if (!(alignment_ & kAlignFit) && m.width <= botLen && m.width <= topLen) {
            // Natural size along the shorter guide, stretched along the longer.
            if (botLen > topLen) {
                bR = botLen / topLen;
                tR = 1;
            } else {
                tR = topLen / botLen;
                bR = 1;
            }
            auto start = [&](float len, float R, float previous) {
                switch (alignment_ & kAlignMask) {
                case kAlignNear: return rtl ? len - (m.width - indentR) * R : indentL * R;
                case kAlignFar: return rtl ? indentR * R : len - (m.width - indentL) * R;
                case kAlignCentre: return (len - (m.width - indentL - indentR) * R) / 2;
                default: return previous;
                }
            };
            tS = start(topLen, tR, tS);
            bS = start(botLen, bR, bS);
        } else {
            bR = botLen / m.width;
            tR = topLen / m.width;
            tS = (rtl ? indentR : indentL) * tR;
            bS = (rtl ? indentR : indentL) * bR;
        }
        if (!(totalH > 0)) continue;  // no band to place ink in
        const float slot = static_cast<float>(n) * lineStep;
        const int32_t sections = line.MarkerCount();
        for (int32_t i = 1; i <= sections; ++i) {
            warp.Reset(1);
            if (auto glyph = line.ClonePath(i, false)) warp.Append_Path(*glyph, false);
            BoxF g;
            warp.GetBoundingBox(false, g, 0);
            if (g.Width == 0) continue;
            const float A = (rtl ? 2.0f * static_cast<float>(m.glyphCount - i) + 1 : 2.0f * static_cast<float>(i) - 1) * spacing;
            const float tD = (g.Left + A) * tR + tS, bD = (g.Left + A) * bR + bS;
            const float tD2 = tD + g.Width * tR, bD2 = bD + g.Width * bR;
            PathPoint P[4];
            guides_.NavigatePath(tD, P[0].x, P[0].y, 1);
            guides_.NavigatePath(tD2, P[1].x, P[1].y, 1);
            guides_.NavigatePath(bD, P[2].x, P[2].y, 2);
            guides_.NavigatePath(bD2, P[3].x, P[3].y, 2);
            float K0, K1;
            if (alignment_ & kAlignFillHeight) {
                K0 = slot / totalH;
                K1 = (slot + e) / totalH;
            } else {
                K0 = (slot + g.Top - m.minTop) / totalH;
                K1 = (slot + g.Top + g.Height) / totalH;
            }
            const std::array<PathPoint, 4> source = {PathPoint{g.Left, g.Top}, {g.Left + g.Width, g.Top},
                                                     {g.Left, g.Top + g.Height}, {g.Left + g.Width, g.Top + g.Height}};
            const std::array<PathPoint, 4> dest = {Along(P[0], P[2], K0), Along(P[1], P[3], K0), Along(P[0], P[2], K1),
                                                   Along(P[1], P[3], K1)};
            if (warp.WarpPath_PTR(source, dest, 1)) text_.Append_Path(*warp.Model(), false);
        }
    }
    guides_.SetCachePathPoints(false);
    state_ = kCaptionPresent | kTopPresent | kBottomPresent | kJoined;
    Move(left_, top_);
    return kDrawn;
}
