// Word art laid out on synthetic glyphs: every glyph 10 wide on a 12-unit
// advance, capitals 20 high from the line's top, small letters from 8 down
// to 20, blanks only advancing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "render/wordart/cWordArt.h"

namespace {
// Checks how word art bends text between two guides, using made-up glyphs whose corners can be
// worked out by hand. Layout gives a cWordArt the stub outliner and a font; a test then adds a top
// and a bottom guide, sets caption and options, and calls LayoutGlyphs, Move or Render. The art
// warps the outlines it gets into one path, which GlyphBoxes cuts back into figures for ExpectBox
// to compare. The outliner is shared state: tests switch it to right-to-left before the layout and
// read its call count to see whether layout ran again.
class SyntheticGlyphs : public IGlyphOutliner {
public:
    bool rightToLeft = false;
    int32_t calls = 0;
    bool AppendString(PathModel& path, float X, float Y, std::u16string_view text, std::u16string_view fontName,
                      float, int32_t style) override {
        ++calls;
        if (fontName == u"Missing") return false;
        const auto n = static_cast<float>(text.size());
        for (size_t i = 0; i < text.size(); ++i) {
            // A blank adds no figure but still uses up its index, so in "A B" the B sits in slot
            // 2, at X + 24. A text of blanks only succeeds with nothing added.
            if (text[i] == u' ') continue;
            const float slot = rightToLeft ? n - 1 - static_cast<float>(i) : static_cast<float>(i);
            const bool small = text[i] >= u'a' && text[i] <= u'z';
            path.AddRectangle(X + 12 * slot, Y + (small ? 8.0f : 0.0f), 10, small ? 12.0f : 20.0f);
            path.SetMarker();
        }
        // Style bit 4 is the underline: one bar over all slots, 24 wide for "AB", added after the
        // last glyph and without a marker of its own.
        if (style & 4) path.AddRectangle(X, Y + 21, 12 * n, 1);
        return true;
    }
};

// The laid-out glyphs' boxes, figure by figure.
std::vector<BoxF> GlyphBoxes(const cWordArt& art) {
    std::vector<BoxF> boxes;
    const PathModel* m = art.TextOutline();
    if (!m) return boxes;
    for (int32_t i = 0; i < m->Count();) {
        // The search starts one past the figure's own start point, so each round moves on by at
        // least one point. Kinds are compared, not raw types, because a type can carry flags such
        // as the marker.
        int32_t j = i + 1;
        while (j < m->Count() && PointKind(m->types[static_cast<size_t>(j)]) != kPathStart) ++j;
        PathModel figure;
        figure.points.assign(m->points.begin() + i, m->points.begin() + j);
        figure.types.assign(m->types.begin() + i, m->types.begin() + j);
        boxes.push_back(LooseBounds(figure));
        i = j;
    }
    return boxes;
}

// Points along a guide come from its flattened cubic: within 0.05 of the
// true distance on a straight guide of 100.
constexpr float kAlong = 0.05f;

void ExpectBox(const BoxF& b, float left, float top, float right, float bottom, const char* what) {
    EXPECT_NEAR(b.Left, left, kAlong) << what;
    EXPECT_NEAR(b.Top, top, kAlong) << what;
    EXPECT_NEAR(b.Left + b.Width, right, kAlong) << what;
    EXPECT_NEAR(b.Top + b.Height, bottom, kAlong) << what;
}

struct Layout : ::testing::Test {
    // Must stay declared above art, which works on this very object: members are built in order
    // and destroyed in reverse.
    SyntheticGlyphs glyphs;
    cWordArt art{glyphs};
    void Guides(float topY, float topLength, float bottomY, float bottomLength) {
        art.AppendGuide_Line(true, 0, topY, topLength, topY);
        art.AppendGuide_Line(false, 0, bottomY, bottomLength, bottomY);
    }
    void SetUp() override {
        CaptionFont font;
        font.Name = u"Synthetic";
        art.SetFont(&font);
        art.SetAlignment(0);
    }
};

TEST_F(Layout, OneLineOnParallelGuidesKeepsItsGlyphs) {
    Guides(0, 100, 40, 100);
    art.SetCaption(u"AB");
    ASSERT_EQ(art.LayoutGlyphs(), 0);
    const PathModel* m = art.TextOutline();
    ASSERT_TRUE(m);
    // Each glyph's copy closes with an explicit line back to its start.
    ASSERT_EQ(m->Count(), 10);
    const PathPoint corners[5] = {{0, 0}, {10, 0}, {10, 40}, {0, 40}, {0, 0}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(m->points[static_cast<size_t>(i)].x, corners[i].x, kAlong);
        EXPECT_NEAR(m->points[static_cast<size_t>(i)].y, corners[i].y, kAlong);
    }
    ExpectBox(GlyphBoxes(art)[1], 12, 0, 22, 40, "glyph 2");
}

// One unit on each side of a glyph widens the pitch from 12 to 14, so the line is 24 wide and
// starts at (100 - 24) / 2 = 38.
TEST_F(Layout, SpacingOnBothSidesCentred) {
    Guides(0, 100, 40, 100);
    art.SetCharacterSpacing(1);
    art.SetAlignment(kAlignCentre);
    art.SetCaption(u"AB");
    ASSERT_EQ(art.LayoutGlyphs(), 0);
    const auto boxes = GlyphBoxes(art);
    ASSERT_EQ(boxes.size(), 2u);
    ExpectBox(boxes[0], 38, 0, 48, 40, "glyph 1");
    ExpectBox(boxes[1], 52, 0, 62, 40, "glyph 2");
}

// The line must end at 100 - 6 = 94. It is 22 wide, so it starts at 72 and glyph 2 at 72 + 12 =
// 84.
TEST_F(Layout, FarAlignmentEndsAtTheGuidesEndLessTheIndent) {
    Guides(0, 100, 40, 100);
    art.SetAlignment(kAlignFar);
    art.SetIndentRight(6);
    art.SetCaption(u"AB");
    ASSERT_EQ(art.LayoutGlyphs(), 0);
    ExpectBox(GlyphBoxes(art)[1], 84, 0, 94, 40, "glyph 2");
}

// The top guide is twice as long as the bottom one, so 12 and 22 land on 24 and 44 along it but
// stay put below. Glyphs become slanted, which is why corners are checked here and not boxes.
TEST_F(Layout, LongerTopGuideDoublesTopDistances) {
    Guides(0, 200, 40, 100);
    art.SetCaption(u"AB");
    ASSERT_EQ(art.LayoutGlyphs(), 0);
    const PathModel* m = art.TextOutline();
    // Glyph 2's corners: top edge 24 to 44 along the top, bottom 12 to 22.
    EXPECT_NEAR(m->points[5].x, 24, 2 * kAlong);
    EXPECT_NEAR(m->points[6].x, 44, 2 * kAlong);
    EXPECT_NEAR(m->points[7].x, 22, kAlong);
    EXPECT_NEAR(m->points[8].x, 12, kAlong);
}

TEST_F(Layout, LineLongerThanAGuideIsFitted) {
    Guides(0, 20, 40, 20);
    art.SetCaption(u"AB");  // 22 units on guides of 20
    ASSERT_EQ(art.LayoutGlyphs(), 0);
    // Scaled by 20 / 22; positions along a guide go by whole units, so the
    // edges at 9.09 and 10.91 land on 9 and 10.
    const auto boxes = GlyphBoxes(art);
    ExpectBox(boxes[0], 0, 0, 9, 40, "glyph 1");
    ExpectBox(boxes[1], 10, 0, 20, 40, "glyph 2");
}

// Slots of 20 with 3 between: 3 x 20 + 2 x 3 = 66, the band's height.
TEST_F(Layout, EmptyLinesKeepTheirSlots) {
    Guides(0, 100, 66, 100);
    // The two breaks at the end add no lines, so three slots count: A, an empty one and B. B's
    // slot starts at 2 x (20 + 3) = 46.
    art.SetCaption(u"A\r\n\r\nB\r\n\r\n");
    ASSERT_EQ(art.LayoutGlyphs(), 0);
    const auto boxes = GlyphBoxes(art);
    ASSERT_EQ(boxes.size(), 2u);
    ExpectBox(boxes[0], 0, 0, 10, 20, "A");
    ExpectBox(boxes[1], 0, 46, 10, 66, "B");
}

TEST_F(Layout, GlyphsKeepTheirTopsUnlessTheFillBitIsSet) {
    Guides(0, 100, 40, 100);
    art.SetCaption(u"Aa");
    ASSERT_EQ(art.LayoutGlyphs(), 0);
    ExpectBox(GlyphBoxes(art)[1], 12, 16, 22, 40, "small letter, own top");
    art.SetAlignment(kAlignFillHeight);
    ASSERT_EQ(art.LayoutGlyphs(), 0);
    for (const BoxF& b : GlyphBoxes(art)) EXPECT_NEAR(b.Height, 40, 1e-3) << "as high as the slot";
}

TEST_F(Layout, RightToLeftLinesEndAtTheGuidesEnd) {
    // The outliner now puts "A" at 12 to 22 and "B" at 0 to 10. Alignment is still 0, yet the line
    // moves to the far end by 100 - 22 = 78. Boxes stay in character order, so box 0 is "A".
    glyphs.rightToLeft = true;
    Guides(0, 100, 40, 100);
    art.SetCaption(u"AB");
    ASSERT_EQ(art.LayoutGlyphs(), 0);
    const auto boxes = GlyphBoxes(art);
    ExpectBox(boxes[0], 90, 0, 100, 40, "first glyph, at the right");
    ExpectBox(boxes[1], 78, 0, 88, 40, "second glyph");
}

// Two slots of 20 and a gap of 3 make the band of 43. Each line takes its start from the line
// before; the first has none to take and begins at 0, so the indent of 30 shows in neither.
TEST_F(Layout, KeepStartsReusesThePreviousLinesOffsets) {
    Guides(0, 100, 43, 100);
    art.SetAlignment(kAlignKeepStarts);
    art.SetIndentLeft(30);
    art.SetCaption(u"A\r\nB");
    ASSERT_EQ(art.LayoutGlyphs(), 0);
    const auto boxes = GlyphBoxes(art);
    EXPECT_NEAR(boxes[0].Left, 0, 1e-3) << "the first line starts at 0, indent or not";
    EXPECT_NEAR(boxes[1].Left, 0, 1e-3);
}

// The stub draws the bar only on style bit 4, so a third figure shows that the font's flag reached
// the outliner and that the layout went on past the last marker.
TEST_F(Layout, UnderlineIsWarpedAsTheLastSection) {
    Guides(0, 100, 40, 100);
    CaptionFont font;
    font.Name = u"Synthetic";
    font.Underline = true;
    art.SetFont(&font);
    art.SetCaption(u"AB");
    ASSERT_EQ(art.LayoutGlyphs(), 0);
    EXPECT_EQ(GlyphBoxes(art).size(), 3u);
}

// Supplies one missing thing at a time, and the first lack Render meets decides the code: device
// context, bottom guide, top guide, caption, outlines. So a null context wins over missing guides,
// and with no guide at all the bottom one is reported.
TEST_F(Layout, RenderCodes) {
    HDC__* const dc = reinterpret_cast<HDC__*>(16);  // never drawn on in the portable build
    EXPECT_EQ(art.Render(dc), cWordArt::kNoBottomGuide) << "no guide";
    EXPECT_EQ(art.Render(nullptr), cWordArt::kDrawn) << "no device context";
    art.AppendGuide_Line(true, 0, 0, 100, 0);
    EXPECT_EQ(art.Render(dc), cWordArt::kNoBottomGuide) << "top only";
    cWordArt bottomOnly(glyphs);
    bottomOnly.AppendGuide_Line(false, 0, 40, 100, 40);
    EXPECT_EQ(bottomOnly.Render(dc), cWordArt::kNoTopGuide);
    art.AppendGuide_Line(false, 0, 40, 100, 40);
    EXPECT_EQ(art.Render(dc), cWordArt::kNoCaption);
    art.SetCaption(u" ");
    EXPECT_EQ(art.Render(dc), cWordArt::kDrawn) << "blanks only: an empty text path";
    EXPECT_EQ(art.TextOutline()->Count(), 0);
    // Line breaks alone are dropped when the caption is set, which leaves it empty; a blank is
    // kept and counts as a caption.
    art.SetCaption(u"\r\n");
    EXPECT_EQ(art.Caption(), u"");
    EXPECT_EQ(art.Render(dc), cWordArt::kNoCaption);
    CaptionFont missing;
    missing.Name = u"Missing";
    art.SetFont(&missing);
    art.SetCaption(u"AB");
    EXPECT_EQ(art.Render(dc), cWordArt::kNoOutline);
    cWordArt flat(glyphs);
    flat.SetCaption(u"A");
    flat.AppendGuide_Line(true, 5, 5, 5, 5);
    flat.AppendGuide_Line(false, 0, 40, 100, 40);
    EXPECT_EQ(flat.Render(dc), cWordArt::kNoTopGuide) << "a guide of zero length";
}

// A layout has to call the outliner, so an unchanged count after Move means the old layout was
// used. Setters ask for a new one only on a real change: -2 is refused, 3 is the spacing already
// in force, and 4 lays out again.
TEST_F(Layout, LayoutRunsOnlyWhenDirty) {
    Guides(0, 100, 40, 100);
    art.SetCaption(u"\r\n\r\nA\r\nB");
    EXPECT_EQ(art.Caption(), u"A\r\nB") << "leading line breaks are dropped";
    ASSERT_TRUE(art.Move(0, 0));
    const int32_t calls = glyphs.calls;
    EXPECT_GT(calls, 0);
    art.SetCaption(u"A\r\nB");
    art.Move(10, 10);
    EXPECT_EQ(glyphs.calls, calls) << "the same caption changes nothing";
    art.SetLineSpacing(-2);
    art.SetLineSpacing(3);
    art.Move(10, 10);
    EXPECT_EQ(glyphs.calls, calls) << "an ignored or unchanged setting neither";
    art.SetLineSpacing(4);
    art.Move(10, 10);
    EXPECT_GT(glyphs.calls, calls);
}

// The results fit rounding with halves going to the even number: 2.5 gives 2 and 3.5 gives 4. Warp
// style 5 is stored as 1.
TEST_F(Layout, IndentsAreWholeNumbers) {
    art.SetIndentLeft(2.5f);
    EXPECT_EQ(art.IndentLeft(), 2);
    art.SetIndentLeft(3.5f);
    EXPECT_EQ(art.IndentLeft(), 4);
    art.SetWarpStyle(5);
    EXPECT_EQ(art.WarpStyle(), 1);
    art.SetWarpStyle(0);
    EXPECT_EQ(art.WarpStyle(), 0);
}

// A refused append must leave no points behind, which the unchanged box shows. One call is refused
// for its last argument of 0, the other for a path of a single point.
TEST_F(Layout, GuidesUntouchedByRefusedAppends) {
    Guides(0, 100, 40, 100);
    BoxF before;
    ASSERT_TRUE(art.GetBoundingRect(before));
    EXPECT_FALSE(art.AppendGuide_Wave(true, 0, 0, 100, 0, 10, 0));
    PathModel one;
    one.AddLines(std::span<const PathPoint>(std::vector<PathPoint>{{1, 1}}));
    EXPECT_FALSE(art.AppendGuide_GDIpPath(true, one));
    BoxF after;
    ASSERT_TRUE(art.GetBoundingRect(after));
    EXPECT_EQ(after, before);
}

// Move has laid the text out with both guides joined. The new line must still continue the bottom
// guide alone, from (100, 40) down to (100, 80), so the box grows to 80 high.
TEST_F(Layout, AGuideAfterMoveSplitsTheJoinedGuides) {
    Guides(0, 100, 40, 100);
    art.SetCaption(u"A");
    ASSERT_TRUE(art.Move(0, 0));
    ASSERT_TRUE(art.AppendGuide_Line(false, 100, 40, 100, 80));  // the bottom guide turns down
    BoxF box;
    ASSERT_TRUE(art.GetBoundingRect(box));
    EXPECT_EQ(box, (BoxF{0, 0, 100, 80}));
}

// The guides' box is 100 x 40, so centring puts its corner at (150, 80). Far edges are reported
// one less than start plus size: 150 + 100 - 1 = 249 and 80 + 40 - 1 = 119. The middle of the left
// side is then (80 + 119) / 2 = 99.5.
TEST_F(Layout, PlacingTheObjectMovesTheText) {
    Guides(0, 100, 40, 100);
    art.SetCaption(u"AB");
    ASSERT_TRUE(art.Move(200, 100, true));  // centred on (200, 100)
    std::array<PathPoint, 8> ring;
    ASSERT_EQ(art.GetBoundingPoints_PTR(true, ring, true), 8);
    EXPECT_NEAR(ring[0].x, 150, 1e-3);  // the middle of the left side first
    EXPECT_NEAR(ring[0].y, 99.5, 1e-3);
    EXPECT_NEAR(ring[1].y, 80, 1e-3);
    ASSERT_EQ(art.GetBoundingPoints_PTR(true, ring, false), 4);
    EXPECT_NEAR(ring[2].x, 249, 1e-3);
    EXPECT_NEAR(ring[2].y, 119, 1e-3);
    art.Offset(5, 0);
    art.SetScaleX(2);
    EXPECT_FLOAT_EQ(art.ScaleX(), 2);
    art.SetAngle(30);
    EXPECT_FLOAT_EQ(art.Angle(), 30);
    cWordArt none(glyphs);
    BoxF box;
    EXPECT_FALSE(none.Move(1, 1));
    EXPECT_FALSE(none.GetBoundingRect(box));
    EXPECT_EQ(none.GetBoundingPoints_PTR(true, ring), 0);
}

// Each kind gets a fresh cWordArt, so no guide carries over from the case before, and && tries the
// bottom guide only once the top one is accepted. Two boxes at the end show that a glyph, however
// bent, is still one figure.
TEST_F(Layout, EveryGuideKindJoinsTwoSections) {
    const struct {
        const char* what;
        std::function<bool(cWordArt&)> add;
    } kinds[] = {
        {"ellipse split", [](cWordArt& a) { return a.AppendGuide_EllipseSplit(0, 0, 200, 100); }},
        {"circles", [](cWordArt& a) {
             return a.AppendGuide_Circle(true, 0, 0, 200) && a.AppendGuide_Circle(false, 30, 30, 140);
         }},
        {"waves", [](cWordArt& a) {
             return a.AppendGuide_Wave(true, 0, 0, 200, 0, -20) && a.AppendGuide_Wave(false, 0, 60, 200, 60, -20);
         }},
        {"arcs", [](cWordArt& a) {
             return a.AppendGuide_Arc(true, 0, -60, 200, 100, 180, 180) &&
                    a.AppendGuide_Arc(false, 0, 0, 200, 100, 180, 180);
         }},
        {"ellipses", [](cWordArt& a) {
             return a.AppendGuide_Ellipse(true, 0, 0, 200, 100) && a.AppendGuide_Ellipse(false, 20, 20, 160, 60);
         }},
        {"curves", [](cWordArt& a) {
             return a.AppendGuide_Bezier(true, 0, 0, 50, -20, 150, -20, 200, 0) &&
                    a.AppendGuide_Spline(false, 0, 60, 200, 60, 0.5f, 20);
         }},
    };
    for (const auto& k : kinds) {
        cWordArt a(glyphs);
        CaptionFont font;
        font.Name = u"Synthetic";
        a.SetFont(&font);
        a.SetCaption(u"AB");
        // Off the guides' ends, where the split ellipse's guides meet.
        a.SetIndentLeft(10);
        a.SetIndentRight(10);
        ASSERT_TRUE(k.add(a)) << k.what;
        EXPECT_EQ(a.LayoutGlyphs(), 0) << k.what;
        EXPECT_EQ(GlyphBoxes(a).size(), 2u) << k.what;
    }
}
}  // namespace
