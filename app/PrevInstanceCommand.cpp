/*
 * Plain text rules without state: an id from a file name and version, the tail of a command line,
 * and the sorting of that text into files, folders and words, where the caller's `kindOf` says
 * what exists.
 */
#include "app/PrevInstanceCommand.h"

#include "base/Text.h"

std::u16string DefaultAppId(std::u16string_view exeFileName, int32_t major, int32_t minor) {
    const size_t dot = exeFileName.rfind(u'.');
    std::u16string id(dot == std::u16string_view::npos ? exeFileName : exeFileName.substr(0, dot));
    return id + NumberText(major) + NumberText(minor);
}

// An opening quote without a partner takes the whole line as the program path, so the tail is
// empty. Otherwise `"C:\My Apps\e.exe" a.jpg` is cut after the second quote, and the blank inside
// the path does not count.
std::u16string CommandTail(std::u16string_view line) {
    size_t i = 0;
    if (!line.empty() && line[0] == u'"') {
        const size_t close = line.find(u'"', 1);
        i = close == std::u16string_view::npos ? line.size() : close + 1;
    }
    while (i < line.size() && line[i] != u' ' && line[i] != u'\t') ++i;
    while (i < line.size() && (line[i] == u' ' || line[i] == u'\t')) ++i;
    return std::u16string(line.substr(i));
}

std::u16string TrimBlanks(std::u16string_view text) {
    const size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string_view::npos) return {};
    const size_t last = text.find_last_not_of(u' ');
    return std::u16string(text.substr(first, last - first + 1));
}

CommandLists SplitCommand(std::u16string_view text, const std::function<PathKind(const std::u16string&)>& kindOf) {
    CommandLists lists;
    if (text.empty()) return lists;
    // `"C:\a.jpg" "C:\pics"` splits into `"C:\a.jpg` and `C:\pics"`; each still has one outer
    // quote, which the loop below drops.
    for (const std::u16string& raw : SplitText(text, u"\" \"")) {
        std::u16string unquoted;
        for (char16_t c : raw) {
            if (c != u'"') unquoted += c;
        }
        const std::u16string piece = TrimBlanks(unquoted);
        if (piece.empty()) continue;
        switch (kindOf(piece)) {
        case PathKind::Folder:
            lists.Folders.push_back(piece.back() == u'\\' ? piece : piece + u'\\');
            break;
        case PathKind::File:
            lists.Files.push_back(piece);
            break;
        case PathKind::Missing:
            // Split only after `kindOf` has seen the piece whole, so an existing path with blanks
            // stays in one part.
            for (const std::u16string& part : SplitText(piece, u" ")) {
                std::u16string word = TrimBlanks(part);
                if (!word.empty()) lists.Parameters.push_back(std::move(word));
            }
            break;
        }
    }
    return lists;
}
