/*
 * Searches in two passes: the first collects the folders to visit, the second applies the wildcard
 * and the attribute filter in each of them. A new search replaces the previous list and size.
 */
#include "app/clsFindFileApi.h"

namespace {

std::u16string WithSeparator(std::u16string_view folder) {
    std::u16string f(folder);
    if (f.empty() || f.back() != u'\\') f.push_back(u'\\');
    return f;
}

bool IsDotEntry(const FoundItem& item) { return item.name == u"." || item.name == u".."; }

}  // namespace

std::optional<std::u16string> clsFindFileApi::Files(int32_t index) const {
    if (index < 1 || index > Count()) return std::nullopt;
    return files_[static_cast<size_t>(index - 1)];
}

void clsFindFileApi::FindFiles(std::u16string_view path, std::u16string_view wildcard, int32_t findAttribute,
                               bool subFolder) {
    std::vector<std::u16string> folders{WithSeparator(path)};
    if (subFolder) {
        // The list grows while it is walked: breadth-first.
        for (size_t i = 0; i < folders.size(); ++i) {
            // Uses "*" rather than the caller's wildcard, so a search for "*.txt" still descends
            // into folders of other names. Indexing stays valid when push_back reallocates the
            // list, which an iterator would not.
            for (const FoundItem& item : enumerator_.Enumerate(folders[i] + u"*")) {
                if (!IsDotEntry(item) && (item.attributes & kFindFolders))
                    folders.push_back(WithSeparator(folders[i] + item.name));
            }
        }
    }

    // Each mask drops the other kind's flag. A file never carries kFindFolders, so a search for
    // both kinds would otherwise match no file.
    const int32_t fileNeeds = findAttribute & ~kFindFolders;
    const int32_t folderNeeds = findAttribute & ~kFindFiles;
    files_.clear();
    size_ = 0;
    for (const std::u16string& folder : folders) {
        for (FoundItem item : enumerator_.Enumerate(folder + std::u16string(wildcard))) {
            if (IsDotEntry(item)) continue;
            const bool isFolder = (item.attributes & kFindFolders) != 0;
            // Sets the flag that fileNeeds contains whenever files are wanted; without it a file
            // lacking that attribute would be filtered out.
            if (!isFolder) item.attributes |= kFindFiles;
            const bool listed = isFolder ? (findAttribute & kFindFolders) && (item.attributes & folderNeeds) == folderNeeds
                                         : (findAttribute & kFindFiles) && (item.attributes & fileNeeds) == fileNeeds;
            if (!listed) continue;
            files_.push_back(folder + item.name);
            size_ += item.size;
        }
    }
}
