// The list's window: its children, its saved set from a form's layout, the
// scroll bar it mirrors its offset into, the pointer placement, editors
// that close before rows change, the helpers' pixels and the list file.
#include "controls/list/ctlListbox_win.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "../forms/FormsTestUtil_win.h"
#include "ListboxTestSupport.h"
#include "SolidPicture_win.h"
#include "controls/list/ListPicture_win.h"
#include "controls/list/ListStoredSets.h"
#include "app/modMain.h"
#include "forms/ControlFactory_win.h"
#include "forms/DialogRecorder_win.h"
#include "forms/ScreenMetrics_win.h"

namespace {
// The list with a way to leave its text editor open on a row, as a click
// on the row does.
class OpenableList : public ctlListbox {
public:
    using ctlListbox::ctlListbox;
    // Sets pressedRow_ before the text, so that the text already belongs to the given row when
    // SetText raises its events. The editor stays open; closing it is left to the list call under
    // test.
    void OpenEditorOn(int32_t row, const std::u16string& text) {
        pressedRow_ = row;
        TextEditor()->SetText(text);
        TextEditor()->SetVisible(true);
    }
};

// Gives each test a freshly loaded form. If loading fails, the ASSERT in SetUp makes the framework
// skip the test body, while TearDown still runs.
struct ListWindowTest : ::testing::Test {
    TestForm form;
    void SetUp() override { ASSERT_TRUE(form.Load()); }
    void TearDown() override { form.Unload(); }
    // Kind lets a test put in a derived list such as OpenableList. The size comes after creation
    // through Move, so a saved set has already been handed over by then. Tests do not delete the
    // returned list; they just unload the form.
    template <typename Kind = ctlListbox>
    Kind* AddList(int32_t width, int32_t height, const PropertySet* saved = nullptr) {
        Kind* list = form.Children().Add<Kind>(u"Listbox1", kNoIndex, saved);
        list->Move(0, 0, static_cast<float>(width), static_cast<float>(height));
        return list;
    }
};
}  // namespace

TEST_F(ListWindowTest, ItsChildrenAsCreated) {
    ctlListbox* list = AddList(200, 100);
    ASSERT_NE(list, nullptr);
    // The numbers are constants of the event's type, hence decltype instead of reading them from
    // the object.
    EXPECT_EQ(decltype(list->Click)::kNumber, 1);
    EXPECT_EQ(decltype(list->KeyUp)::kNumber, 4);
    EXPECT_EQ(decltype(list->Change)::kNumber, 9);
    EXPECT_EQ(decltype(list->ItemChange)::kNumber, 10);
    ASSERT_NE(list->ScrollBarChild(), nullptr);
    EXPECT_EQ(list->Children().Find(u"ctlScrollbar1"), list->ScrollBarChild());
    // The range is fixed and does not depend on the rows: the bar counts in ten-thousandths of the
    // scroll distance, and pixel offsets are converted to and from it.
    EXPECT_EQ(list->ScrollBarChild()->Max(), 10000);
    EXPECT_EQ(list->ScrollBarChild()->Min(), 0);
    EXPECT_FALSE(list->TextEditor()->Visible());
    EXPECT_EQ(list->TextEditor()->BorderStyle(), 0);
    EXPECT_FALSE(list->ComboEditor()->Visible());
    ComboBox* catcher = list->Catcher();
    EXPECT_TRUE(catcher->Visible());
    EXPECT_EQ(catcher->ListCount(), 3);
    EXPECT_EQ(catcher->Text(), u"Idle");
    // Two of its own widths to the left and two heights up puts the box wholly outside the list,
    // although it counts as visible.
    EXPECT_EQ(catcher->Left(), -2 * catcher->Width());
    EXPECT_EQ(catcher->Top(), -2 * catcher->Height());
    EXPECT_FALSE(list->ScrollTimer().Enabled());
    EXPECT_EQ(list->ScrollTimer().Interval(), 10);

    // The scroll bar stands 1 pixel inside the right edge, also after a resize.
    list->Move(0, 0, 260, 100);
    const RECT bar = list->ScrollBarChild()->PixelRect();
    // 260 - 17 - 1 = 242, so the bar covers columns 242 to 258 and leaves column 259 free.
    EXPECT_EQ(bar.left, 260 - 17 - 1);
    EXPECT_EQ(bar.right - bar.left, 17);
    EXPECT_EQ(bar.top, 1);

    // The repaint fills the background.
    list->SetBackColor(0x00FF00);
    // Pure green reads the same in COLORREF order and in the bitmap's order, so the comparison
    // needs no swapping of red and blue.
    const DibSection shot = PrintClient(list->hWnd());
    EXPECT_EQ(const_cast<DibSection&>(shot).Pixel(100, 50), 0x00FF00u);
}

TEST_F(ListWindowTest, RestoredFromItsFormsLayout) {
    // The layout names its controls by kind, so the kind must be registered before LoadLayout
    // comes to the Begin lines.
    RegisterControlKind(u"ctlListbox", MakerOf<ctlListbox>());
    // The window's own font is another, so the lists' sets name theirs.
    FontSpec windowFont;
    windowFont.name = u"宋体";
    windowFont.size = 9;
    form.SetFont(windowFont);
    // Each stored set must end with a line break, because the closing End is attached directly
    // behind it.
    const std::u16string layout = u"Begin Form frmTest\r\nBegin ctlListbox Listbox1\r\n" +
                                  StoredListSetText(StoredList::SettingsGrid) +
                                  u"End\r\nBegin ctlListbox Listbox4\r\n" +
                                  StoredListSetText(StoredList::PopupPanel) + u"End\r\nEnd\r\n";
    form.LoadLayout(ParseFormLayout(layout));
    auto* grid = dynamic_cast<ctlListbox*>(form.FindControl(u"Listbox1"));
    auto* panel = dynamic_cast<ctlListbox*>(form.FindControl(u"Listbox4"));
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(grid->Style(), 10);
    EXPECT_EQ(grid->ItemColorPressed(), 0xBF5F39);
    EXPECT_FALSE(grid->ShowGridLine());
    EXPECT_EQ(grid->Font().name, u"Trebuchet MS");
    // The list hands its font on to its editor, so typed text looks like the row.
    EXPECT_EQ(grid->TextEditor()->Font().name, u"Trebuchet MS");
    EXPECT_EQ(panel->ItemHeight(), 25);
    EXPECT_EQ(panel->TitleStyle(), 0);

    // Filled and read by key, as the composition reads its settings.
    ISettingsRows& rows = *grid;
    // Refresh is off while the rows go in and is turned on again before they are read.
    grid->SetRefresh(false);
    grid->AddItem({.ListKey = u"0", .Title = u"基本", .ModeStyle = kRowGroup});
    grid->AddItem({.ListKey = u"ImageSize", .Text = u"800x600", .ComboBoxItems = u"800x600|1024x768",
                   .ModeStyle = kRowChoice});
    grid->SetRefresh(true);
    rows.SetListFromKey(u"ImageSize", u"1024x768");
    EXPECT_EQ(rows.ListFromKey(u"ImageSize"), u"1024x768");
    // The choices are split at the bar character and counted from 0, so setting the value to
    // 1024x768 by its text also moves the choice to 1.
    EXPECT_EQ(grid->ComboListIndexFromKey(u"ImageSize"), 1);
    // The same class also serves as an element list; here the second list is filled through that
    // interface, with the checked mark and the extra record given in the one AddItem call.
    IElementList& elements = *panel;
    elements.AddItem(u"e1", u"文字", u"record", true, u"T");
    EXPECT_EQ(elements.ListCount(), 1);
    EXPECT_TRUE(elements.ListIndexChecked(0));
    EXPECT_EQ(elements.ListOther(0), u"record");

    PropertySet written;
    grid->WriteProperties(written);
    const PropertySet stored = StoredListSet(StoredList::SettingsGrid);
    // Equal counts together with a match for each stored entry show that nothing was dropped or
    // added on the way out. The rows added above do not count as properties, or the sizes would
    // differ.
    EXPECT_EQ(written.Entries().size(), stored.Entries().size());
    for (const PropertySet::Entry& e : stored.Entries()) EXPECT_EQ(written.ValueText(e.key), e.value);
}

TEST_F(ListWindowTest, TheOffsetIsMirroredIntoTheScrollBar) {
    ctlListbox* list = AddList(200, 200);
    ShowInactive(form);
    list->SetItemHeight(25);
    list->SetRefresh(false);
    for (int i = 0; i < 40; ++i) list->AddItem({.ListKey = u"k" + NumberText(i), .Text = u"v"});
    list->SetRefresh(true);
    EXPECT_TRUE(list->ScrollBarChild()->Visible());
    // One pixel stays free above and below: 200 - 2 = 198.
    EXPECT_EQ(list->ScrollBarChild()->Height(), 198);
    // For 40 rows, 10000 / 40 = 250, and the large step is three times that.
    EXPECT_EQ(list->ScrollBarChild()->SmallChange(), 250);
    EXPECT_EQ(list->ScrollBarChild()->LargeChange(), 750);
    list->SetListIndex(20);
    // Row 20 ends at 21 x 25 = 525, so an offset of 525 - 200 = 325 is just enough to show it at
    // the bottom edge. In the bar's units that is 325 / 801 x 10000 = 4057.
    EXPECT_EQ(list->ScrollOffset(), 325);
    EXPECT_EQ(list->ScrollBarChild()->Value(), 4057);
    list->SetListIndex(-1);
    // Clearing the selection also scrolls back to the top, and the bar follows.
    EXPECT_EQ(list->ScrollOffset(), 0);
    EXPECT_EQ(list->ScrollBarChild()->Value(), 0);
    // The user moving the scroll bar moves the offset.
    list->ScrollBarChild()->SetValue(5000);
    // The product is exactly 400.5, and the half goes down to the even 400.
    EXPECT_EQ(list->ScrollOffset(), 400);  // 5000 / 10000 x 801, rounded
}

TEST_F(ListWindowTest, MoveMousePutsThePointerOnTheRow) {
    form.Move(1500, 1200, 6000, 4500);
    ctlListbox* list = AddList(200, 200);
    list->Move(20, 30, 200, 200);
    ShowInactive(form);
    list->SetItemHeight(25);
    for (int i = 0; i < 40; ++i) list->AddItem({.ListKey = u"k" + NumberText(i), .Text = u"v"});
    list->SetMoveMouse(true);
    list->SetListIndex(3);
    RECT client{};
    // A client rectangle starts at 0, 0, so right and bottom are the inner width and height that
    // the formulas below subtract.
    GetClientRect(form.hWnd(), &client);
    const double tx = TwipsPerPixelX(), ty = TwipsPerPixelY();
    // The form's edges and outer size from twips, its inner size and the
    // list's place in pixels; the strip is shown (17), nothing scrolled.
    const double x = form.Left() / tx + (form.Width() / tx - client.right) + 20 + 0.9 * 200 - 17 - 2;
    // Row 3 begins at 3 x 25 = 75; a further 0.35 x 25 + 2 = 10.75 pixels put the pointer inside
    // that row.
    const double y = form.Top() / ty + (form.Height() / ty - client.bottom) + 30 + 75 + 0.35 * 25 - 0 + 2;
    POINT at{};
    GetCursorPos(&at);
    // Reads the real pointer of the desktop. nearbyint takes exact halves to the even number by
    // default, unlike std::round.
    EXPECT_EQ(at.x, std::nearbyint(x));
    EXPECT_EQ(at.y, std::nearbyint(y));
}

TEST_F(ListWindowTest, EditorsCloseBeforeRowsChange) {
    OpenableList* list = AddList<OpenableList>(200, 200);
    for (int i = 0; i < 5; ++i) list->AddItem({.ListKey = u"k" + NumberText(i), .Text = u"v" + NumberText(i)});
    // Attached after the rows are in, so that adding them leaves nothing in the trace.
    EventTrace trace(*list);
    list->OpenEditorOn(1, u"typed");
    trace.clear();  // what the typing raised
    // The open editor closes first and its text goes into row 1, then the new text replaces it.
    // The other way round, "typed" would overwrite "written". Both writes raise ItemChange, hence
    // two equal events.
    list->SetList(1, u"written");
    EXPECT_EQ(list->List(1), u"written");
    EXPECT_FALSE(list->TextEditor()->Visible());
    EXPECT_EQ(trace.events, (Trace{{kItemChange, {1, 5}}, {kItemChange, {1, 5}}}));

    list->SetListIndex(2);
    list->OpenEditorOn(2, u"moved text");
    std::vector<ListRepaint> repaints;
    list->SetRepaintLog(&repaints);
    trace.clear();
    // The editor's text is stored in row 2 before the rows trade places, so it travels with key k2
    // to row 3. The selection stays at position 2 and does not follow the row.
    list->SetItemArrange(3, 0);
    EXPECT_EQ(list->List(3), u"moved text");
    EXPECT_EQ(list->ListKey(3), u"k2");
    EXPECT_EQ(list->ListIndex(), 2);
    EXPECT_EQ(trace.events, (Trace{{kItemChange, {2, 5}}, {kChange, {2, 5}}}));
    // Fatal on purpose: back() on an empty vector is undefined.
    ASSERT_FALSE(repaints.empty());
    EXPECT_EQ(repaints.back().reason, u"ItemArrange");
    // The log is a local vector, while the list lives until the form is unloaded in TearDown, so
    // it must let go of the pointer here.
    list->SetRepaintLog(nullptr);
}

TEST_F(ListWindowTest, AboutShowsItsOneInformationBox) {
    // Set up before About is called, so that the box is recorded and the test can read its owner,
    // text, caption and style.
    DialogRecorder dialogs;
    App().ProductName = u"Quillmara";
    ctlListbox* list = AddList(100, 100);
    list->About();
    ASSERT_EQ(dialogs.order, std::vector<DialogRecorder::Kind>{DialogRecorder::Kind::Message});
    EXPECT_EQ(dialogs.messages[0].owner, list->hWnd());
    EXPECT_EQ(dialogs.messages[0].text, L"Clearvane - ListBox Control");
    // The caption is the ProductName set above, while the message text does not depend on it.
    EXPECT_EQ(dialogs.messages[0].caption, L"Quillmara");
    EXPECT_EQ(dialogs.messages[0].style, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
}

TEST_F(ListWindowTest, RenderThumbFitsThePicture) {
    DibSection target(64, 64);
    const RECT all{0, 0, 64, 64};
    FillRect(target.dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ctlListbox* list = AddList(100, 100);
    ComPtr<IPicture> wide = SolidPicture(200, 100, RGB(255, 0, 0));
    list->RenderThumb(target.dc(), wide.get(), 0, 0, 64, 64);
    for (int32_t y = 0; y < 64; ++y) {
        // The 200 x 100 picture shrinks by 64 / 200 to 64 x 32 and is centred: (64 - 32) / 2 = 16,
        // so it fills rows 16 to 47 over the full width.
        const uint32_t expected = (y >= 16 && y < 48) ? 0xFF0000u : 0xFFFFFFu;
        EXPECT_EQ(target.Pixel(0, y), expected) << y;
        EXPECT_EQ(target.Pixel(63, y), expected) << y;
    }

    DibSection box(64, 48);
    const RECT boxRect{0, 0, 64, 48};
    FillRect(box.dc(), &boxRect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    list->SetThumbBlack(true);
    ComPtr<IPicture> small = SolidPicture(16, 16, RGB(0, 0, 255));
    list->RenderThumb(box.dc(), small.get(), 0, 0, 64, 48);
    for (int32_t x = 0; x < 64; ++x) {
        // Small pictures are enlarged: 16 x 16 grows threefold to 48 x 48, limited by the height,
        // and (64 - 48) / 2 = 8 leaves black strips of 8 columns on both sides.
        const uint32_t expected = (x >= 8 && x < 56) ? 0x0000FFu : 0x000000u;  // the black backdrop
        EXPECT_EQ(box.Pixel(x, 24), expected) << x;
    }
    // No picture: only the backdrop.
    list->RenderThumb(box.dc(), nullptr, 0, 0, 64, 48);
    // This pixel was blue after the call before, so black shows that the backdrop is painted anew.
    EXPECT_EQ(box.Pixel(30, 30), 0u);
}

TEST(ListGradients, CornerGradientLines) {
    DibSection target(8, 6);
    const RECT all{0, 0, 8, 6};
    FillRect(target.dc(), &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    DrawCornerGradient(target.dc(), 2, 1, 3, 4, 0x000000, 0x000000, 0xFFFFFF, 0xFFFFFF);
    // Line k gets k / 4 of the way from black to white: 0, 63.75, 127.5 and 191.25, rounded to
    // 0x00, 0x40, 0x80 and 0xBF. The end colour itself is not reached.
    const uint32_t lines[] = {0x000000, 0x404040, 0x808080, 0xBFBFBF};
    for (int32_t k = 0; k < 4; ++k)
        for (int32_t x = 2; x < 5; ++x) EXPECT_EQ(target.Pixel(x, 1 + k), lines[k]) << x << "," << k;
    const uint32_t gray = target.Pixel(0, 0);
    // Columns 2 to 4 and rows 1 to 4 are filled, so these two pixels lie just right of and just
    // below the area and must keep the grey.
    EXPECT_EQ(target.Pixel(5, 2), gray);
    EXPECT_EQ(target.Pixel(2, 5), gray);
    // A horizontal ramp of four from red to blue stops one step short.
    DrawCornerGradient(target.dc(), 0, 0, 4, 1, 0x0000FF, 0xFF0000, 0x0000FF, 0xFF0000);
    EXPECT_EQ(target.Pixel(0, 0), 0xFF0000u);
    // Three quarters of the way: red 255 / 4 gives 0x40 and blue 255 x 3 / 4 gives 0xBF.
    EXPECT_EQ(target.Pixel(3, 0), 0x4000BFu);
    // No height draws nothing.
    DrawCornerGradient(target.dc(), 0, 4, 8, 0, 0, 0, 0, 0);
    EXPECT_EQ(target.Pixel(7, 4), gray);
}

TEST_F(ListWindowTest, AListFileHeldOpenIsNotReplaced) {
    ctlListbox* list = AddList(100, 100);
    list->AddItem({.ListKey = u"k", .Text = u"v"});
    const std::filesystem::path file = std::filesystem::temp_directory_path() / L"qm_list_held.ini";
    ASSERT_TRUE(list->SaveListToFile(file.u16string()));
    const auto before = std::filesystem::file_size(file);
    {
        // Sharing for reading alone keeps others from writing, renaming or deleting the file while
        // the handle is open. The block ends before the checks, which closes the handle and lets
        // remove succeed.
        UniqueFile held(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held);
        // One more row would make a larger file, so an unchanged size shows that the old content
        // is still there.
        list->AddItem({.ListKey = u"k2", .Text = u"more"});
        EXPECT_FALSE(list->SaveListToFile(file.u16string()));
    }
    EXPECT_EQ(std::filesystem::file_size(file), before);
    size_t leftovers = 0;
    // Matches on part of the name, so a temporary file that a failed save left beside the list
    // under a related name would be counted too. The one allowed match is the list file itself.
    for (const auto& e : std::filesystem::directory_iterator(file.parent_path()))
        if (e.path().filename().wstring().find(L"qm_list_held") != std::wstring::npos) ++leftovers;
    EXPECT_EQ(leftovers, 1u);
    std::filesystem::remove(file);
}
