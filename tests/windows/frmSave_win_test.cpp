/*
 * Plays the user in the save window frmSave and checks what it shows, stores and reports. Run puts
 * a callback into the DialogRecorder, builds the window on map-backed settings and shows it; the
 * callback works the controls while it is up. After Run returns, the tests read `stored`, `writes`
 * and App().SaveFlags[1], because the settings are written as the window closes. Values for the
 * window to find must be in `stored` before Run.
 */
#include "windows/frmSave_win.h"

#include <gtest/gtest.h>

#include <map>

#include "WindowTestTheme.h"
#include "app/ProgramValuesGuard.h"
#include "base/Text.h"
#include "controls/button/ctlButton_win.h"
#include "controls/slider/ctlSlider_win.h"
#include "controls/text/ctlText_win.h"
#include "forms/DialogRecorder_win.h"
#include "forms/Label_win.h"
#include "forms/MessageLoop_win.h"

namespace {
class SaveWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetWindowTestTheme();
        // A program-wide value, so it is put to false here; a true seen after Run then comes from
        // the OK button.
        App().SaveFlags[1] = false;
    }

    WindowSettings Settings() {
        // A missing name gives back the default the window passed in, so an empty map shows the
        // window's own defaults. The lookup uses find, which adds no entry.
        return {[this](std::u16string_view name, std::u16string_view defaultValue) {
                    const auto it = stored.find(std::u16string(name));
                    return it == stored.end() ? std::u16string(defaultValue) : it->second;
                },
                [this](std::u16string_view name, std::u16string_view value) {
                    stored[std::u16string(name)] = std::u16string(value);
                    // `stored` keeps the last value of a name, while `writes` keeps the order and
                    // any repeats.
                    writes.emplace_back(name);
                }};
    }

    // Opens the window; `drive` runs while it is shown.
    void Run(const std::function<void(frmSave&)>& drive) {
        // The cast is unchecked. It holds because the frmSave built below is the form this fixture
        // shows.
        dialogs.driveModal = [&](Form& form) { drive(static_cast<frmSave&>(form)); };
        frmSave window(Settings());
        // The window is a local of Run, so a reference to it must not leave the callback; results
        // are copied out into the test's own variables.
        window.ShowModalOver(nullptr);
    }

    ProgramValuesGuard guard;
    DialogRecorder dialogs;
    std::map<std::u16string, std::u16string> stored;
    std::vector<std::u16string> writes;
};

// Cuts each char16_t to one char, so it is right for ASCII only, such as "4" or "False".
std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }
}  // namespace

TEST_F(SaveWindowTest, NothingStoredOpensOnPngWithTheResolutionListAndTheHiddenSliderAt85) {
    Run([](frmSave& w) {
        EXPECT_EQ(w.Caption(), u"保存");
        EXPECT_EQ(w.Text2->Text(), u"PNG");
        EXPECT_EQ(w.Text2->TitleText(), u"保存格式");
        EXPECT_EQ(w.Text3->TitleText(), u"DPI 设置");
        EXPECT_EQ(w.Text3->Text(), u"不设置");
        EXPECT_FALSE(w.ctlSlider1->Visible());
        EXPECT_FALSE(w.Label1->Visible());
        // The slider holds 85 even while hidden, so a later change to JPEG starts from that
        // quality.
        EXPECT_EQ(w.ctlSlider1->Value(), 85);
        EXPECT_EQ(w.Label1->Caption(), u"JPEG品质 (85%)");
        EXPECT_EQ(w.Button1->Caption(), u"确定");
        EXPECT_EQ(w.Button2->Caption(), u"取消");
        // WindowsOpacity missing: the window is not layered.
        EXPECT_EQ(GetWindowLongPtrW(w.hWnd(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    });
    // Closing stores the format and the resolution, not the hidden quality.
    EXPECT_EQ(stored[u"ImageFormat"], u"1");
    // The number stored is the position in the list: "0" is the entry that sets no resolution.
    EXPECT_EQ(stored[u"ImageDPI"], u"0");
    // Asked with count, since operator[] would add an empty entry and hide whether the name was
    // written.
    EXPECT_EQ(stored.count(u"ImageQuality"), 0u);
    EXPECT_FALSE(App().SaveFlags[1]);
}

TEST_F(SaveWindowTest, GifHidesTheQualityAndOffersNoYesThenPngBringsTheResolutionBack) {
    stored = {{u"ImageFormat", u"0"}, {u"ImageDPI", u"2"}, {u"ImageQuality", u"70"}, {u"WindowsOpacity", u"0"}};
    Run([](frmSave& w) {
        EXPECT_EQ(w.Text2->Text(), u"JPEG");
        EXPECT_TRUE(w.ctlSlider1->Visible());
        EXPECT_EQ(w.Label1->Caption(), u"JPEG品质 (70%)");
        // ImageDPI "2" is a list position too; the entry standing there reads 96.
        EXPECT_EQ(w.Text3->Text(), u"96");
        BYTE alpha = 0;
        DWORD flags = 0;
        // A failed ASSERT leaves this lambda only; the checks after Run still take place.
        ASSERT_TRUE(GetLayeredWindowAttributes(w.hWnd(), nullptr, &alpha, &flags));
        // A stored opacity of 0 still gives alpha 195 of 255, so the window stays visible.
        EXPECT_EQ(alpha, 195);
        // Index 2 is GIF. Text3 then serves a different setting, with a new title and new items.
        w.Text2->SetListIndex(2);
        EXPECT_FALSE(w.ctlSlider1->Visible());
        EXPECT_FALSE(w.Label1->Visible());
        EXPECT_EQ(w.Text3->TitleText(), u"GIF 动画优化");
        EXPECT_EQ(w.Text3->ComboBoxItems(), u"否|是");
        EXPECT_EQ(w.Text3->ListIndex(), 1);  // GIFTransparent defaults to True
        w.Text2->SetListIndex(1);
        EXPECT_EQ(w.Text3->TitleText(), u"DPI 设置");
        // The resolution is back at its own entry 2, not at position 1 where the GIF question
        // stood.
        EXPECT_EQ(w.Text3->Text(), u"96");
        w.Button1->Click.Raise();
    });
    EXPECT_TRUE(App().SaveFlags[1]);
    EXPECT_EQ(stored[u"ImageFormat"], u"1");
    EXPECT_EQ(stored[u"ImageQuality"], u"70");  // untouched: the slider was hidden at the close
}

TEST_F(SaveWindowTest, ClosingStoresByFormatAndCancelStillStores) {
    // `format` and `option` are list positions, `written` is the full list of writes in order, and
    // `setting` with `value` is the one stored text looked at.
    struct Case { int32_t format; int32_t option; std::vector<std::u16string> written; const char* setting; const char* value; };
    // Resolutions are stored as their position, yes/no options as words: option 1 gives "True" for
    // the icon but would give "1" for a resolution.
    const Case cases[] = {
        {3, 4, {u"ImageFormat", u"ImageDPI"}, "ImageDPI", "4"},  // BMP
        {5, 3, {u"ImageFormat", u"ImageDPI"}, "ImageDPI", "3"},  // TIFF: no ImageQuality
        {4, 0, {u"ImageFormat", u"TGACompress"}, "TGACompress", "False"},
        {6, 1, {u"ImageFormat", u"IconFormat"}, "IconFormat", "True"},
        {0, 0, {u"ImageFormat", u"ImageQuality", u"ImageDPI"}, "ImageQuality", "85"},
    };
    for (const Case& c : cases) {
        stored.clear();
        writes.clear();
        // Set to true first, so the false found afterwards shows that Cancel clears the flag and
        // does not merely leave it.
        App().SaveFlags[1] = true;
        Run([&](frmSave& w) {
            // The format goes first, because changing it gives Text3 another set of items and the
            // option has to be picked from those.
            w.Text2->SetListIndex(c.format);
            w.Text3->SetListIndex(c.option);
            w.Button2->Click.Raise();
        });
        EXPECT_FALSE(App().SaveFlags[1]) << c.format;
        // Comparing whole vectors also catches an extra write or a changed order.
        EXPECT_EQ(writes, c.written) << c.format;
        EXPECT_EQ(stored[u"ImageFormat"], NumberText(c.format)) << c.format;
        EXPECT_EQ(Narrow(stored[Utf8ToU16(c.setting)]), c.value) << c.format;
    }
}

TEST_F(SaveWindowTest, OkShowsItsHoverAndPressedLooksAndItsOwnClickCloses) {
    // Through the button's window: hover, press and release as the pointer
    // gives them, the window active. The fade is off, so each look is
    // reached at once, and no leave notice comes (the real pointer is
    // elsewhere).
    const MouseLeaveRequest system = SetMouseLeaveRequest([](TRACKMOUSEEVENT&, bool) { return true; });
    uint32_t normal = 0, hover = 0, pressed = 0;
    bool closedByClick = false;
    Run([&](frmSave& w) {
        ctlButton& ok = *w.Button1;
        ok.SetShowEffect(false);
        const LPARAM at = MAKELPARAM(8, 12);  // on the face, away from the caption
        // Reads the button's own drawing buffer, at the same point the mouse messages below use.
        auto face = [&] { return ok.Canvas().Buffer().Pixel(8, 12); };
        normal = face();
        SendMessageW(w.hWnd(), WM_ACTIVATE, WA_ACTIVE, 0);
        SendMessageW(ok.hWnd(), WM_MOUSEMOVE, 0, at);
        hover = face();
        SendMessageW(ok.hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        pressed = face();
        SendMessageW(ok.hWnd(), WM_LBUTTONUP, 0, at);
        // Read inside the callback: after Run the window is closed in any case, so it would prove
        // nothing there.
        closedByClick = !w.Loaded();
    });
    // Puts the earlier function back, or later tests would go on using the stub.
    SetMouseLeaveRequest(system);
    EXPECT_TRUE(closedByClick);
    EXPECT_TRUE(App().SaveFlags[1]);
    // The theme's hover shade is 0.01 lighter, the pressed one 0.1 darker.
    EXPECT_NE(hover, normal);
    // The shifts pick the three colour channels. Hover may equal normal, as a channel already at
    // 255 cannot rise; pressed must be at least 8 lower, so 200 allows 192 at most.
    for (int shift : {0, 8, 16}) {
        EXPECT_GE((hover >> shift) & 255, (normal >> shift) & 255) << shift;
        EXPECT_LE(((pressed >> shift) & 255) + 8, (normal >> shift) & 255) << shift;
    }
}

TEST_F(SaveWindowTest, EscapeInEitherListClosesAndLeavesTheFlagAsItWas) {
    // Passes 0 and 1 raise Escape (27) on one list each; pass 2 raises Enter (13) and expects the
    // window to stay.
    for (int32_t list = 0; list < 3; ++list) {
        App().SaveFlags[1] = false;
        stored.clear();
        bool closedByKey = false;
        Run([&](frmSave& w) {
            int16_t key = 27, shift = 0;
            if (list == 0) w.Text2->KeyDown.Raise(key, shift);
            else if (list == 1) w.Text3->KeyDown.Raise(key, shift);
            else {
                int16_t other = 13;
                w.Text2->KeyDown.Raise(other, shift);  // other keys do nothing
                // Pending messages run first, so that a close which was only posted would show up
                // in the next check.
                DoEvents();
                EXPECT_TRUE(w.Visible());
                return;
            }
            DoEvents();
            closedByKey = !w.Visible();
        });
        // Pass 2 returns before closedByKey is set, so it is left out here.
        if (list < 2) EXPECT_TRUE(closedByKey) << list;
        EXPECT_FALSE(App().SaveFlags[1]) << list;
        EXPECT_EQ(stored[u"ImageFormat"], u"1") << list;
    }
}

TEST_F(SaveWindowTest, AFormatOutsideTheListOpensOnJpegAndStoresZero) {
    // Position 9 names no format; the window falls back to position 0 and the close overwrites the
    // bad value.
    stored[u"ImageFormat"] = u"9";
    Run([](frmSave& w) {
        EXPECT_EQ(w.Text2->Text(), u"JPEG");
        EXPECT_TRUE(w.ctlSlider1->Visible());
    });
    EXPECT_EQ(stored[u"ImageFormat"], u"0");
}
