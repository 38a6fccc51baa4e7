// A system object (a GDI palette, a memory DC) held by a portable class. The
// system code that makes it hands over the routine that frees it, so the
// portable class lets it go without knowing the system.
#pragma once
#include <memory>

using SystemObjectDeleter = void (*)(void*);
using SystemObject = std::unique_ptr<void, SystemObjectDeleter>;

inline SystemObject NoSystemObject() { return SystemObject(nullptr, nullptr); }
