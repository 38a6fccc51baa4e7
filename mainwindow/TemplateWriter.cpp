/*
 * Derives the names that belong to a template package and writes the package itself. Writing fills
 * an archive under a temporary name, closes it, then moves it over the chosen path, and on failure
 * removes the temporary file. The name rules touch no files; the caller tells them whether the
 * mask exists.
 */
#include "mainwindow/TemplateWriter.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "app/clsFilePKZ.h"
#include "base/BinaryFile.h"
#include "base/FileReplace.h"
#include "base/Text.h"

namespace {
size_t FileNameStart(std::u16string_view path) {
    const size_t slash = path.find_last_of(u"\\/");
    return slash == std::u16string_view::npos ? 0 : slash + 1;
}

// A name beside the package that no file has yet.
std::u16string TemporaryPathBeside(std::u16string_view packagePath) {
    std::error_code error;
    for (int32_t n = 0;; ++n) {
        std::u16string candidate = std::u16string(packagePath) + u"." + NumberText(n) + u".part";
        // "a.spz" tries "a.spz.0.part", then "a.spz.1.part", until a name is free. Staying in the
        // same folder lets the finished file take its place by a move.
        if (!std::filesystem::exists(PathFromText(candidate), error)) return candidate;
    }
}

bool FillPackage(clsFilePKZ& archive, const TemplatePackageJob& job) {
    if (!archive.CreateAchive()) return false;
    // The script is added before the mask because their positions in the package are fixed. The
    // first step that fails ends the work, and the header update comes last, once the entries are
    // in.
    if (!archive.AddByteFile(job.scriptEntryName, job.script)) return false;
    if (!job.maskFile.empty() && !archive.AddFile(job.maskFile)) return false;
    return archive.UpDateHeader();
}
}  // namespace

std::u16string TemplatePreviewPath(std::u16string_view packagePath) {
    const size_t dot = packagePath.rfind(u'.');
    // In "C:\my.files\pack" the last dot belongs to the folder, so the result is
    // "C:\my.files\pack.jpg".
    const bool dotInName = dot != std::u16string_view::npos && dot >= FileNameStart(packagePath);
    return std::u16string(dotInName ? packagePath.substr(0, dot) : packagePath) + u".jpg";
}

bool PreviewWouldReplacePackage(std::u16string_view packagePath) {
    std::u16string lower(packagePath.substr(FileNameStart(packagePath)));
    for (char16_t& c : lower)
        if (c < 128) c = static_cast<char16_t>(std::tolower(static_cast<int>(c)));
    // The length test comes first because size() - 4 would wrap around for shorter names.
    return lower.size() >= 4 && lower.compare(lower.size() - 4, 4, u".jpg") == 0;
}

std::u16string TemplateMaskFile(int32_t sizeRule, std::u16string_view imageMask, std::u16string_view maskFolder,
                                bool maskFileExists) {
    if (sizeRule != 0 || imageMask.empty() || !IsPlainFileName(imageMask) || !maskFileExists) return {};
    return std::u16string(maskFolder) + std::u16string(imageMask);
}

bool WriteTemplatePackage(const TemplatePackageJob& job) {
    if (job.script.empty() || job.packagePath.empty()) return false;
    const std::u16string temporary = TemporaryPathBeside(job.packagePath);
    bool complete = false;
    {
        // The inner block closes and destroys the archive before the move, so the file is no
        // longer in use by it.
        clsFilePKZ archive;
        archive.FileName(temporary);
        complete = FillPackage(archive, job);
        archive.CloseAchive();
    }
    if (complete) complete = MoveOverFile(PathFromText(temporary), PathFromText(job.packagePath));
    if (!complete) {
        std::error_code error;
        // Also reached when the move failed. The error code overload keeps a failed removal from
        // throwing.
        std::filesystem::remove(PathFromText(temporary), error);
    }
    return complete;
}
