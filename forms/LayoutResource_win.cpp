/*
 * Finds a form's layout among the program's own resources, decodes it and hands the text to the
 * layout parser.
 */
#include "forms/LayoutResource_win.h"

#include <windows.h>

#include <string_view>

#include "base/Text.h"
#include "base/WideText_win.h"

LayoutNode LoadLayoutResource(const std::u16string& formName) {
    HMODULE module = GetModuleHandleW(nullptr);
    const std::wstring name = ToWide(formName);
    HRSRC found = FindResourceW(module, name.c_str(), L"FORMLAYOUT");
    if (!found) return {};
    const DWORD size = SizeofResource(module, found);
    HGLOBAL loaded = LoadResource(module, found);
    const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    if (!bytes) return {};
    // Resource data has no terminating zero, so the length must come from SizeofResource. The
    // bytes belong to the module and are not freed here.
    std::string_view text(bytes, size);
    // A UTF-8 byte order mark is dropped so that it does not reach the parser as a character.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return ParseFormLayout(Utf8ToU16(text));
}
