/*
 * Reads the tags of an EXIF reader into a fixed table and turns the filled ones into list rows.
 * The header and close row are added last, around tag rows that exist, so a picture without tags
 * gives an empty result.
 */
#include "mainwindow/ExifPanel.h"

#include "app/modLanguage.h"
#include "base/LocaleFormat.h"
#include "image/cExif.h"

namespace {
// Also true for an empty text. Only the space character counts as blank, so a tab makes the text
// count as content.
bool OnlyBlanks(const std::u16string& text) { return text.find_first_not_of(u' ') == std::u16string::npos; }

std::u16string ModifiedText(const cExif& exif) {
    const DateTimeValue moment = exif.EXIFmodified();
    if (!moment.HasDate() && !moment.HasTime()) return {};
    return GeneralDateText(moment, CurrentLocaleFormats());
}
}  // namespace

std::vector<ExifPanelRow> ExifPanelRows(const cExif& exif) {
    const std::u16string description = exif.EXIFdescription();
    const struct {
        int32_t titleId;
        std::u16string value;
    } tags[] = {
        {391, exif.EXIFmake()},
        {392, exif.EXIFmodel()},
        {399, exif.EXIFtaken()},
        {393, ModifiedText(exif)},
        {394, exif.EXIFFNumber()},
        {395, exif.EXIFiso()},
        {396, exif.EXIFflash()},
        {397, exif.EXIFlightsource()},
        {398, exif.EXIFscene()},
        {401, exif.ExifExposureProg()},
        {402, exif.ExifExposureTime()},
        {400, exif.EXIFversion()},
        {403, exif.EXIFartist()},
        {404, exif.EXIFcomment()},
        {405, exif.EXIFcopyright()},
        // Shown as it is, but a description of blanks only is no description.
        {406, OnlyBlanks(description) ? std::u16string() : description},
    };
    std::vector<ExifPanelRow> rows;
    for (const auto& tag : tags)
        if (!tag.value.empty()) rows.push_back({u"0", tag.titleId, tag.value, kRowText});
    // Tested before the header and close row go in, since with them the list could no longer tell
    // that no tag was found.
    if (rows.empty()) return rows;
    rows.insert(rows.begin(), {u"0", 390, u"", kRowGroup});
    rows.push_back({u"Cancel", 0, UiText(379), kRowButton});
    return rows;
}
