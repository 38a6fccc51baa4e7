#include "mainwindow/MainComposition_win.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "app/SettingText.h"
#include "app/SettingsStore_win.h"
#include "app/modCommon_win.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "app/modRegistry_win.h"
#include "app/modWindowServices_win.h"
#include "base/BinaryFile.h"
#include "base/ProgressSink.h"
#include "base/WideText_win.h"
#include "compose/ComposeToolkit_win.h"
#include "compose/ComposedPictureSave_win.h"
#include "compose/Composition.h"
#include "compose/HeadlessComposeHost.h"
#include "compose/ScriptTipBox_win.h"
#include "compose/SettingsGridEvents.h"
#include "compose/StandInSettingsRows.h"
#include "controls/anigif/ctlAniGIF_win.h"
#include "controls/list/ctlListbox_win.h"
#include "controls/text/ctlText_win.h"
#include "forms/Dialogs_win.h"
#include "forms/PictureBox_win.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/canvas/CanvasState.h"
#include "mainwindow/canvas/WorkAreaOrigin_win.h"
#include "mainwindow/frmMain_win.h"
#include "render/primitives/ResizedLoading_win.h"

namespace {
// The composition's options are the main window's menu marks.
OptionMark MarkOf(ComposeOption option) {
    switch (option) {
    case ComposeOption::HighQuality: return OptionMark::HighQuality;
    case ComposeOption::ImageRegionAuto: return OptionMark::ImageRegionAuto;
    case ComposeOption::ShowImageReflection: return OptionMark::ShowImageReflection;
    case ComposeOption::ShowImageReflectionBlurEffect: return OptionMark::ShowImageReflectionBlurEffect;
    case ComposeOption::ImageStyle: return OptionMark::ImageStyle;
    case ComposeOption::RefreshNow: return OptionMark::RefreshNow;
    case ComposeOption::OutputInfo: return OptionMark::OutputInfo;
    case ComposeOption::ShowExif: return OptionMark::ShowExif;
    case ComposeOption::ImageOverwrite: return OptionMark::ImageOverwrite;
    case ComposeOption::OutputToSource: return OptionMark::OutputToSource;
    case ComposeOption::ActionEnabled: return OptionMark::ActionEnabled;
    }
    return OptionMark::HighQuality;
}

RadioMenu MenuOf(ComposeRadio group) {
    switch (group) {
    case ComposeRadio::ImageCut: return RadioMenu::ImageCut;
    case ComposeRadio::ImageSizeControl: return RadioMenu::ImageSizeControl;
    case ComposeRadio::ImageReflectionValue: return RadioMenu::ImageReflectionValue;
    case ComposeRadio::ImageLight: return RadioMenu::ImageLight;
    case ComposeRadio::ImageLightValue: return RadioMenu::ImageLightValue;
    case ComposeRadio::ImageDraw: return RadioMenu::ImageDraw;
    case ComposeRadio::ImageDrawValue: return RadioMenu::ImageDrawValue;
    case ComposeRadio::CreateCheckerBoard: return RadioMenu::CreateCheckerBoard;
    }
    return RadioMenu::ImageCut;
}

// The window's parts the composition works through: the work area picDraw
// (the composition draws into a memory image of its client size, then that
// becomes picDraw's persistent picture), the status bar Text1 (its text and
// its progress), the player ctlAniGIF1. The crop view, the panels and the
// element list are the headless host's until their concerns install hooks.
class MainComposeHost : public HeadlessComposeHost {
public:
    MainComposeHost(ISettingsRows& rows, MainMenuOptions& options, const Form& window, PictureBox* workArea,
                    ctlText* status, ctlAniGIF* player, ctlListbox* panel, ctlListbox* elements)
        : HeadlessComposeHost(rows),
          options_(options),
          window_(window),
          form_(window.hWnd()),
          picDraw_(workArea),
          text1_(status),
          aniGif_(player),
          listbox1_(panel),
          listbox2_(elements) {
        useDisk = true;
    }

    bool Option(ComposeOption option) const override { return options_.Checked(MarkOf(option)); }
    int32_t RadioIndex(ComposeRadio group) const override { return options_.Choice(MenuOf(group)); }
    // Without the layout concern the work area keeps the size the least
    // layout gave it, whatever the composition asks.
    void SetWorkAreaSize(int32_t width, int32_t height) override {
        if (!picDraw_) {
            HeadlessComposeHost::SetWorkAreaSize(width, height);
            return;
        }
        if (hooks.resize) {
            // The layout concern scrolls a work area of the asked size.
            picDraw_->Move(picDraw_->Left(), picDraw_->Top(), static_cast<float>(width), static_cast<float>(height));
            HeadlessComposeHost::SetWorkAreaSize(width, height);
            return;
        }
        RECT rc{};
        GetClientRect(picDraw_->hWnd(), &rc);
        HeadlessComposeHost::SetWorkAreaSize(std::max<LONG>(rc.right, 1), std::max<LONG>(rc.bottom, 1));
    }
    // The picture is drawn where the mouse finds it: the same controls'
    // heights, read at each use.
    int32_t ToolButtonHeight() const override { return SplitterBarHeight(window_); }
    int32_t StatusBarHeight() const override { return ::StatusBarHeight(window_); }
    int32_t ScreenWidth() const override { return GetSystemMetrics(SM_CXSCREEN); }
    int32_t ScreenHeight() const override { return GetSystemMetrics(SM_CYSCREEN); }
    void SetStatusText(std::u16string_view text) override {
        HeadlessComposeHost::SetStatusText(text);
        if (text1_) text1_->SetText(std::u16string(text));
    }
    std::u16string StatusText() const override {
        return text1_ ? text1_->Text() : HeadlessComposeHost::StatusText();
    }
    IProgressSink& StatusProgress() override {
        if (text1_) return *text1_;
        return HeadlessComposeHost::StatusProgress();
    }
    // Bulk writes switch the panel's Refresh off; the grid's handlers then
    // leave composing to the writer.
    bool SettingsRefresh() const override { return listbox1_ ? listbox1_->Refresh() : true; }
    std::u16string SettingsTitleText(int32_t index) const override {
        return listbox1_ ? listbox1_->TitleText(index) : std::u16string();
    }
    void SetSettingsTooltip(std::u16string_view text) override {
        HeadlessComposeHost::SetSettingsTooltip(text);
        if (listbox1_) listbox1_->SetToolTipText(std::u16string(text));
    }
    bool SettingsPanelVisible() const override { return listbox1_ ? listbox1_->Visible() : settingsPanelVisible; }
    void SetSettingsPanelEnabled(bool enabled) override {
        HeadlessComposeHost::SetSettingsPanelEnabled(enabled);
        if (listbox1_) listbox1_->SetEnabled(enabled);
    }
    IElementList& ElementList() override {
        if (listbox2_) return *listbox2_;
        return HeadlessComposeHost::ElementList();
    }
    std::u16string ElementListKey(int32_t index) const override {
        return listbox2_ ? listbox2_->ListKey(index) : HeadlessComposeHost::ElementListKey(index);
    }
    int32_t ElementListIndex() const override {
        return listbox2_ ? listbox2_->ListIndex() : HeadlessComposeHost::ElementListIndex();
    }
    IAniGifPlayer& Player() override {
        if (aniGif_) return *aniGif_;
        return HeadlessComposeHost::Player();
    }
    void ShowWorkArea(bool visible) override {
        HeadlessComposeHost::ShowWorkArea(visible);
        if (picDraw_) picDraw_->SetVisible(visible);
    }
    // Edit mode off: picDraw takes the window's width and its height above
    // the status bar (and the crop toolbar while it shows), and its picture
    // becomes the source fitted into it, never enlarged, centred on the theme
    // colour.
    void ShowSourceOnly(std::span<const uint8_t> bytes) override {
        HeadlessComposeHost::ShowSourceOnly(bytes);
        if (!picDraw_) return;
        const int32_t light = ::App().ThemeLightColor;
        picDraw_->SetBackColor(light);
        picDraw_->SetPicture({});
        RECT rc{};
        GetClientRect(form_, &rc);
        const Control* top = window_.FindControl(u"picTop");
        const int32_t topHeight = top && top->Visible() ? static_cast<int32_t>(top->Height()) : 0;
        int32_t width = std::max<int32_t>(rc.right, 1);
        int32_t height = std::max<int32_t>(rc.bottom - topHeight - ::StatusBarHeight(window_), 1);
        picDraw_->Move(picDraw_->Left(), picDraw_->Top(), static_cast<float>(width), static_cast<float>(height));
        if (!bytes.empty()) {
            ComPtr<IPicture> fitted = LoadPictureResizedFromBytes(bytes, width, height, light, true, true, 100);
            if (fitted) picDraw_->SetPicture(SurfacePicture::FromPicture(fitted.get()));
        }
        picDraw_->Refresh();
    }
    // What was composed becomes picDraw's persistent picture.
    void KeepWorkAreaPicture() override {
        HeadlessComposeHost::KeepWorkAreaPicture();
        if (!picDraw_ || !workArea.HasImage()) return;
        HDC source = reinterpret_cast<HDC>(workArea.LoadDIBinDC(true));
        if (!source) return;
        // Cleared only where the composition does not cover the box: what
        // it covers would be painted over at once.
        Surface& canvas = picDraw_->Canvas();
        const DibSection& shown = canvas.Shown();
        if (!shown || workArea.Width() < shown.width() || workArea.Height() < shown.height()) picDraw_->Cls();
        BitBlt(picDraw_->hDC(), 0, 0, workArea.Width(), workArea.Height(), source, 0, 0, SRCCOPY);
        // Kept as the work area's picture, so that a Cls (the selection's
        // redraw) brings the composition back rather than an empty area;
        // each picture of the same size into the pixels of the last.
        canvas.KeepDrawingAsPicture();
        picDraw_->Refresh();
    }
    void Resize() override {
        if (hooks.resize) hooks.resize();
        else if (picDraw_) picDraw_->Refresh();
    }
    // Without the panels concern the panel is hidden or shown in one move,
    // with the hint of its state on the status bar.
    void SlideSettingsPanel(bool hide) override {
        if (hooks.slideSettingsPanel) {
            hooks.slideSettingsPanel(hide);
            return;
        }
        HeadlessComposeHost::SlideSettingsPanel(hide);
        if (!listbox1_) return;
        listbox1_->SetVisible(!hide);
        SetStatusText(UiText(hide ? 367 : 452));
        ::App().Window.Set(WindowState::Idle);
        RECT rc{};
        GetClientRect(form_, &rc);
        SendMessageW(form_, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
    }
    void CloseElementPanel() override {
        HeadlessComposeHost::CloseElementPanel();
        if (hooks.closeElementPanel) {
            hooks.closeElementPanel();
            return;
        }
        if (listbox2_) listbox2_->SetVisible(false);
        if (Control* editor = window_.FindControl(u"Listbox3")) editor->SetVisible(false);
    }
    void SetControlTransparent(bool makeToOpaque) override {
        if (hooks.setControlTransparent) hooks.setControlTransparent(makeToOpaque);
    }
    void FillExifPanel() override {
        if (hooks.fillExifPanel) hooks.fillExifPanel();
    }
    void KeyDown(int32_t keyCode, int32_t shift) override {
        int16_t code = static_cast<int16_t>(keyCode);
        if (hooks.keyDown) hooks.keyDown(code, static_cast<int16_t>(shift));
    }
    bool CropViewShown() const override { return hooks.cropViewShown ? hooks.cropViewShown() : false; }
    void EndRegionSelect(bool showWorkArea) override {
        if (hooks.endRegionSelect) hooks.endRegionSelect(showWorkArea);
        else {
            HeadlessComposeHost::EndRegionSelect(showWorkArea);
            if (picDraw_) picDraw_->SetVisible(showWorkArea);
        }
    }
    void PumpMessages() override {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageW(&msg);
    }
    // Without the crop view the picture is composed instead.
    void ShowCropView() override {
        if (hooks.showCropView) hooks.showCropView();
        else if (composeInstead) composeInstead();
    }
    void ShowAutoClosingMessage(std::u16string_view text, int32_t milliseconds) override {
        SetTimer(form_, kMessageBoxTimerId, static_cast<UINT>(milliseconds), &MessageBoxTimerProc);
        Dialogs().MessageBox(form_, ToWide(text), ToWide(::App().ProductName), MB_OK | MB_ICONQUESTION | MB_TASKMODAL);
    }

    bool AskYesNo(std::u16string_view text) override {
        return Dialogs().MessageBox(form_, ToWide(text), ToWide(::App().ProductName),
                                    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
    }

    std::function<void()> composeInstead;
    MainWindowHooks hooks;
    double TickCount() const override { return static_cast<double>(GetTickCount()); }
    std::u16string ReadSetting(std::u16string_view name, std::u16string_view defaultValue) const override {
        return ToU16(ReadSettingsValue(ToWide(::App().SettingsKey), ToWide(name), ToWide(defaultValue)));
    }
    void WriteSetting(std::u16string_view name, std::u16string_view value) override {
        ::WriteSetting(name, ToWide(value));
    }
    std::u16string OutputFolder() const override { return options_.OutputFolder(); }

private:
    MainMenuOptions& options_;
    const Form& window_;
    HWND form_;
    PictureBox* picDraw_;
    ctlText* text1_;
    ctlAniGIF* aniGif_;
    ctlListbox* listbox1_;
    ctlListbox* listbox2_;
};

struct MainComposition {
    StandInSettingsRows rows{[](std::u16string_view key) { return ToU16(::ReadSetting(key)); }};
    std::optional<MainComposeHost> host;
    CompositionState state;
    ComposeToolkit toolkit;
    std::optional<Composition> composition;
    std::optional<SettingsGridEvents> grid;
    CanvasState canvas;
    std::optional<MainContext> context;
    ctlListbox* panel = nullptr;  // the settings panel
};

MainComposition& TheComposition() {
    static MainComposition composition;
    return composition;
}

}  // namespace

MainContext& InstallMainComposition(frmMain& form) {
    MainComposition& main = TheComposition();
    main.panel = form.Listbox1();
    ISettingsRows* panelRows = form.SettingsRows();
    main.host.emplace(panelRows ? *panelRows : static_cast<ISettingsRows&>(main.rows), form.Options(), form,
                       dynamic_cast<PictureBox*>(form.FindControl(u"picDraw")),
                       dynamic_cast<ctlText*>(form.FindControl(u"Text1")),
                       dynamic_cast<ctlAniGIF*>(form.FindControl(u"ctlAniGIF1")), form.Listbox1(),
                       dynamic_cast<ctlListbox*>(form.FindControl(u"Listbox2")));
    main.host->maskFolder = ToU16(form.ProgramFolder()) + u"\\Mask\\";
    main.composition.emplace(App(), main.state, *main.host, main.toolkit);
    main.composition->SetTipHandler(&ShowScriptTipBox);
    main.composition->SetSaveStep(
        [](Composition& c, std::u16string_view extension) { SaveComposition(c, *TheComposition().host, extension); });
    main.host->composeInstead = [] { TheComposition().composition->CreateImage(); };
    // An edited settings row composes at once; keys and the row under the
    // mouse go to the grid's handlers as well.
    main.grid.emplace(*main.composition);
    if (ctlListbox* panel = main.panel) {
        panel->ItemChange.Connect([](int32_t index, int32_t count) { TheComposition().grid->ItemChange(index, count); });
        panel->KeyDown.Connect([](int16_t& keyCode, int16_t shift) { TheComposition().grid->KeyDown(keyCode, shift); });
        panel->MouseMove.Connect([](int16_t button, int16_t shift, float x, float y, int32_t index) {
            TheComposition().grid->MouseMove(button, shift, x, y, index);
        });
    }
    main.context.emplace(MainContext{form, App(), form.Commands(), *main.composition, main.state, *main.host,
                                     main.host->SettingsRows(), main.host->StatusProgress(), main.canvas,
                                     main.host->hooks});
    form.SetOpenImageHook([](const std::wstring& path, bool, bool resetPlacement) {
        if (TheComposition().composition) TheComposition().composition->OpenImage(ToU16(path), false, resetPlacement);
    });
    return *main.context;
}
