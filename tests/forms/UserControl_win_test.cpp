/*
 * Drives a small user control through its life on a real form and checks what it is told, in which
 * order, and how it sits in its container. The probe control writes each notice into one log
 * shared by the whole program, which the fixture empties before each test; the tests compare that
 * log with the expected sequence. Further tests cover scales, stacking, lookup by name, making
 * controls from a layout and blending in the container's picture. The last two leave the probe
 * aside and check the offscreen picture's clean-up and nested message pumping.
 */
#include "forms/UserControl_win.h"

#include <gtest/gtest.h>

#include "FormsTestUtil_win.h"
#include "GdiSlots_win.h"
#include "forms/ControlFactory_win.h"
#include "forms/Frame_win.h"
#include "forms/OffscreenPicture_win.h"
#include "forms/PictureBox_win.h"
#include "forms/ScreenMetrics_win.h"
#include "forms/TextBox_win.h"

namespace {
// A function's static, so the probe's handlers and the tests reach the same log without passing it
// around.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// A control with one saved key, a child text box and events of its own.
class ctlProbe : public UserControl {
public:
    ctlProbe(Container& c, std::u16string name, int16_t index) : UserControl(c, std::move(name), index) {}
    std::u16string_view Kind() const override { return u"ctlProbe"; }

    NumberedEvent<1> Click;
    // The key code goes by reference, so a handler can set it to 0 and keep the key from the
    // child.
    NumberedEvent<2, int16_t&, int16_t> KeyDown;

    int32_t itemHeight = 0;
    TextBox* text = nullptr;

    // Assigning the field alone would tell nobody; PropertyChanged is what reaches the form's
    // ControlPropertyChanged event.
    void SetItemHeight(int32_t h) {
        itemHeight = h;
        PropertyChanged(u"ItemHeight");
    }

protected:
    // Runs before the properties are set or read, so the child exists by then. It covers 2..41 x
    // 2..21, which leaves room beside it for a click on the control itself.
    void UserControl_Initialize() override {
        Log().push_back("Initialize");
        text = Children().Add<TextBox>(u"txtText");
        text->Move(2, 2, 40, 20);
        text->KeyDown.Connect([](int16_t&, int16_t) { Log().push_back("child KeyDown"); });
    }
    // Called in place of ReadProperties when there is no saved set. The 64 here must agree with
    // the default given when reading and writing.
    void UserControl_InitProperties() override {
        Log().push_back("InitProperties");
        itemHeight = 64;
    }
    void UserControl_ReadProperties(const PropertySet& s) override {
        Log().push_back("ReadProperties");
        itemHeight = s.ReadInt32(u"ItemHeight", 64);
    }
    void UserControl_WriteProperties(PropertySet& s) override {
        Log().push_back("WriteProperties");
        s.WriteInt32(u"ItemHeight", itemHeight, 64);
    }
    void UserControl_Resize() override { Log().push_back("Resize"); }
    void UserControl_Show() override { Log().push_back("Show"); }
    void UserControl_Hide() override { Log().push_back("Hide"); }
    void UserControl_Terminate() override { Log().push_back("Terminate"); }
    void UserControl_Click() override { Click.Raise(); }
    // Logged before the event is raised, so the entry is there even when a handler takes the key.
    void UserControl_KeyDown(int16_t& key, int16_t shift) override {
        Log().push_back("control KeyDown");
        KeyDown.Raise(key, shift);
    }
};

struct UserControlTest : ::testing::Test {
    void SetUp() override { Log().clear(); }
};
}  // namespace

TEST_F(UserControlTest, NoticesComeInOrder) {
    TestForm form;
    ASSERT_TRUE(form.Load());
    ctlProbe* fresh = form.Children().Add<ctlProbe>(u"ctlFresh");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Initialize", "InitProperties", "Resize"}));
    EXPECT_EQ(fresh->itemHeight, 64);

    Log().clear();
    PropertySet saved;
    // The key is in lower case on purpose: reading ItemHeight must still find it.
    saved.SetValueText(u"itemheight", u"25");
    // Width is not read by the probe itself; the base class applies it, and still only one Resize
    // is logged.
    saved.SetValueText(u"Width", u"80");
    ctlProbe* restored = form.Children().Add<ctlProbe>(u"ctlSaved", kNoIndex, &saved);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Initialize", "ReadProperties", "Resize"}));
    EXPECT_EQ(restored->itemHeight, 25);
    EXPECT_EQ(restored->Width(), 80);

    Log().clear();
    // The form's first show gives the two Show entries; the move then gives Resize, and the two
    // visibility changes give Hide and Show.
    form.Show();  // first show of both, in creation order
    restored->Move(0, 0, 90, 30);
    restored->SetVisible(false);
    restored->SetVisible(true);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Show", "Show", "Resize", "Hide", "Show"}));

    Log().clear();
    PropertySet written;
    restored->WriteProperties(written);
    EXPECT_EQ(written.ValueText(u"ItemHeight"), u"25");
    // Removing one control ends it at once, and unloading the form ends the other. Neither writes
    // properties: the single WriteProperties comes from the direct call above.
    EXPECT_TRUE(form.Children().Remove(u"ctlSaved"));
    form.Unload();
    EXPECT_EQ(Log(), (std::vector<std::string>{"WriteProperties", "Terminate", "Terminate"}));
}

TEST_F(UserControlTest, AKeyForAChildReachesTheControlFirst) {
    TestForm form;
    ASSERT_TRUE(form.Load());
    ctlProbe* probe = form.Children().Add<ctlProbe>(u"ctlProbe1");
    // Sent straight to the text box's window, yet the control around it logs the key first.
    SendMessageW(probe->text->hWnd(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Initialize", "InitProperties", "Resize", "control KeyDown",
                                               "child KeyDown"}));
    // The control may take the key: the child does not see it.
    Log().clear();
    probe->KeyDown.Connect([](int16_t& key, int16_t) { key = 0; });
    SendMessageW(probe->text->hWnd(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"control KeyDown"}));
    // Its own events are numbered from 1 in declaration order.
    EXPECT_EQ(decltype(probe->Click)::kNumber, 1);
    EXPECT_EQ(decltype(probe->KeyDown)::kNumber, 2);
    form.Unload();
}

TEST_F(UserControlTest, TheExtenderInTheContainersScale) {
    TestForm form;
    ASSERT_TRUE(form.Load());
    ASSERT_TRUE(form.SetScaleMode(kScaleTwips));
    const float tx = static_cast<float>(TwipsPerPixelX());
    PictureBox* box = form.Children().Add<PictureBox>(u"picTop");
    // Without a border the whole picture box is client area.
    box->SetBorderStyle(0);
    box->Move(0, 0, 200 * tx, 100 * tx);
    box->SetScaleMode(kScalePixels);
    ctlProbe* probe = box->Children().Add<ctlProbe>(u"Button5", 2);
    probe->Move(10, 20, 30, 40);  // pixels: the picture box's scale
    EXPECT_EQ(probe->Name(), u"Button5");
    EXPECT_EQ(probe->Index(), 2);
    EXPECT_EQ(&probe->ContainerOf(), static_cast<Container*>(box));
    EXPECT_EQ(&probe->ParentForm(), &form);
    EXPECT_EQ(probe->Left(), 10);
    EXPECT_EQ(probe->Height(), 40);
    EXPECT_EQ(probe->ScaleWidth(), 30);  // its own surface measures in pixels
    probe->SetTag(u"标记");
    probe->SetToolTipText(u"提示");
    EXPECT_EQ(probe->Tag(), u"标记");
    EXPECT_EQ(probe->ToolTipText(), u"提示");

    ctlProbe* other = box->Children().Add<ctlProbe>(u"Button6");
    // 0 brings a control to the front and 1 sends it to the back. GW_CHILD gives the topmost child
    // window, so it tells which of the two is in front.
    other->ZOrder(0);
    EXPECT_EQ(GetWindow(box->hWnd(), GW_CHILD), other->hWnd());
    probe->ZOrder(0);
    EXPECT_EQ(GetWindow(box->hWnd(), GW_CHILD), probe->hWnd());
    probe->ZOrder(1);
    EXPECT_EQ(GetWindow(box->hWnd(), GW_CHILD), other->hWnd());

    // A control on the form itself is placed in twips.
    ctlProbe* onForm = form.Children().Add<ctlProbe>(u"ctlOnForm");
    // 15 pixels' worth of twips, so the pixel rectangle must start at 15.
    onForm->Move(15 * tx, 0, 45 * tx, 30 * tx);
    EXPECT_EQ(onForm->PixelRect().left, 15);
    EXPECT_EQ(onForm->Width(), 45 * tx);
    // The controls in a user control are its own, not the form's.
    EXPECT_EQ(form.FindControl(u"txtText"), nullptr);
    EXPECT_NE(form.FindControl(u"Button5", 2), nullptr);
    form.Unload();
}

TEST_F(UserControlTest, ChildrenByKindAndNameAndTheChangeNotice) {
    TestForm form;
    ASSERT_TRUE(form.Load());
    ctlProbe* probe = form.Children().Add<ctlProbe>(u"ctlProbe1");
    // Names are matched without regard to case.
    EXPECT_EQ(probe->Children().Find(u"TXTTEXT"), probe->text);
    // Kinds by name, as a control makes its children from a layout.
    Control* added = probe->Children().AddKind(u"CommandButton", u"cmdMore");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Kind(), u"CommandButton");
    EXPECT_EQ(probe->Children().AddKind(u"NoSuchKind", u"x"), nullptr);
    EXPECT_TRUE(probe->Children().Remove(u"cmdMore"));
    // Only the text box made in Initialize is left.
    EXPECT_EQ(probe->Children().Count(), 1u);

    std::vector<std::u16string> notices;
    form.ControlPropertyChanged.Connect([&](UserControl& c, std::u16string_view key) {
        notices.push_back(c.Name() + u"." + std::u16string(key));
    });
    probe->SetItemHeight(30);
    EXPECT_EQ(notices, (std::vector<std::u16string>{u"ctlProbe1.ItemHeight"}));

    int clicks = 0;
    probe->Click.Connect([&] { ++clicks; });
    probe->Move(0, 0, 50, 30);
    // A click takes a press and a release on the control. (45, 25) is inside its 50 x 30 and clear
    // of the text box, which ends before 42, 22.
    SendMessageW(probe->hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(45, 25));
    SendMessageW(probe->hWnd(), WM_LBUTTONUP, 0, MAKELPARAM(45, 25));
    EXPECT_EQ(clicks, 1);

    EXPECT_TRUE(probe->CanRepaint());
    probe->SetRefresh(false);
    EXPECT_FALSE(probe->CanRepaint());
    form.Unload();
}

TEST_F(UserControlTest, KindsRegisteredByName) {
    // The kind must be registered before the layout is loaded, since the layout names it only as
    // text.
    RegisterControlKind(u"ctlProbe", MakerOf<ctlProbe>());
    // Listbox1 is just the control's name; the word before it picks the kind. ItemHeight is read
    // by the probe and Left by its base class.
    const LayoutNode layout = ParseFormLayout(
        u"Begin Form frm\n  Begin ctlProbe Listbox1\n    ItemHeight = 25\n    Left = 3\n  End\nEnd\n");
    TestForm form([&](TestForm& f) { f.LoadLayout(layout); });
    ASSERT_TRUE(form.Load());
    auto* probe = dynamic_cast<ctlProbe*>(form.FindControl(u"Listbox1"));
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->itemHeight, 25);
    EXPECT_EQ(probe->Left(), 3);
    form.Unload();
}

TEST_F(UserControlTest, SeeThroughTakesTheContainersPictureAtThePixelPosition) {
    TestForm form;
    ASSERT_TRUE(form.Load());
    ASSERT_TRUE(form.SetScaleMode(kScaleTwips));
    const float tx = static_cast<float>(TwipsPerPixelX());
    form.Move(0, 0, 300 * tx, 200 * tx);
    // The form's picture: red left of x 20, blue from there.
    form.Canvas().SetBackColor(0x00FF0000);
    // The far corner belongs to the box, so columns 0 to 19 turn red.
    form.Canvas().Line(0, 0, 19 * tx, 99 * tx, 0x000000FF, LineKind::FilledBox);
    ctlProbe* probe = form.Children().Add<ctlProbe>(u"ctlProbe1");
    // The probe starts at x 15 of the form, so its column 4 lies over the form's 19 and its column
    // 5 over 20, one on each side of the colour edge.
    probe->Move(15 * tx, 5 * tx, 10 * tx, 10 * tx);
    // At 255 the container's picture replaces what the probe had, so the pixels can be compared
    // exactly.
    probe->BlendContainerPicture(probe->hDC(), 255);
    DibSection& seen = probe->Canvas().Buffer();
    EXPECT_EQ(seen.Pixel(4, 0), 0xFF0000u);  // x 19 of the form: red (0x00RRGGBB)
    EXPECT_EQ(seen.Pixel(5, 0), 0x0000FFu);  // x 20: blue
    EXPECT_EQ(form.ScaleMode(), kScaleTwips);  // the container's settings untouched
    EXPECT_TRUE(form.Canvas().AutoRedraw());

    // A frame keeps no picture: nothing changes.
    Frame* frame = form.Children().Add<Frame>(u"Frame1");
    frame->Move(0, 0, 100 * tx, 100 * tx);
    ctlProbe* inFrame = frame->Children().Add<ctlProbe>(u"ctlProbe2");
    inFrame->Move(0, 0, 10 * tx, 10 * tx);
    // A colour of its own first, so that a blend which drew something would show.
    inFrame->Canvas().SetBackColor(0x0000FF00);
    inFrame->BlendContainerPicture(inFrame->hDC(), 255);
    EXPECT_EQ(inFrame->Canvas().Buffer().Pixel(3, 3), 0x00FF00u);
    form.Unload();
}

TEST(OffscreenPicture, PaintsAndReleasesEverything) {
    // A width of 0 gives an empty picture that tests false and has no device context.
    OffscreenPicture none(0, 10);
    EXPECT_FALSE(none);
    EXPECT_EQ(none.dc(), nullptr);
    // Taken before the loop as the mark to return to; fifty rounds make even one handle lost per
    // round show.
    const int before = HighestFreshGdiSlot();
    for (int i = 0; i < 50; ++i) {
        OffscreenPicture picture(40, 20);
        ASSERT_TRUE(picture);
        RECT r{0, 0, 40, 20};
        HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
        FillRect(picture.dc(), &r, brush);
        DeleteObject(brush);
        // The last pixel of 40 x 20, so the fill reached the far corner.
        EXPECT_EQ(GetPixel(picture.dc(), 39, 19), RGB(10, 20, 30));
        // The move hands over the device context and leaves the source with none, so the handles
        // are released once and not twice.
        OffscreenPicture moved = std::move(picture);
        EXPECT_EQ(picture.dc(), nullptr);
        EXPECT_EQ(moved.width(), 40);
    }
    // Nothing stays behind: a bitmap still selected could not be deleted.
    EXPECT_EQ(HighestFreshGdiSlot(), before);
}

TEST(DoEvents, NestsAndLeavesQuitForTheOuterLoop) {
    struct Pump : TestForm {
        std::vector<int> order;
        LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override {
            if (msg == WM_APP + 1) {
                order.push_back(static_cast<int>(wp));
                if (wp == 1) DoEvents();  // runs 2 and 3 before 1 ends, then meets the quit
                // The negative number marks the end of a message, so nesting shows in the list: 2
                // and 3 both begin and end between 1 and -1.
                order.push_back(-static_cast<int>(wp));
                return 0;
            }
            return TestForm::OnMessage(msg, wp, lp);
        }
    } form;
    ASSERT_TRUE(form.Load());
    PostMessageW(form.hWnd(), WM_APP + 1, 1, 0);
    PostMessageW(form.hWnd(), WM_APP + 1, 2, 0);
    // Windows holds the quit back until the posted messages are taken, so message 3 is still
    // delivered although it is posted later.
    PostQuitMessage(7);
    PostMessageW(form.hWnd(), WM_APP + 1, 3, 0);
    DoEvents();
    EXPECT_EQ(form.order, (std::vector<int>{1, 2, -2, 3, -3, -1}));
    // Neither DoEvents ate the quit: the outer loop ends with its code.
    EXPECT_EQ(RunMessageLoop(), 7);
    form.Unload();
}
