// clsFindFileApi: lists the files (or folders) of a folder, optionally of
// all its subfolders too, that match a wildcard and an attribute mask. The
// folder walk is portable; listing one folder is the enumerator's job (the
// system's find-first/next on Windows, see clsFindFileApi_win.h).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Attribute bits as the file system reports them; kFindFiles is ours and
// marks every item that is not a folder.
inline constexpr int32_t kAttributeHidden = 2;
inline constexpr int32_t kFindFiles = 8;
inline constexpr int32_t kFindFolders = 16;

struct FoundItem {
    std::u16string name;  // without folder
    int32_t attributes = 0;
    uint64_t size = 0;
};

class IFileEnumerator {
public:
    virtual ~IFileEnumerator() = default;
    // The items that match `pattern` (a folder text followed by a wildcard),
    // "." and ".." included when the system reports them, in the system's
    // order; nothing when the folder cannot be listed.
    virtual std::vector<FoundItem> Enumerate(std::u16string_view pattern) = 0;
};

class clsFindFileApi {
public:
    explicit clsFindFileApi(IFileEnumerator& enumerator) : enumerator_(enumerator) {}

    // Total size in bytes and number of the items of the last search.
    uint64_t Size() const { return size_; }
    int32_t Count() const { return static_cast<int32_t>(files_.size()); }
    // The full path of item `index`, from 1 to Count(); nothing outside.
    std::optional<std::u16string> Files(int32_t index) const;

    // Replaces the results with a new search of `path` (with or without its
    // trailing "\"). Subfolders are walked breadth-first whatever the
    // wildcard says. Bit kFindFiles of `findAttribute` lists files, bit
    // kFindFolders folders; every other bit is an attribute that listed items
    // must all carry (8 lists all files, 24 files and folders, 10 hidden
    // files).
    void FindFiles(std::u16string_view path, std::u16string_view wildcard = u"*.*", int32_t findAttribute = kFindFiles,
                   bool subFolder = true);

private:
    IFileEnumerator& enumerator_;
    std::vector<std::u16string> files_;
    uint64_t size_ = 0;
};
