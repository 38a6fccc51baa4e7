/*
 * Works out the pieces a save dialog is filled with, purely from the arguments; no function here
 * reads or changes shared state.
 */
#include "mainwindow/SaveDialogRules.h"

std::u16string SaveDialogPattern(std::u16string_view extension) { return u"*." + std::u16string(extension); }

std::u16string SaveInitialFolder(bool outputToSource, std::u16string_view sourcePath, std::u16string_view outputFolder) {
    if (!outputToSource) return std::u16string(outputFolder);
    // "C:\pics\a.jpg" gives "C:\pics": the backslash itself is cut off too.
    const size_t slash = sourcePath.rfind(u'\\');
    return std::u16string(slash == std::u16string_view::npos ? sourcePath : sourcePath.substr(0, slash));
}

std::u16string TemplateInitialFolder(bool maskFolderExists, std::u16string_view maskFolder,
                                     std::u16string_view outputFolder) {
    return std::u16string(maskFolderExists ? maskFolder : outputFolder);
}
