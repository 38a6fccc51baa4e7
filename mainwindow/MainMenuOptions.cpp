/*
 * Keeps option values in the menu items themselves, so nothing is cached here and a change to an
 * item is at once the new value. Two constant tables turn an enum value into the menu name, index
 * and settings name that the accessors look up. An on/off option is its item's check mark; a radio
 * array shows its choice as the checked element and, except for the checkerboard, repeats it in
 * the tag of element 0. When an item is not found, reads give false, 0 or an empty string and
 * writes do nothing.
 */
#include "mainwindow/MainMenuOptions.h"

#include "app/SettingText.h"
#include "base/Text.h"

namespace {
struct MarkItem {
    OptionMark mark;
    std::u16string_view item;
    int16_t index;
    std::u16string_view setting;
};

// Rows must stand in the order of OptionMark: Of uses the enum value as the position and never
// compares the mark field, so a row out of place would silently switch another option's item.
constexpr MarkItem kMarks[] = {
    {OptionMark::ActionEnabled, u"mnuAction", 11, u"ActionEnabled"},
    {OptionMark::HighQuality, u"mnuImageOption", 8, u"HighQuality"},
    {OptionMark::ImageRegion, u"mnuImageOption", 12, u"ImageRegion"},
    {OptionMark::ImageRegionAuto, u"mnuImageOption", 15, u"ImageRegionAuto"},
    {OptionMark::ImageEffectSuperposition, u"mnuImageOption", 22, u"ImageEffectSuperposition"},
    {OptionMark::ShowImageReflection, u"mnuImageOption", 37, u"ShowImageReflection"},
    {OptionMark::ShowImageReflectionBlurEffect, u"mnuImageOption", 39, u"ShowImageReflectionBlurEffect"},
    {OptionMark::ImageStyle, u"mnuImageOption", 42, u"ImageStyle"},
    {OptionMark::RefreshNow, u"mnuOption", 1, u"RefreshNow"},
    {OptionMark::OutputInfo, u"mnuOption", 6, u"OutputInfo"},
    {OptionMark::ShowExif, u"mnuOption", 7, u"ShowExif"},
    {OptionMark::AutoShowTools, u"mnuOption", 8, u"AutoShowTools"},
    {OptionMark::ImageOverwrite, u"mnuOption", 14, u"ImageOverwrite"},
    {OptionMark::OutputToSource, u"mnuOption", 15, u"OutputToSource"},
    {OptionMark::ToolbarOpacityButton, u"mnuOptionToolbar", 1, u"ToolbarOpacityButton"},
};

struct RadioItems {
    RadioMenu radio;
    std::u16string_view array;
    std::u16string_view setting;
};

// Ordered like RadioMenu for the same reason; ImageCut has the value 5 and so takes the sixth row,
// mnuOptionImageCutPos.
constexpr RadioItems kRadios[] = {
    {RadioMenu::ImageReflectionValue, u"mnuImageOptionShadowValue", u"ImageReflectionValue"},
    {RadioMenu::ImageLight, u"mnuImageOptionLight", u"ImageLight"},
    {RadioMenu::ImageLightValue, u"mnuImageOptionLightValue", u"ImageLightValue"},
    {RadioMenu::ImageDraw, u"mnuImageOptionDraw", u"ImageDraw"},
    {RadioMenu::ImageDrawValue, u"mnuImageOptionDrawValue", u"ImageDrawValue"},
    {RadioMenu::ImageCut, u"mnuOptionImageCutPos", u"ImageCut"},
    {RadioMenu::ImageSizeControl, u"mnuOptionImageSizeControl", u"ImageSizeControl"},
    {RadioMenu::WindowsOpacity, u"mnuOptionWindowsOpacity", u"WindowsOpacity"},
    {RadioMenu::ToolbarOpacity, u"mnuOptionToolbarOpacity", u"ToolbarOpacity"},
    {RadioMenu::CreateCheckerBoard, u"mnuOptionCheckerBoard", u"CreateCheckerBoard"},
};

const MarkItem& Of(OptionMark mark) { return kMarks[static_cast<size_t>(mark)]; }
const RadioItems& Of(RadioMenu radio) { return kRadios[static_cast<size_t>(radio)]; }

// Calls `visit` for every element of the array, in menu order.
template <typename Visit>
void EachElement(MenuModel& menus, std::u16string_view array, Visit visit) {
    MenuItem* first = menus.Find(array, 0);
    if (!first || !first->Parent()) return;
    // The parent can hold other items too, as mnuOption(9) holds both the opacity choices and
    // mnuOptionToolbar, so elements are picked by name.
    for (const auto& item : first->Parent()->Items())
        if (item->Name() == array) visit(*item);
}

constexpr std::u16string_view kFolderItem = u"mnuOptionFolder";
}  // namespace

std::u16string_view SettingNameOf(OptionMark mark) { return Of(mark).setting; }
std::u16string_view SettingNameOf(RadioMenu radio) { return Of(radio).setting; }

bool MainMenuOptions::Checked(OptionMark mark) const {
    const MenuItem* item = menus_.Find(Of(mark).item, Of(mark).index);
    return item && item->Checked();
}

void MainMenuOptions::SetChecked(OptionMark mark, bool checked) {
    if (MenuItem* item = menus_.Find(Of(mark).item, Of(mark).index)) item->SetChecked(checked);
}

int32_t MainMenuOptions::Choice(RadioMenu radio) const {
    const RadioItems& r = Of(radio);
    if (radio == RadioMenu::CreateCheckerBoard) {
        int32_t chosen = 0;
        EachElement(menus_, r.array, [&](MenuItem& item) {
            if (item.Checked()) chosen = item.Index();
        });
        return chosen;
    }
    const MenuItem* first = menus_.Find(r.array, 0);
    // Reads the tag alone and not the check marks, so a check changed without Choose would not
    // change this answer.
    return first ? TextToLong(first->Tag()).value_or(0) : 0;
}

void MainMenuOptions::Choose(RadioMenu radio, int16_t index) {
    const RadioItems& r = Of(radio);
    // An index that no element has leaves the whole array unchecked, yet the tag below still takes
    // it.
    EachElement(menus_, r.array, [&](MenuItem& item) { item.SetChecked(item.Index() == index); });
    if (radio == RadioMenu::CreateCheckerBoard) return;
    if (MenuItem* first = menus_.Find(r.array, 0)) first->SetTag(NumberText(index));
}

std::u16string MainMenuOptions::OutputFolder() const {
    const MenuItem* item = menus_.Find(kFolderItem, 0);
    return item ? PathOfMenuCaption(item->Caption()) : std::u16string();
}

void MainMenuOptions::SetOutputFolder(std::u16string_view path) {
    if (MenuItem* item = menus_.Find(kFolderItem, 0)) item->SetCaption(MenuCaptionOfPath(path));
}

std::u16string MenuCaptionOfPath(std::u16string_view path) {
    std::u16string caption;
    for (char16_t c : path) {
        caption += c;
        if (c == u'&') caption += u'&';
    }
    return caption;
}

std::u16string PathOfMenuCaption(std::u16string_view caption) {
    std::u16string path;
    for (size_t i = 0; i < caption.size(); ++i) {
        path += caption[i];
        // Drops the second half of a pair and keeps a lone ampersand: A&&B gives A&B, and A&B
        // stays as it is.
        if (caption[i] == u'&' && i + 1 < caption.size() && caption[i + 1] == u'&') ++i;
    }
    return path;
}
