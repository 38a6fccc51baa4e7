/*
 * Plays music from memory by writing it to a temporary file that MCI opens under a fixed alias and
 * repeats. A non-empty file_ means there is a file to close and delete, which is what Stop goes
 * by.
 */
#include "player/PlayerMusic_win.h"

#include <mmsystem.h>

#include "base/BinaryFile.h"
#include "base/WideText_win.h"

namespace {
constexpr wchar_t kAlias[] = L"pellagomusic";
}

LoopingMusic::LoopingMusic()
    : send_([](const std::wstring& command) { return mciSendStringW(command.c_str(), nullptr, 0, nullptr) == 0; }) {}

bool LoopingMusic::Play(std::span<const uint8_t> bytes, const std::wstring& tempFolder) {
    Stop();
    if (bytes.empty()) return false;
    // The process id keeps two running players from sharing one file.
    file_ = tempFolder + L"PellagoMusic" + std::to_wstring(GetCurrentProcessId()) + L".mp3";
    if (!ReplaceWholeFile(PathFromText(ToU16(file_)), bytes)) {
        file_.clear();
        return false;
    }
    if (!send_(L"open \"" + file_ + L"\" type mpegvideo alias " + kAlias)) {
        Stop();
        return false;
    }
    playing_ = send_(std::wstring(L"play ") + kAlias + L" repeat");
    if (!playing_) Stop();
    return playing_;
}

void LoopingMusic::Stop() {
    if (!file_.empty()) {
        // MCI has to close the file first, since an open file may refuse deletion.
        send_(std::wstring(L"close ") + kAlias);
        DeleteFileW(file_.c_str());
        file_.clear();
    }
    playing_ = false;
}
