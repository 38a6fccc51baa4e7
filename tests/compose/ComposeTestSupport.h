// What the composition tests share: the program values and UI texts they
// need, put back afterwards, and plain stand-ins for the two lists.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/ISettingsRows.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "compose/SettingsRowChoices.h"
#include "render/layers/IElementList.h"

class ComposeTest : public ::testing::Test {
protected:
    // Both globals are copied before they are overwritten, since TearDown puts these copies back;
    // a derived fixture therefore calls this first and changes App() afterwards.
    void SetUp() override {
        savedApp_ = App();
        savedLanguage_ = Language();
        App().ProductName = u"Quillmara";
        App().VersionKey = MakeVersionKey({u"Quillmara", 3, 9, 7});
        App().ListSeparator = u"||";
        FillLanguageTexts(Language(), nullptr, u"Quillmara 3.9.7 beta", u"Quillmara");
    }
    void TearDown() override {
        App() = savedApp_;
        Language() = savedLanguage_;
    }

private:
    AppState savedApp_;
    LanguageTexts savedLanguage_;
};

// Settings rows as given, in order; a key may repeat (the first counts).
class KeyedRows : public ISettingsRows {
public:
    KeyedRows() = default;
    KeyedRows(std::initializer_list<std::pair<std::u16string, std::u16string>> rows) : rows_(rows) {}

    int32_t ListCount() const override { return static_cast<int32_t>(rows_.size()); }
    // An index outside the list, negative ones included since the cast makes them huge, throws
    // std::out_of_range instead of reading past the rows.
    std::u16string ListKey(int32_t i) const override { return rows_.at(static_cast<size_t>(i)).first; }
    std::u16string List(int32_t i) const override { return rows_.at(static_cast<size_t>(i)).second; }
    // An empty key matches no row, not even one stored with an empty key. No match gives empty
    // text, which looks the same as a row whose text is empty.
    std::u16string ListFromKey(std::u16string_view key) const override {
        for (const auto& r : rows_)
            if (!key.empty() && r.first == key) return r.second;
        return {};
    }
    // Changes the first row with this key and stops. An unknown or empty key is ignored; no row is
    // added.
    void SetListFromKey(std::u16string_view key, std::u16string_view text) override {
        for (auto& r : rows_)
            if (!key.empty() && r.first == key) {
                r.second = std::u16string(text);
                return;
            }
    }
    // Turns a position into the text SettingsRowChoices lists there and stores that. With three
    // choices, 0 to 2 are taken, while -1 and 3 leave the row as it was.
    void SetComboListIndexFromKey(std::u16string_view key, int32_t position) override {
        const std::vector<std::u16string> choices = SettingsRowChoices(key);
        if (position >= 0 && position < static_cast<int32_t>(choices.size()))
            SetListFromKey(key, choices[static_cast<size_t>(position)]);
    }
    void SetRefresh(bool on) override { refreshLog.push_back(on); }

    std::vector<bool> refreshLog;

private:
    std::vector<std::pair<std::u16string, std::u16string>> rows_;
};

struct ElementRow {
    std::u16string key, text, other;
    bool checked = false;
    std::u16string title;
    bool operator==(const ElementRow&) const = default;
};

// GoogleTest finds this by argument lookup, so it stays in the namespace of ElementRow. The key is
// not printed: two rows that differ in it alone compare unequal yet print the same.
inline void PrintTo(const ElementRow& r, std::ostream* os) {
    *os << testing::PrintToString(r.text) << " checked " << r.checked << " title " << testing::PrintToString(r.title)
        << " record " << testing::PrintToString(r.other);
}

class ElementRows : public IElementList {
public:
    int32_t ListCount() const override { return static_cast<int32_t>(rows.size()); }
    void SetListIndex(int32_t) override {}
    std::u16string List(int32_t i) const override { return rows.at(static_cast<size_t>(i)).text; }
    bool ListIndexChecked(int32_t i) const override { return rows.at(static_cast<size_t>(i)).checked; }
    std::u16string ListOther(int32_t i) const override { return rows.at(static_cast<size_t>(i)).other; }
    void Clear() override { rows.clear(); }
    void AddItem(const std::u16string& key, const std::u16string& text, const std::u16string& other, bool checked,
                 const std::u16string& title) override {
        // Filled by position, so the order must follow the fields of ElementRow; key, text and
        // other share a type, and a swap would still compile.
        rows.push_back({key, text, other, checked, title});
    }
    void SetRefresh(bool on) override { refreshLog.push_back(on); }

    std::vector<ElementRow> rows;
    // Clear leaves this log alone, so it spans the refills of a list.
    std::vector<bool> refreshLog;
};
