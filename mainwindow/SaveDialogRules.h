// Where the save dialogs of the File menu open and what they offer: one
// filter pair "*.ext", the extension as default, and the initial folder.
#pragma once
#include <string>
#include <string_view>

// "*.ext", "*.ext": the filter of the dialog as its pairs are joined (the
// caller adds the NULs).
std::u16string SaveDialogPattern(std::u16string_view extension);

// Save as and Save preview: beside the source (the text before its last
// "\", the whole text when it has none; nothing without a source, so that
// the dialog opens in its own folder) while the picture is saved into the
// source folder, else the output folder.
std::u16string SaveInitialFolder(bool outputToSource, std::u16string_view sourcePath, std::u16string_view outputFolder);

// Save as template: the Mask folder when it exists, else the output folder.
std::u16string TemplateInitialFolder(bool maskFolderExists, std::u16string_view maskFolder,
                                     std::u16string_view outputFolder);
