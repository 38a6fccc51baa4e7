// The element renderer's steps and compositing, drawn into a host image with
// a stand-in painter whose shape is the whole element image in one colour
// and whose text is a 31 x 17 block: every expected pixel is hand-computed.
#include "render/ElementTestSupport.h"

#include <cmath>

#include "image/ImageTestUtil.h"
#include "image/c32bppDIB.h"
#include "render/layers/ElementRenderer.h"

namespace {
constexpr uint8_t kWhite = 255;

// Overwrites every pixel without blending. The image must already have its size, because the loops
// take their bounds from it.
void Fill(c32bppDIB& image, uint8_t b, uint8_t g, uint8_t r, uint8_t a) {
    for (int32_t y = 0; y < image.Height(); ++y)
        for (int32_t x = 0; x < image.Width(); ++x) StorePixel(image, x, y, b, g, r, a);
}

// Replaces real drawing with flat blocks, which leaves sizing, placing, blending and counting to
// the renderer under test. It keeps the plans it was given, so a test can check what the renderer
// asked for as well as what reached the canvas.
class BlockPainter : public IElementPainter {
public:
    // False by default, so a record that names a picture file is treated as having no usable
    // texture.
    bool readable = false;
    int32_t shapes = 0;
    // Stays empty until the renderer asks for a text image; a later request replaces the plan.
    std::optional<ElementTextPlan> text;
    std::optional<ElementShapePlan> shape;

    bool CanReadPicture(std::u16string_view) override { return readable; }
    // Without an alignment the image is left uninitialised, which is how WhiteBox gets an element
    // with no text. The odd sides 31 and 17 make centring on an even-sized element hit a half
    // pixel, so the rounding shows up in the result.
    void MakeTextImage(const ElementTextPlan& plan, c32bppDIB& image) override {
        text = plan;
        if (!plan.alignment || !image.InitializeDIB(31, 17)) return;
        Fill(image, 0, 0, 255, 255);  // red
    }
    // Does not size the image, so the renderer has to do that before calling. A tilted or
    // misplaced result cannot come from here, as the whole image becomes white.
    bool DrawShape(const ElementShapePlan& plan, c32bppDIB& image) override {
        ++shapes;
        shape = plan;
        Fill(image, kWhite, kWhite, kWhite, 255);
        return true;
    }
};

class ElementRendererTest : public ElementTest {
protected:
    // The base fixture is set up first. The canvas starts opaque black, so a white element's red
    // value directly shows its strength. The canvas struct holds a plain pointer to canvasImage,
    // which must stay alive and keep matching the stated width and height while rendering.
    void SetUp() override {
        ElementTest::SetUp();
        ASSERT_TRUE(canvasImage.InitializeDIB(400, 300));
        Fill(canvasImage, 0, 0, 0, 255);
        canvas.host = &canvasImage;
        canvas.width = 400;
        canvas.height = 300;
    }
    // A 100 x 50 white rectangle at the top-left corner, no text.
    static ElementRecord WhiteBox() {
        // "none" matches no alignment text, so the painter makes no text block.
        return Record([](ElementRecord& r) {
            r.ElementsPos = u"左上角";
            r.ElementsShape = u"矩形";
            r.ElementsSize = u"100x50";
            r.ElementsAlignment = u"none";
        });
    }
    // Coordinates count from 0, while the top-left anchor puts the element at (1, 1). Row 0 and
    // column 0 therefore stay background, and a 100 x 50 element covers 1 to 100 and 1 to 50.
    uint8_t Red(int32_t x, int32_t y) const { return StoredPixel(canvasImage, x, y)[2]; }
    // Tells the red text from the white shape, which both have 255 in the red channel.
    uint8_t Blue(int32_t x, int32_t y) const { return StoredPixel(canvasImage, x, y)[0]; }
    // The layer count is added to, not set, so the caller must give it a starting value. The
    // returned bytes are the PNG when options.pngOnly is set.
    std::vector<uint8_t> Render(const ElementRecord& r, int32_t& layers) {
        return RenderElementWith(painter, r, canvas, options, layers);
    }

    BlockPainter painter;
    c32bppDIB canvasImage;
    ElementCanvas canvas;
    ElementRenderOptions options;
};

// The count depends on what the record selects, not on the output: the rectangle adds 4 with or
// without pngOnly. An unknown shape and a valid calendar add 3, and a calendar whose date does not
// exist adds 2.
TEST_F(ElementRendererTest, LayerCountSteps) {
    struct Case {
        const char16_t* shape;
        const char16_t* text;
        bool pngOnly;
        int32_t layers;
    };
    const Case cases[] = {
        {u"矩形", u"x", false, 4}, {u"矩形", u"x", true, 4},       {u"月历2", u"2009-1-1", false, 3},
        {u"星", u"x", false, 3},   {u"月历2", u"2009-2-30", false, 2},  // no calendar drawn
    };
    for (const Case& c : cases) {
        ElementRecord r = WhiteBox();
        r.ElementsShape = c.shape;
        r.ElementsText = c.text;
        options.pngOnly = c.pngOnly;
        // Starting at 10 rather than 0 would expose a renderer that overwrites the count.
        int32_t layers = 10;
        Render(r, layers);
        EXPECT_EQ(layers, 10 + c.layers) << Narrow(c.shape) << " png " << c.pngOnly;
    }
}

TEST_F(ElementRendererTest, ReflectionBelowTheElement) {
    ElementRecord r = WhiteBox();
    // "0" is a list position and switches the mirror on; the starting record holds "1" for no
    // reflection.
    r.ElementsReflection = u"0";
    // 0.3 of the 50 element rows gives a mirror of 15 rows, 52 to 66, which is why row 67 is black
    // again. The 0.6 is the strength of the first row: 255 x 0.6 = 153, falling to 102 at k = 5.
    options.reflectionPercent = 0.3f;
    options.reflectionOffset = 0.6f;
    int32_t layers = 0;
    EXPECT_TRUE(Render(r, layers).empty());
    EXPECT_EQ(Red(50, 0), 0);
    EXPECT_EQ(Red(0, 25), 0);
    for (int32_t y : {1, 25, 50}) EXPECT_EQ(Red(50, y), 255) << y;
    EXPECT_EQ(Red(50, 51), 0) << "one pixel left between element and mirror";
    // 15 mirrored rows from row 52: row 52 + k at (15 - k) / 15 x 0.6.
    for (int32_t k : {0, 5, 14}) EXPECT_NEAR(Red(50, 52 + k), 255.0 * (15 - k) / 15 * 0.6, 1.0) << k;
    EXPECT_EQ(Red(50, 67), 0);

    // At opacity 50 the element fades, the mirror keeps full strength.
    Fill(canvasImage, 0, 0, 0, 255);
    r.ElementsOpacity = u"50";
    Render(r, layers);
    // The canvas was filled with black again, so the half-strength white is 255 x 0.5 = 127.5.
    // Over the first rendering it would have stayed white.
    EXPECT_NEAR(Red(50, 25), 127.5, 1.0);
    // Row 57 is k = 5, the same 102 as at full opacity.
    EXPECT_NEAR(Red(50, 57), 102, 1.0);
}

TEST_F(ElementRendererTest, TextCentredOnTheShape) {
    ElementRecord r = WhiteBox();
    r.ElementsAlignment = u"中心";
    int32_t layers = 0;
    Render(r, layers);
    ASSERT_TRUE(painter.text);
    EXPECT_EQ(painter.text->width, 100);
    // The text at (36, 18) on the element, which lies at (1, 1).
    EXPECT_EQ(Blue(37, 19), 0);
    // Red is 255 in both the text and the shape, so this guards against a dark pixel, while the
    // blue checks find the text's edges: 37 to 67 across and 19 to 35 down.
    EXPECT_EQ(Red(37, 19), 255);
    EXPECT_EQ(Blue(36, 19), 255) << "left of the text: the white shape";
    EXPECT_EQ(Blue(67, 35), 0) << "the text's last pixel";
    EXPECT_EQ(Blue(68, 35), 255);
    EXPECT_EQ(Blue(37, 36), 255);
}

// The canvas is white here because a black shadow would not show on black. The element ends at
// column 100 and row 50, so the samples at 104 and 54 lie 4 pixels outside it. The limits are
// loose, as the blur makes exact values hard to work out by hand.
TEST_F(ElementRendererTest, DropShadowOnlyRightAndBelow) {
    Fill(canvasImage, kWhite, kWhite, kWhite, 255);
    ElementRecord r = WhiteBox();
    r.ElementsShape = u"矩形";
    r.ElementsShadowStyle = u"阴影";
    r.ElementsShadowColor = u"0";
    r.ElementsShadowDepth = u"5";
    int32_t layers = 0;
    Render(r, layers);
    EXPECT_EQ(Red(0, 25), 255) << "left";
    EXPECT_EQ(Red(50, 0), 255) << "above";
    EXPECT_EQ(Red(50, 25), 255) << "the element over its shadow";
    EXPECT_LT(Red(104, 30), 200) << "right";
    EXPECT_LT(Red(60, 54), 200) << "below";
    EXPECT_EQ(Red(115, 30), 255) << "beyond the blur";
}

// With this shadow ElementPosition returns the centre, and the renderer must take half the size
// off again: 201 - 50 = 151 and 151 - 25 = 126. Skipping that step would move the element right
// and down by half its size.
TEST_F(ElementRendererTest, SpreadShadowCentresOnThePosition) {
    Fill(canvasImage, kWhite, kWhite, kWhite, 255);
    ElementRecord r = WhiteBox();
    r.ElementsPos = u"中心";
    r.ElementsShadowStyle = u"扩散";
    r.ElementsShadowDepth = u"3";
    int32_t layers = 0;
    Render(r, layers);
    // Centre (201, 151): the element spans 151..250 x 126..175.
    EXPECT_EQ(Red(151, 126), 255);
    EXPECT_EQ(Red(250, 175), 255);
    EXPECT_LT(Red(252, 150), 255) << "the glow beside it";
    EXPECT_LT(Red(149, 150), 255) << "a centred glow reaches the left side too";
}

TEST_F(ElementRendererTest, TiledWithGaps) {
    c32bppDIB small;
    ASSERT_TRUE(small.InitializeDIB(100, 50));
    Fill(small, 0, 0, 0, 255);
    // The canvas now points at a local image, so its width and height must change along with it.
    canvas.host = &small;
    canvas.width = 100;
    canvas.height = 50;
    ElementRecord r = WhiteBox();
    r.ElementsPos = u"平铺";
    r.ElementsSize = u"20x10";
    // Reflection, shadow and angle are set on purpose: the expected pixels are still those of
    // plain, upright tiles.
    r.ElementsReflection = u"0";
    r.ElementsShadowStyle = u"阴影";
    r.ElementsAngel = u"30";
    int32_t layers = 0;
    Render(r, layers);
    // Tiles start at 0 and repeat every 25 columns, 20 of tile and 5 of gap: 0 to 19, 25 to 44, 50
    // to 69 and 75 to 94. Rows repeat every 15, so row 12 is gap and row 15 starts the next tile.
    for (int32_t x : {0, 19, 25, 44, 50, 75, 94}) EXPECT_EQ(StoredPixel(small, x, 0)[2], 255) << x;
    for (int32_t x : {20, 22, 24, 45, 70, 95}) EXPECT_EQ(StoredPixel(small, x, 0)[2], 0) << x;
    EXPECT_EQ(StoredPixel(small, 5, 12)[2], 0) << "the row gap";
    EXPECT_EQ(StoredPixel(small, 5, 15)[2], 255);
}

// The PNG holds the element at its own size, so its pixels start at (0, 0) and the text lies at
// (36, 18), without the extra 1 from the canvas position. Shadow and reflection are requested but
// must neither enlarge the image nor reach the canvas.
TEST_F(ElementRendererTest, PngOnlyDrawsNothing) {
    ElementRecord r = WhiteBox();
    r.ElementsAlignment = u"中心";
    r.ElementsShadowStyle = u"阴影";
    r.ElementsReflection = u"0";
    options.pngOnly = true;
    const auto before = StoredPixels(canvasImage);
    int32_t layers = 0;
    const std::vector<uint8_t> png = Render(r, layers);
    EXPECT_EQ(StoredPixels(canvasImage), before);
    c32bppDIB decoded;
    ASSERT_TRUE(decoded.LoadPicture_Stream(png));
    EXPECT_EQ(decoded.Width(), 100);
    EXPECT_EQ(decoded.Height(), 50);
    EXPECT_EQ(StoredPixel(decoded, 0, 0), (std::array<uint8_t, 4>{255, 255, 255, 255})) << "no shadow";
    EXPECT_EQ(StoredPixel(decoded, 36, 18), (std::array<uint8_t, 4>{0, 0, 255, 255})) << "the text";
}

TEST_F(ElementRendererTest, PlansFromTheRecord) {
    ElementRecord r = Record([](ElementRecord& e) {
        e.ElementsShape = u"徽章";
        e.ElementsSize = u"200x100";
        e.ElementsFrameWidth = u"2";
        e.ElementsTouch = u"12";
        e.ElementsTouchSize = u"10";
        e.ElementsColorStyle = u"8";
        e.ElementsColor1 = u"FF";
        e.ElementsColor2 = u"FF0000";
        e.ElementsColor3 = u"FF00";
        e.ElementsImageFile = u"C:\\t.png";
    });
    // The last argument says whether the picture file can be read. It is true here, yet style 8
    // still gives the centre gradient.
    ElementShapePlan p = ElementShapePlanFor(r, {200, 100}, true);
    EXPECT_EQ(p.badge, (BadgeGeometry{100, 50, 50, 38, 9, 12}));
    // The badge takes the smaller side, so a 200 x 100 record needs a 100 x 100 image.
    EXPECT_EQ(ElementImageSize(p), (ElementSize{100, 100})) << "the badge's square";
    EXPECT_EQ(p.fill.kind, FillKind::CentreGradient);
    EXPECT_EQ(p.fill.color1, 0xFF);
    EXPECT_EQ(p.fill.color2, 0xFF0000);
    EXPECT_EQ(p.pen.kind, FillKind::Solid);
    EXPECT_EQ(p.pen.width, 2);
    EXPECT_EQ(p.pen.color, 0xFF00);

    // From here the same record is edited step by step. Each refused value is replaced by a valid
    // one before the next check, or an earlier value could be the reason for a later refusal.
    r.ElementsColorStyle = u"2";
    p = ElementShapePlanFor(r, {200, 100}, true);
    EXPECT_EQ(p.fill.kind, FillKind::Texture);
    EXPECT_EQ(p.fill.texture.file, u"C:\\t.png");
    // Without a readable picture, style 2 falls back to a linear gradient in direction 2.
    EXPECT_EQ(ElementShapePlanFor(r, {200, 100}, false).fill.gradientDirection, 2) << "an unreadable texture";

    r.ElementsFrameWidth = u"0";
    EXPECT_EQ(ElementShapePlanFor(r, {200, 100}, false).pen.kind, FillKind::None);

    // 16-bit numbers too large for their step: no shape, nothing wraps.
    r.ElementsShape = u"矩形";
    r.ElementsRadiusSize = u"40000";
    EXPECT_EQ(ElementShapePlanFor(r, {200, 100}, false).choice.shape, ElementShape::None);
    r.ElementsRadiusSize = u"20";
    EXPECT_EQ(ElementShapePlanFor(r, {200, 100}, false).radius, 20);
    r.ElementsShape = u"三角形";
    // 65536 cut to 16 bits would be 0 and pass for an ordinary direction, so it has to be refused
    // before the conversion.
    r.ElementsDirection = u"65536";
    EXPECT_EQ(ElementShapePlanFor(r, {200, 100}, false).choice.shape, ElementShape::None);
    r.ElementsDirection = u"3";
    EXPECT_EQ(ElementShapePlanFor(r, {200, 100}, false).direction, 3);
    r.ElementsShape = u"边线框";
    r.ElementsFrameWidth = u"40000";
    EXPECT_EQ(ElementShapePlanFor(r, {200, 100}, false).choice.shape, ElementShape::None) << "a 16-bit pen";
    r.ElementsFrameWidth = u"4";
    EXPECT_EQ(ElementShapePlanFor(r, {200, 100}, false).choice.shape, ElementShape::BorderFrame);
    r.ElementsShape = u"圆形";
    // The size comes in as an argument, so this limit is reached without changing the record.
    EXPECT_EQ(ElementShapePlanFor(r, {40000, 100}, false).choice.shape, ElementShape::None) << "a 16-bit box";
    r.ElementsShape = u"矩形";
    r.ElementsFrameWidth = u"1e300";
    EXPECT_EQ(ElementShapePlanFor(r, {200, 100}, false).choice.shape, ElementShape::None);

    const ElementTextPlan t = ElementTextPlanFor(
        Record([](ElementRecord& e) {
            e.ElementsText = u"A\\nB";
            e.ElementsFontStyle = u"彩虹波浪字";
            e.ElementsFrameWidth = u"3";
            e.ElementsColorStyle = u"8";
        }),
        {120, 75});
    // The record holds a backslash followed by the letter n, which the plan turns into a real line
    // break.
    EXPECT_EQ(t.text, u"A\r\nB");
    EXPECT_EQ(t.wordArtStyle, 2);
    EXPECT_EQ(t.alignment, ElementAlignment::Centre);
    EXPECT_EQ(t.outlineWidth, 3);
    EXPECT_EQ(t.fillStyle, 8);
    EXPECT_EQ(t.color, 0xFFFFFF);
    EXPECT_EQ(t.color1, 0xA6A6FF);
}

// One number that does not fit stops the whole element, not just the step that uses it. 1e39 is
// beyond even a float, whose limit is about 3.4e38, and a negative size is refused too. WhiteBox
// alone would leave white pixels, so an unchanged canvas proves that nothing was drawn.
TEST_F(ElementRendererTest, NumbersBeyondTheirTypeDrawNothing) {
    const auto before = StoredPixels(canvasImage);
    // The plus sign turns each lambda into a plain function pointer. Without it every lambda has
    // its own type and the braced list could not be deduced.
    for (auto edit : {+[](ElementRecord& r) { r.ElementsSize = u"1e10x5"; },
                      +[](ElementRecord& r) { r.ElementsOpacity = u"1e12"; },
                      +[](ElementRecord& r) { r.ElementsAngel = u"1e39"; },
                      +[](ElementRecord& r) { r.ElementsPos = u"5x1e11"; },
                      +[](ElementRecord& r) { r.ElementsSize = u"-5x5"; }}) {
        ElementRecord r = WhiteBox();
        edit(r);
        int32_t layers = 0;
        Render(r, layers);
        EXPECT_EQ(StoredPixels(canvasImage), before) << Narrow(ElementRecordText(r));
    }
}
}  // namespace
