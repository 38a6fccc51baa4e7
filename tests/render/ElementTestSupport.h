// What the element renderer's tests share: the built-in UI texts in force
// (put back afterwards) and records made from the editor's starting values.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/ProgramValuesGuard.h"
#include "app/modLanguage.h"
#include "render/layers/ElementRecord.h"

class ElementTest : public ::testing::Test {
protected:
    void SetUp() override { FillLanguageTexts(Language(), nullptr, u"Quillmara 1.0 beta", u"Quillmara"); }

    // The starting record with the given fields changed.
    template <typename Edit>
    static ElementRecord Record(Edit edit) {
        ElementRecord r = StartingElementRecord(u"Quillmara");
        edit(r);
        return r;
    }

private:
    ProgramValuesGuard guard_;
};

inline std::string Narrow(std::u16string_view t) { return std::string(t.begin(), t.end()); }
