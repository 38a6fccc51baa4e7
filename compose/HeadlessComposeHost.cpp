/*
 * Answers a composition's host calls from memory, so it can run without a window. Options, radio
 * choices, settings and files are looked up in maps, and what would appear on screen becomes
 * flags, counters and a message list. Files are sought in memory first, and the disk is asked only
 * with useDisk on.
 */
#include "compose/HeadlessComposeHost.h"

#include <chrono>
#include <optional>

#include "base/BinaryFile.h"

HeadlessComposeHost::HeadlessComposeHost(ISettingsRows& rows) : rows_(rows) {
    // Without this option Composition::Compose stops after showing the source alone, unless a drag
    // is under way.
    options[ComposeOption::RefreshNow] = true;
    options[ComposeOption::HighQuality] = true;
    options[ComposeOption::ActionEnabled] = true;
    radios[ComposeRadio::ImageSizeControl] = 1;
    radios[ComposeRadio::CreateCheckerBoard] = 0;
    workArea.SetAlpha(0);
}

bool HeadlessComposeHost::Option(ComposeOption option) const {
    const auto it = options.find(option);
    return it != options.end() && it->second;
}

int32_t HeadlessComposeHost::RadioIndex(ComposeRadio group) const {
    const auto it = radios.find(group);
    return it == radios.end() ? 0 : it->second;
}

void HeadlessComposeHost::SetWorkAreaSize(int32_t width, int32_t height) {
    // An unchanged size keeps the surface and its pixels.
    if (workArea.Width() == width && workArea.Height() == height) return;
    workArea.LoadDIBinDC(false);
    workArea.InitializeDIB(width, height);
}

void HeadlessComposeHost::ShowSourceOnly(std::span<const uint8_t>) { ++sourceOnlyShows; }

std::u16string HeadlessComposeHost::ElementListKey(int32_t index) const {
    return elements.rows.at(static_cast<size_t>(index)).key;
}

void HeadlessComposeHost::ShowCropView() {
    cropViewShown = true;
    ++cropViewsShown;
}

void HeadlessComposeHost::EndRegionSelect(bool showWorkArea) {
    cropViewShown = false;
    workAreaVisible = showWorkArea;
}

void HeadlessComposeHost::SlideSettingsPanel(bool hide) { settingsPanelVisible = !hide; }

void HeadlessComposeHost::ShowAutoClosingMessage(std::u16string_view text, int32_t) {
    messages.emplace_back(text);
}

double HeadlessComposeHost::TickCount() const {
    // A tick of 0 or more is returned as set, which makes timings repeatable. A negative one
    // selects the steady clock, whose starting point is arbitrary, so only differences between
    // ticks mean anything.
    if (fixedTick >= 0) return fixedTick;
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

std::u16string HeadlessComposeHost::ReadSetting(std::u16string_view name, std::u16string_view defaultValue) const {
    const auto it = settings.find(std::u16string(name));
    // A setting stored as an empty text is returned empty; the default stands in only for a
    // missing name.
    return it == settings.end() ? std::u16string(defaultValue) : it->second;
}

void HeadlessComposeHost::WriteSetting(std::u16string_view name, std::u16string_view value) {
    settings[std::u16string(name)] = std::u16string(value);
}

bool HeadlessComposeHost::FileExists(std::u16string_view path) const {
    if (files.count(std::u16string(path))) return true;
    std::error_code ec;
    // Given an error code, exists reports a failure as false instead of throwing.
    return useDisk && std::filesystem::exists(PathFromText(path), ec);
}

std::vector<uint8_t> HeadlessComposeHost::ReadFileBytes(std::u16string_view path) const {
    const auto it = files.find(std::u16string(path));
    if (it != files.end()) return it->second;
    if (!useDisk) return {};
    // A failed read comes back empty, just like an empty file.
    return ReadWholeFile(PathFromText(path)).value_or(std::vector<uint8_t>{});
}
