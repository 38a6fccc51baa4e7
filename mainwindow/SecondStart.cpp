/*
 * Turns a command line, already split into files and parameters, into a list of actions for the
 * caller to carry out. The extension sorts packages from pictures, and a package must also yield a
 * plain file name.
 */
#include "mainwindow/SecondStart.h"

#include "base/BinaryFile.h"

namespace {
std::u16string Lower(std::u16string_view text) {
    // Folds only A to Z, so the result does not depend on the locale.
    std::u16string out(text);
    for (char16_t& c : out)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return out;
}
}  // namespace

bool IsTemplatePackagePath(std::u16string_view path) {
    const size_t dot = path.rfind(u'.');
    // "a.b.SPZ" compares as "spz"; a path without a dot is compared whole.
    return Lower(dot == std::u16string_view::npos ? path : path.substr(dot + 1)) == u"spz";
}

std::u16string InstalledPackageName(std::u16string_view path) {
    std::u16string name = LastPathComponent(path);
    return IsPlainFileName(name) ? name : std::u16string();
}

std::vector<SecondStartAction> PlanSecondStart(const std::vector<std::u16string>& files,
                                               const std::vector<std::u16string>& parameters) {
    using K = SecondStartAction::Kind;
    std::vector<SecondStartAction> plan;
    for (const std::u16string& file : files) {
        if (!IsTemplatePackagePath(file)) {
            plan.push_back({K::OpenPicture, file, {}});
            continue;
        }
        std::u16string name = InstalledPackageName(file);
        if (!name.empty()) plan.push_back({K::OfferTemplate, file, std::move(name)});
    }
    for (const std::u16string& parameter : parameters) {
        // Repeated switches are not merged: "-h -help" plans the help twice.
        const std::u16string p = Lower(parameter);
        if (p == u"-h" || p == u"-help") plan.push_back({K::ShowHelp, {}, {}});
        else if (p == u"-a" || p == u"-about") plan.push_back({K::ShowAbout, {}, {}});
    }
    return plan;
}
