// What a command line handed to the running window asks for: every file in
// command-line order (a template package to offer for installation, any
// other file to open as a picture), then the help and about switches.
// Folders are passed over.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// The text after the last "." in lower case is "spz".
bool IsTemplatePackagePath(std::u16string_view path);
// The name the package is installed under in the mask folder: the last
// component of the path (after "\" or "/"); empty when that is no plain file
// name (so that "..", a device or a stream never names the place).
std::u16string InstalledPackageName(std::u16string_view path);

struct SecondStartAction {
    enum class Kind { OfferTemplate, OpenPicture, ShowHelp, ShowAbout };
    Kind kind;
    std::u16string path;  // the file as given
    std::u16string name;  // OfferTemplate: the name it is installed under
};

// Files first, then the switches: "-h" and "-help" the help file, "-a" and
// "-about" the about box, in any case; other parameters are ignored. A
// package whose name is no plain file name is not offered.
std::vector<SecondStartAction> PlanSecondStart(const std::vector<std::u16string>& files,
                                               const std::vector<std::u16string>& parameters);
