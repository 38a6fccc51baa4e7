// Shared by the slideshow builder's tests: the builder's property rows in a
// list with a plain window side, and a stand-in main-window element list.
#pragma once
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/SettingsTable.h"
#include "app/modLanguage.h"
#include "controls/ListboxTestSupport.h"
#include "render/layers/IElementList.h"
#include "windows/SlideshowRows.h"
#include "windows/SlideshowWriter.h"
#include "app/TestFiles.h"
#include "base/ProgressSink.h"

// A fixed desktop and product name make the default texts the same on every machine, so tests can
// compare whole paths.
inline SettingEnvironment SlideshowTestEnvironment() {
    SettingEnvironment env;
    env.desktopFolder = u"C:\\Users\\q\\Desktop";
    env.productName = u"Quillmara";
    return env;
}

// The property rows from `stored` values (the rest at their defaults).
inline void FillSlideshowRows(ListboxModel& list, const std::map<std::u16string, std::u16string>& stored = {}) {
    // Must come before the rows are built, since their titles and default texts are in the chosen
    // language.
    FillLanguageTexts(Language(), nullptr, u"Quillmara 1.0 beta", u"Quillmara");
    // An absent name yields the default, but a name stored with an empty text yields the empty
    // text. `stored` is captured by reference, which suffices because the reader is used only
    // within this call.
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

// A list that keeps just key, check mark and record. List() always returns an empty text, so code
// tested with it has to take an element's text from the record. Indexes are not checked and must
// lie between 0 and ListCount() - 1.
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
    // Not part of IElementList; tests pass it to SlideshowButtonRows through a callback.
    std::u16string Key(int32_t i) const { return rows[static_cast<size_t>(i)].key; }
};

// An element record: position, text, shape, size, then further fields.
inline std::u16string ElementRecordText(std::u16string_view position, std::u16string_view text,
                                        std::u16string_view shape, std::u16string_view size) {
    // With 10x20, 开始, 按钮 and 75x75 the result is "10x20||开始||按钮||75x75||0||".
    return std::u16string(position) + u"||" + std::u16string(text) + u"||" + std::u16string(shape) + u"||" +
           std::u16string(size) + u"||0||";
}

class RecordingProgress : public IProgressSink {
public:
    // Starts at 100 so that a test can tell a range never set from one set to the number of
    // photos.
    int32_t max = 100;
    std::vector<int32_t> values;
    int32_t pumps = 0;
    std::function<void()> onPump;  // runs inside the build, where messages would
    void Value(int32_t v) override { values.push_back(v); }
    void PumpMessages() override {
        ++pumps;
        if (onPump) onPump();
    }
    void SetMax(int32_t m) override { max = m; }
    int32_t Max() const override { return max; }
};

// The system part of a build inside a scratch folder: its own temporary
// folder, a stand-in player and picture, the folder search sorted by name.
class ScratchSystem : public ISlideshowSystem {
public:
    // The temporary folder is separate from the output file's folder, so a test can require it to
    // be empty after a build. Only the path is kept; the scratch folder must outlive this object.
    explicit ScratchSystem(const ScratchFolder& dir) : temp(dir.dir() / "temp") { std::filesystem::create_directories(temp); }
    std::filesystem::path temp;
    // The last byte is a recognisable pad, because the archive in a written program takes its
    // place. Emptying this or `png` makes a build fail.
    std::vector<uint8_t> player = Bytes("MZ stand-in player, last byte the pad:#");
    std::vector<uint8_t> png = Bytes("\x89PNG stand-in");
    RecordingProgress progress;
    // Numbers the temporary files and also tells a test whether any was requested.
    int32_t made = 0;

    std::vector<uint8_t> PlayerBytes() override { return player; }
    // The file is created empty at once and is left for the caller to delete. The first name is
    // Qui1.tmp.
    std::u16string NewTempFile() override {
        const std::filesystem::path p = temp / ("Qui" + std::to_string(++made) + ".tmp");
        WriteAll(p, {});
        return p.u16string();
    }
    std::vector<std::u16string> FindPictures(std::u16string_view folder) override {
        std::vector<std::u16string> found;
        std::error_code ec;
        // With the error code a folder that cannot be opened gives an empty list instead of an
        // exception. Subfolders are not entered, and the extension must be exactly ".jpg".
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(std::u16string(folder)), ec))
            if (e.is_regular_file() && e.path().extension() == ".jpg") found.push_back(e.path().u16string());
        // Directory order is unspecified; sorting fixes the order of the archive entries.
        std::sort(found.begin(), found.end());
        return found;
    }
    std::vector<uint8_t> PicturePng() override { return png; }
    IProgressSink& Progress() override { return progress; }
};

