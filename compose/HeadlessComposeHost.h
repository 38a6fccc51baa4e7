// A composition host without a window: the work area is a memory image, the
// option marks, radio indexes and settings are plain values, files come from
// a map or the disk, and every window call is counted. Tests and the
// benchmark compose through it.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ISettingsRows.h"
#include "base/ProgressSink.h"
#include "compose/IComposeHost.h"
#include "image/c32bppDIB.h"
#include "palette/anigif/IAniGifPlayer.h"
#include "render/layers/IElementList.h"

// Element rows kept in memory, with their keys and the selected row.
class MemoryElementList : public IElementList {
public:
    struct Row {
        std::u16string key, text, other;
        bool checked = false;
        std::u16string title;
    };
    int32_t ListCount() const override { return static_cast<int32_t>(rows.size()); }
    void SetListIndex(int32_t index) override { listIndex = index; }
    std::u16string List(int32_t index) const override { return rows.at(static_cast<size_t>(index)).text; }
    bool ListIndexChecked(int32_t index) const override { return rows.at(static_cast<size_t>(index)).checked; }
    std::u16string ListOther(int32_t index) const override { return rows.at(static_cast<size_t>(index)).other; }
    void Clear() override { rows.clear(); }
    void AddItem(const std::u16string& key, const std::u16string& text, const std::u16string& other, bool checked,
                 const std::u16string& title) override {
        rows.push_back({key, text, other, checked, title});
    }
    void SetRefresh(bool) override {}

    std::vector<Row> rows;
    int32_t listIndex = -1;
};

// A player that only keeps what it was told.
class RecordingPlayer : public IAniGifPlayer {
public:
    bool PlayerVisible() const override { return visible; }
    void SetPlayerVisible(bool v) override { visible = v; }
    void PlacePlayer(float l, float t, float w, float h) override { placed = {l, t, w, h}; }
    void SetBackStyle(int32_t style) override { backStyle = style; }
    void SetStretch(int32_t mode) override { stretch = mode; }
    void SetDelayAnimation(int32_t mode) override { delay = mode; }
    bool LoadAnimatedGIF_File(std::u16string_view) override { return false; }
    bool LoadAnimatedGIF_Array(std::span<const uint8_t> bytes) override {
        loadedBytes = bytes.size();
        ++loads;
        return !bytes.empty();
    }
    int32_t Action() const override { return 0; }
    void SetAction(int32_t) override {}
    void ClearPlayer() override { visible = false; }

    bool visible = false;
    std::vector<float> placed;
    int32_t backStyle = 1, stretch = 0, delay = 0, loads = 0;
    size_t loadedBytes = 0;
};

class HeadlessComposeHost : public IComposeHost, public IProgressSink {
public:
    explicit HeadlessComposeHost(ISettingsRows& rows);

    // IComposeHost
    bool Option(ComposeOption option) const override;
    int32_t RadioIndex(ComposeRadio group) const override;
    ISettingsRows& SettingsRows() override { return rows_; }
    bool SettingsPanelVisible() const override { return settingsPanelVisible; }
    void SetSettingsPanelEnabled(bool enabled) override { settingsPanelEnabled = enabled; }
    void SetSettingsTooltip(std::u16string_view text) override { tooltip = std::u16string(text); }
    bool SettingsRefresh() const override { return refreshOf ? refreshOf() : true; }
    std::u16string SettingsTitleText(int32_t index) const override { return titleOf ? titleOf(index) : u""; }
    void SetWorkAreaSize(int32_t width, int32_t height) override;
    int32_t WorkAreaWidth() const override { return workArea.Width(); }
    int32_t WorkAreaHeight() const override { return workArea.Height(); }
    HDC__* WorkAreaDC() override { return workArea.LoadDIBinDC(true); }
    void KeepWorkAreaPicture() override { ++keptPictures; }
    void ShowWorkArea(bool visible) override { workAreaVisible = visible; }
    void ShowSourceOnly(std::span<const uint8_t> bytes) override;
    int32_t ToolButtonHeight() const override { return toolButtonHeight; }
    int32_t StatusBarHeight() const override { return statusBarHeight; }
    int32_t ScreenWidth() const override { return screenWidth; }
    int32_t ScreenHeight() const override { return screenHeight; }
    void SetStatusText(std::u16string_view text) override { statusText = std::u16string(text); }
    std::u16string StatusText() const override { return statusText; }
    IProgressSink& StatusProgress() override { return *this; }
    IElementList& ElementList() override { return elements; }
    std::u16string ElementListKey(int32_t index) const override;
    int32_t ElementListIndex() const override { return elements.listIndex; }
    bool CropViewShown() const override { return cropViewShown; }
    void ShowCropView() override;
    void EndRegionSelect(bool showWorkArea) override;
    IAniGifPlayer& Player() override { return player; }
    // Replacing a file is answered by `replaceAnswer`; the questions are kept.
    bool AskYesNo(std::u16string_view text) override {
        questions.emplace_back(text);
        return replaceAnswer;
    }
    void Resize() override { ++resizes; }
    void SlideSettingsPanel(bool hide) override;
    void CloseElementPanel() override { elementPanelVisible = false; }
    void SetControlTransparent(bool) override {}
    void FillExifPanel() override { ++exifFills; }
    void KeyDown(int32_t keyCode, int32_t shift) override { keys.push_back({keyCode, shift}); }
    void PumpMessages() override {
        if (pumped) pumped();
    }
    void ShowAutoClosingMessage(std::u16string_view text, int32_t milliseconds) override;
    double TickCount() const override;
    std::u16string ReadSetting(std::u16string_view name, std::u16string_view defaultValue) const override;
    void WriteSetting(std::u16string_view name, std::u16string_view value) override;
    bool FileExists(std::u16string_view path) const override;
    std::vector<uint8_t> ReadFileBytes(std::u16string_view path) const override;
    std::u16string MaskFolder() const override { return maskFolder; }
    std::u16string OutputFolder() const override { return outputFolder; }

    // IProgressSink
    void Value(int32_t value) override { progress = value; }

    // The values the composition reads; defaults as a fresh installation.
    std::map<ComposeOption, bool> options;
    std::map<ComposeRadio, int32_t> radios;
    std::map<std::u16string, std::u16string> settings;
    // Files by path; paths not listed are looked up on the disk when
    // useDisk is set.
    std::map<std::u16string, std::vector<uint8_t>> files;
    bool useDisk = false;
    std::u16string maskFolder = u"C:\\Quillmara\\Mask\\";
    std::u16string outputFolder = u"C:\\out";
    int32_t screenWidth = 1280, screenHeight = 1024;
    int32_t toolButtonHeight = 24, statusBarHeight = 22;
    // The grid's Refresh and titles, when the rows keep them.
    std::function<bool()> refreshOf;
    std::function<std::u16string(int32_t)> titleOf;
    // A fixed tick count when set (tests), else the steady clock.
    double fixedTick = -1;
    // What the messages let run by the composition do (tests).
    std::function<void()> pumped;

    c32bppDIB workArea;
    MemoryElementList elements;
    RecordingPlayer player;
    std::u16string statusText, tooltip;
    std::vector<std::u16string> messages;
    std::vector<std::u16string> questions;  // the Yes/No questions asked
    bool replaceAnswer = true;
    std::vector<std::pair<int32_t, int32_t>> keys;
    bool settingsPanelVisible = false, settingsPanelEnabled = true, workAreaVisible = true, cropViewShown = false;
    bool elementPanelVisible = false;
    int32_t keptPictures = 0, resizes = 0, exifFills = 0, cropViewsShown = 0, sourceOnlyShows = 0;
    int32_t progress = 0;

private:
    ISettingsRows& rows_;
};
