// DIB sections: the memory of images on Windows, which GDI selects into a
// memory DC and draws into.
#pragma once
#include "image/PixelAllocator.h"

IPixelAllocator& DibSectionAllocator();
