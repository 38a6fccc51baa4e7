#include "forms/Form_win.h"

#include <gtest/gtest.h>

#include "FormsTestUtil_win.h"
#include "forms/ComboBox_win.h"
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

namespace {
// A click and a key through the system's input queue, as a person gives
// them: they reach whichever window the system routes them to.
void ClickThroughQueue(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof(INPUT));
}

// The keys pressed in order and let go in the reverse order (Alt, F4).
void PressThroughQueue(std::initializer_list<WORD> keys) {
    std::vector<INPUT> in;
    for (const WORD key : keys) {
        INPUT down{};
        down.type = INPUT_KEYBOARD;
        down.ki.wVk = key;
        in.push_back(down);
    }
    for (auto it = std::rbegin(keys); it != std::rend(keys); ++it) {
        INPUT up{};
        up.type = INPUT_KEYBOARD;
        up.ki.wVk = *it;
        up.ki.dwFlags = KEYEVENTF_KEYUP;
        in.push_back(up);
    }
    SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

// Lets messages run until `done` or the time is up.
bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds) {
    for (const DWORD start = GetTickCount(); GetTickCount() - start < milliseconds; Sleep(10)) {
        DoEvents();
        if (done()) return true;
    }
    return done();
}
}  // namespace

// The main window maximised, a modal window over it (the save options); a
// second start restores the main window, which activates it although the
// modal window holds it still, and shows a second modal box (the about
// box) over both. Once that box is closed the keyboard is the first modal
// window's again: Esc closes it and never reaches the main window.
TEST(Form, AfterANestedModalBoxTheModalWindowUnderItHasTheKeyboard) {
    int32_t mainKeys = 0;
    TestForm main({}, u"frmMainTest");
    main.onKeyDown = [&](int16_t&, int16_t) { ++mainKeys; };
    TextBox* field = nullptr;
    TestForm options([&](TestForm& f) {
        field = f.Children().Add<TextBox>(u"txtField");
        field->Move(10, 10, 200, 24);
        f.SetKeyPreview(true);
    }, u"frmOptionsTest");
    options.onKeyDown = [&](int16_t& key, int16_t) {
        if (key == VK_ESCAPE) options.Unload();
    };
    CommandButton* ok = nullptr;
    TestForm about([&](TestForm& f) {
        ok = f.Children().Add<CommandButton>(u"cmdOK");
        ok->Move(10, 10, 100, 30);
        ok->Click.Connect([&f] { f.Unload(); });
    }, u"frmAboutTest");
    for (TestForm* f : {&main, &options, &about}) ASSERT_TRUE(f->Load());
    MoveWindow(options.hWnd(), 200, 200, 400, 300, FALSE);
    MoveWindow(about.hWnd(), 300, 260, 200, 120, FALSE);
    main.SetWindowState(2);
    main.Show();
    DoEvents();
    ASSERT_TRUE(IsZoomed(main.hWnd()));

    bool mainActivated = false, aboutClosed = false, optionsClosedByEsc = false;
    HWND foreground = nullptr, focus = nullptr;
    const HWND optionsWnd = options.hWnd(), fieldWnd = field->hWnd();
    options.RunModal(main.hWnd(), [&] {
        field->SetFocus();
        main.SetWindowState(0);  // as the second-start handler does
        mainActivated = GetActiveWindow() == main.hWnd();
        about.RunModal(main.hWnd(), [&] { ClickThroughQueue(ok->hWnd()); });
        aboutClosed = !about.Loaded();
        foreground = GetForegroundWindow();
        focus = GetFocus();
        PressThroughQueue({VK_ESCAPE});
        optionsClosedByEsc = PumpUntil([&] { return !options.Loaded(); }, 5000);
        if (options.Loaded()) options.Unload();
    });
    EXPECT_TRUE(mainActivated);  // what the second start does to the held owner
    EXPECT_TRUE(aboutClosed);
    EXPECT_EQ(foreground, optionsWnd);
    EXPECT_EQ(focus, fieldWnd);
    EXPECT_TRUE(optionsClosedByEsc);
    EXPECT_EQ(mainKeys, 0);
    EXPECT_TRUE(IsWindowEnabled(main.hWnd()));
    main.Unload();
}

// Alt+F4 closes a window whose combo box has the focus, as the close box
// does (a drop-down list keeps the focus once a choice is made from it).
TEST(Form, AltF4ClosesTheFormWhileAComboBoxHasTheFocus) {
    ComboBox* list = nullptr;
    TestForm form([&](TestForm& f) {
        list = f.Children().Add<ComboBox>(u"cmbList");
        list->SetStyle(2);
        list->Move(10, 10, 200, 24);
        list->AddItem(u"JPEG");
        list->AddItem(u"PNG");
    });
    std::vector<UnloadMode> asked;
    form.onQueryUnload = [&](bool&, UnloadMode mode) { asked.push_back(mode); };
    ASSERT_TRUE(form.Load());
    form.Show();
    list->SetFocus();
    ASSERT_EQ(GetFocus(), list->hWnd());
    PressThroughQueue({VK_MENU, VK_F4});
    EXPECT_TRUE(PumpUntil([&] { return !form.Loaded(); }, 5000));
    EXPECT_EQ(asked, std::vector<UnloadMode>{UnloadMode::ControlMenu});
    if (form.Loaded()) form.Unload();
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
