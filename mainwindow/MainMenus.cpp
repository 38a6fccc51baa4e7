/*
 * Builds the main window's menus from two constant tables in two phases. BuildMainMenuDesign has
 * to run first: it adds the items of the tree, and the later steps only look items up or extend
 * arrays whose element 0 is already there. SetUpMainMenus and SetUpHelpMenu then go through
 * RunStep, which picks the arrays and entries that carry its step number, loads and captions the
 * arrays, then captions the single items and hides those marked for it. Texts are fetched while a
 * step runs, so the language must be in force by then.
 */
#include "mainwindow/MainMenus.h"

#include "app/modLanguage.h"
#include "base/Text.h"
#include "mainwindow/MainMenuOptions.h"

namespace {
using S = MenuCaptionSource;
constexpr int16_t N = kNoIndex;

// Leaves the parent empty, which is how BuildMainMenuDesign tells a top menu from an item.
MainMenuEntry Top(std::u16string_view name, int32_t textId, int8_t step, bool hidden = false) {
    return {.name = name, .textId = textId, .hiddenAtLoad = hidden, .step = step};
}

MainMenuEntry Item(std::u16string_view name, int16_t index, std::u16string_view parent, int16_t parentIndex,
                   int32_t textId, int8_t step, std::u16string_view shortcut = {}, bool hidden = false) {
    return {.name = name, .index = index, .parent = parent, .parentIndex = parentIndex, .textId = textId,
            .shortcut = shortcut, .hiddenAtLoad = hidden, .step = step};
}

// The step stays 0, so no set-up step touches a separator; its caption comes from the design
// phase.
MainMenuEntry Line(std::u16string_view name, int16_t index, std::u16string_view parent, int16_t parentIndex = N) {
    return {.name = name, .index = index, .parent = parent, .parentIndex = parentIndex,
            .source = S::Separator, .literal = u"-"};
}

// Element 0 of a run-time array; its caption follows the array's rule.
MainMenuEntry First(std::u16string_view name, std::u16string_view parent, int16_t parentIndex) {
    // Also keeps step 0, because the step that counts is the one in the array's own row in
    // MakeArrays. The entry itself is still needed, since the load adds elements from 1 on.
    return {.name = name, .index = 0, .parent = parent, .parentIndex = parentIndex, .source = S::ArrayRule};
}

// The order of the entries matters twice: it is the design order, and a parent must come before
// its children because BuildMainMenuDesign finds it among the items added so far. For example,
// mnuAction(0) is pushed before mnuActionElements(0), which hangs under it.
std::vector<MainMenuEntry> MakeTree() {
    std::vector<MainMenuEntry> t;
    // File
    t.push_back(Top(u"mnuFileBase", 130, 1));
    t.push_back(Item(u"mnuOpen", N, u"mnuFileBase", N, 230, 1, u"Ctrl+O"));
    t.push_back(Item(u"mnuCreate", N, u"mnuFileBase", N, 412, 1, u"Ctrl+N"));
    t.push_back(Line(u"mnuLine1", N, u"mnuFileBase"));
    t.push_back(Item(u"mnuSaveAs", N, u"mnuFileBase", N, 128, 1, u"Ctrl+S"));
    t.push_back(Item(u"mnuSavePreview", N, u"mnuFileBase", N, 275, 1, u"Ctrl+P"));
    t.push_back(Line(u"mnuLine2", N, u"mnuFileBase"));
    t.push_back(Item(u"mnuReload", N, u"mnuFileBase", N, 413, 1, u"Shift+F5"));
    t.push_back(Item(u"mnuClear", N, u"mnuFileBase", N, 270, 1, u"Shift+Del"));
    t.push_back(Line(u"mnuLine3", N, u"mnuFileBase"));
    t.push_back(Item(u"mnuSaveTemplate", N, u"mnuFileBase", N, 433, 1));
    t.push_back(Item(u"mnuSaveProgram", N, u"mnuFileBase", N, 475, 1));
    t.push_back(Line(u"mnuLine4", N, u"mnuFileBase"));
    t.push_back(Item(u"mnuBatchProcessing", N, u"mnuFileBase", N, 361, 1));
    t.push_back(Line(u"mnuLine5", N, u"mnuFileBase"));
    t.push_back(Item(u"mnuExit", N, u"mnuFileBase", N, 126, 1, u"Ctrl+X"));
    // Edit
    t.push_back(Top(u"mnuEditBase", 346, 1));
    t.push_back(Item(u"mnuEdit", 0, u"mnuEditBase", N, 455, 1, u"Ctrl+V"));
    t.push_back(Line(u"mnuEdit", 1, u"mnuEditBase"));
    t.push_back(Item(u"mnuRefresh", N, u"mnuEditBase", N, 129, 1, u"F5"));
    // Action (elements); 306 is the text in force of the pair 302/306.
    t.push_back(Top(u"mnuActionBase", 306, 2, true));
    t.push_back(Item(u"mnuAction", 0, u"mnuActionBase", N, 195, 2));
    t.push_back(First(u"mnuActionElements", u"mnuAction", 0));
    t.push_back(Item(u"mnuAction", 1, u"mnuActionBase", N, 411, 2));
    t.push_back(Line(u"mnuAction", 2, u"mnuActionBase"));
    t.push_back(Item(u"mnuAction", 3, u"mnuActionBase", N, 304, 2));
    t.push_back(Item(u"mnuAction", 4, u"mnuActionBase", N, 305, 2));
    t.push_back(Line(u"mnuAction", 5, u"mnuActionBase"));
    t.push_back(Item(u"mnuAction", 6, u"mnuActionBase", N, 381, 2));
    t.push_back(Item(u"mnuActionArrange", 0, u"mnuAction", 6, 382, 2, {}, true));
    t.push_back(Item(u"mnuActionArrange", 1, u"mnuAction", 6, 383, 2, {}, true));
    t.push_back(Item(u"mnuActionArrange", 2, u"mnuAction", 6, 384, 2));
    t.push_back(Item(u"mnuActionArrange", 3, u"mnuAction", 6, 385, 2));
    t.push_back(Item(u"mnuAction", 9, u"mnuActionBase", N, 386, 2));
    t.push_back(Item(u"mnuActionProject", 0, u"mnuAction", 9, 387, 2));
    t.push_back(Item(u"mnuActionProject", 1, u"mnuAction", 9, 388, 2));
    t.push_back(Line(u"mnuAction", 10, u"mnuActionBase"));
    t.push_back(Item(u"mnuAction", 11, u"mnuActionBase", N, 323, 2));
    // Capture
    t.push_back(Top(u"mnuCaptureBase", 242, 3));
    t.push_back(Item(u"mnuCapture", 0, u"mnuCaptureBase", N, 329, 3));
    t.push_back(Item(u"mnuCapture", 1, u"mnuCaptureBase", N, 332, 3));
    t.push_back(Line(u"mnuCapture", 2, u"mnuCaptureBase"));
    t.push_back(Item(u"mnuCapture", 10, u"mnuCaptureBase", N, 125, 3));
    // Mask
    t.push_back(Top(u"mnuImageMaskBase", 444, 6, true));
    t.push_back(Item(u"mnuImageSizeControl", N, u"mnuImageMaskBase", N, 139, 6));
    // Both elements of this radio array are design items with texts of their own, so it has no row
    // in MakeArrays.
    t.push_back(Item(u"mnuOptionImageSizeControl", 0, u"mnuImageSizeControl", N, 156, 8));
    t.push_back(Item(u"mnuOptionImageSizeControl", 1, u"mnuImageSizeControl", N, 157, 8));
    t.push_back(Line(u"mnuImageMaskLine1", N, u"mnuImageMaskBase"));
    t.push_back(First(u"mnuImageMaskFile", u"mnuImageMaskBase", N));
    t.push_back(Line(u"mnuImageMaskLine2", N, u"mnuImageMaskBase"));
    t.push_back(Item(u"mnuImageMaskRndSelect", N, u"mnuImageMaskBase", N, 498, 6));
    // Image
    t.push_back(Top(u"mnuImageOptionBase", 429, 5, true));
    // The index identifies the item and need not follow its neighbour's; the order of these calls
    // gives the design order.
    const auto image = [&t](int16_t index, int32_t textId) {
        t.push_back(Item(u"mnuImageOption", index, u"mnuImageOptionBase", N, textId, 5));
    };
    const auto imageLine = [&t](int16_t index) { t.push_back(Line(u"mnuImageOption", index, u"mnuImageOptionBase")); };
    image(8, 343);
    imageLine(10);
    image(11, 296);
    image(12, 414);
    image(15, 285);
    image(18, 140);
    t.push_back(First(u"mnuOptionImageCutPos", u"mnuImageOption", 18));
    imageLine(20);
    image(21, 164);
    image(22, 427);
    image(23, 380);
    imageLine(25);
    image(37, 300);
    image(38, 430);
    t.push_back(First(u"mnuImageOptionShadowValue", u"mnuImageOption", 38));
    image(39, 432);
    imageLine(40);
    image(42, 451);
    imageLine(45);
    image(51, 167);
    t.push_back(First(u"mnuImageOptionLight", u"mnuImageOption", 51));
    image(52, 168);
    t.push_back(First(u"mnuImageOptionLightValue", u"mnuImageOption", 52));
    imageLine(55);
    image(56, 165);
    t.push_back(First(u"mnuImageOptionDraw", u"mnuImageOption", 56));
    image(57, 166);
    t.push_back(First(u"mnuImageOptionDrawValue", u"mnuImageOption", 57));
    imageLine(60);
    image(75, 109);
    // Option
    t.push_back(Top(u"mnuOptionBase", 228, 4));
    const auto option = [&t](int16_t index, int32_t textId, std::u16string_view key = {}) {
        t.push_back(Item(u"mnuOption", index, u"mnuOptionBase", N, textId, 4, key));
    };
    option(1, 370, u"F8");
    t.push_back(Line(u"mnuOption", 4, u"mnuOptionBase"));
    option(5, 229);
    t.push_back(First(u"mnuOptionCheckerBoard", u"mnuOption", 5));
    option(6, 231);
    option(7, 390);
    option(8, 234);
    option(9, 235);
    t.push_back(First(u"mnuOptionToolbarOpacity", u"mnuOption", 9));
    // Shares its parent with the opacity choices but has another name, which keeps this separator
    // and the item after it out of that radio array.
    t.push_back(Line(u"mnuOptionToolbar", 0, u"mnuOption", 9));
    t.push_back(Item(u"mnuOptionToolbar", 1, u"mnuOption", 9, 431, 8));
    option(10, 355);
    t.push_back(First(u"mnuOptionWindowsOpacity", u"mnuOption", 10));
    option(11, 356);
    t.push_back(Item(u"mnuOptionSystem", 0, u"mnuOption", 11, 358, 8));
    t.push_back(Item(u"mnuOptionSystem", 1, u"mnuOption", 11, 359, 8));
    t.push_back(Line(u"mnuOption", 12, u"mnuOptionBase"));
    option(13, 224);
    // The caption is the folder handed to SetUpMainMenus; the literal only names the setting and
    // is not read when the caption is made. MainMenuOptions later reads the folder back from this
    // item.
    t.push_back({.name = u"mnuOptionFolder", .index = 0, .parent = u"mnuOption", .parentIndex = 13,
                 .source = S::Setting, .literal = u"OutputFolder", .step = 7});
    t.push_back(Line(u"mnuOptionFolder", 1, u"mnuOption", 13));
    t.push_back(Item(u"mnuOptionFolder", 2, u"mnuOption", 13, 368, 7));
    option(14, 227);
    option(15, 223);
    // Help
    t.push_back(Top(u"mnuHelpBase", 123, 10));
    t.push_back(Item(u"mnuHelp", 0, u"mnuHelpBase", N, 131, 10, u"F1"));
    t.push_back(Item(u"mnuHelp", 1, u"mnuHelpBase", N, 299, 10));
    t.push_back(Line(u"mnuHelp", 2, u"mnuHelpBase"));
    t.push_back(Item(u"mnuHelp", 3, u"mnuHelpBase", N, 124, 10));
    return t;
}

// A Texts row needs one more id than its last index, as elements count from 0: last 12 goes with
// 13 ids. An element without an id would get an empty caption. Rows that give no step take the
// default 9 and so are loaded after the single items of steps 1 to 8; only mnuActionElements comes
// earlier, in step 2.
std::vector<MainMenuArray> MakeArrays() {
    using R = MenuArrayRule;
    return {
        {u"mnuActionElements", 12, R::Texts, {197, 348, 324, 325, 345, 326, 350, 351, 369, 308, 154, 159, 389}, 2},
        {u"mnuOptionCheckerBoard", 3, R::Texts, {292, 293, 232, 360}},
        {u"mnuOptionImageCutPos", 4, R::Texts, {260, 253, 252, 254, 276}},
        {u"mnuImageOptionShadowValue", 9, R::TensPercent, {}},
        {u"mnuImageOptionLight", 11, R::NumberedStyle, {248}},
        {u"mnuImageOptionLightValue", 9, R::TensPercent, {}},
        {u"mnuImageOptionDraw", 6, R::NumberedStyle, {268}},
        {u"mnuImageOptionDrawValue", 9, R::TensPercent, {}},
        {u"mnuOptionToolbarOpacity", 9, R::TensPercent, {}},
        {u"mnuOptionWindowsOpacity", 4, R::WindowPercent, {}},
        {u"mnuImageMaskFile", 3, R::Texts, {249, 233, 298, 444}},
    };
}

std::u16string CaptionOf(const MainMenuEntry& e, std::u16string_view outputFolder) {
    switch (e.source) {
    case S::Separator: return u"-";
    case S::UiText: return UiText(e.textId);
    // Ampersands in the folder name are doubled here, and PathOfMenuCaption undoes that when the
    // folder is read back.
    case S::Setting: return MenuCaptionOfPath(outputFolder);
    case S::ArrayRule: break;
    }
    return {};
}

void LoadAndCaption(MenuModel& menus, const MainMenuArray& array) {
    for (int16_t i = 1; i <= array.last; ++i) menus.Load(array.name, i);
    // Starts at 0, unlike the load: element 0 is in the tree, but RunStep leaves its caption to
    // this loop.
    for (int16_t i = 0; i <= array.last; ++i)
        if (MenuItem* item = menus.Find(array.name, i)) item->SetCaption(MainMenuArrayCaption(array, i));
}

void RunStep(MenuModel& menus, int8_t step, std::u16string_view outputFolder) {
    // Elements are loaded before any caption of the step is set.
    for (const MainMenuArray& array : MainMenuArrays())
        if (array.step == step) LoadAndCaption(menus, array);
    for (const MainMenuEntry& e : MainMenuTree()) {
        // Array elements are passed over because LoadAndCaption has already given them their
        // captions; going on would overwrite them with the empty text CaptionOf returns for that
        // source.
        if (e.step != step || e.source == S::ArrayRule) continue;
        MenuItem* item = menus.Find(e.name, e.index);
        if (!item) continue;
        item->SetCaption(CaptionOf(e, outputFolder));
        // Items are hidden only when their step runs, so between the design and the set-up they
        // are still visible.
        if (e.hiddenAtLoad) item->SetVisible(false);
    }
}
}  // namespace

const std::vector<MainMenuEntry>& MainMenuTree() {
    // Built on the first call and kept for the life of the program, so callers may hold the
    // reference. The names in it are views of string literals and stay valid as well.
    static const std::vector<MainMenuEntry> tree = MakeTree();
    return tree;
}

const std::vector<MainMenuArray>& MainMenuArrays() {
    static const std::vector<MainMenuArray> arrays = MakeArrays();
    return arrays;
}

std::u16string MainMenuArrayCaption(const MainMenuArray& array, int16_t index) {
    if (index < 0 || index > array.last) return {};
    switch (array.rule) {
    case MenuArrayRule::Texts:
        return static_cast<size_t>(index) < array.textIds.size() ? UiText(array.textIds[static_cast<size_t>(index)])
                                                                  : std::u16string();
    // Counts from 10, not 0: index 0 gives 10% and index 9 gives 100%.
    case MenuArrayRule::TensPercent: return NumberText(10 * (index + 1)) + u"%";
    // Index 0 gives 80% and index 4, the last element of the window opacity array, gives 100%.
    case MenuArrayRule::WindowPercent: return NumberText(80 + 5 * index) + u"%";
    case MenuArrayRule::NumberedStyle:
        // Element 0 has a fixed text of its own and does not use the ids of the row.
        if (index == 0) return UiText(249);
        // The zero keeps the numbers two digits wide: with id 248, index 3 gives that text
        // followed by 03, and index 11 gives it followed by 11.
        return UiText(array.textIds.empty() ? 0 : array.textIds[0]) + (index < 10 ? u"0" : u"") + NumberText(index);
    }
    return {};
}

void BuildMainMenuDesign(MenuModel& menus) {
    for (const MainMenuEntry& e : MainMenuTree()) {
        // Other captions stay empty until their step, as the design uses no UI text.
        const std::u16string caption = e.source == S::Separator ? u"-" : u"";
        if (e.parent.empty()) {
            menus.AddTopMenu(std::u16string(e.name), caption);
            continue;
        }
        // An entry whose parent is not found is left out without a message, and entries below it
        // are then left out too unless their parent name and index match another item.
        if (MenuItem* parent = menus.Find(e.parent, e.parentIndex))
            menus.AddItem(*parent, std::u16string(e.name), e.index, caption, ParseShortcut(e.shortcut));
    }
}

void SetUpMainMenus(MenuModel& menus, std::u16string_view outputFolder) {
    // The steps run in ascending order; the output folder is used only in step 7, where the one
    // entry with the Setting source stands.
    for (int8_t step = 1; step <= 9; ++step) RunStep(menus, step, outputFolder);
}

// The folder can be empty because no entry of step 10 takes its caption from the setting.
void SetUpHelpMenu(MenuModel& menus) { RunStep(menus, 10, {}); }
