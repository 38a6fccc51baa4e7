// The system's find-first/next listing behind clsFindFileApi.
#pragma once
#include "app/clsFindFileApi.h"

class FindFirstFileEnumerator : public IFileEnumerator {
public:
    std::vector<FoundItem> Enumerate(std::u16string_view pattern) override;
};

// One enumerator for the whole program; the search objects borrow it.
IFileEnumerator& SystemFileEnumerator();
