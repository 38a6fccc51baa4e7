// The key text the program enciphers its scripts, projects and templates
// under: the CipherKeyText setting, whose default is the built-in key text.
#pragma once
#include <string>

// An empty stored value counts as unset: an empty key would leave the key
// of the cipher object's last use in force.
std::u16string CipherKeyText();
