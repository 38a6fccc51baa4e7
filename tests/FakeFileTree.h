// A folder tree in memory behind clsFindFileApi, for the tests of the
// search and of what runs over it.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "app/clsFindFileApi.h"

// A folder tree in memory, listed the way the system does: "." and ".."
// first, then the entries in the order they were added; wildcards with "*"
// and "?" (case-insensitive, "*.*" matches every name).
class FakeTree : public IFileEnumerator {
public:
    void Add(const std::u16string& folder, const std::u16string& name, int32_t attributes, uint64_t size = 0) {
        folders_[folder].push_back({name, attributes, size});
        if (attributes & kFindFolders) folders_[folder + u"\\" + name];
    }
    std::vector<FoundItem> Enumerate(std::u16string_view pattern) override {
        patterns.emplace_back(pattern);
        const size_t cut = pattern.rfind(u'\\');
        if (cut == std::u16string_view::npos) return {};
        auto it = folders_.find(std::u16string(pattern.substr(0, cut)));
        if (it == folders_.end()) return {};
        std::u16string_view wildcard = pattern.substr(cut + 1);
        if (wildcard == u"*.*") wildcard = u"*";
        std::vector<FoundItem> out;
        for (const char16_t* dot : {u".", u".."}) {
            if (Matches(wildcard, dot)) out.push_back({dot, kFindFolders, 0});
        }
        for (const FoundItem& item : it->second) {
            if (Matches(wildcard, item.name)) out.push_back(item);
        }
        return out;
    }
    std::vector<std::u16string> patterns;

private:
    static char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }
    static bool Matches(std::u16string_view w, std::u16string_view n) {
        if (w.empty()) return n.empty();
        if (w[0] == u'*') return Matches(w.substr(1), n) || (!n.empty() && Matches(w, n.substr(1)));
        return !n.empty() && (w[0] == u'?' || Lower(w[0]) == Lower(n[0])) && Matches(w.substr(1), n.substr(1));
    }
    std::map<std::u16string, std::vector<FoundItem>> folders_;
};
