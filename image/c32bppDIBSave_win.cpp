// Saving to files: the overwrite question, then the same writers as the
// byte members, then a safe replacement of the file.
#include <windows.h>

#include <string>

#include "base/BinaryFile.h"
#include "image/PictureWriters.h"
#include "image/SaveQuestions_win.h"
#include "image/c32bppDIB.h"
#include "image/modParsers_win.h"

namespace {
bool (*g_answer)(std::wstring_view) = nullptr;

// The question's built-in texts. The program installs a question in the texts
// of its text table (mainwindow/OverwriteQuestion_win.h), which a language
// file can change; these serve where none is installed.
constexpr wchar_t kOverwritePrompt[] = L"存在同名文件，是否覆盖已经存在的文件？";
constexpr wchar_t kOverwriteTitle[] = L"确认操作";
}  // namespace

bool AskOverwrite(std::wstring_view fileName) {
    if (g_answer) return g_answer(fileName);
    return MessageBoxW(GetActiveWindow(), kOverwritePrompt, kOverwriteTitle,
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

void OverrideOverwriteQuestion(bool (*answer)(std::wstring_view)) { g_answer = answer; }

bool c32bppDIB::PrepareSaveTarget(std::wstring_view FileName, bool PromptOverwrite) const {
    if (FileName.empty() || !HasImage()) return false;
    const std::wstring name(FileName);
    if (!FileExistsUnicode(name.c_str(), (systemCaps_ & kCapsWideFiles) != 0)) return true;
    return !PromptOverwrite || AskOverwrite(FileName);
}

bool c32bppDIB::WriteSaveTarget(std::wstring_view FileName, const std::vector<uint8_t>& bytes) const {
    return !bytes.empty() && ReplaceWholeFile(std::filesystem::path(std::wstring(FileName)), bytes);
}

bool c32bppDIB::SaveToFile_Bitmap(std::wstring_view FileName, bool keep, int32_t fill, bool prompt) const {
    std::vector<uint8_t> bytes;
    return PrepareSaveTarget(FileName, prompt) && SaveToStream_Bitmap(bytes, keep, fill) &&
           WriteSaveTarget(FileName, bytes);
}

bool c32bppDIB::SaveToFile_PNG(std::wstring_view FileName, bool prompt, float xDPI, float yDPI) const {
    std::vector<uint8_t> bytes;
    return PrepareSaveTarget(FileName, prompt) && SaveToStream_PNG(bytes, xDPI, yDPI) &&
           WriteSaveTarget(FileName, bytes);
}

bool c32bppDIB::SaveToFile_JPG(std::wstring_view FileName, int32_t Quality, int32_t fill, bool prompt, float xDPI,
                               float yDPI) const {
    if (!PrepareSaveTarget(FileName, prompt)) return false;
    const PictureWriterSet& w = PictureWriters();
    std::vector<uint8_t> bytes;
    bool ok = w.gdiplusJpeg && w.gdiplusJpeg(*this, bytes, Quality, fill, gdiToken_, xDPI, yDPI);
    // The own encoder takes the quality as it is and writes no resolution.
    if (!ok) {
        bytes.clear();
        ok = w.jpeg && w.jpeg(*this, Quality, fill, bytes);
    }
    return ok && WriteSaveTarget(FileName, bytes);
}

bool c32bppDIB::SaveToFile_GIF(std::wstring_view FileName, bool adaptive, uint8_t tolerance, bool prompt) const {
    std::vector<uint8_t> bytes;
    return PrepareSaveTarget(FileName, prompt) && SaveToStream_GIF(bytes, adaptive, tolerance) &&
           WriteSaveTarget(FileName, bytes);
}

bool c32bppDIB::SaveToFile_TGA(std::wstring_view FileName, bool compress, bool reduce, bool allowPremultiplied,
                               bool prompt) const {
    std::vector<uint8_t> bytes;
    return PrepareSaveTarget(FileName, prompt) && SaveToStream_TGA(bytes, compress, reduce, allowPremultiplied) &&
           WriteSaveTarget(FileName, bytes);
}
