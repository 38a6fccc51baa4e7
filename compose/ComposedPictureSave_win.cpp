#include "compose/ComposedPictureSave_win.h"

#include <windows.h>

#include <filesystem>
#include <vector>

#include "app/modCommon_win.h"
#include "app/modFileTAG.h"
#include "app/modLanguage.h"
#include "base/AnsiCodePage.h"
#include "base/BinaryFile.h"
#include "base/FileUnicode_win.h"
#include "base/GdiPlusSession_win.h"
#include "base/WideText_win.h"
#include "app/modMain.h"
#include "compose/Composition.h"
#include "compose/RulerTicks.h"
#include "compose/ISaveHost.h"
#include "image/SaveQuestions_win.h"
#include "image/c32bppDIB.h"
#include "palette/anigif/IAniGifPlayer.h"
#include "palette/gif/GifBorderAnimation.h"
#include "palette/icon/modCreateIcon_win.h"
#include "render/primitives/BitmapResolution.h"
#include "render/primitives/PictureFiles_win.h"
#include "render/primitives/ResizedLoading_win.h"

namespace {

bool Exists(const std::wstring& path) { return FileExistsUnicode(path.c_str(), true); }

// The BMP gets its resolution in memory, so the file is written once.
bool SaveBitmap(const ComposedSave& job, const std::wstring& path) {
    std::vector<uint8_t> bytes;
    if (!job.Picture->SaveToStream_Bitmap(bytes, false, job.FrameColor)) return false;
    if (job.Settings.Dpi != 0) SetBitmapResolutionBytes(bytes, job.Settings.Dpi, job.Settings.Dpi);
    return ReplaceWholeFile(std::filesystem::path(path), bytes);
}

// Through GDI+'s TIFF encoder: uncompressed, 24 bits, transparency
// flattened onto white.
bool SaveTiff(const ComposedSave& job, const std::wstring& path) {
    std::vector<uint8_t> png;
    if (!job.Picture->SaveToStream_PNG(png)) return false;
    int32_t width = -1, height = -1;
    ComPtr<IPicture> flat = LoadPictureResizedFromBytes(png, width, height, 0xFFFFFF, false, false, 100);
    if (!flat) return false;
    return SavePictureAs(flat.get(), path, L".tiff", job.Settings.Quality & 0xFF, 24, 6, job.Settings.Dpi,
                         job.Settings.Dpi);
}

bool SaveIcon(const ComposedSave& job, const std::wstring& path) {
    std::vector<uint8_t> png;
    if (!job.Picture->SaveToStream_PNG(png)) return false;
    GdiPlusSession session;  // the icon writer decodes the PNG through GDI+
    return session && CreateIconFile(png, ToU16(path), job.Picture->Width(), job.Picture->Height(),
                                     job.Settings.IconFormat ? 1 : 0);
}

bool SaveAnimatedGif(const ComposedSave& job, IProgressSink* progress) {
    GifBorderJob border;
    border.GifBytes = job.BorderBytes;
    border.Picture = job.Picture;
    border.BorderWidth = job.OutputWidth;
    border.BorderHeight = job.OutputHeight;
    border.BackColor = job.FrameColor;
    border.Transparent = job.Settings.GifTransparent;
    return BuildGifBorderAnimation(border, job.OutputPath, progress);
}

// The program-info trailer's entry: the text and a line end.
std::vector<uint8_t> OutputInfoEntry(const ComposedSave& job) {
    std::vector<uint8_t> entry = ToAnsiBytes(OutputInfoText(job.AppTitle, job.Settings.HomePage, job.OutputPath,
                                                            job.OutputWidth, job.OutputHeight));
    entry.push_back('\r');
    entry.push_back('\n');
    return entry;
}

// The PNG goes to disk once, with its trailer, rather than written, read
// back and written again; a trailer that cannot go on leaves the picture.
bool SavePngWithTrailer(const ComposedSave& job, const std::wstring& path) {
    std::vector<uint8_t> bytes;
    if (!job.Picture->SaveToStream_PNG(bytes, job.Settings.Dpi, job.Settings.Dpi)) return false;
    const size_t pictureSize = bytes.size();
    if (!FileTagAppendToBytes(bytes, job.ProductName, OutputInfoEntry(job))) bytes.resize(pictureSize);
    return ReplaceWholeFile(std::filesystem::path(path), bytes);
}

// Asked before, if at all (SaveComposedPicture): the writers ask nothing.
bool Write(SaveWriter writer, const ComposedSave& job, IProgressSink* progress) {
    const std::wstring path = ToWide(job.OutputPath);
    const c32bppDIB& p = *job.Picture;
    const float dpi = job.Settings.Dpi;
    switch (writer) {
        case SaveWriter::Png: return SavePngWithTrailer(job, path);
        case SaveWriter::Jpeg: return p.SaveToFile_JPG(path, job.Settings.Quality, job.FrameColor, false, dpi, dpi);
        case SaveWriter::Tga: return p.SaveToFile_TGA(path, job.Settings.TgaCompress, false, true, false);
        case SaveWriter::Tiff: return SaveTiff(job, path);
        case SaveWriter::Bitmap: return SaveBitmap(job, path);
        case SaveWriter::Icon: return SaveIcon(job, path);
        case SaveWriter::AnimatedGif: return SaveAnimatedGif(job, progress);
        case SaveWriter::Gif: return p.SaveToFile_GIF(path, true, 128, false);
        case SaveWriter::None: break;
    }
    return false;
}

// The trailer goes on from memory: exactly what an entry file named after
// the product holding the text and a line end would add.
void AppendOutputInfoTag(const ComposedSave& job) {
    FileTagAppendBytes(job.OutputPath, job.ProductName, OutputInfoEntry(job));  // a failure leaves the picture as saved
}

void ShowSavedAnimation(const ComposedSave& job, IAniGifPlayer& player) {
    player.SetBackStyle(0);
    player.SetStretch(2);
    player.PlacePlayer(job.PictureLeft + 1, job.PictureTop + 1, static_cast<float>(job.Picture->Width()),
                       static_cast<float>(job.Picture->Height()));
    player.LoadAnimatedGIF_File(job.OutputPath);
    player.SetDelayAnimation(1);
    player.SetPlayerVisible(true);
}

}  // namespace

SaveOutcome SaveComposedPicture(const ComposedSave& job, ISaveHost& host, IProgressSink* progress) {
    // A source that did not decode leaves no picture to save.
    if (job.OutputPath.empty() || !job.Picture || !job.Picture->HasImage() || job.OutputWidth < 1 ||
        job.OutputHeight < 1)
        return SaveOutcome::Failed;
    const SaveWriter writer = WriterForExtension(job.Extension, job.GifBorder);
    if (writer == SaveWriter::None) return SaveOutcome::Failed;

    const std::u16string folder = OutputFolderToPrepare(job.OutputToSource, job.OutputFolder);
    if (!folder.empty() && !FolderExists(ToWide(folder))) CreateFolderTree(ToWide(folder));

    // Asked here for every writer, so that a file kept at the user's word
    // is told from a save that failed.
    const std::wstring path = ToWide(job.OutputPath);
    if (job.AskBeforeReplacing && Exists(path)) {
        const bool replace = AsksOwnQuestion(writer) ? host.AskYesNo(OwnOverwriteQuestion(job.OutputPath, UiText(245)))
                                                     : AskOverwrite(path);
        if (!replace) return SaveOutcome::Declined;
    }
    if (!Write(writer, job, progress)) return SaveOutcome::Failed;

    // The PNG writer puts the trailer on itself.
    if (GetsOutputInfoTag(writer) && writer != SaveWriter::Png) AppendOutputInfoTag(job);
    // After the trailer, so the player reads the finished file.
    if (writer == SaveWriter::AnimatedGif) ShowSavedAnimation(job, host.Player());
    return SaveOutcome::Saved;
}

void SaveComposition(Composition& composition, ISaveHost& saveHost, std::u16string_view extension) {
    AppState& app = composition.App();
    const CompositionState& state = composition.State();
    IComposeHost& host = composition.Host();
    // A source that did not decode leaves a picture composed without it,
    // which is not the picture asked for: nothing is written.
    if (app.SourceLoaded) {
        const std::optional<PixelSize> source = composition.Toolkit().PictureSize(state.SourceBytes);
        if (!source || source->Width < 1 || source->Height < 1) {
            app.SaveFlags[0] = false;
            app.SaveDeclined = false;
            return;
        }
    }
    ComposedSave job;
    job.Picture = &state.OutputImage;
    job.OutputPath = state.OutputPath;
    job.Extension = std::u16string(extension);
    job.OutputWidth = app.OutputWidth;
    job.OutputHeight = app.OutputHeight;
    job.FrameColor = state.Settings.ImageFrameColor;
    job.AskBeforeReplacing = host.Option(ComposeOption::ImageOverwrite);
    job.OutputToSource = host.Option(ComposeOption::OutputToSource);
    job.OutputFolder = host.OutputFolder();
    job.Settings = ReadSaveSettings(
        [&](std::u16string_view name, std::u16string_view byDefault) { return host.ReadSetting(name, byDefault); });
    job.GifBorder = GifBorderInForce(job.Settings.ImageMask, !composition.MaskFilePath().empty(),
                                     state.MaskImage.ImageType());
    job.BorderBytes = app.SharedByteBuffer;
    job.AppTitle = app.AppTitleText;
    job.ProductName = app.ProductName;
    const PictureOrigin origin = PictureOriginOnWorkArea(host.WorkAreaWidth(), host.WorkAreaHeight(), app.OutputWidth,
                                                         app.OutputHeight,
                                                         host.ToolButtonHeight() + host.StatusBarHeight());
    job.PictureLeft = static_cast<float>(origin.x);
    job.PictureTop = static_cast<float>(origin.y);
    const SaveOutcome outcome = SaveComposedPicture(job, saveHost, &host.StatusProgress());
    app.SaveFlags[0] = outcome == SaveOutcome::Saved;
    app.SaveDeclined = outcome == SaveOutcome::Declined;
}
