// The product name and version numbers from a program file's version
// resource (file version components one, two and four).
#pragma once
#include <windows.h>

#include <optional>
#include <string>

#include "app/modMain.h"

std::optional<ProgramVersion> ReadProgramVersion(const std::wstring& programPath);
