// The main window's live option state. The menu holds it: the check mark of
// an option item is the option's current value, and the tag of element 0 of
// a radio array holds the chosen index as decimal text (the work-area
// background keeps no tag: its checked element is the choice). The
// composition, the commands and the unload read these, never the stored
// settings.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "forms/MenuModel.h"

enum class OptionMark {
    ActionEnabled,                  // mnuAction(11)
    HighQuality,                    // mnuImageOption(8)
    ImageRegion,                    // mnuImageOption(12)
    ImageRegionAuto,                // mnuImageOption(15)
    ImageEffectSuperposition,       // mnuImageOption(22)
    ShowImageReflection,            // mnuImageOption(37)
    ShowImageReflectionBlurEffect,  // mnuImageOption(39)
    ImageStyle,                     // mnuImageOption(42)
    RefreshNow,                     // mnuOption(1), edit mode
    OutputInfo,                     // mnuOption(6)
    ShowExif,                       // mnuOption(7)
    AutoShowTools,                  // mnuOption(8)
    ImageOverwrite,                 // mnuOption(14)
    OutputToSource,                 // mnuOption(15)
    ToolbarOpacityButton,           // mnuOptionToolbar(1)
};

enum class RadioMenu {
    ImageReflectionValue,  // mnuImageOptionShadowValue
    ImageLight,            // mnuImageOptionLight
    ImageLightValue,       // mnuImageOptionLightValue
    ImageDraw,             // mnuImageOptionDraw
    ImageDrawValue,        // mnuImageOptionDrawValue
    ImageCut,              // mnuOptionImageCutPos
    ImageSizeControl,      // mnuOptionImageSizeControl
    WindowsOpacity,        // mnuOptionWindowsOpacity
    ToolbarOpacity,        // mnuOptionToolbarOpacity
    CreateCheckerBoard,    // mnuOptionCheckerBoard (no tag)
};

// The settings value a mark or a radio array mirrors (restored at load,
// stored at unload).
std::u16string_view SettingNameOf(OptionMark mark);
std::u16string_view SettingNameOf(RadioMenu radio);

class MainMenuOptions {
public:
    explicit MainMenuOptions(MenuModel& menus) : menus_(menus) {}

    // False when the item does not exist.
    bool Checked(OptionMark mark) const;
    void SetChecked(OptionMark mark, bool checked);

    // The chosen element: the tag of element 0 as a number (0 while the
    // tag holds none, as before the choices are restored); for the
    // work-area background the checked element, 0 when none is.
    int32_t Choice(RadioMenu radio) const;
    // Unchecks every element, checks `index` and writes the tag.
    void Choose(RadioMenu radio, int16_t index);

    // The default output folder, the caption of mnuOptionFolder(0).
    std::u16string OutputFolder() const;
    void SetOutputFolder(std::u16string_view path);

private:
    MenuModel& menus_;
};

// A path as a menu caption shows it: "&" would mark a mnemonic, so it is
// doubled; and back.
std::u16string MenuCaptionOfPath(std::u16string_view path);
std::u16string PathOfMenuCaption(std::u16string_view caption);
