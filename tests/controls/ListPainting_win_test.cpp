// The list's repaint as its surface shows it: row backgrounds, the drawn
// scroll strip, check boxes, swatches, button faces, separators, borders,
// the texts it hands to the text primitive, and the colour rules that
// resolve system colours before drawing.
#include "controls/list/ctlListbox_win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../forms/FormsTestUtil_win.h"
#include "base/ColorRoutines.h"
#include "base/Text.h"
#include "controls/list/ListDrawing_win.h"
#include "controls/list/ListStoredSets.h"

namespace {
// Paints real list controls on a test form and compares single pixels, or the texts handed to the
// text primitive, with values worked out by hand. The fixture loads a fresh form for each test,
// and PlainList adds a list with known row height, text colour and no grid lines. Rows are often
// added between SetRefresh(false) and SetRefresh(true), after which the surface is read. Pixels
// read back as 0xRRGGBB while the control's colour properties take 0xBBGGRR, so a colour set as
// 0xFF0000 is expected as blue.
constexpr uint32_t RGBof(uint32_t r, uint32_t g, uint32_t b) { return (r << 16) | (g << 8) | b; }
constexpr uint32_t Grey(uint32_t v) { return RGBof(v, v, v); }

struct ListPaintingTest : ::testing::Test {
    TestForm form;
    // A failed assertion here keeps the test body from running, so no test works on a form that
    // did not load.
    void SetUp() override { ASSERT_TRUE(form.Load()); }
    void TearDown() override { form.Unload(); }
    // Every list gets the same name, so a test that needs several in turn removes Listbox1 before
    // adding the next. A property set, when given, goes in as the control is created.
    ctlListbox* AddList(int32_t width, int32_t height, const PropertySet* saved = nullptr) {
        ctlListbox* list = form.Children().Add<ctlListbox>(u"Listbox1", kNoIndex, saved);
        list->Move(0, 0, static_cast<float>(width), static_cast<float>(height));
        return list;
    }
    // Reads the list's own drawing surface, so the window need not be visible.
    static uint32_t At(ctlListbox* list, int32_t x, int32_t y) { return list->Canvas().Buffer().Pixel(x, y); }
    // A plain list of 25-pixel rows in black text on white, no grid lines.
    ctlListbox* PlainList(int32_t width = 200, int32_t height = 100) {
        ctlListbox* list = AddList(width, height);
        list->SetItemHeight(25);
        list->SetForeColor(0);
        list->SetShowGridLine(false);
        return list;
    }
};
}  // namespace

TEST_F(ListPaintingTest, TheSettingsGridsSelectedRowAndBorder) {
    const PropertySet saved = StoredListSet(StoredList::SettingsGrid);
    ctlListbox* list = AddList(200, 100, &saved);
    list->SetItemHeight(25);
    list->SetRefresh(false);
    for (int i = 0; i < 4; ++i) list->AddItem({.ListKey = u"k" + NumberText(i)});
    list->SetRefresh(true);
    list->SetListIndex(1);
    // Rows start at y 1. Row 1 covers 26 to 50, and 38 is its middle; 13 is the middle of row 0,
    // which is not selected.
    EXPECT_EQ(At(list, 100, 38), RGBof(57, 95, 191));
    EXPECT_EQ(At(list, 100, 13), Grey(255));
    EXPECT_EQ(At(list, 0, 0), Grey(192));
    // The window shows what the surface holds.
    ShowInactive(form);
    // Has the window paint itself into a bitmap, so this checks the path from the surface to the
    // window and not the surface again.
    DibSection shot = PrintClient(list->hWnd());
    EXPECT_EQ(shot.Pixel(100, 38), RGBof(57, 95, 191));
    EXPECT_EQ(shot.Pixel(0, 0), Grey(192));
}

TEST_F(ListPaintingTest, AnAmpersandInARowShowsAsItIs) {
    // A stored colour value: read as a mnemonic, the "&" would vanish and
    // the row's ink end where that of the same text without it ends.
    ctlListbox* list = PlainList(300, 50);
    list->SetRefresh(false);
    list->AddItem({.ListKey = u"a", .Text = u"&HE1D6D5"});
    list->AddItem({.ListKey = u"b", .Text = u"HE1D6D5"});
    list->SetRefresh(true);
    // Finds the rightmost dark pixel in a 25-pixel band, or -1 if there is none. Looking at one
    // channel is enough because the text is black on white.
    auto inkRight = [&](int32_t top) {
        int32_t right = -1;
        for (int32_t y = top; y < top + 25; ++y)
            for (int32_t x = 0; x < 280; ++x)
                if ((At(list, x, y) & 0xFF) < 128) right = std::max(right, x);
        return right;
    };
    const int32_t withAmpersand = inkRight(0), without = inkRight(25);
    // Without ink in the reference row, the difference below would say nothing about the
    // ampersand.
    ASSERT_GT(without, 0);
    // At least the width of the ampersand's glyph further right.
    EXPECT_GE(withAmpersand - without, 4) << withAmpersand << " " << without;
}

TEST_F(ListPaintingTest, TheDrawnScrollStripAndItsThumb) {
    ctlListbox* list = PlainList();
    list->SetShowSystemScrollBar(false);
    list->SetRefresh(false);
    for (int i = 0; i < 5; ++i) list->AddItem({.ListKey = u"k" + NumberText(i)});
    list->SetRefresh(true);
    EXPECT_EQ(list->PaintState().StripWidth, 6);
    // Five rows of 25 are 125 high in a view of 100, and 100 x 100 / 125 = 80.
    EXPECT_EQ(list->PaintState().ThumbLength, 80);
    // The drawn strip takes the place of the scroll bar child, so the two must not show together.
    EXPECT_FALSE(list->ScrollBarChild()->Visible());
    // A column inside the 6-pixel strip, clear of the border at 199.
    const int32_t x = 196;
    EXPECT_EQ(At(list, x, 1), Grey(255));
    EXPECT_EQ(At(list, x, 2), Grey(204));
    EXPECT_EQ(At(list, x, 79), Grey(204));
    EXPECT_EQ(At(list, x, 80), Grey(255));
    // Moves the list to its end. The rows take 1 + 125 = 126 pixels, so the largest offset is 126
    // - 100 = 26.
    list->ScrollBarChanged(10000);
    EXPECT_EQ(list->ScrollOffset(), 26);
    EXPECT_EQ(list->MaxScrollOffset(), 26);
    EXPECT_EQ(At(list, x, 18), Grey(255));
    EXPECT_EQ(At(list, x, 19), Grey(204));
    EXPECT_EQ(At(list, x, 97), Grey(204));
    // At the end of the list the thumb stops two pixels short of the bottom, just as it started
    // two below the top.
    EXPECT_EQ(At(list, x, 98), Grey(255));
    // The strip is left of the border and right of the rows.
    EXPECT_EQ(At(list, 199, 50), Grey(229));
}

TEST_F(ListPaintingTest, CheckBoxAndColourSwatch) {
    ctlListbox* list = PlainList();
    list->SetShowCheckBox(true);
    list->AddItem({.ListKey = u"a", .ItemChecked = true});
    // Row 0: y0 1, the box at (8, 7) to (21, 20).
    std::multiset<uint32_t> seen;
    for (int32_t y = 0; y < 100; ++y)
        for (int32_t x = 0; x < 200; ++x) seen.insert(At(list, x, y));
    // Grey 38 is the mark colour for black text, 0x262626. It is counted over the whole surface,
    // so a tick pixel that is missing or drawn elsewhere changes the result.
    EXPECT_EQ(seen.count(Grey(38)), 21u);
    EXPECT_EQ(At(list, 8 + 5, 7 + 9), Grey(38));  // the tick's lowest pixel
    EXPECT_EQ(At(list, 8, 7), Grey(64));
    // The right and bottom edges of the box are exclusive, so its last corner pixel is at 20, 19.
    EXPECT_EQ(At(list, 20, 19), Grey(64));
    EXPECT_EQ(At(list, 14, 8), Grey(255));  // inside, off the tick
    EXPECT_EQ(list->LastPaint().checkBoxSize, 12);

    list->SetShowCheckBox(false);
    list->SetRefresh(false);
    list->Clear();
    list->AddItem({.ListKey = u"c", .Text = u"0000FF", .ModeStyle = kRowColor});
    list->SetRefresh(true);
    // The swatch from x 8, y 9 to 43, 17; its inside from 9, 10.
    EXPECT_EQ(At(list, 8, 13), Grey(64));
    EXPECT_EQ(At(list, 42, 9), Grey(64));
    // The text "0000FF" is read in the order blue, green, red, which makes it pure red.
    EXPECT_EQ(At(list, 20, 13), RGBof(255, 0, 0));
    EXPECT_EQ(At(list, 41, 16), RGBof(255, 0, 0));
    // The repaint reads a copy: seven digits stay seven.
    list->SetList(0, u"1234567");
    EXPECT_EQ(list->List(0), u"1234567");
    // The last six digits, 234567, are used: blue 0x23, green 0x45, red 0x67.
    EXPECT_EQ(At(list, 20, 13), RGBof(0x67, 0x45, 0x23));
}

TEST_F(ListPaintingTest, ButtonFacesFromTheBackColour) {
    struct Case {
        int32_t style;
        bool pressed;
        uint32_t middle;  // the flat faces
    };
    // The background is grey 128. A raised face is lighter than that, 154, and a pressed one
    // darker, 115. Styles 0 and 10 draw the same flat face.
    for (const Case c : {Case{0, false, 154}, Case{0, true, 115}, Case{10, false, 154}}) {
        // Folds both values into one number for the failure message: 0, 1 or 100.
        SCOPED_TRACE(c.style * 10 + c.pressed);
        ctlListbox* list = PlainList();
        list->SetStyle(c.style);
        list->SetBackColor(0x808080);
        list->AddItem({.ListKey = u"b", .ModeStyle = kRowButton});
        if (c.pressed) {
            list->SetListIndex(0);
            // The pressed face is checked after an explicit repaint that follows the selection.
            list->Redraw(3, u"test");
        }
        // padding 8: h 4, the face (4, 4) to (195, 22) with its frame.
        EXPECT_EQ(At(list, 100, 12), Grey(c.middle));
        EXPECT_EQ(At(list, 4, 12), Grey(77));
        EXPECT_EQ(At(list, 100, 21), Grey(77));
        // Just below the face the plain background must show again, so the face has not run over
        // its margin of 4.
        if (!c.pressed) EXPECT_EQ(At(list, 100, 23), Grey(128));
        // The next case adds a list under the same name.
        form.Children().Remove(u"Listbox1");
    }
    ctlListbox* list = PlainList();
    list->SetStyle(11);
    list->SetBackColor(0x808080);
    list->AddItem({.ListKey = u"b", .ModeStyle = kRowButton});
    // From A(B, 0.2) = 179 at the top toward A(B, -0.1) = 102.
    uint32_t last = 180;
    // Runs over the rows between the frame lines at 4 and 21. Each must be darker than the one
    // above it, and starting from 180 lets the first row be at most 179.
    for (int32_t y = 5; y <= 20; ++y) {
        const uint32_t v = At(list, 100, y) & 0xFF;
        EXPECT_LT(v, last) << y;
        last = v;
    }
    // The end rows are only held to limits, since the steps of the gradient are not fixed here.
    EXPECT_GE(At(list, 100, 5) & 0xFF, 170u);
    EXPECT_LE(At(list, 100, 20) & 0xFF, 110u);
}

TEST_F(ListPaintingTest, SeparatorRows) {
    ctlListbox* list = PlainList();
    // On a black background, any pixel that is not 0 must belong to a separator line.
    list->SetBackColor(0);
    list->AddItem({.ListKey = u"s0", .ModeStyle = kRowSeparator});
    list->AddItem({.ListKey = u"s1", .ModeStyle = kRowSeparator});
    std::vector<int32_t> lines;
    for (int32_t y = 0; y < 100; ++y)
        if (At(list, 100, y) != 0) lines.push_back(y);
    // Row 0 has a single line at 14 and row 1 a double one at 38 and 39, the same pairs that
    // SeparatorLineRows gives for tops 1 and 26.
    EXPECT_EQ(lines, (std::vector<int32_t>{14, 38, 39}));
    EXPECT_EQ(At(list, 100, 14), Rgb(GetSysColor(COLOR_3DHILIGHT)));
    // From padding to W - padding.
    EXPECT_EQ(At(list, 7, 14), 0u);
    EXPECT_NE(At(list, 8, 14), 0u);
    EXPECT_NE(At(list, 191, 14), 0u);
    // The right end is exclusive: 200 - 8 = 192 is already background.
    EXPECT_EQ(At(list, 192, 14), 0u);
}

TEST_F(ListPaintingTest, BorderStylesAreTheSystemsEdges) {
    // The edge values passed to DrawEdge, in order of border style: style 1 takes 9, style 2 takes
    // 6, and so on. Their order must follow the style numbers because the loop reads edges[style -
    // 1].
    const UINT edges[] = {9, 6, 5, 10};
    for (int32_t style = 1; style <= 4; ++style) {
        SCOPED_TRACE(style);
        ctlListbox* list = PlainList(60, 40);
        list->SetBorderStyle(style);
        // The reference is the same size, filled white and given its edge by Windows itself. The
        // list has no rows, so the two pictures should be equal in every pixel.
        DibSection reference(60, 40);
        const RECT r{0, 0, 60, 40};
        FillRect(reference.dc(), &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        RECT edge = r;
        DrawEdge(reference.dc(), &edge, edges[style - 1], BF_RECT);
        // Differences are added up, not asserted one by one, so a failure gives one number that
        // shows how far off the border is.
        int32_t differing = 0;
        for (int32_t y = 0; y < 40; ++y)
            for (int32_t x = 0; x < 60; ++x) differing += At(list, x, y) != reference.Pixel(x, y);
        EXPECT_EQ(differing, 0);
        form.Children().Remove(u"Listbox1");
    }
}

TEST_F(ListPaintingTest, ProgressFillStopsAtItsMaximum) {
    ctlListbox* list = PlainList();
    list->SetProgressBarColor(0xFF0000);
    list->AddItem({.ListKey = u"p", .ProgressBar = true});
    // Reads one whole line of pixels through the bar, so that two states can be compared at once.
    const auto barRow = [&] {
        // Row 0: y1 26, the bar from y 13 to 17.
        std::vector<uint32_t> row;
        for (int32_t x = 0; x < 200; ++x) row.push_back(At(list, x, 15));
        return row;
    };
    list->SetValue(0, u"100");
    const std::vector<uint32_t> full = barRow();
    // The frame's left edge is at 8, so 9 is the first pixel of the fill.
    EXPECT_EQ(full[9], RGBof(0, 0, 255));
    // To TextLeft + (W - 1) x 1 = 191 (exclusive), under the frame's right edge.
    EXPECT_EQ(full[189], RGBof(0, 0, 255));
    EXPECT_EQ(full[191], Grey(255));
    list->SetValue(0, u"150");
    // Comparing the full line proves that 150 of 100 draws exactly what 100 does, with nothing
    // past the frame.
    EXPECT_EQ(barRow(), full);
    list->SetValue(0, u"0");
    EXPECT_EQ(barRow()[9], Grey(255));
}

TEST_F(ListPaintingTest, SystemColoursAreResolvedBeforeTheyAreDrawn) {
    ctlListbox* list = PlainList();
    list->SetStyle(10);
    // The high bit marks a system colour, and the low part, 0x0D, is the number of
    // COLOR_HIGHLIGHT. The cast is needed because the value does not fit a positive int32_t.
    list->SetItemColorPressed(static_cast<int32_t>(0x8000000D));
    list->AddItem({.ListKey = u"a"});
    list->SetListIndex(0);
    EXPECT_EQ(At(list, 100, 12), Rgb(GetSysColor(COLOR_HIGHLIGHT)));
    // A check box framed from the default text colour takes its value's shade.
    list->SetForeColor(static_cast<int32_t>(0x80000012));
    // With nothing selected, row 0 is drawn from ForeColor and not from the colour for selected
    // rows.
    list->SetListIndex(-1);
    list->SetShowCheckBox(true);
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    // The shade is taken from the system's value first, and only the result is put into pixel
    // order.
    const uint32_t frame = Rgb(static_cast<COLORREF>(AdjustColorLightness(static_cast<int32_t>(text), 0.25f)));
    EXPECT_EQ(At(list, 8, 7), frame);
}

TEST_F(ListPaintingTest, TextsTheRowsAndBoxesHandOn) {
    ctlListbox* list = PlainList(300, 200);
    list->SetTitleStyle(2);
    list->SetTitleWidth(80);
    list->SetShowListIndexInTitle(true);
    list->SetListTitle(u"标题");
    list->SetRefresh(false);
    list->AddItem({.ListKey = u"g", .Title = u"组", .ModeStyle = kRowGroup});
    for (int i = 1; i < 12; ++i)
        list->AddItem({.ListKey = u"k" + NumberText(i), .Text = u"v", .TitleComment = i == 2 ? u"注" : u""});
    // Created after the rows and before the repaint, so it records the texts of that repaint.
    ItemTextRecorder texts;
    list->SetRefresh(true);
    // Returns the first call whose text matches exactly, spaces included, or nullptr if none does.
    const auto find = [&](const std::wstring& text) -> const ItemTextCall* {
        for (const ItemTextCall& c : texts.calls)
            if (c.text == text) return &c;
        return nullptr;
    };
    const ItemTextCall* group = find(L"组");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->format, 0x26u);
    // A group row starts at the padding and not after the 80-pixel title column. It also has the
    // full row height, 1 to 26.
    EXPECT_EQ(group->rect.left, 8);
    EXPECT_EQ(group->rect.right, 300 - 8 - 17);
    EXPECT_EQ(group->rect.top, 1);
    EXPECT_EQ(group->rect.bottom, 26);
    // The index counts from 1, so row 2 shows as 03, padded to the two digits of 12. The title
    // comment follows after a space.
    const ItemTextCall* third = find(L"03|12 注");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->format, 0x4069u);  // centred, at the bottom
    EXPECT_EQ(third->rect.top, 2 * 25 + 1 + 8);
    // The space stays even when the row has no title comment.
    EXPECT_NE(find(L"04|12 "), nullptr);
    EXPECT_EQ(list->LastPaint().indexText, u"10|12");
    const ItemTextCall* title = find(L"标题");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->format, 0x4041u);
    EXPECT_EQ(title->rect.top, 8);
    // One pixel less than the right edge of the rows' text, 300 - 8 - 17.
    EXPECT_EQ(title->rect.right, 300 - 8 - 17 - 1);

    // While the list scrolls, the index box replaces the title.
    list->SetShowScrollIndex(true);
    // Without this, texts from the first repaint would still be found below.
    texts.calls.clear();
    list->Redraw(1, u"test");
    EXPECT_EQ(find(L"标题"), nullptr);
    // This can only be the index box: the rows' own texts have a space after the number.
    EXPECT_NE(find(L"01|12"), nullptr);
}
