// The question the picture writers ask before they replace a file, in the
// texts of the UI text table (245 the prompt, 422 the title), so that a
// language file changes it like every other text. The image layer cannot
// read the table; the program installs this at start-up.
#pragma once

void InstallOverwriteQuestion();
