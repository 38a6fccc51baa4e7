// Fields used as a user would: clicked by posted mouse messages on a shown
// form, each then shown exactly as a twin given the same Text in code.
#include <gtest/gtest.h>

#include "ControlsTestUtil_win.h"
#include "controls/text/ctlText_win.h"
#include "forms/DialogRecorder_win.h"

namespace {
void Click(HWND wnd, int32_t x, int32_t y) {
    PostMouse(wnd, WM_MOUSEMOVE, x, y);
    PostMouse(wnd, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    PostMouse(wnd, WM_LBUTTONUP, x, y);
}
}  // namespace

TEST(FieldsOnAForm, ClickedFieldsShowWhatTheirTextSays) {
    ControlForm host(460, 200);
    DialogRecorder dialogs;
    dialogs.colorAnswers.push_back(0x0000FF);
    Form& form = host.form;
    auto make = [&](const char16_t* name, float top, float left, auto setUp) {
        ctlText* field = form.Children().Add<ctlText>(name);
        field->Move(left, top, 200, 23);
        field->SetStyle(12);
        setUp(*field);
        return field;
    };
    auto status = [](ctlText& f) {
        f.SetModeStyle(kModeStatusBar);
        f.SetStatusBarResize(true);
        f.SetText(u"就绪");
    };
    auto colour = [](ctlText& f) {
        f.SetModeStyle(kModeColor);
        f.SetTitleText(u"颜色");
        f.SetShowDropDownSymbol(1);
    };
    auto sizes = [](ctlText& f) {
        f.SetModeStyle(kModeChoice);
        f.SetComboBoxItems(u"#FontSize#");
        f.SetShowDropDownSymbol(6);
        f.SetText(u"9");
    };
    ctlText* bar = make(u"txtStatus", 10, 10, status);
    ctlText* color = make(u"txtColor", 40, 10, colour);
    ctlText* size = make(u"txtSize", 70, 10, sizes);
    int32_t sizeChanges = 0;
    size->ValueChange.Connect([&] { ++sizeChanges; });

    Click(bar->hWnd(), 60, 11);
    Click(color->hWnd(), 120, 11);
    EXPECT_EQ(color->Text(), u"FF");
    Click(size->hWnd(), 120, 11);
    // The first click hands Text to the still empty edit box, which reports
    // that as its own change; only the pick below counts here.
    sizeChanges = 0;
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(size->ChoiceBox()->hWnd(), &info));
    ASSERT_TRUE(IsWindowVisible(info.hwndList)) << "the list drops down";
    RECT item{};
    SendMessageW(info.hwndList, LB_GETITEMRECT, 6, reinterpret_cast<LPARAM>(&item));  // "12"
    const int32_t x = (item.left + item.right) / 2, y = (item.top + item.bottom) / 2;
    PostMouse(info.hwndList, WM_MOUSEMOVE, x, y);
    PostMouse(info.hwndList, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    PostMouse(info.hwndList, WM_LBUTTONUP, x, y);
    EXPECT_EQ(size->Text(), u"12");
    EXPECT_EQ(sizeChanges, 1);
    EXPECT_FALSE(IsWindowVisible(info.hwndList));

    // Twins given the same texts in code.
    ctlText* barTwin = make(u"twStatus", 10, 240, status);
    ctlText* colorTwin = make(u"twColor", 40, 240, colour);
    colorTwin->SetText(u"FF");
    ctlText* sizeTwin = make(u"twSize", 70, 240, sizes);
    sizeTwin->SetText(u"12");
    DoEvents();
    for (auto [field, twin] : {std::pair{bar, barTwin}, std::pair{color, colorTwin}, std::pair{size, sizeTwin}}) {
        EXPECT_EQ(Differences(CaptureWindow(field->hWnd()), CaptureWindow(twin->hWnd())), 0) << std::string(field->Name().begin(), field->Name().end());
    }
}
