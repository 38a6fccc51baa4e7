// The Mask menu's concern: the four kinds (none, PNG masks, GIF borders,
// template packages, the last three through the template picker), the
// random pick of a file of the current kind (F7) and the size rule between
// the mask and the user's output size. It installs the template picker as
// the main window's hook, for the welcome window's scheme rows too.
#pragma once

#include "base/RandomSource.h"

struct MainContext;

// The random pick draws from `random` (the program's shared generator).
void RegisterMaskMenu(MainContext& context, RandomSource& random = CommonRandom());
