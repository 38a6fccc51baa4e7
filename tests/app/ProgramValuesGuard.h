// Keeps the program-wide values and the UI texts as they were before a test:
// a test that sets them leaves nothing behind for the next one, so every
// case of a test executable can run in one process.
#pragma once
#include "app/modLanguage.h"
#include "app/modMain.h"

class ProgramValuesGuard {
public:
    ProgramValuesGuard() : app_(App()), texts_(Language()) {}
    ~ProgramValuesGuard() {
        App() = app_;
        Language() = texts_;
    }
    ProgramValuesGuard(const ProgramValuesGuard&) = delete;
    ProgramValuesGuard& operator=(const ProgramValuesGuard&) = delete;

private:
    AppState app_;
    LanguageTexts texts_;
};
