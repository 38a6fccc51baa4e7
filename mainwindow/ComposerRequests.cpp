/*
 * Passes requests to open or create an image on to the composition through composer_, with their
 * arguments unchanged.
 */
#include "mainwindow/ComposerRequests.h"

#include "compose/Composition.h"

void ComposerRequests::OpenImage(const std::u16string& fileName, bool formStream, bool resetPos) {
    composer_.OpenImage(fileName, formStream, resetPos);
}

void ComposerRequests::CreateImage(const std::u16string& fileName, bool saveNow) {
    composer_.CreateImage(fileName, saveNow);
}
