// Shared by the slideshow builder's tests: the builder's property rows in a
// list with a plain window side, and a stand-in main-window element list.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "app/SettingsTable.h"
#include "app/modLanguage.h"
#include "controls/ListboxTestSupport.h"
#include "render/layers/IElementList.h"
#include "windows/SlideshowRows.h"

inline SettingEnvironment SlideshowTestEnvironment() {
    SettingEnvironment env;
    env.desktopFolder = u"C:\\Users\\q\\Desktop";
    env.productName = u"Quillmara";
    return env;
}

// The property rows from `stored` values (the rest at their defaults).
inline void FillSlideshowRows(ListboxModel& list, const std::map<std::u16string, std::u16string>& stored = {}) {
    FillLanguageTexts(Language(), nullptr, u"Quillmara 1.0 beta", u"Quillmara");
    const auto read = [&](std::u16string_view name, std::u16string_view def) {
        const auto it = stored.find(std::u16string(name));
        return it == stored.end() ? std::u16string(def) : it->second;
    };
    for (const ListItemArgs& row : SlideshowPropertyRows(read, SlideshowTestEnvironment())) list.AddItem(row);
}

struct ElementRow {
    std::u16string key;
    bool checked;
    std::u16string record;
};

class FakeElementList : public IElementList {
public:
    std::vector<ElementRow> rows;
    int32_t ListCount() const override { return static_cast<int32_t>(rows.size()); }
    void SetListIndex(int32_t) override {}
    std::u16string List(int32_t) const override { return u""; }
    bool ListIndexChecked(int32_t i) const override { return rows[static_cast<size_t>(i)].checked; }
    std::u16string ListOther(int32_t i) const override { return rows[static_cast<size_t>(i)].record; }
    void Clear() override { rows.clear(); }
    void AddItem(const std::u16string& key, const std::u16string&, const std::u16string& other, bool checked,
                 const std::u16string&) override {
        rows.push_back({key, checked, other});
    }
    void SetRefresh(bool) override {}
    std::u16string Key(int32_t i) const { return rows[static_cast<size_t>(i)].key; }
};

// An element record: position, text, shape, size, then further fields.
inline std::u16string ElementRecordText(std::u16string_view position, std::u16string_view text,
                                        std::u16string_view shape, std::u16string_view size) {
    return std::u16string(position) + u"||" + std::u16string(text) + u"||" + std::u16string(shape) + u"||" +
           std::u16string(size) + u"||0||";
}
