#include "forms/Form_win.h"

#include <gtest/gtest.h>

#include "FormsTestUtil_win.h"
#include "forms/CommandButton_win.h"
#include "forms/DialogRecorder_win.h"
#include "forms/Frame_win.h"
#include "forms/Label_win.h"
#include "forms/LayoutResource_win.h"
#include "forms/PictureBox_win.h"
#include "forms/ScreenMetrics_win.h"
#include "forms/TextBox_win.h"

TEST(Form, LoadsHiddenAndShowsOnDemand) {
    int loads = 0;
    TestForm form([&](TestForm&) { ++loads; });
    ASSERT_TRUE(form.Load());
    EXPECT_TRUE(form.Loaded());
    EXPECT_FALSE(form.Visible());
    EXPECT_TRUE(form.Load());  // once loaded, Load does nothing more
    EXPECT_EQ(loads, 1);
    form.Show();
    EXPECT_TRUE(form.Visible());
    form.Hide();
    EXPECT_FALSE(form.Visible());
    EXPECT_TRUE(form.Unload());
    EXPECT_FALSE(form.Loaded());
}

TEST(Form, QueryUnloadAndUnloadCanCancel) {
    TestForm form;
    ASSERT_TRUE(form.Load());
    std::vector<UnloadMode> asked;
    bool refuse = true;
    form.onQueryUnload = [&](bool& cancel, UnloadMode mode) {
        asked.push_back(mode);
        cancel = refuse;
    };
    SendMessageW(form.hWnd(), WM_CLOSE, 0, 0);  // the system menu's close
    EXPECT_TRUE(form.Loaded());
    EXPECT_FALSE(form.Unload());
    refuse = false;
    form.onUnload = [](bool& cancel) { cancel = true; };
    EXPECT_FALSE(form.Unload());
    EXPECT_TRUE(form.Loaded());
    form.onUnload = nullptr;
    EXPECT_TRUE(form.Unload());
    EXPECT_EQ(asked, (std::vector<UnloadMode>{UnloadMode::ControlMenu, UnloadMode::Code, UnloadMode::Code,
                                               UnloadMode::Code}));
}

TEST(Form, OuterSizeInTwips) {
    TestForm form;
    ASSERT_TRUE(form.Load());
    const float tx = static_cast<float>(TwipsPerPixelX()), ty = static_cast<float>(TwipsPerPixelY());
    form.Move(150 * tx, 90 * ty, 400 * tx, 300 * ty);
    RECT r{};
    GetWindowRect(form.hWnd(), &r);
    EXPECT_EQ(r.left, 150);
    EXPECT_EQ(r.right - r.left, 400);
    EXPECT_EQ(r.bottom - r.top, 300);
    EXPECT_EQ(form.Width(), 400 * tx);
    EXPECT_EQ(form.Top(), 90 * ty);
    // The scale is the client area, in the form's scale mode.
    RECT client{};
    GetClientRect(form.hWnd(), &client);
    EXPECT_EQ(form.ScaleWidth(), static_cast<float>(client.right));
    ASSERT_TRUE(form.SetScaleMode(kScaleTwips));
    EXPECT_EQ(form.ScaleWidth(), client.right * tx);
}

TEST(Form, ControlsByOrderNameAndIndexAndTheActiveControl) {
    TextBox* text = nullptr;
    Label* inFrame = nullptr;
    TestForm form([&](TestForm& f) {
        text = f.Children().Add<TextBox>(u"txtName");
        Frame* frame = f.Children().Add<Frame>(u"Frame1");
        inFrame = frame->Children().Add<Label>(u"Label1", 2);
        f.Children().Add<CommandButton>(u"Button5", 0);
        f.Children().Add<CommandButton>(u"Button5", 1);
    });
    ASSERT_TRUE(form.Load());
    ASSERT_EQ(form.Controls().size(), 5u);
    EXPECT_EQ(form.Controls()[1]->Name(), u"Frame1");
    EXPECT_EQ(form.Controls()[2], inFrame);  // a frame's controls are the form's too
    EXPECT_EQ(form.FindControl(u"BUTTON5", 1), form.Controls()[4]);
    EXPECT_EQ(form.FindControl(u"Button5"), nullptr);
    EXPECT_EQ(form.Children().Add<CommandButton>(u"Button5", 1), nullptr);  // taken

    form.Show();
    text->SetFocus();
    EXPECT_EQ(form.ActiveControl(), text);
    EXPECT_TRUE(form.Children().Remove(u"txtName"));
    EXPECT_EQ(form.ActiveControl(), nullptr);
    EXPECT_EQ(form.Controls().size(), 4u);
    EXPECT_FALSE(form.Children().Remove(u"txtName"));
    form.Unload();
}

TEST(Form, ModalFormIsDrivenAndClosedAndItsOwnerEnabledAgain) {
    TestForm owner;
    ASSERT_TRUE(owner.Load());
    owner.Show();
    CommandButton* ok = nullptr;
    TestForm dialog([&](TestForm& f) {
        ok = f.Children().Add<CommandButton>(u"cmdOK");
        ok->Click.Connect([&f] { f.Unload(); });
    }, u"frmDialog");
    DialogRecorder dialogs;
    bool sawModalLoop = false;
    dialogs.driveModal = [&](Form& f) {
        sawModalLoop = f.Visible() && !IsWindowEnabled(owner.hWnd());
        SendMessageW(ok->hWnd(), BM_CLICK, 0, 0);  // as the user would
    };
    dialog.Show(ShowMode::Modal, &owner);
    EXPECT_TRUE(sawModalLoop);
    ASSERT_EQ(dialogs.modals.size(), 1u);
    EXPECT_TRUE(dialogs.modals[0].ownerDisabled);
    EXPECT_EQ(dialogs.modals[0].owner, owner.hWnd());
    EXPECT_FALSE(dialog.Loaded());
    EXPECT_TRUE(IsWindowEnabled(owner.hWnd()));

    // A script that leaves the form open: the recorder closes it.
    dialogs.driveModal = nullptr;
    dialog.Show(ShowMode::Modal, &owner);
    EXPECT_FALSE(dialog.Visible());
    EXPECT_TRUE(IsWindowEnabled(owner.hWnd()));
    owner.Unload();
}

TEST(Form, AModalFormHoldsStillEveryShownWindowOfTheProgram) {
    // A modal form opened from a modal form (the template picker from the
    // welcome window), owned by the window the first one already holds.
    TestForm main({}, u"frmMainTest"), opener({}, u"frmOpener"), hidden({}, u"frmHidden"), modal({}, u"frmModal");
    for (TestForm* f : {&main, &opener, &hidden}) ASSERT_TRUE(f->Load());
    ShowInactive(main);
    ShowInactive(opener);
    EnableWindow(main.hWnd(), FALSE);  // as the opener's own modal loop holds it
    DialogRecorder dialogs;
    bool openerEnabled = true, hiddenEnabled = false;
    dialogs.driveModal = [&](Form&) {
        openerEnabled = IsWindowEnabled(opener.hWnd()) != FALSE;
        hiddenEnabled = IsWindowEnabled(hidden.hWnd()) != FALSE;
    };
    modal.Show(ShowMode::Modal, &main);
    EXPECT_FALSE(openerEnabled);
    EXPECT_TRUE(hiddenEnabled);  // what is not shown takes no input anyway
    // Each window as it was before.
    EXPECT_TRUE(IsWindowEnabled(opener.hWnd()));
    EXPECT_FALSE(IsWindowEnabled(main.hWnd()));
    EnableWindow(main.hWnd(), TRUE);
    for (TestForm* f : {&opener, &hidden, &main}) f->Unload();
}

TEST(Form, KeyPreviewSeesTheKeysOfItsControlsFirst) {
    TextBox* text = nullptr;
    TestForm form([&](TestForm& f) { text = f.Children().Add<TextBox>(u"txt"); });
    ASSERT_TRUE(form.Load());
    std::vector<std::string> seen;
    form.onKeyDown = [&](int16_t& key, int16_t) {
        seen.push_back("form");
        if (key == VK_F3) key = 0;  // taken by the form
    };
    text->KeyDown.Connect([&](int16_t&, int16_t) { seen.push_back("text"); });
    SendMessageW(text->hWnd(), WM_KEYDOWN, VK_F2, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"text"}));  // KeyPreview off
    form.SetKeyPreview(true);
    seen.clear();
    SendMessageW(text->hWnd(), WM_KEYDOWN, VK_F2, 0);
    SendMessageW(text->hWnd(), WM_KEYDOWN, VK_F3, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"form", "text", "form"}));
    form.Unload();
}

TEST(Form, LayoutMakesTheControlsWithTheirDesignValues) {
    const LayoutNode layout = ParseFormLayout(
        u"Begin Form frmLayout\n"
        u"  ScaleMode = 3\n"
        u"  Caption = \"布局\"\n"
        u"  Begin PictureBox picTop\n"
        u"    Left = 10\n    Top = 20\n    Width = 100\n    Height = 50\n    ScaleMode = 3\n    BorderStyle = 0\n"
        u"    Begin CommandButton Button5(3)\n"
        u"      Left = 4\n      Top = 5\n      Width = 40\n      Height = 20\n      Caption = \"确定\"\n"
        u"      Tag = \"t\"\n      Visible = False\n"
        u"    End\n"
        u"  End\n"
        u"  Begin NoSuchKind Thing\n  End\n"
        u"  Begin TextBox Text1\n    Text = \"abc\"\n  End\n"
        u"End\n");
    TestForm form([&](TestForm& f) { f.LoadLayout(layout); });
    ASSERT_TRUE(form.Load());
    EXPECT_EQ(form.Caption(), u"布局");
    ASSERT_EQ(form.Controls().size(), 3u);  // the unknown kind is skipped
    auto* box = dynamic_cast<PictureBox*>(form.FindControl(u"picTop"));
    auto* button = dynamic_cast<CommandButton*>(form.FindControl(u"Button5", 3));
    ASSERT_TRUE(box && button);
    EXPECT_EQ(&button->ContainerOf(), static_cast<Container*>(box));
    EXPECT_EQ(box->Left(), 10);
    EXPECT_EQ(button->Top(), 5);
    EXPECT_EQ(button->Width(), 40);
    EXPECT_EQ(button->Caption(), u"确定");
    EXPECT_EQ(button->Tag(), u"t");
    EXPECT_FALSE(button->Visible());
    EXPECT_FALSE(IsWindowVisible(button->hWnd()));
    EXPECT_EQ(dynamic_cast<TextBox*>(form.FindControl(u"Text1"))->Text(), u"abc");
    form.Unload();
}

TEST(Form, AFormWithoutALayoutResourceGetsAnEmptyLayout) {
    const LayoutNode none = LoadLayoutResource(u"frmNoSuchForm");
    EXPECT_TRUE(none.name.empty());
    EXPECT_TRUE(none.children.empty());
    TestForm form([&](TestForm& f) { f.LoadLayout(none); });
    ASSERT_TRUE(form.Load());
    EXPECT_TRUE(form.Controls().empty());
    form.Unload();
}
