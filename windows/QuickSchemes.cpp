/*
 * Expands a scheme key into an ordered list of settings writes, and runs the sequence that applies
 * a released row. The tables hold UI text numbers rather than texts, so rows and writes take the
 * language in force at each call. ApplyQuickScheme holds the countdown, asks or opens the picker,
 * writes the settings with Refresh off, then composes once and closes the window. Messages can run
 * in between, so it checks again whether the window is open.
 */
#include "windows/QuickSchemes.h"

#include "app/ISettingsRows.h"
#include "app/modLanguage.h"
#include "base/Text.h"
#include "windows/ICompositionRequests.h"

namespace {
// A row's text is UI text `uiText` followed by `suffix`, which carries sizes that need no
// translation.
struct RowText {
    std::u16string_view key;
    int32_t uiText;
    std::u16string_view suffix;
};

// Position 0 ("0") joins UI texts 133 and 346 and stands apart.
constexpr RowText kRows[kQuickSchemeRowCount - 1] = {
    {u"png", 233, u""},         {u"gif", 298, u""},         {u"tpl", 444, u""},
    {u"1", 134, u""},           {u"2", 135, u""},           {u"3", 281, u""},
    {u"4", 456, u""},           {u"5", 136, u""},           {u"6", 335, u" 240x320"},
    {u"7", 335, u" 480x640"},   {u"8", 279, u""},           {u"9", 280, u""},
    {u"10", 335, u" 480x800"},  {u"11", 335, u" 480x854"},  {u"12", 335, u" 480x720"},
    {u"13", 282, u""},          {u"14", 310, u""},          {u"15", 311, u""},
    {u"16", 312, u""},          {u"17", 313, u""},          {u"18", 314, u""},
    {u"19", 315, u""},          {u"20", 316, u""},          {u"21", 317, u""},
    {u"22", 318, u""},          {u"23", 319, u""},          {u"24", 334, u" (256x256)"},
    {u"25", 334, u" (128x128)"}, {u"26", 334, u" (96x96)"}, {u"27", 389, u" (180x32)"},
};

// One scheme row of the table. A size of "" with sizeText 0 and a corner
// style of 0 leave those rows alone.
struct Scheme {
    int32_t sizeText;           // UI text of ImageSize, or 0
    std::u16string_view size;   // literal ImageSize, or ""
    int32_t cornerStyle;        // UI text, or 0
    std::u16string_view cornerSize, tornEdge;
    int32_t shadowStyle;        // UI text
    std::u16string_view frame, backShapeFrame;
    int32_t colorStyle;         // position in the colour-style choices
};

// Keys "0" to "5"; "6" to "25" follow from kSizes; then "26" and "27".
constexpr Scheme kSchemes[] = {
    {0, u"", 0, u"0", u"0", 249, u"0", u"0", 0},
    {0, u"", 142, u"10", u"0", 251, u"5", u"1", 1},
    {0, u"", 142, u"10", u"0", 249, u"0", u"0", 1},
    {0, u"", 142, u"0", u"15", 250, u"0", u"0", 1},
    {0, u"", 143, u"15", u"0", 249, u"0", u"0", 1},
    {255, u"", 0, u"0", u"0", 249, u"0", u"0", 0},
};
// With no corner style, key "26" leaves the four ImageRadius style rows as they are but still sets
// their sizes to 15.
constexpr Scheme kIconScheme = {0, u"96x96", 0, u"15", u"0", 249, u"5", u"1", 6};
constexpr Scheme kButtonScheme = {0, u"180x32", 142, u"5", u"0", 251, u"3", u"1", 1};

// The sizes of keys "6" to "25", each the one its row's text names.
constexpr std::u16string_view kSizes[20] = {
    u"240x320", u"480x640", u"480x272", u"320x480", u"480x800", u"480x854", u"480x720",
    u"75x75",   u"260x330", u"295x413", u"413x626", u"390x567", u"260x378", u"591x591",
    u"531x531", u"50x50",   u"120x120", u"90x90",   u"256x256", u"128x128",
};

constexpr std::u16string_view kCornerStyleKeys[4] = {u"ImageRadiusTL", u"ImageRadiusTR", u"ImageRadiusBL",
                                                      u"ImageRadiusBR"};

// "0" to "27" as a number; -1 for any other text.
int32_t SchemeNumber(std::u16string_view key) {
    // At most two characters, so n stays below 100 and cannot overflow.
    if (key.empty() || key.size() > 2) return -1;
    int32_t n = 0;
    for (char16_t c : key) {
        if (c < u'0' || c > u'9') return -1;
        n = n * 10 + (c - u'0');
    }
    // A leading zero is refused, so "07" gives -1 and every scheme has just one spelling; "0"
    // alone passes.
    if (key.size() == 2 && key[0] == u'0') return -1;
    return n <= 27 ? n : -1;
}

void Write(std::vector<QuickSchemeWrite>& out, std::u16string_view key, std::u16string text) {
    // A choice of -1 marks a write by text, which ApplyQuickScheme passes to SetListFromKey.
    out.push_back({std::u16string(key), std::move(text), -1});
}

void WriteCornerStyles(std::vector<QuickSchemeWrite>& out, const Scheme& s) {
    for (std::u16string_view key : kCornerStyleKeys) Write(out, key, UiText(s.cornerStyle));
}

void WriteSizesAndEdges(std::vector<QuickSchemeWrite>& out, const Scheme& s) {
    // The keys end in 1 to 4, one for each corner; all four sizes are written before the first
    // torn edge.
    for (int32_t i = 1; i <= 4; ++i) Write(out, u"ImageRadiusSize" + NumberText(i), std::u16string(s.cornerSize));
    for (int32_t i = 1; i <= 4; ++i) Write(out, u"ImageTornEdge" + NumberText(i), std::u16string(s.tornEdge));
}

void WriteShadowAndFrames(std::vector<QuickSchemeWrite>& out, const Scheme& s) {
    Write(out, u"ImageShadowStyle", UiText(s.shadowStyle));
    Write(out, u"ImageFrameWidth", std::u16string(s.frame));
    Write(out, u"ImageBackShapeFrameWidth", std::u16string(s.backShapeFrame));
    // The colour style is given as a position, not a text. Position 0 is a real choice too, which
    // is why -1 and not 0 marks a write by text.
    out.push_back({u"ImageBackShapeColorStyle", {}, s.colorStyle});
}
}  // namespace

std::vector<QuickSchemeRow> QuickSchemeRows() {
    std::vector<QuickSchemeRow> rows;
    rows.reserve(kQuickSchemeRowCount);
    // This row must come first: the kRows entries then take positions 1 to 30, so key "1" sits at
    // position 4 and key "27" at 30.
    rows.push_back({u"0", UiText(133) + UiText(346)});
    for (const RowText& r : kRows) rows.push_back({std::u16string(r.key), UiText(r.uiText) + std::u16string(r.suffix)});
    return rows;
}

std::vector<QuickSchemeWrite> QuickSchemeWrites(std::u16string_view key) {
    const int32_t n = SchemeNumber(key);
    std::vector<QuickSchemeWrite> out;
    if (n < 0) return out;
    if (n == 27) {
        // The button scheme sets its corner styles after the sizes.
        const Scheme& s = kButtonScheme;
        Write(out, u"ImageSize", std::u16string(s.size));
        WriteSizesAndEdges(out, s);
        WriteCornerStyles(out, s);
        WriteShadowAndFrames(out, s);
        return out;
    }
    // A copy, since the size may be replaced below. Keys "6" to "25" pass through kIconScheme only
    // to keep the index inside kSchemes; the next step overwrites it.
    Scheme s = n <= 5 ? kSchemes[n] : kIconScheme;
    if (n >= 6 && n <= 25) {
        s = kSchemes[0];
        // Key "6" takes kSizes[0], 240x320, and key "25" takes kSizes[19], 128x128; all else is as
        // in scheme "0".
        s.size = kSizes[n - 6];
    }
    // A UI text goes before a literal size. Keys "0" to "4" have neither, so ImageSize keeps its
    // value.
    if (s.sizeText != 0) Write(out, u"ImageSize", UiText(s.sizeText));
    else if (!s.size.empty()) Write(out, u"ImageSize", std::u16string(s.size));
    // The styles add four writes: key "0" skips them and makes 12 in all, key "1" makes 16.
    if (s.cornerStyle != 0) WriteCornerStyles(out, s);
    WriteSizesAndEdges(out, s);
    WriteShadowAndFrames(out, s);
    return out;
}

int32_t PickerMaskKind(std::u16string_view key) {
    if (key == u"png") return 0;
    if (key == u"gif") return 1;
    if (key == u"tpl") return 2;
    return -1;
}

void ApplyQuickScheme(int32_t index, IQuickSchemeWindow& window, const QuickSchemeTargets& targets) {
    // Checked before the hold, so that a release on no row or on an unselected row leaves the
    // countdown running.
    if (index < 0 || index >= window.ListCount() || index != window.ListIndex()) return;
    // From here the countdown must not close the window under this handler:
    // the pending messages, the question and the picker all let ticks in.
    window.HoldCountdown(true);
    window.LetMessagesRun();
    // The messages just run may have closed the window; nothing has been changed yet, and a closed
    // window needs no hold lifted.
    if (!window.IsOpen()) return;
    const std::u16string key = window.ListKey(index);
    const int32_t pickerKind = PickerMaskKind(key);
    // A picker row skips the question, as the picker lets the user choose. On No, the hold is
    // lifted before returning, with no setting touched.
    if (pickerKind < 0 && !window.AskYesNo(UiText(505) + u" " + window.List(index))) {
        window.HoldCountdown(false);
        return;
    }
    if (targets.clearCropSelection) targets.clearCropSelection();
    // Refresh stays off until all writes, or the picker, are done; the single CreateImage call
    // below then composes the result.
    targets.rows.SetRefresh(false);
    if (pickerKind >= 0) {
        // The kind is set before the picker opens. Each callback may be left empty, and its step
        // is then skipped.
        if (targets.setMaskKind) targets.setMaskKind(pickerKind);
        if (targets.showTemplatePicker) targets.showTemplatePicker();
    } else {
        if (targets.writeSetting) {
            // UserMode takes the list position, not the key's number: key "6" is stored as 9. The
            // picker rows sit at 1 to 3, which agrees with the maskKind + 1 of MaskApply.
            targets.writeSetting(u"UserMode", NumberText(index));
            targets.writeSetting(u"ImageMask", u"");
        }
        if (targets.setMaskKind) targets.setMaskKind(-1);
        for (const QuickSchemeWrite& w : QuickSchemeWrites(key)) {
            if (w.choice >= 0) targets.rows.SetComboListIndexFromKey(w.key, w.choice);
            else targets.rows.SetListFromKey(w.key, w.text);
        }
    }
    targets.rows.SetRefresh(true);
    // The picker lets messages run: should the window have closed meanwhile,
    // only the main window's part is left to do.
    const bool stillOpen = window.IsOpen();
    // The hold is not lifted on this path; the countdown is ended for good before the picture is
    // composed and the window closed.
    if (stillOpen) window.StopCountdown();
    targets.composition.CreateImage(u"", false);
    if (stillOpen) window.Close();
}
