// What the composition needs of the main window: its option marks and menu
// radio indexes, the work area it paints, the status bar, the element list,
// the crop view, the animated-GIF player, the layout calls and the message
// box that closes itself. The main window implements it; a headless host
// paints into a memory image for tests and benchmarks.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "compose/ISaveHost.h"

struct HDC__;
class IProgressSink;
class IElementList;
class IAniGifPlayer;
class ISettingsRows;

// Check marks of the Image, Option and Action menus.
enum class ComposeOption : int32_t {
    HighQuality,                    // Image item 8
    ImageRegionAuto,                // Image item 15: crop region after opening
    ShowImageReflection,            // Image item 37
    ShowImageReflectionBlurEffect,  // Image item 39
    ImageStyle,                     // Image item 42: perspective
    RefreshNow,                     // Option item 1: edit mode
    OutputInfo,                     // Option item 6: rulers
    ShowExif,                       // Option item 7
    ImageOverwrite,                 // Option item 14
    OutputToSource,                 // Option item 15
    ActionEnabled,                  // Action item 11: element rows drawn
};

// Menu radio groups; each keeps the chosen item's index.
enum class ComposeRadio : int32_t {
    ImageCut,              // crop position 0..4
    ImageSizeControl,      // 0 mask size first, 1 user settings first
    ImageReflectionValue,  // 0..9
    ImageLight,
    ImageLightValue,
    ImageDraw,
    ImageDrawValue,
    CreateCheckerBoard,    // work-area background 0..3, -1 none checked
};

// The save step asks its question and shows a saved animation through the
// same host (ISaveHost).
class IComposeHost : public ISaveHost {
public:
    virtual ~IComposeHost() = default;

    virtual bool Option(ComposeOption option) const = 0;
    virtual int32_t RadioIndex(ComposeRadio group) const = 0;

    // The settings grid (Listbox1).
    virtual ISettingsRows& SettingsRows() = 0;
    virtual bool SettingsPanelVisible() const = 0;
    virtual void SetSettingsPanelEnabled(bool enabled) = 0;
    // The grid's tooltip text; empty: none.
    virtual void SetSettingsTooltip(std::u16string_view text) = 0;
    // The grid's Refresh (false while many rows are written) and a row's
    // title text.
    virtual bool SettingsRefresh() const = 0;
    virtual std::u16string SettingsTitleText(int32_t index) const = 0;

    // The work area (picDraw): sized in pixels, drawn through its device
    // context; KeepWorkAreaPicture makes what was drawn its persistent
    // picture and repaints it.
    virtual void SetWorkAreaSize(int32_t width, int32_t height) = 0;
    virtual int32_t WorkAreaWidth() const = 0;
    virtual int32_t WorkAreaHeight() const = 0;
    virtual HDC__* WorkAreaDC() = 0;
    virtual void KeepWorkAreaPicture() = 0;
    virtual void ShowWorkArea(bool visible) = 0;
    // Edit mode off: the work area fills the window and shows the source
    // bytes fitted on the theme colour (nothing when empty).
    virtual void ShowSourceOnly(std::span<const uint8_t> bytes) = 0;
    // Heights of the tool button above the status bar and of the status bar.
    virtual int32_t ToolButtonHeight() const = 0;
    virtual int32_t StatusBarHeight() const = 0;
    virtual int32_t ScreenWidth() const = 0;
    virtual int32_t ScreenHeight() const = 0;

    // The status bar: its text, and its progress for long steps.
    virtual void SetStatusText(std::u16string_view text) = 0;
    virtual std::u16string StatusText() const = 0;
    virtual IProgressSink& StatusProgress() = 0;

    // The element list (Listbox2); its keys and selection besides the rows.
    virtual IElementList& ElementList() = 0;
    virtual std::u16string ElementListKey(int32_t index) const = 0;
    virtual int32_t ElementListIndex() const = 0;

    // The crop view (picRegion) and the Image menu's crop-region command.
    virtual bool CropViewShown() const = 0;
    virtual void ShowCropView() = 0;
    // Leaves the crop view; the work area's visibility becomes the argument.
    virtual void EndRegionSelect(bool showWorkArea) = 0;

    // The animated-GIF player over the work area: ISaveHost::Player().

    // Layout and the main window's own handlers.
    virtual void Resize() = 0;
    virtual void SlideSettingsPanel(bool hide) = 0;
    // Closes the element list and its editor when they are shown.
    virtual void CloseElementPanel() = 0;
    virtual void SetControlTransparent(bool makeToOpaque) = 0;
    virtual void FillExifPanel() = 0;
    virtual void KeyDown(int32_t keyCode, int32_t shift) = 0;
    // Lets pending window messages run once.
    virtual void PumpMessages() = 0;

    // A task-modal box (OK, question icon, the product name as caption)
    // that closes itself after `milliseconds`.
    virtual void ShowAutoClosingMessage(std::u16string_view text, int32_t milliseconds) = 0;

    // System services, as seams: the tick count in ms, the settings store,
    // file presence and reading, and the folder of masks and templates
    // (with its trailing separator).
    virtual double TickCount() const = 0;
    virtual std::u16string ReadSetting(std::u16string_view name, std::u16string_view defaultValue) const = 0;
    virtual void WriteSetting(std::u16string_view name, std::u16string_view value) = 0;
    virtual bool FileExists(std::u16string_view path) const = 0;
    // The whole file, opened read only; empty when it cannot be read.
    virtual std::vector<uint8_t> ReadFileBytes(std::u16string_view path) const = 0;
    virtual std::u16string MaskFolder() const = 0;
    // The output folder of default paths (the Option menu's folder item).
    virtual std::u16string OutputFolder() const = 0;
};
