// What a secondary window asks of the main window's composition: open a
// picture as the new source, and compose (and show) the output picture.
// The main window implements it; tests record the calls.
#pragma once
#include <string>

class ICompositionRequests {
public:
    virtual ~ICompositionRequests() = default;
    virtual void OpenImage(const std::u16string& fileName, bool formStream, bool resetPos) = 0;
    virtual void CreateImage(const std::u16string& fileName, bool saveNow) = 0;
};
