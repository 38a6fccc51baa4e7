/*
 * Builds the table of setting definitions at the first request and turns a definition into its
 * default text. BuildTable has one function after another append its group of rows through Add. A
 * lookup goes from FindSetting, by name, to DefaultText, which picks the main or the secondary
 * default, and on to Resolve, which makes the text. Rows kept outside the settings key stand in
 * the same table, but FindSetting passes over them. The Explorer verb functions at the end form
 * its key and command and decide whether a stored command must be replaced.
 */
#include "app/SettingsTable.h"

#include <algorithm>

#include "base/Text.h"
#include "app/clsDES.h"
#include "app/modCommon.h"
#include "app/modLanguage.h"

namespace {
using F = SettingForm;

// Lit, Ui and Fn each fill one of the three sources of a default and leave the other two empty;
// Resolve tells them apart by that.
SettingDefault Lit(std::u16string_view text) { return SettingDefault{text, 0, nullptr}; }
// Keeps the number, not the text: UiText is asked each time the default is resolved, so the table
// itself holds no wording of one language. The number must not be 0, which Resolve takes as "no UI
// text".
SettingDefault Ui(int32_t id) { return SettingDefault{{}, id, nullptr}; }
SettingDefault Fn(ComputedDefault f) { return SettingDefault{{}, 0, f}; }

// The product's home page: the slideshow's author line and the program-info
// trailer of saved pictures name the same address.
constexpr std::u16string_view kHomePage = u"https://brantwyk.example/quillmara";
// The author's mail address: the about box's mail link and the slideshow's
// author line by default.
constexpr std::u16string_view kAuthorMail = u"quillmara@brantwyk.example";

// Shared by the slideshow's title, its second author line and its file name, so these three
// defaults agree.
std::u16string PlayerName(const SettingEnvironment& e) { return e.productName + u" Pellago Player"; }

// Appends one row and leaves `place` and the secondary default as SettingDef sets them. A caller
// that needs something else changes t.back() right after the call, before another Add moves the
// end. `name` is the stored name itself: changing a letter of it would cut the program off from
// values already saved. `readers` and `writers` are descriptions; no code here acts on them.
void Add(std::vector<SettingDef>& t, std::u16string name, F form, SettingDefault def, std::u16string_view readers,
         std::u16string_view writers) {
    SettingDef d;
    d.name = std::move(name);
    d.form = form;
    d.byDefault = def;
    d.readers = readers;
    d.writers = writers;
    t.push_back(std::move(d));
}

// The two theme colours carry "&H" because TextToThemeColor gives no value for bare hexadecimal
// digits such as "E1D6D5".
void AddStartup(std::vector<SettingDef>& t) {
    Add(t, u"Version", F::Text, Lit(u"0"), u"start-up; main window at close", u"start-up, every start");
    Add(t, u"DefaultThemeStyle", F::Index, Lit(u"14"), u"start-up", u"none");
    Add(t, u"DefaultThemeColor", F::ThemeColor, Lit(u"&HE1D6D5"), u"start-up", u"main window palette swatch");
    static constexpr std::u16string_view palette[] = {u"&HFF80FF", u"&HE1D6D5", u"&HC0C0C0",
                                                      u"&H808080", u"&H7C5445", u"&H2B2B2B"};
    // Names count from 1 and the array from 0: ThemeColorPalette1 is &HFF80FF and
    // ThemeColorPalette6 is &H2B2B2B. The bound must match the length of `palette`.
    for (int i = 0; i < 6; ++i)
        Add(t, u"ThemeColorPalette" + NumberText(i + 1), F::ThemeColor, Lit(palette[i]), u"main window theme",
            u"main window, Ctrl + click on a swatch");
    Add(t, u"DefaultNewImageWidth", F::Number, Lit(u"240"), u"start-up", u"composition, after every composition");
    Add(t, u"DefaultNewImageHeight", F::Number, Lit(u"320"), u"start-up", u"composition, after every composition");
    Add(t, u"DefaultImageReflectionValuePercentOffset", F::Number, Lit(u"0.6"), u"start-up", u"none");
}

// One reader and one writer serve the whole group, so a row needs just its name, form and default.
void AddSettingsPanel(std::vector<SettingDef>& t) {
    constexpr std::u16string_view r = u"main window settings panel (load)";
    constexpr std::u16string_view w = u"main window settings panel (close)";
    struct Row { std::u16string_view name; F form; SettingDefault def; };
    // Colours in the F::ColorText form are bare hexadecimal digits without padding, as "CE" and
    // "0" show. They are not interchangeable with the "&H" texts of F::ThemeColor.
    const Row rows[] = {
        {u"ImageSize", F::ChoiceText, Ui(255)},
        {u"ImageFrameWidth", F::ChoiceText, Lit(u"0")},
        {u"ImageFrameColor", F::ColorText, Lit(u"FFFFFF")},
        {u"ImagePNGOpacity", F::ChoiceText, Lit(u"0")},
        {u"ImageOpacity", F::ChoiceText, Lit(u"100")},
        {u"ImageBorderFrameWidth", F::ChoiceText, Lit(u"0")},
        {u"ImageBorderColor", F::ColorText, Lit(u"0")},
        {u"ImageRadiusTL", F::ChoiceText, Ui(142)},
        {u"ImageRadiusTR", F::ChoiceText, Ui(142)},
        {u"ImageRadiusBL", F::ChoiceText, Ui(142)},
        {u"ImageRadiusBR", F::ChoiceText, Ui(142)},
        {u"ImageRadiusSize1", F::ChoiceText, Lit(u"0")},
        {u"ImageRadiusSize2", F::ChoiceText, Lit(u"0")},
        {u"ImageRadiusSize3", F::ChoiceText, Lit(u"0")},
        {u"ImageRadiusSize4", F::ChoiceText, Lit(u"0")},
        {u"ImageBackShapeFrameWidth", F::ChoiceText, Lit(u"0")},
        {u"ImageBackShapeColorStyle", F::ChoiceText, Ui(337)},
        {u"ImageBackShapeColor1", F::ColorText, Lit(u"FFFFFF")},
        {u"ImageBackShapeColor2", F::ColorText, Lit(u"CDCDCD")},
        {u"ImageBackShapeColor3", F::ColorText, Lit(u"2D2D2D")},
        {u"ImageOpacityBack", F::ChoiceText, Lit(u"100")},
        {u"ImageShadowStyle", F::ChoiceText, Ui(249)},
        {u"ImageShadowColor", F::ColorText, Lit(u"0")},
        {u"ImageShadowDepth", F::ChoiceText, Lit(u"3")},
        {u"ImageTornEdge1", F::ChoiceText, Lit(u"0")},
        {u"ImageTornEdge2", F::ChoiceText, Lit(u"0")},
        {u"ImageTornEdge3", F::ChoiceText, Lit(u"0")},
        {u"ImageTornEdge4", F::ChoiceText, Lit(u"0")},
        {u"ImageTagRadius", F::ChoiceText, Ui(249)},
        {u"ImageTagRadiusSize", F::ChoiceText, Lit(u"60")},
        {u"ImageTagRadiusColor", F::ColorText, Lit(u"CE")},
        {u"ImageTagRadiusBorderColor", F::ColorText, Lit(u"CE")},
        {u"ImageTagRadiusOpacity", F::ChoiceText, Lit(u"100")},
        {u"ImagePos", F::PositionText, Lit(u"0x0")},
        {u"ImageSize2", F::SizeText, Lit(u"0x0")},
        {u"ImageRotate", F::ChoiceText, Lit(u"0")},
        {u"ImageCanvasRotate", F::ChoiceText, Lit(u"0")},
        {u"ImageFlip", F::ChoiceText, Ui(249)},
    };
    for (const Row& row : rows) Add(t, std::u16string(row.name), row.form, row.def, r, w);
}

// Two defaults here depend on the environment, the text and the font, and are worked out when
// asked for rather than when the table is built.
void AddElementEditor(std::vector<SettingDef>& t) {
    constexpr std::u16string_view r = u"element editor, new element";
    constexpr std::u16string_view w = u"element editor (main window close)";
    struct Row { std::u16string_view name; F form; SettingDefault def; };
    // The "XxY" of ElementsPos2 holds no digits. NumbersAroundX would split it at the lower-case x
    // and read 0 on both sides, the same as for "0x0". In ElementsText, "\\n" is a backslash and
    // an n, two characters, not a line break.
    const Row rows[] = {
        {u"ElementsPos", F::PositionText, Lit(u"0x0")},
        {u"ElementsPos2", F::PositionText, Lit(u"XxY")},
        {u"ElementsText", F::Text,
         Fn([](const SettingEnvironment& e) { return e.productName + u"\\n" + UiText(189); })},
        {u"ElementsShape", F::ChoiceText, Ui(249)},
        {u"ElementsSize", F::SizeText, Lit(u"75x75")},
        {u"ElementsAngel", F::ChoiceText, Lit(u"0")},
        {u"ElementsDirection", F::ChoiceText, Ui(261)},
        {u"ElementsFontStyle", F::ChoiceText, Ui(249)},
        {u"ElementsFont", F::FontText, Fn([](const SettingEnvironment& e) { return e.mainWindowFont; })},
        {u"ElementsAlignment", F::ChoiceText, Ui(260)},
        {u"ElementsColorStyle", F::ChoiceText, Ui(340)},
        {u"ElementsColor", F::ColorText, Lit(u"FFFFFF")},
        {u"ElementsColor1", F::ColorText, Lit(u"A6A6FF")},
        {u"ElementsColor2", F::ColorText, Lit(u"FF")},
        {u"ElementsColor3", F::ColorText, Lit(u"0")},
        {u"ElementsImageFile", F::Path, Lit(u"")},
        {u"ElementsFrameWidth", F::ChoiceText, Lit(u"1")},
        {u"ElementsRadiusSize", F::ChoiceText, Lit(u"5")},
        {u"ElementsTouch", F::ChoiceText, Lit(u"20")},
        {u"ElementsTouchSize", F::ChoiceText, Lit(u"5")},
        {u"ElementsShadowStyle", F::ChoiceText, Ui(249)},
        {u"ElementsShadowColor", F::ColorText, Lit(u"0")},
        {u"ElementsShadowDepth", F::ChoiceText, Lit(u"1")},
        {u"ElementsReflection", F::ChoiceText, Ui(105)},
        {u"ElementsOpacity", F::ChoiceText, Lit(u"100")},
    };
    for (const Row& row : rows) Add(t, std::u16string(row.name), row.form, row.def, r, w);
}

// Check marks, radio choices and the main window's place and size. Flags take the "True" and
// "False" that FlagText writes; the radio choices are stored as numbers.
void AddMainWindowMenus(std::vector<SettingDef>& t) {
    struct Row { std::u16string_view name; std::u16string_view def; };
    const Row flags[] = {
        {u"ActionEnabled", u"False"}, {u"RefreshNow", u"True"}, {u"OutputInfo", u"True"},
        {u"ShowExif", u"False"}, {u"AutoShowTools", u"True"}, {u"ImageOverwrite", u"True"},
        {u"OutputToSource", u"False"}, {u"HighQuality", u"True"}, {u"ImageRegion", u"True"},
        {u"ImageRegionAuto", u"True"}, {u"ImageEffectSuperposition", u"False"},
        {u"ShowImageReflection", u"False"}, {u"ShowImageReflectionBlurEffect", u"False"},
        {u"ImageStyle", u"False"}, {u"ToolbarOpacityButton", u"True"},
    };
    for (const Row& row : flags)
        Add(t, std::u16string(row.name), F::Flag, Lit(row.def), u"main window load (check mark)",
            u"main window close (check mark)");
    Add(t, u"Toolbar", F::Flag, Lit(u"False"), u"nothing", u"main window close (crop toolbar shown)");
    Add(t, u"PrevInstance", F::Flag, Lit(u"True"), u"main window load (single-instance ready state)", u"nothing");

    // These differ from the flags in timing: the menu handler stores the choice when it runs, and
    // loading runs that handler, while the check marks are stored at close.
    const Row radios[] = {
        {u"ToolbarOpacity", u"4"}, {u"CreateCheckerBoard", u"0"}, {u"ImageReflectionValue", u"2"},
        {u"ImageLight", u"0"}, {u"ImageLightValue", u"4"}, {u"ImageDraw", u"0"}, {u"ImageDrawValue", u"1"},
        {u"ImageCut", u"0"}, {u"ImageSizeControl", u"0"},
    };
    for (const Row& row : radios)
        Add(t, std::u16string(row.name), F::Index, Lit(row.def), u"main window load (runs the menu handler)",
            u"the menu handler");
    Add(t, u"WindowsOpacity", F::Index, Lit(u"4"),
        u"main window load; template picker, slideshow builder, save options", u"the menu handler");
    // Acts on the WindowsOpacity row just added, so no Add may come between. Both assignments are
    // needed: without `hasSecondary`, DefaultText would give secondary windows the main window's
    // "4".
    t.back().secondary = Lit(u"5");  // leaves the secondary windows opaque
    t.back().hasSecondary = true;

    Add(t, u"WindowState", F::Index, Lit(u"0"), u"main window load", u"main window close");
    // Centres the window: a screen 28800 twips wide and a window of 13500 give (28800 - 13500) / 2
    // = 7650. The subtraction is done in long long so that it cannot overflow, and a screen
    // narrower than the window gives a negative position.
    Add(t, u"WindowPosX", F::Number, Fn([](const SettingEnvironment& e) {
            return NumberText((static_cast<long long>(e.screenWidthTwips) - kDefaultWindowWidth) / 2);
        }),
        u"main window load (normal state)", u"main window close (normal state)");
    // The same sum for the height: 16200 and 9000 give 3600.
    Add(t, u"WindowPosY", F::Number, Fn([](const SettingEnvironment& e) {
            return NumberText((static_cast<long long>(e.screenHeightTwips) - kDefaultWindowHeight) / 2);
        }),
        u"main window load (normal state)", u"main window close (normal state)");
    // The positions above are computed from kDefaultWindowWidth and kDefaultWindowHeight, not from
    // these texts. A window opened with all four defaults is centred only while the constants
    // equal 13500 and 9000, so change them together.
    Add(t, u"WindowWidth", F::Number, Lit(u"13500"), u"main window load (normal state)",
        u"main window close (normal state)");
    Add(t, u"WindowHeight", F::Number, Lit(u"9000"), u"main window load (normal state)",
        u"main window close (normal state)");
}

// Rows of the batch, pen and effect panels. The input folder's default is taken from the
// environment at each request, so nothing about the user's folders is fixed in the table.
void AddPopupPanel(std::vector<SettingDef>& t) {
    Add(t, u"InputFolder", F::Path, Fn([](const SettingEnvironment& e) { return e.picturesFolder; }),
        u"batch panel", u"batch panel row");
    Add(t, u"BatchProcessingFormat", F::ChoiceText, Lit(u"*.jpg"), u"batch panel", u"batch panel row");
    Add(t, u"BatchProcessingSubFolder", F::ChoiceText, Ui(105), u"batch panel", u"batch panel row");
    Add(t, u"DrawPenColor", F::ColorText, Lit(u"0"), u"pen panel, drawing", u"pen panel row");
    Add(t, u"DrawPenWidth", F::Number, Lit(u"5"), u"pen panel, drawing", u"pen panel row");
    Add(t, u"DrawPenOpacity", F::Number, Lit(u"100"), u"pen panel, drawing", u"pen panel row");
    Add(t, u"DrawPenEnable", F::ChoiceText, Ui(378), u"pen panel, drawing, composition",
        u"pen panel, pen mode row");
    // ImageEffect1 .. ImageEffect118 switch pixel effects 0 .. 117.
    for (int n = 1; n <= 118; ++n)
        Add(t, u"ImageEffect" + NumberText(n), F::Flag, Lit(u"False"), u"effect list, composition",
            u"effect list, all-effects-off command");
}

void AddOutputAndWindows(std::vector<SettingDef>& t) {
    // OutputFolder and InitialDir both begin at the desktop but are separate settings, so storing
    // one leaves the other where it was.
    auto desktop = [](const SettingEnvironment& e) { return e.desktopFolder; };
    Add(t, u"OutputFolder", F::Path, Fn(desktop), u"main window load (output-folder item)", u"output-folder menu");
    Add(t, u"InitialDir", F::Path, Fn(desktop), u"open dialog", u"open dialog (folder of the chosen file)");
    Add(t, u"ImageFormat", F::Index, Lit(u"1"), u"save as, save options, template picker, composition",
        u"save options; template picker (\"2\" for an animated border)");
    Add(t, u"ImageQuality", F::Number, Lit(u"85"), u"save options, captures, composition", u"save options");
    Add(t, u"ImageDPI", F::Index, Lit(u"0"), u"save options, composition", u"save options (jpg, png, bmp, tif)");
    Add(t, u"GIFTransparent", F::Flag, Lit(u"True"), u"save options, composition", u"save options (gif)");
    Add(t, u"TGACompress", F::Flag, Lit(u"True"), u"save options, composition", u"save options (tga)");
    Add(t, u"IconFormat", F::Flag, Lit(u"False"), u"save options, composition", u"save options (ico)");
    Add(t, u"HomePage", F::Text, Lit(kHomePage), u"composition (program-info trailer of saved pictures), about box",
        u"none");
    Add(t, u"AuthorMail", F::Text, Lit(kAuthorMail), u"about box (mail link)", u"none");
    Add(t, u"ImageMask", F::Path, Lit(u""), u"main window, composition, template picker",
        u"template installation, random mask, masks menu, template picker, quick schemes");
    Add(t, u"UserMode", F::Index, Lit(u"0"), u"main window, welcome window",
        u"welcome window; template picker (MaskKind + 1)");
    // A check value is the number "1", not the "True" of the flags around it; TextToFlag reads
    // both as true.
    Add(t, u"ShowTip", F::CheckValue, Lit(u"1"), u"main window load, welcome window", u"welcome window close");
    // The key text of every enciphered file (element scripts, projects,
    // templates); its default keeps files written by earlier versions readable.
    Add(t, u"CipherKeyText", F::Text, Lit(kDefaultCipherKeyText), u"file cipher users (scripts, projects, templates)",
        u"none");
}

// Rows of the slideshow builder's list. Four of the texts are computed from the product name or
// the desktop folder, so they need a filled environment.
void AddSlideshowBuilder(std::vector<SettingDef>& t) {
    constexpr std::u16string_view r = u"slideshow builder list";
    constexpr std::u16string_view w = u"slideshow builder close";
    struct Row { std::u16string_view name; F form; SettingDefault def; };
    const Row rows[] = {
        {u"CreateProgramMode", F::ChoiceText, Ui(483)},
        {u"CreateProgramTitle", F::Text, Fn([](const SettingEnvironment& e) { return PlayerName(e); })},
        {u"CreateProgramBackColor", F::ThemeColor, Lit(u"&HE1D6D5")},
        {u"CreateProgramImageArrange", F::ChoiceText, Ui(480)},
        {u"CreateProgramMusicFile", F::Path, Lit(u"")},
        {u"CreateProgramEnableImageShow", F::ChoiceText, Ui(105)},
        {u"CreateProgramImageFolder", F::Path, Lit(u"")},
        {u"CreateProgramEffect", F::ChoiceText, Ui(104)},
        {u"CreateProgramImageTime", F::Number, Lit(u"3")},
        {u"CreateProgramImageStyle", F::ChoiceText, Ui(476)},
        {u"CreateProgramAutoPlay", F::ChoiceText, Ui(104)},
        {u"CreateProgramShowTools", F::ChoiceText, Ui(104)},
        {u"CreateProgramShowFileName", F::ChoiceText, Ui(105)},
        {u"CreateProgramFontColor", F::ColorText, Lit(u"0")},
        {u"CreateProgramAuthorInfo1", F::Text, Fn([](const SettingEnvironment& e) { return e.productName; })},
        {u"CreateProgramAuthorInfo2", F::Text, Fn([](const SettingEnvironment& e) { return PlayerName(e); })},
        {u"CreateProgramAuthorInfo3", F::Text, Lit(kAuthorMail)},
        {u"CreateProgramAuthorInfo4", F::Text, Lit(kHomePage)},
        {u"CreateProgramFileName", F::Path, Fn([](const SettingEnvironment& e) {
             // The folder needs its backslash before the name is joined on: "C:\Desk" must become
             // "C:\Desk\" first, or the two would run together.
             return WithBackslash(e.desktopFolder) + PlayerName(e) + u".exe";
         })},
    };
    for (const Row& row : rows) Add(t, std::u16string(row.name), row.form, row.def, r, w);
    // Replaces the writer of the last row, so CreateProgramFileName has to stay at the end of
    // `rows`. A row added after it would get this description instead.
    t.back().writers = u"slideshow builder file field";
}

// Rows for values that live elsewhere in the registry. They describe the place and its users;
// ReadSetting does not find their definitions.
void AddOutsideSettingsKey(std::vector<SettingDef>& t) {
    Add(t, u"", F::Text, Lit(u""), u"main window Option menu (item 0)",
        u"main window Option menu (item 0 writes, item 1 removes)");
    // Keeps the row with the empty name out of FindSetting, so a lookup of an empty name finds
    // nothing.
    t.back().place = SettingPlace::ExplorerVerb;
    // Gives url1 to url24, each marked with its place straight after it is added.
    for (int n = 1; n <= 24; ++n) {
        Add(t, u"url" + NumberText(n), F::Text, Lit(u""), u"web window address list", u"never");
        t.back().place = SettingPlace::TypedUrls;
    }
}

// The order of the calls is the order of the table. FindSetting stops at the first match, so a
// name added twice would hide the later row.
std::vector<SettingDef> BuildTable() {
    std::vector<SettingDef> t;
    AddStartup(t);
    AddSettingsPanel(t);
    AddElementEditor(t);
    AddMainWindowMenus(t);
    AddPopupPanel(t);
    AddOutputAndWindows(t);
    AddSlideshowBuilder(t);
    AddOutsideSettingsKey(t);
    return t;
}

// The order of the tests matters: the literal comes last because an empty one is a proper default,
// as for ImageMask, and cannot be used to detect that another source is meant.
std::u16string Resolve(const SettingDefault& d, const SettingEnvironment& env) {
    if (d.compute) return d.compute(env);
    if (d.uiTextId != 0) return UiText(d.uiTextId);
    return std::u16string(d.literal);
}

// Changes A to Z and nothing else, whatever the locale. Paths that differ in the case of an
// accented letter therefore compare as different.
char16_t LowerAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

// The sizes are compared first because std::equal reads as many characters from `b` as `a` has and
// would run past a shorter `b`.
bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return LowerAscii(x) == LowerAscii(y); });
}
}  // namespace

// Built once and constant afterwards, so the pointers FindSetting gives out stay good until static
// objects are destroyed at exit.
const std::vector<SettingDef>& SettingsTable() {
    static const std::vector<SettingDef> table = BuildTable();
    return table;
}

// Compares names exactly, case included: "imagesize" does not find ImageSize. An unknown name
// gives null, which callers must test.
const SettingDef* FindSetting(std::u16string_view name) {
    for (const SettingDef& d : SettingsTable())
        if (d.place == SettingPlace::SettingsKey && d.name == name) return &d;
    return nullptr;
}

// A secondary window without a default of its own gets the main one. Of the rows here
// WindowsOpacity alone has two: "5" for a secondary window, "4" otherwise.
std::u16string DefaultText(const SettingDef& def, SettingReader reader, const SettingEnvironment& env) {
    if (reader == SettingReader::SecondaryWindow && def.hasSecondary) return Resolve(def.secondary, env);
    return Resolve(def.byDefault, env);
}

// An unknown name and a setting whose default is empty both give an empty text; a caller that must
// tell them apart needs FindSetting.
std::u16string SettingDefaultText(std::u16string_view name, const SettingEnvironment& env, SettingReader reader) {
    const SettingDef* def = FindSetting(name);
    return def ? DefaultText(*def, reader, env) : std::u16string();
}

// Passes an empty environment, so it suits settings with a fixed default, such as Version with
// "0". A default computed from folders, font, product name or screen size would lack its input.
std::u16string StartupDefault(std::u16string_view name) { return SettingDefaultText(name, SettingEnvironment{}); }

// The "*" class covers files of every type. The last part is a UI text, so the key follows the
// language that UiText answers in.
std::u16string ExplorerVerbKey() { return u"*\\Shell\\" + UiText(357); }

// Explorer puts the chosen file in place of %1. Both parts are quoted so that a path with blanks
// arrives as one argument: C:\My Apps\e.exe gives "C:\My Apps\e.exe" "%1".
std::u16string ExplorerVerbCommand(std::u16string_view programPath) {
    return u"\"" + std::u16string(programPath) + u"\" \"%1\"";
}

// Two spellings of the command count as current, the quoted one and the plain C:\Apps\e.exe %1, in
// any case of A to Z. Anything else, such as the path of a program since moved to another folder,
// asks for a new write.
bool ExplorerVerbNeedsWrite(std::u16string_view stored, std::u16string_view programPath) {
    if (stored.empty()) return true;
    const std::u16string unquoted = std::u16string(programPath) + u" %1";
    return !EqualsNoCase(stored, ExplorerVerbCommand(programPath)) && !EqualsNoCase(stored, unquoted);
}
