// Writing the composed picture to its output path in the format its
// extension names, followed by the program-info trailer, and showing a saved
// animation in the player. A save reported as done is a complete file; a
// declined or failed one leaves an old file as it was.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "compose/SaveRules.h"

class c32bppDIB;
class Composition;
class IProgressSink;
class ISaveHost;

struct ComposedSave {
    const c32bppDIB* Picture = nullptr;  // the composed picture
    std::u16string OutputPath;
    std::u16string Extension;            // the output extension, lower case
    int32_t OutputWidth = 0;             // the output size: the trailer's, and the border's
    int32_t OutputHeight = 0;
    int32_t FrameColor = 0xFFFFFF;       // ImageFrameColor, under transparent pixels
    bool AskBeforeReplacing = true;      // ImageOverwrite
    bool OutputToSource = false;
    std::u16string OutputFolder;         // made when missing unless OutputToSource
    bool GifBorder = false;              // an animated GIF border is in force
    std::span<const uint8_t> BorderBytes;  // its GIF file
    SaveSettings Settings;
    std::u16string AppTitle;             // the trailer's first line
    std::u16string ProductName;          // the trailer entry's name
    float PictureLeft = 0;               // where the picture lies on the work area
    float PictureTop = 0;
};

// How a save ended: the file written (and then given the trailer, a TGA
// excepted); not written because the user kept the file there (No to the
// overwrite question); or not written for another reason (an empty picture,
// an extension no writer takes, a failed write).
enum class SaveOutcome { Saved, Declined, Failed };

SaveOutcome SaveComposedPicture(const ComposedSave& job, ISaveHost& host, IProgressSink* progress = nullptr);

// The save step of a composition asked to save (CreateImage's hand-over):
// the job made from the composition's state, its host's options and
// settings and the program values (output size, title, the border's bytes),
// saved, and the result kept as the last save's (SaveFlags item 0, and
// SaveDeclined when the user kept the file there).
// `extension` is the call's output extension.
void SaveComposition(Composition& composition, ISaveHost& saveHost, std::u16string_view extension);
