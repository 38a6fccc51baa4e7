/*
 * Holds the fixed list of menu handler names and uses it to put one recording handler under each
 * name.
 */
#include "mainwindow/MainCommands.h"

// Built on the first call and kept for the program's life, so the returned reference stays valid;
// the views point at string literals.
const std::vector<std::u16string_view>& MainMenuHandlerNames() {
    static const std::vector<std::u16string_view> names = {
        u"mnuOpen", u"mnuCreate", u"mnuSaveAs", u"mnuSavePreview", u"mnuReload", u"mnuClear",
        u"mnuSaveTemplate", u"mnuSaveProgram", u"mnuBatchProcessing", u"mnuExit",
        u"mnuEdit", u"mnuRefresh",
        u"mnuAction", u"mnuActionElements", u"mnuActionArrange", u"mnuActionProject",
        u"mnuCapture",
        u"mnuOptionImageSizeControl", u"mnuImageMaskFile", u"mnuImageMaskRndSelect",
        u"mnuImageOption", u"mnuOptionImageCutPos", u"mnuImageOptionShadowValue", u"mnuImageOptionLight",
        u"mnuImageOptionLightValue", u"mnuImageOptionDraw", u"mnuImageOptionDrawValue",
        u"mnuOption", u"mnuOptionCheckerBoard", u"mnuOptionToolbarOpacity", u"mnuOptionToolbar",
        u"mnuOptionWindowsOpacity", u"mnuOptionSystem", u"mnuOptionFolder",
        u"mnuHelp",
    };
    return names;
}

// The handlers keep a pointer to this recorder, so it must stay in place for as long as the table
// can still dispatch to them.
void CommandRecorder::RegisterAll(CommandTable& table) {
    for (std::u16string_view name : MainMenuHandlerNames())
        table.Register(std::u16string(name),
                       [this](std::u16string_view n, int16_t index) { calls.emplace_back(std::u16string(n), index); });
}
