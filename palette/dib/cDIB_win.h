// DIB sections, each selected into a memory DC of its own: the memory of
// cDIB images on Windows.
#pragma once
#include "palette/dib/cDIB.h"

IDibMemoryFactory& DibSectionMemory();
// Makes DIB sections the memory of images made without a factory; every
// Windows program and test program calls this once at start.
void InstallDibSectionMemory();
