/*
 * Puts the shared application and language texts into a starting state, and prepares settings rows
 * and a host that belong to the caller.
 */
#include "bench/BenchHeadless_win.h"

#include "app/SettingText.h"
#include "app/SettingsTable.h"
#include "app/modLanguage.h"

AppState& ReadyHeadlessApp() {
    FillLanguageTexts(Language(), nullptr, u"Quillmara", u"Quillmara");
    AppState& app = App();
    app.Window.Set(WindowState::Idle);
    app.ProductName = u"Quillmara";
    app.ListSeparator = u"||";
    // A default that does not read as a number leaves the offset as it was.
    if (auto v = TextToSingle(StartupDefault(u"DefaultImageReflectionValuePercentOffset")))
        app.ReflectionPercentOffset = *v;
    return app;
}

StandInSettingsRows FreshRows(const std::string& size) {
    StandInSettingsRows rows = StandInSettingsRows::WithDefaults();
    rows.SetListFromKey(u"ImageSize", std::u16string(size.begin(), size.end()));
    return rows;
}

void FreshHost(HeadlessComposeHost& host) {
    host.useDisk = true;
    host.options[ComposeOption::OutputInfo] = true;
    host.radios[ComposeRadio::ImageSizeControl] = 0;
}
