/*
 * Turns setting texts into checked values, with an empty optional for a text that cannot be used.
 */
#include "mainwindow/FileCommandRules.h"

#include "app/SettingText.h"

std::optional<PixelSize> CreatedPictureSize(std::u16string_view sizeText, std::u16string_view ownSizeText,
                                            PixelSize lastOutput) {
    // A text such as "50%" gives the last output size unscaled; the percentage is not applied
    // here.
    if (sizeText == ownSizeText || sizeText.find(u'%') != std::u16string_view::npos) return lastOutput;
    return SizeFromWidthByHeight(sizeText);
}

std::optional<int32_t> CaptureQuality(std::u16string_view qualityText) {
    const std::optional<int32_t> quality = TextToLong(qualityText);
    if (!quality || *quality < 0 || *quality > 255) return std::nullopt;
    return quality;
}
