// The main window's controls as its design makes them: each by name with
// its kind, its container and its design visibility; the work area picDraw
// and the status bar Text1 as the composition's.
#include <gtest/gtest.h>

#include "app/ProgramValuesGuard.h"
#include "app/modLanguage.h"
#include "app/modLanguageTexts.h"
#include "app/modMain.h"
#include "app/modRegistry_win.h"
#include "base/WideText_win.h"
#include "compose/Composition.h"
#include "compose/IComposeHost.h"
#include "controls/anigif/ctlAniGIF_win.h"
#include "controls/button/ctlButton_win.h"
#include "controls/list/ctlListbox_win.h"
#include "controls/scrollbar/ctlScrollbar_win.h"
#include "controls/text/ctlText_win.h"
#include "forms/MessageLoop_win.h"
#include "forms/PictureBox_win.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/frmMain_win.h"
#include "MainWindowInTest.h"

namespace {
// Loads the real main window anew for each test and compares what it built with the expected
// names, kinds, containers and visibility. The fixture keeps the window and the form it owns;
// SetUp stores a setting, loads the form and lets waiting messages run before a test looks at it.
// The table of rows drives one loop that looks up each control by name and index, while the last
// test composes a picture and follows it to the work area and the status bar.
struct MainControls : ::testing::Test {
    ProgramValuesGuard keep;
    MainWindowInTest window{L"QuillmaraControlsTest"};
    // A reference to the pointer that window owns, so SetUp's assignment hands the new form over
    // to window. It has to be declared after window, because members are initialised in order of
    // declaration.
    std::unique_ptr<frmMain>& form = window.form;

    void SetUp() override {
        window.Store(L"ShowTip", L"0");  // no welcome window to wait for
        form = std::make_unique<frmMain>();
        form->SetEndsMessageLoop(false);
        // A fatal failure here leaves SetUp at once, and gtest then skips the test body, so no
        // test runs on a form that did not load.
        ASSERT_TRUE(form->Load());
        DoEvents();
    }
};

// False for a control of another kind and also for null, since dynamic_cast gives null for both; a
// class derived from Kind passes too.
template <typename Kind>
bool Is(Control* c) {
    return dynamic_cast<Kind*>(c) != nullptr;
}

// The kind is held as a plain function pointer, one instance of Is per class, so a single loop can
// check controls of unrelated types. index is kNoIndex for a control that stands alone and the
// element number for one of an array.
struct ControlRow {
    const char16_t* name;
    int16_t index;
    bool (*isKind)(Control*);
    const char16_t* container;  // null: the form itself
};

const ControlRow kControls[] = {
    {u"Listbox1", kNoIndex, &Is<ctlListbox>, nullptr},      {u"Listbox2", kNoIndex, &Is<ctlListbox>, nullptr},
    {u"Listbox3", kNoIndex, &Is<ctlListbox>, nullptr},      {u"Listbox4", kNoIndex, &Is<ctlListbox>, nullptr},
    {u"Button1", kNoIndex, &Is<ctlButton>, nullptr},        {u"Button2", kNoIndex, &Is<ctlButton>, nullptr},
    {u"Button3", kNoIndex, &Is<ctlButton>, nullptr},        {u"Button4", kNoIndex, &Is<ctlButton>, nullptr},
    {u"picTop", kNoIndex, &Is<PictureBox>, nullptr},        {u"Button5", 0, &Is<ctlButton>, u"picTop"},
    {u"Button5", 1, &Is<ctlButton>, u"picTop"},             {u"Text2", kNoIndex, &Is<ctlText>, nullptr},
    {u"picRegion", kNoIndex, &Is<PictureBox>, nullptr},     {u"picDraw", kNoIndex, &Is<PictureBox>, nullptr},
    {u"ctlAniGIF1", kNoIndex, &Is<ctlAniGIF>, u"picDraw"},  {u"ctlScrollbar1", kNoIndex, &Is<ctlScrollbar>, nullptr},
    {u"ctlScrollbar2", kNoIndex, &Is<ctlScrollbar>, nullptr}, {u"Text1", kNoIndex, &Is<ctlText>, nullptr},
    {u"Button6", 0, &Is<ctlButton>, u"Text1"},              {u"Button6", 5, &Is<ctlButton>, u"Text1"},
};
}  // namespace

TEST_F(MainControls, EachControlHasItsKindAndContainer) {
    for (const ControlRow& row : kControls) {
        SCOPED_TRACE(ToWide(row.name) + L"(" + std::to_wstring(row.index) + L")");
        Control* c = form->FindControl(row.name, row.index);
        // Ends the whole test at the first missing control, because the lines below dereference c.
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(row.isKind(c));
        Control* container = c->ContainerOf().AsControl();
        if (row.container) {
            ASSERT_NE(container, nullptr);
            EXPECT_EQ(container->Name(), row.container);
            // The container is checked twice, once in the control objects and once as the Win32
            // parent window, since the two are separate records that have to agree.
            EXPECT_EQ(GetParent(c->hWnd()), container->hWnd());
        } else {
            EXPECT_EQ(container, nullptr);
            EXPECT_EQ(GetParent(c->hWnd()), form->hWnd());
        }
    }
    // Elements 0 and 5 are found through the table and 6 is not, which fixes 5 as the last
    // element.
    EXPECT_EQ(form->FindControl(u"Button6", 6), nullptr);
    EXPECT_EQ(form->Listbox1(), form->FindControl(u"Listbox1"));
}

TEST_F(MainControls, DesignVisibilityAndPictureBoxes) {
    for (const char16_t* hidden : {u"Button4", u"Listbox2", u"Listbox3", u"Listbox4", u"picTop", u"picRegion",
                                   u"ctlScrollbar1", u"ctlScrollbar2"}) {
        SCOPED_TRACE(ToWide(hidden));
        EXPECT_FALSE(form->FindControl(hidden)->Visible());
    }
    for (const char16_t* shown : {u"Listbox1", u"picDraw", u"Text1"}) {
        SCOPED_TRACE(ToWide(shown));
        EXPECT_TRUE(form->FindControl(shown)->Visible());
    }
    auto* picDraw = dynamic_cast<PictureBox*>(form->FindControl(u"picDraw"));
    auto* picRegion = dynamic_cast<PictureBox*>(form->FindControl(u"picRegion"));
    auto* picTop = dynamic_cast<PictureBox*>(form->FindControl(u"picTop"));
    for (PictureBox* box : {picDraw, picRegion, picTop}) {
        EXPECT_EQ(box->ScaleMode(), 3);
        EXPECT_EQ(box->BorderStyle(), 0);
    }
    EXPECT_EQ(picRegion->DrawMode(), 6);
    EXPECT_TRUE(picDraw->AutoRedraw());
    EXPECT_TRUE(picTop->AutoRedraw());
    EXPECT_EQ(form->Font().name, u"Trebuchet MS");
}

TEST_F(MainControls, TheCompositionShowsOnPicDrawAndReportsOnText1) {
    MainContext* context = form->Context();
    ASSERT_NE(context, nullptr);
    auto* text1 = dynamic_cast<ctlText*>(form->FindControl(u"Text1"));
    auto* picDraw = dynamic_cast<PictureBox*>(form->FindControl(u"picDraw"));
    // The cast turns the text box pointer into its interface part, whose address may differ from
    // the object's own; equality then means the composition reports to this very control.
    EXPECT_EQ(&context->status, static_cast<IProgressSink*>(text1));
    EXPECT_EQ(&context->host.Player(), static_cast<IAniGifPlayer*>(dynamic_cast<ctlAniGIF*>(form->FindControl(u"ctlAniGIF1"))));

    // A known frame colour over the picture's whole area: the composed
    // picture lands on picDraw's persistent picture.
    context->rows.SetListFromKey(u"ImageSize", u"40x30");
    context->rows.SetListFromKey(u"ImageFrameColor", u"FF");
    App().Window.Set(WindowState::Idle);
    context->composer.CreateImage();
    // Searches for the text anywhere in the status bar, so other words before or after it do no
    // harm.
    EXPECT_NE(text1->Text().find(UiText(367)), std::u16string::npos) << ToWide(text1->Text());
    // The host gives whole pixels, so the picture box's scale size is cut to an integer before the
    // two are compared.
    EXPECT_EQ(context->host.WorkAreaWidth(), static_cast<int32_t>(picDraw->ScaleWidth()));
    EXPECT_EQ(context->host.WorkAreaHeight(), static_cast<int32_t>(picDraw->ScaleHeight()));
}
