// Which layers a composition asks for and in which order, and what the
// display and the status bar show.
#include "CompositionFixtures.h"

#include <gtest/gtest.h>

namespace {

// The other sizes a row or a template sets go through the same budget
// before anything is made: the picture area's canvas, one pixel larger than
// the area each way (2147483647 x 1 would overflow it), and every element's
// box, from the element rows and from a template's element lines.
TEST_F(LayersTest, AreasAndElementsTheCompositionCannotHoldAreRefusedBeforeAnyLayer) {
    // The way by which a size reaches the composition: the picture area as a row or a template's
    // setting, an element as a list row or a template's line.
    enum class From { Row, Template, ElementRow, TemplateElement };
    struct Case {
        From from;
        std::u16string size;
    };
    // One layer may hold 16384 x 16384 = 268,435,456 pixels. An area of 20000 x 20000 asks for a
    // canvas of 20001 x 20001, about 400 million, and -5x10 for one of negative width, -4 x 11.
    const Case cases[] = {
        {From::Row, u"2147483647x1"},          {From::Row, u"100000x100000"},
        {From::Row, u"20000x20000"},           {From::Row, u"-5x10"},
        {From::Template, u"2147483647x1"},     {From::Template, u"16385x16384"},
        {From::ElementRow, u"2147483647x1"},   {From::ElementRow, u"20000x20000"},
        {From::TemplateElement, u"100000x100000"},
    };
    // The fields of an element are joined by "||", and the size under test is the last of them.
    const auto element = [](const std::u16string& size) { return u"0x0||big||" + UiText(249) + u"||" + size; };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.from) << " "
                                        << std::string(c.size.begin(), c.size.end()));
        // Each case starts without the mask, the elements and the area of the one before, so a
        // single oversized value is in play. Package selects its file as the mask, hence the reset
        // of ImageMask.
        host->settings[u"ImageMask"] = u"";
        host->elements.Clear();
        Set(u"ImageSize", u"800x600");
        Set(u"ImageSize2", u"0x0");
        Set(u"ImagePos", u"0x0");
        // A good composition first: its 800 x 600 output is what a refusal has to leave standing.
        composition->CreateImage();
        ASSERT_EQ(state.OutputImage.Width(), 800);
        toolkit.log.clear();
        host->messages.clear();
        switch (c.from) {
            case From::Row: Set(u"ImageSize2", c.size); break;
            case From::Template:
                // No picture in the package, so the size comes from the script's setting alone.
                Package(u"area.spz", ScriptLine({kScriptSettingTag, u"ImageSize2", c.size}), {});
                break;
            case From::ElementRow: host->elements.AddItem(u"ScriptElements", u"big", element(c.size), true, u""); break;
            case From::TemplateElement:
                Package(u"big.spz", ScriptLine({kScriptElementsTag, u"big", u"True", element(c.size)}), {});
                break;
        }
        composition->CreateImage();
        ASSERT_EQ(host->messages.size(), 1u);
        EXPECT_EQ(host->messages[0], UiText(336));
        // An empty log shows that the refusal came before the toolkit was asked for anything, not
        // halfway through the layers.
        EXPECT_EQ(toolkit.log, Lines{});
        EXPECT_EQ((PixelSize{state.OutputImage.Width(), state.OutputImage.Height()}), (PixelSize{800, 600}));
        EXPECT_TRUE(App().ReadyFlag());
    }

    // A crop of the source at its own size gives the layers the crop's size:
    // counted before they are made (a crop comes from the crop view, within
    // the source; one past the budget is made up here).
    host->settings[u"ImageMask"] = u"";
    host->elements.Clear();
    host->messages.clear();
    toolkit.log.clear();
    // With this text the output takes the source's own size, or the crop's when one is set.
    Set(u"ImageSize", UiText(255));
    state.CropRegion = {0, 0, 20000, 20000};
    composition->CreateImage();
    ASSERT_EQ(host->messages.size(), 1u);
    EXPECT_EQ(toolkit.log, Lines{});
    // The last two numbers of a crop are its width and height, so the output becomes 40 x 30. The
    // message count stays at the one from the refused crop.
    state.CropRegion = {10, 10, 40, 30};
    composition->CreateImage();
    EXPECT_EQ(host->messages.size(), 1u);
    EXPECT_EQ((PixelSize{state.OutputImage.Width(), state.OutputImage.Height()}), (PixelSize{40, 30}));
    Set(u"ImageSize", u"800x600");

    // Within the budget: the area's canvas one pixel larger, a large element
    // drawn.
    host->settings[u"ImageMask"] = u"";
    host->elements.Clear();
    host->messages.clear();
    // The two large terms are 5 x 3001 x 2001 for the canvas and 4 x 4000 x 3000 for the element,
    // about 78 million pixels or 312 MB at four bytes each, which fits even the 1 GiB of a 32-bit
    // build.
    Set(u"ImageSize2", u"3000x2000");
    host->elements.AddItem(u"ScriptElements", u"big", element(u"4000x3000"), true, u"");
    composition->CreateImage();
    EXPECT_TRUE(host->messages.empty());
    // Stops the test here if nothing was placed, since back() of an empty vector is undefined.
    ASSERT_FALSE(toolkit.placements.empty());
    EXPECT_EQ((PixelSize{toolkit.placements.back().CanvasWidth, toolkit.placements.back().CanvasHeight}),
              (PixelSize{3001, 2001}));
    EXPECT_EQ(toolkit.elements.back(), element(u"4000x3000"));
}

TEST_F(LayersTest, EveryLayerInItsOrder) {
    EveryLayerOn();
    composition->CreateImage();
    // The rectangles follow from the frame of 10 and the shape's line of 2: the line runs at 10 +
    // 1 = 11 and the picture inside it starts at 10 + 2 = 12, ending at 299 - 12 = 287 and 199 -
    // 12 = 187. The three element lines are the template's one and the two rows. Everything up to
    // the torn edges is gathered on the layer, apart from the solid ground; the shadow goes onto
    // the output before the layer covers it, and the reflection and the perspective work on the
    // finished output.
    const Lines expected = {
        "place 1 301x201 anchor 0",
        "shape solid output 0,0-300,200",
        "shape gradient layer 11,11-288,188",
        "shape texture layer 11,11-288,188",
        "effect 3 layer",
        "effect 10 layer",
        "shape texture layer 12,12-287,187",
        "shape outline layer 11,11-288,188",
        "light overlay 2 layer",
        "texture overlay 1 layer",
        "tag layer",
        "element layer",
        "element layer",
        "element layer",
        "render pen onto layer at 0,0 opacity 100",
        "torn edges layer",
        "shadow 1 opacity 100 onto output",
        "render layer onto output at 0,0 opacity 100",
        "shape outline output 0,0-299,199",
        "reflection output",
        "perspective output",
    };
    EXPECT_EQ(Layers(), expected);
}

// The pen layer is cut out and laid only when something is drawn on it.
TEST_F(LayersTest, APenLayerIsCutOutAndLaidOnlyWithADrawing) {
    // The setting is the same in both passes, so the dot alone makes the difference.
    host->settings[u"DrawPenEnable"] = UiText(417);
    Set(u"ImageSize", u"300x200");
    for (const bool drawn : {false, true}) {
        toolkit.log.clear();
        if (drawn) DrawOnPenLayer(300, 200);
        composition->CreateImage();
        // Filtered here rather than through Layers(), which leaves the "cut out" calls away.
        const Lines pen = toolkit.Only({"cut out", "render pen"});
        const Lines expected = drawn ? Lines{"cut out pen", "render pen onto layer at 0,0 opacity 100"} : Lines{};
        EXPECT_EQ(pen, expected) << drawn;
    }
}

TEST_F(LayersTest, ADragComposesOnlyItsSubsetAndLeavesTheDraggedRowOut) {
    EveryLayerOn();
    // The full composition comes first, so the drag finds the source already placed and its log
    // has no "place" line.
    composition->CreateImage();
    toolkit.log.clear();
    toolkit.elements.clear();
    App().DragInProgress = true;
    // Row 1 is the dragged one. Its "r1||x" must be absent from the elements drawn below, and the
    // template's "a||b" is left out during a drag as well.
    host->elements.listIndex = 1;
    composition->CreateImage();
    // Effects, overlays, the tag, the pen, torn edges, the shadow, the reflection and the
    // perspective are all skipped, although EveryLayerOn switched them on.
    const Lines expected = {
        "shape gradient layer 11,11-288,188",
        "shape texture layer 11,11-288,188",
        "shape texture layer 12,12-287,187",
        "shape outline layer 11,11-288,188",
        "element layer",
        "render layer onto output at 0,0 opacity 100",
    };
    EXPECT_EQ(Layers(), expected);
    EXPECT_EQ(toolkit.elements, std::vector<std::u16string>{u"r0||x"});
}

TEST_F(LayersTest, EffectsRunByTheBuiltInTableWithoutALanguageFileList) {
    Language().EffectNames.clear();  // a language.ini without id 999
    host->settings[u"ImageEffect47"] = u"True";
    host->settings[u"ImageEffect118"] = u"True";
    composition->CreateImage();
    // The setting keys count from one and the toolkit's effects from zero: ImageEffect47 asks for
    // effect 46.
    EXPECT_EQ(toolkit.Only({"effect"}), (Lines{"effect 46 layer", "effect 117 layer"}));
}

// A batch run holds the effect switches: read at its first picture, kept
// for the others, read again once released.
TEST_F(LayersTest, HeldEffectSwitchesAreReadOnceUntilReleased) {
    host->settings[u"ImageEffect47"] = u"True";
    // Holding reads nothing yet. The switches are taken at the composition that follows, so
    // ImageEffect47 must be set before it.
    composition->HoldEffectSwitches(true);
    composition->CreateImage();
    host->settings[u"ImageEffect47"] = u"False";
    host->settings[u"ImageEffect3"] = u"True";
    composition->CreateImage();
    // The log covers both compositions. Effect 46 runs twice although it was switched off in
    // between, and ImageEffect3, switched on during the hold, does not show.
    EXPECT_EQ(toolkit.Only({"effect"}), (Lines{"effect 46 layer", "effect 46 layer"}));
    toolkit.log.clear();
    composition->HoldEffectSwitches(false);
    composition->CreateImage();
    EXPECT_EQ(toolkit.Only({"effect"}), (Lines{"effect 2 layer"}));
}

TEST_F(LayersTest, ContentCasesAndPictureRect) {
    Set(u"ImageSize", u"300x200");
    struct Case {
        const char* what;
        std::u16string frame, area, pos;
        std::string draw;
        PictureRectValues rect;
    };
    // The last two numbers of the rectangle differ in meaning. For the whole output and a picture
    // area they are a width and a height; for the inset picture they are the far corner, 299 - 10
    // = 289 and 199 - 10 = 189. The third case keeps the frame of 10 to show that the area decides
    // the place.
    const Case cases[] = {
        {"whole output", u"0", u"0x0", u"0x0", "render layer onto layer at 0,0 opacity 100", {0, 0, 300, 200}},
        {"inset", u"10", u"0x0", u"0x0", "shape texture layer 10,10-289,189", {10, 10, 289, 189}},
        {"picture area", u"10", u"100x80", u"20x30", "render layer onto layer at 20,30 opacity 100",
         {20, 30, 100, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set(u"ImageFrameWidth", c.frame);
        Set(u"ImageSize2", c.area);
        Set(u"ImagePos", c.pos);
        toolkit.log.clear();
        composition->CreateImage();
        const Lines drawn = toolkit.Only({"render layer onto layer", "shape texture"});
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0], c.draw);
        EXPECT_EQ(state.PictureRect, c.rect);
    }
}

TEST_F(LayersTest, SourcePlacementCases) {
    struct Case {
        const char* what;
        std::u16string size, area, pos;
        int32_t cut;
        CropRect crop;
        std::string placed;  // empty: the source is used as it is
    };
    // The canvas is a pixel larger each way than the output or the area, 301 x 201 for 300 x 200,
    // but a crop at its own size is placed on exactly 40 x 30. A cut of 0, 1 or 2 is passed on as
    // the anchor with mode 1, while 4 becomes mode 3 with anchor 0.
    const Case cases[] = {
        {"fill", u"300x200", u"0x0", u"0x0", 0, {}, "place 1 301x201 anchor 0"},
        {"stretch", u"300x200", u"0x0", u"0x0", 4, {}, "place 3 301x201 anchor 0"},
        {"area, low", u"300x200", u"100x80", u"5x5", 2, {}, "place 1 101x81 anchor 2"},
        {"area, stretch", u"300x200", u"100x80", u"5x5", 4, {}, "place 3 101x81 anchor 0"},
        {"own size with a crop", UiText(255), u"0x0", u"0x0", 1, {5, 5, 40, 30}, "place 1 40x30 anchor 1"},
        {"own size", UiText(255), u"0x0", u"0x0", 0, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set(u"ImageSize", c.size);
        Set(u"ImageSize2", c.area);
        Set(u"ImagePos", c.pos);
        host->radios[ComposeRadio::ImageCut] = c.cut;
        toolkit.log.clear();
        composition->OpenImage(u"D:\\a.jpg");
        state.CropRegion = c.crop;
        composition->CreateImage();
        // The opening placed the source; the crop, when one is set, places it again.
        const Lines placed = toolkit.Only({"place"});
        if (c.placed.empty())
            EXPECT_EQ(placed, Lines{});
        else
            EXPECT_EQ(placed.back(), c.placed);
        if (c.placed.empty()) {
            // Without a placement the prepared stream must equal the source's bytes.
            EXPECT_EQ(state.PreparedSourceStream, state.SourceBytes);
        }
    }
    // Reads what the last case left behind, so the own size without a crop has to stay at the end
    // of the table.
    EXPECT_EQ(App().OutputWidth, 70);  // the own size
}

// The pen draws on the output's pixels: whatever sets the output size, the
// layer has that size after a composition, keeps what was drawn while the
// size stays, and starts again empty when it changes.
TEST_F(LayersTest, ThePenLayerFollowsTheOutputSizeACropSetsToo) {
    Set(u"ImageSize", UiText(255));
    state.CropRegion = {5, 5, 40, 30};
    const auto size = [this] { return std::pair{state.PenLayer.Width(), state.PenLayer.Height()}; };
    // Returns the fourth byte of pixel (3, 4) by reference, for both writing and reading. The
    // address is worked out anew on each call because a composition may replace the layer's bits.
    const auto stroke = [this]() -> uint8_t& { return state.PenLayer.BitsPointer()[state.PenLayer.PixelOffset(3, 4) + 3]; };
    composition->CreateImage();
    ASSERT_EQ(std::pair(App().OutputWidth, App().OutputHeight), std::pair(40, 30));
    ASSERT_EQ(size(), std::pair(40, 30)) << "the crop's size, not the source's";
    stroke() = 255;
    composition->CreateImage();
    EXPECT_EQ(size(), std::pair(40, 30));
    EXPECT_EQ(stroke(), 255) << "what was drawn stays while the size stays";
    state.CropRegion = {};
    // Dropping the crop returns the output to the source's 70 x 46, which is the change of size
    // that empties the layer.
    composition->CreateImage();
    ASSERT_EQ(size(), std::pair(70, 46));
    EXPECT_EQ(stroke(), 0) << "a new size starts empty";
}

TEST_F(LayersTest, TheRandomAnchorIsDrawnOnceUntilTheSourceOrCanvasChanges) {
    Set(u"ImageSize", u"300x200");
    host->radios[ComposeRadio::ImageCut] = 3;
    double next = 0.25;
    // The source adds before it returns, so the draws give 0.5, 0.75 and 1.0 in turn, and the
    // value a placement carries tells which draw it used.
    composition->SetRandomSource([&] { return next += 0.25; });
    composition->CreateImage();
    Set(u"ImageRotate", u"5");  // placed anew on the same canvas
    composition->CreateImage();
    composition->CreateImage(u"C:\\out\\x.png", true);  // the save composes what was shown
    // The first composition and the rotation each place the source; the save adds no third
    // placement. Both carry 0.5, so the rotation made no new draw.
    ASSERT_EQ(toolkit.placements.size(), 2u);
    EXPECT_EQ(toolkit.placements[0].RandomAnchor, 0.5);
    EXPECT_EQ(toolkit.placements[1].RandomAnchor, 0.5);
    Set(u"ImageSize", u"400x200");
    composition->CreateImage();
    EXPECT_EQ(toolkit.placements.back().RandomAnchor, 0.75);
    // Opening the same file again counts as a new source and draws again.
    composition->OpenImage(u"D:\\a.jpg");
    EXPECT_EQ(toolkit.placements.back().RandomAnchor, 1.0);
}

TEST_F(LayersTest, ThePerspectiveWaitsForNoSelectionOnlyOnTheScreen) {
    Set(u"ImageSize", u"300x200");
    host->options[ComposeOption::ImageStyle] = true;
    host->elements.AddItem(u"ScriptElements", u"row", u"r||x", true, u"");
    // A selected row holds the perspective back on the screen.
    host->elements.listIndex = 0;
    composition->CreateImage();
    EXPECT_TRUE(toolkit.Only({"perspective"}).empty());
    composition->SetSaveStep([](Composition& c, std::u16string_view) { c.App().SaveFlags[0] = true; });
    composition->CreateImage(u"C:\\out\\x.png", true);
    // The log was not cleared, so this single call comes from the save, made while the row was
    // still selected.
    EXPECT_EQ(toolkit.Only({"perspective"}).size(), 1u);
}

TEST_F(LayersTest, AGifBorderCountsByEitherSign) {
    Set(u"ImageSize", u"300x200");
    host->settings[u"ImageMask"] = u"border.gif";
    host->files[host->maskFolder + u"border.gif"] = PictureBytes("300x200");
    struct Case {
        std::u16string format;
        bool maskDrawn, previewed;
    };
    // The mask is border.gif in both cases and the format alone changes. With 2 the player shows
    // the border and the mask is not drawn; with 1 the mask is rendered and the player is hidden
    // again.
    for (const Case& c : {Case{u"2", false, true}, Case{u"1", true, false}}) {
        host->settings[u"ImageFormat"] = c.format;
        toolkit.log.clear();
        composition->CreateImage();
        EXPECT_EQ(!toolkit.Only({"render mask"}).empty(), c.maskDrawn);
        EXPECT_EQ(host->player.visible, c.previewed);
    }
    // The picture's origin is (1280 - 300) / 2 = 490 and (1024 - 200 - 46) / 2 = 389. The player
    // sits one pixel further in, with the output's width and height.
    EXPECT_EQ(host->player.placed, (std::vector<float>{491, 390, 300, 200}));
}

TEST_F(LayersTest, TagCornerBands) {
    Set(u"ImageSize", u"300x200");
    Set(u"ImageTagRadiusSize", u"60");
    Set(u"ImageTagRadius", UiText(261));
    composition->CreateImage();
    ASSERT_EQ(toolkit.polygons.size(), 1u);
    // A band along the right edge over the full height: its inner side is at 299 - 60 = 239.
    EXPECT_EQ(toolkit.polygons[0].points, (std::vector<PathPoint>{{299, 0}, {299, 199}, {239, 199}, {239, 0}}));
    Set(u"ImageTagRadius", u"elsewhere");
    composition->CreateImage();
    // A position text that matches no corner draws nothing, so the count stays at the first band.
    EXPECT_EQ(toolkit.polygons.size(), 1u);
}

TEST_F(LayersTest, ShadowUsesTheSmallerOpacity) {
    Set(u"ImageSize", u"300x200");
    Set(u"ImageShadowStyle", ShadowStyleTexts()[1]);
    Set(u"ImageOpacity", u"60");
    Set(u"ImageOpacityBack", u"40");
    composition->CreateImage();
    // Of 60 and 40 the shadow takes 40, here the opacity of the back.
    EXPECT_EQ(toolkit.Only({"shadow"}), (Lines{"shadow 1 opacity 40 onto output"}));
}

TEST_F(LayersTest, EditModeOffShowsTheSourceAlone) {
    host->options[ComposeOption::RefreshNow] = false;
    // Both panels start visible, otherwise the checks below would pass without anything being
    // hidden.
    host->settingsPanelVisible = true;
    host->elementPanelVisible = true;
    composition->CreateImage();
    EXPECT_EQ(host->sourceOnlyShows, 1);
    EXPECT_FALSE(host->settingsPanelVisible);
    EXPECT_FALSE(host->elementPanelVisible) << "neither side panel stays over the source";
    EXPECT_TRUE(toolkit.Only({"show", "place"}).empty());
    EXPECT_EQ(host->statusText, UiText(367) + u" [0.000s]");
    EXPECT_TRUE(App().ReadyFlag());
}

// --- display

TEST_F(LayersTest, StatusTexts) {
    Set(u"ImageSize", u"300x200");
    composition->CreateImage();
    EXPECT_EQ(host->statusText, UiText(367) + u" [0.000s]");
    // In milliseconds, shown as 0.045s. A placement time of zero, as in the first text, leaves the
    // second figure out.
    toolkit.placementTime = 45;
    Set(u"ImageSize", u"320x200");  // placed anew
    composition->CreateImage();
    EXPECT_EQ(host->statusText, UiText(367) + u" [0.000s/0.045s]");
    // Compositions that take the placed source as it is show the time of
    // its placement again.
    composition->SetSaveStep([](Composition& c, std::u16string_view) { c.App().SaveFlags[0] = true; });
    composition->CreateImage(u"C:\\out\\x.png", true);
    EXPECT_EQ(host->statusText, UiText(349) + u" C:\\out\\x.png [0.000s/0.045s]");
    composition->SetSaveStep({});
    composition->CreateImage(u"C:\\out\\x.png", true);
    // Without a save step SaveFlags[0] is not set, so the text is another one and the path between
    // the two spaces stays empty.
    EXPECT_EQ(host->statusText, UiText(499) + u"  [0.000s/0.045s]");
}

TEST_F(LayersTest, RulersAndTheirColour) {
    Set(u"ImageSize", u"240x320");
    Set(u"ImageFrameColor", u"FFFFFF");
    host->options[ComposeOption::OutputInfo] = true;
    host->radios[ComposeRadio::CreateCheckerBoard] = 1;
    composition->CreateImage();
    // The rulers contrast with the frame colour: black on FFFFFF here, white on 0 at the end.
    EXPECT_EQ(toolkit.rulerColor, 0x000000);
    // Horizontal labels 0..240 by 24, then vertical 0..320 by 32.
    std::vector<std::string> expected;
    // A tenth of each side is one step, giving eleven labels a ruler. The comparison also fixes
    // their order.
    for (int x = 0; x <= 240; x += 24) expected.push_back(std::to_string(x));
    for (int y = 0; y <= 320; y += 32) expected.push_back(std::to_string(y));
    EXPECT_EQ(toolkit.rulerLabels, expected);
    // The picture's origin: (1280 - 240) / 2 = 520, (1024 - 320 - 46) / 2 = 329.
    EXPECT_EQ(toolkit.rulerLines.front(), (std::vector<float>{520, 314, 520, 326}));  // a long tick
    // The next tick is one step on, 520 + 24 = 544, and 8 pixels long where the first has 12.
    EXPECT_EQ(toolkit.rulerLines[1], (std::vector<float>{544, 314, 544, 322}));
    // The picture is shown one pixel right of and below its origin of 520, 329.
    EXPECT_EQ(toolkit.Only({"show"}), (Lines{"show output at 521,330"}));

    Set(u"ImageFrameColor", u"0");
    composition->CreateImage();
    EXPECT_EQ(toolkit.rulerColor, 0xFFFFFF);
}
}  // namespace
