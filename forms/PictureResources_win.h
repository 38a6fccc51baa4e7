// Pictures named in saved property sets: references to resources embedded
// in the program. The program installs the loader that decodes every format
// it reads (PNG among them); until then pictures are loaded by the system's
// picture decoder from resources of type RCDATA.
#pragma once
#include <windows.h>
#include <ocidl.h>

#include <functional>
#include <string>

#include "base/WinHandles_win.h"
#include "forms/PropertySet.h"

using PictureLoader = std::function<ComPtr<IPicture>(const std::u16string& resource)>;
// An empty loader brings back the system's.
void SetPictureLoader(PictureLoader loader);
// Null for an empty reference or a resource that does not load.
ComPtr<IPicture> LoadPictureResource(const PictureRef& picture);
