// Runs a command of the Linux host from a test under Wine, for reference
// tools (Pillow, ImageMagick) that only exist there. Wine starts Unix
// programs given by path but cannot wait on them, so the command writes a
// marker file when it is done. None outside Wine, or when it does not finish.
#pragma once
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "TestPaths.h"

struct HostFolder {
    std::wstring windows;  // as the test opens it
    std::string host;      // as host commands name it
};

// A scratch folder of this test process's own under the host's /tmp, made
// on first use and removed when the process ends. Its name cannot rest on
// the process id alone: every Wine prefix numbers its processes from the
// same few small ids, so test programs of other prefixes on the machine
// (other builds, other worktrees) run under this one's id at the same time.
// Making the folder is the claim: a name that exists already is another
// process's (or a crashed run's), and the next one is tried.
inline HostFolder HostScratchFolder() {
    struct Owner {
        HostFolder folder;
        Owner() {
            const std::string base = "/tmp/qm-host-" + std::to_string(GetCurrentProcessId()) + "-";
            for (int n = 1; n < 10000; ++n) {
                const std::string host = base + std::to_string(n);
                std::wstring windows = L"Z:" + std::wstring(host.begin(), host.end());
                for (wchar_t& c : windows)
                    if (c == L'/') c = L'\\';
                if (CreateDirectoryW(windows.c_str(), nullptr)) {
                    folder = {windows, host};
                    return;
                }
                if (GetLastError() != ERROR_ALREADY_EXISTS) return;
            }
        }
        ~Owner() {
            std::error_code ignored;
            if (!folder.windows.empty()) std::filesystem::remove_all(std::filesystem::path(folder.windows), ignored);
        }
    };
    static const Owner owner;
    return owner.folder;
}

inline std::optional<std::string> ReadHostFile(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes bytes into the scratch folder; the host's path of the file.
inline std::string WriteHostFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const HostFolder dir = HostScratchFolder();
    std::ofstream f(std::filesystem::path(dir.windows + L"\\" + std::wstring(name.begin(), name.end())),
                    std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return dir.host + "/" + name;
}

inline std::optional<std::string> RunHostCommand(const std::string& command) {
    static int counter = 0;
    const HostFolder dir = HostScratchFolder();
    const std::string n = std::to_string(++counter);
    const std::wstring wn(n.begin(), n.end());
    {
        std::ofstream script(std::filesystem::path(dir.windows + L"\\cmd" + wn + L".sh"), std::ios::binary);
        script << "(" << command << ") > " << dir.host << "/out" << n << " 2>&1\n"
               << "echo $? > " << dir.host << "/done" << n << "\n";
    }
    std::wstring line = L"Z:\\bin\\sh " + std::wstring(dir.host.begin(), dir.host.end()) + L"/cmd" + wn + L".sh";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return std::nullopt;
    if (pi.hProcess) CloseHandle(pi.hProcess);
    if (pi.hThread) CloseHandle(pi.hThread);
    std::optional<std::string> result;
    for (int i = 0; i < 1200; ++i) {  // a minute at most
        if (const auto done = ReadHostFile(dir.windows + L"\\done" + wn); done && !done->empty()) {
            if (done->rfind("0", 0) == 0) result = ReadHostFile(dir.windows + L"\\out" + wn);
            break;
        }
        Sleep(50);
    }
    for (const wchar_t* f : {L"\\cmd", L"\\out", L"\\done"})
        DeleteFileW((dir.windows + f + wn + (f[1] == L'c' ? L".sh" : L"")).c_str());
    return result;
}

// The cjpeg quality whose quantisation tables come closest to the JPEG's
// (tools/jpeg-check/quality.py, run on the host); none without the tools.
inline std::optional<int> HostJpegQuality(const std::vector<uint8_t>& jpeg) {
    std::string root = QM_FIXTURE_DIR;  // Z:/.../tests/fixtures under Wine
    if (root.rfind("Z:", 0) == 0) root.erase(0, 2);
    root.erase(root.size() - std::string("/tests/fixtures").size());
    const auto seen = RunHostCommand("python3 " + root + "/tools/jpeg-check/quality.py " + WriteHostFile("q.jpg", jpeg));
    if (!seen || seen->empty()) return std::nullopt;
    return std::stoi(*seen);
}
