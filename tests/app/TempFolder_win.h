// A fresh folder under the temporary folder for one test, removed with
// everything in it afterwards.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

class TempFolder {
public:
    TempFolder() : TempFolder(SystemTempFolder()) {}
    // A folder in `base` (ending in a backslash) instead.
    explicit TempFolder(const std::wstring& base) {
        static int serial = 0;
        // The process id separates test runs and the serial separates folders within one run: the
        // second folder of process 1234 is qm1234_2.
        path_ = base + L"qm" + std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(++serial);
        CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~TempFolder() {
        // The shell reads pFrom as a list that ends with an empty string. c_str() supplies one NUL
        // and the appended one makes the pair.
        std::wstring from = path_ + L'\0';  // double-NUL list
        SHFILEOPSTRUCTW op{};
        op.wFunc = FO_DELETE;
        op.pFrom = from.c_str();
        // These flags suppress prompts, error boxes and progress, which would otherwise stall an
        // unattended run.
        op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
        SHFileOperationW(&op);
    }
    // A copy would delete the same folder a second time from its own destructor.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::wstring& path() const { return path_; }
    std::wstring operator/(const std::wstring& name) const { return path_ + L"\\" + name; }

    void Write(const std::wstring& name, const std::string& bytes) const {
        HANDLE f = CreateFileW((*this / name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD n = 0;
        WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
        CloseHandle(f);
    }

private:
    static std::wstring SystemTempFolder() {
        wchar_t base[MAX_PATH + 1] = {};
        // The path comes back with a trailing backslash, which the other constructor relies on
        // when it appends the folder name.
        GetTempPathW(MAX_PATH, base);
        return base;
    }

    std::wstring path_;
};
