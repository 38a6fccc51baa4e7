/*
 * Turns the list's rows into sectioned text and back, and moves that text to and from disk. Saving
 * resolves the path, builds the whole text in memory, converts it to ANSI bytes and hands them
 * over in one piece; loading runs the same steps backwards. Parsing has two stages: the lines are
 * first gathered into sections, then each section is converted to the arguments of one row. The
 * key names in ListFileText and ParseListFile have to stay the same on both sides, since a key
 * that is not found quietly gives an empty value.
 */
#include "controls/list/ListFile.h"

#include <system_error>

#include "app/SettingText.h"
#include "base/AnsiCodePage.h"
#include "base/BinaryFile.h"
#include "base/Text.h"
#include "forms/PropertySet.h"

namespace {
// Values go out as they are, without quoting or escaping.
struct Writer {
    std::u16string out;
    void Line(std::u16string_view key, std::u16string_view value) {
        out.append(key);
        out.push_back(u'=');
        out.append(value);
        out.append(u"\r\n");
    }
    // Leaving out an empty text loses nothing, as a missing key reads back as empty text.
    void Text(std::u16string_view key, const std::u16string& value) {
        if (!value.empty()) Line(key, value);
    }
    void Number(std::u16string_view key, int32_t value) { Line(key, NumberText(value)); }
    void Flag(std::u16string_view key, bool value) { Line(key, FlagText(value)); }
};

// One section's lines, looked up by key without regard to case, the first
// occurrence winning.
struct Section {
    // Kept in file order with duplicates included; Find walks from the front, which is what makes
    // the first occurrence win.
    std::vector<std::pair<std::u16string, std::u16string>> entries;
    const std::u16string* Find(std::u16string_view key) const {
        for (const auto& [k, v] : entries)
            if (EqualsIgnoringCase(k, key)) return &v;
        return nullptr;
    }
    std::u16string Text(std::u16string_view key) const {
        const std::u16string* v = Find(key);
        return v ? *v : std::u16string();
    }
    bool Flag(std::u16string_view key) const {
        const std::u16string* v = Find(key);
        return v && TextToFlag(*v).value_or(false);
    }
    int32_t Number(std::u16string_view key) const {
        const std::u16string* v = Find(key);
        return v ? TextToLong(*v).value_or(0) : 0;
    }
};

// Splits at CR LF, a lone CR or a lone LF. The loop runs one step past the end so that a last line
// without a line end is still taken; "a\r\n" gives "a" and an empty line. The views point into
// `text`, which must outlive them.
std::vector<std::u16string_view> Lines(std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\r' && text[i] != u'\n') continue;
        lines.push_back(text.substr(start, i - start));
        // Steps over the LF of a CR LF pair, which would otherwise give an extra empty line.
        if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    return lines;
}
}  // namespace

std::u16string ListFileText(const ListRows& rows) {
    Writer w;
    for (int32_t i = 0; i < rows.Count(); ++i) {
        const ListboxItem& r = *rows.At(i);
        // Widened before adding 1 so that the sum cannot overflow; sections are numbered from 1.
        w.out += u"[Task" + NumberText(static_cast<long long>(i) + 1) + u"]\r\n";
        w.Text(u"Key", r.ListKey);
        w.Text(u"Text", r.Text);
        w.Text(u"Comment", r.TextComment);
        w.Text(u"Other", r.TextOther);
        w.Text(u"Path", r.TextPath);
        w.Number(u"Value", r.Value);
        w.Flag(u"ShowProgressBar", r.ProgressBar);
        w.Flag(u"ShowProgressBarPoint", r.ProgressBarPoint);
        w.Flag(u"ShowComment", r.ShowTextComment);
        w.Number(u"ThumbPictureType", r.SelectThumbPictureType);
        w.Flag(u"Checked", r.ItemChecked);
        w.Number(u"ValueStartPoint", r.PBStartPoint);
        w.Number(u"ValueEndPoint", r.PBEndPoint);
        w.Number(u"ValueMax", r.PBMax);
        w.Text(u"TitleText", r.Title);
        w.Text(u"TitleComment", r.TitleComment);
        w.Text(u"ComboBoxItems", r.ComboBoxItems);
        w.Flag(u"ItemEnabled", r.Enable);
        w.Flag(u"ItemExpanded", r.ItemExpand);
        w.Number(u"ItemMode", r.ModeStyle);
        w.Text(u"FileFilter", r.SelectFileFilter);
        w.Flag(u"FileClear", r.SelectFileClear);
        // The colours are written even at -1, which RowColorsOf and RowBackgroundColor take as "no
        // colour of its own". A missing key would read back as 0, which is black.
        w.Number(u"ForeColor", r.ForeColor);
        w.Number(u"BackColor", r.BackColor);
        w.Text(u"AddString", r.AddString);
        w.out += u"\r\n";
    }
    return w.out;
}

std::vector<ListItemArgs> ParseListFile(std::u16string_view text) {
    std::vector<Section> sections;
    for (std::u16string_view line : Lines(text)) {
        const std::u16string_view t = TrimBlanks(line);
        // Tested before the search for "=", so a line starting with "[" opens a section even if it
        // holds a "=". Blanks before the bracket do not matter.
        if (!t.empty() && t.front() == u'[') {
            sections.emplace_back();
            continue;
        }
        const size_t eq = line.find(u'=');
        // Lines before the first section and lines without "=" are passed over.
        if (sections.empty() || eq == std::u16string_view::npos) continue;
        const std::u16string_view key = TrimBlanks(line.substr(0, eq));
        // Only the first "=" splits, so "FileFilter=a=b" gives the value "a=b". The key is
        // trimmed, but the value keeps its blanks.
        if (!key.empty()) sections.back().entries.emplace_back(std::u16string(key), std::u16string(line.substr(eq + 1)));
    }
    std::vector<ListItemArgs> rows;
    // Every section gives a row, even one with no known key, so the result has as many rows as
    // there were section lines.
    for (const Section& s : sections) {
        ListItemArgs a;
        a.ListKey = s.Text(u"Key");
        a.Text = s.Text(u"Text");
        a.TextComment = s.Text(u"Comment");
        a.TextOther = s.Text(u"Other");
        a.TextPath = s.Text(u"Path");
        a.ProgressBar = s.Flag(u"ShowProgressBar");
        a.ProgressBarPoint = s.Flag(u"ShowProgressBarPoint");
        a.ShowTextComment = s.Flag(u"ShowComment");
        a.SelectThumbPictureType = s.Number(u"ThumbPictureType");
        a.ItemChecked = s.Flag(u"Checked");
        a.PBStartPoint = s.Number(u"ValueStartPoint");
        a.PBEndPoint = s.Number(u"ValueEndPoint");
        a.PBMax = s.Number(u"ValueMax");
        a.Title = s.Text(u"TitleText");
        a.TitleComment = s.Text(u"TitleComment");
        a.ComboBoxItems = s.Text(u"ComboBoxItems");
        a.Enable = s.Flag(u"ItemEnabled");
        a.ItemExpand = s.Flag(u"ItemExpanded");
        a.ModeStyle = s.Number(u"ItemMode");
        a.SelectFileFilter = s.Text(u"FileFilter");
        a.SelectFileClear = s.Flag(u"FileClear");
        a.ForeColor = s.Number(u"ForeColor");
        a.BackColor = s.Number(u"BackColor");
        rows.push_back(std::move(a));
    }
    return rows;
}

std::filesystem::path ListFilePath(std::u16string_view fileName) {
    if (fileName.empty()) return {};
    std::error_code ec;
    // The error_code form reports a failure without throwing; it becomes the empty path, which
    // SaveListFile and LoadListFile both treat as failure.
    std::filesystem::path full = std::filesystem::absolute(PathFromText(fileName), ec);
    return ec ? std::filesystem::path() : full;
}

bool SaveListFile(std::u16string_view fileName, const ListRows& rows) {
    const std::filesystem::path path = ListFilePath(fileName);
    if (path.empty()) return false;
    return ReplaceWholeFile(path, ToAnsiBytes(ListFileText(rows)));
}

std::optional<std::vector<ListItemArgs>> LoadListFile(std::u16string_view fileName) {
    const std::filesystem::path path = ListFilePath(fileName);
    if (path.empty()) return std::nullopt;
    const std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(path);
    if (!bytes) return std::nullopt;
    // A readable file without sections gives an empty vector, which callers can tell from the
    // nullopt of a failed read.
    return ParseListFile(FromAnsiBytes(*bytes));
}
