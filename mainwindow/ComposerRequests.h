// The main window's composition as the requests the commands and the
// secondary windows make of it (open a source, compose); tests put a
// recorder in its place.
#pragma once
#include "windows/ICompositionRequests.h"

class Composition;

class ComposerRequests : public ICompositionRequests {
public:
    explicit ComposerRequests(Composition& composer) : composer_(composer) {}
    void OpenImage(const std::u16string& fileName, bool formStream, bool resetPos) override;
    void CreateImage(const std::u16string& fileName, bool saveNow) override;

private:
    Composition& composer_;
};
