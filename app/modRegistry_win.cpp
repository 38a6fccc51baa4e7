/*
 * Reads, writes and deletes registry text values for the settings and the file type. Writing goes
 * through CreateKey and SetText; reading asks for the size first and the data second, and falls
 * back to the caller's default when a step fails. The settings functions fix the root at
 * HKEY_CURRENT_USER, and RegisterFileType uses HKEY_CLASSES_ROOT.
 */
#include "app/modRegistry_win.h"

#include <vector>

namespace {
// Owns one registry handle and closes it on every way out of a function. Copies are barred because
// two owners would close the same handle. put() does not close a handle already held, so use it on
// an empty object only.
class RegKey {
public:
    RegKey() = default;
    ~RegKey() {
        if (key_) RegCloseKey(key_);
    }
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;
    HKEY* put() { return &key_; }
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

bool CreateKey(HKEY root, const std::wstring& path, RegKey& key) {
    return RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(), nullptr) ==
           ERROR_SUCCESS;
}

// An empty name addresses the key's default value, which RegisterFileType relies on.
void SetText(HKEY key, const std::wstring& name, const std::wstring& data) {
    // With the terminating NUL, as REG_SZ data should be stored.
    RegSetValueExW(key, name.empty() ? nullptr : name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                   static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
}
}  // namespace

std::wstring RegReadString(HKEY root, const std::wstring& key, const std::wstring& name,
                           const std::wstring& defaultValue) {
    RegKey k;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_QUERY_VALUE, k.put()) != ERROR_SUCCESS) return defaultValue;
    const wchar_t* valueName = name.empty() ? nullptr : name.c_str();
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(k.get(), valueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
        return defaultValue;
    // Room for an odd byte count and a NUL; a trailing odd byte is dropped.
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 2, L'\0');
    // Passes the room in and takes the bytes copied out. A value that grew since the size was
    // asked makes the call fail, which gives the default.
    DWORD got = size;
    if (RegQueryValueExW(k.get(), valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &got) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return defaultValue;
    std::wstring text(buffer.data(), got / sizeof(wchar_t));
    // Stored data may or may not end in a NUL: the 8 bytes of "abc" with its NUL make 4
    // characters, cut to 3 here.
    const size_t nul = text.find(L'\0');
    if (nul != std::wstring::npos) text.resize(nul);
    return text;
}

void RegWriteString(HKEY root, const std::wstring& key, const std::wstring& name, const std::wstring& data) {
    RegKey k;
    if (CreateKey(root, key, k)) SetText(k.get(), name, data);
}

LONG RegRemoveKey(HKEY root, const std::wstring& key) { return RegDeleteKeyW(root, key.c_str()); }

void RegisterFileType(const std::wstring& extension, const std::wstring& typeName, const std::wstring& programPath) {
    RegWriteString(HKEY_CLASSES_ROOT, extension, L"", typeName);
    // The quotes keep a program path with blanks in one piece; the shell puts the file's path in
    // place of %1.
    RegWriteString(HKEY_CLASSES_ROOT, typeName + L"\\shell\\open\\command", L"",
                   L"\"" + programPath + L"\" %1");
}

std::wstring ReadSettingsValue(const std::wstring& settingsKey, const std::wstring& name,
                               const std::wstring& defaultValue) {
    return RegReadString(HKEY_CURRENT_USER, settingsKey, name, defaultValue);
}

void WriteSettingsValue(const std::wstring& settingsKey, const std::wstring& name, const std::wstring& data) {
    RegWriteString(HKEY_CURRENT_USER, settingsKey, name, data);
}
