// The start-up sequence's services on Windows: the common controls, the
// version resource, the program folder, the registry and the language file.
#pragma once
#include <functional>

#include "app/modMain.h"

class WinStartupServices : public IStartupServices {
public:
    explicit WinStartupServices(std::function<void()> loadMainWindow) : loadMainWindow_(std::move(loadMainWindow)) {}

    void InitCommonControls() override;
    void InitThemedControls() override;
    void* LoadHandCursor() override;
    ProgramVersion ReadProgramVersion() override;
    std::u16string ProgramFolder() override;
    std::u16string ExePath() override;
    void LoadLanguageTexts(const AppState& app) override;
    void RegisterFileType(const std::u16string& extension, const std::u16string& typeName,
                          const std::u16string& programPath) override;
    std::u16string ReadSetting(const std::u16string& key, const std::u16string& name,
                               const std::u16string& defaultValue) override;
    void WriteSetting(const std::u16string& key, const std::u16string& name, const std::u16string& value) override;
    void RemoveKey(const std::u16string& key) override;
    bool FileExists(const std::u16string& path) override;
    void RemoveFile(const std::u16string& path) override;
    int32_t ScreenWidth() override;
    int32_t ScreenHeight() override;
    void LoadMainWindow() override;

private:
    std::function<void()> loadMainWindow_;
};

// The program's entry procedure: every start-up step in order, ending in the
// main window's load.
void Main(std::function<void()> loadMainWindow);
