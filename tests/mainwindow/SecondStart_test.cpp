// What a handed-over command line asks the running window for.
#include "mainwindow/SecondStart.h"

#include <gtest/gtest.h>

namespace {
using K = SecondStartAction::Kind;

std::vector<std::pair<K, std::u16string>> Steps(const std::vector<std::u16string>& files,
                                                const std::vector<std::u16string>& parameters) {
    std::vector<std::pair<K, std::u16string>> out;
    for (const SecondStartAction& a : PlanSecondStart(files, parameters))
        out.emplace_back(a.kind, a.kind == K::OfferTemplate ? a.name : a.path);
    return out;
}

TEST(SecondStartPlan, PackagesByExtensionInAnyCase) {
    for (const char16_t* p : {u"C:\\t.spz", u"C:\\t.SPZ", u"t.Spz", u"C:\\a.b\\t.spz"})
        EXPECT_TRUE(IsTemplatePackagePath(p));
    for (const char16_t* p : {u"C:\\t.spz.png", u"C:\\spz", u"C:\\t.spzx", u""}) EXPECT_FALSE(IsTemplatePackagePath(p));
}

TEST(SecondStartPlan, InstalledNameIsThePlainLastComponent) {
    struct Case {
        const char16_t* path;
        const char16_t* name;
    } cases[] = {
        {u"C:\\p\\t.SPZ", u"t.SPZ"},           // capitals kept
        {u"C:\\p\\q/../t.spz", u"t.spz"},      // a "/" path names the file, not a place outside Mask
        {u"t.spz", u"t.spz"},
        {u"C:\\p\\..", u""},
        {u"C:\\p\\con.spz", u""},              // a device
        {u"C:\\p\\x:y.spz", u""},              // a stream
        {u"C:\\p\\", u""},
    };
    for (const Case& c : cases) EXPECT_EQ(InstalledPackageName(c.path), c.name) << (&c - cases);
}

TEST(SecondStartPlan, FilesInOrderThenSwitches) {
    // The switches come after every file, whatever their place on the line.
    EXPECT_EQ(Steps({u"C:\\a.png", u"C:\\t.SPZ", u"C:\\b.jpg"}, {u"-ABOUT", u"x", u"-h", u"-Help", u"-a", u"--h"}),
              (std::vector<std::pair<K, std::u16string>>{{K::OpenPicture, u"C:\\a.png"},
                                                         {K::OfferTemplate, u"t.SPZ"},
                                                         {K::OpenPicture, u"C:\\b.jpg"},
                                                         {K::ShowAbout, u""},
                                                         {K::ShowHelp, u""},
                                                         {K::ShowHelp, u""},
                                                         {K::ShowAbout, u""}}));
    EXPECT_TRUE(Steps({}, {}).empty());
    // A package whose name could name a device is not offered at all.
    EXPECT_TRUE(Steps({u"C:\\p\\nul.spz"}, {}).empty());
}
}  // namespace
