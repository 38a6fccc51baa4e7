// Folder and file tests, special folders, temporary names and resources.
// The wide system calls are used throughout, so paths outside the ANSI code
// page work too; text files are written in the ANSI code page.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// Full path of the running program's file; empty when the system gives none.
std::wstring GetExePath();
// The program's folder, without a trailing backslash.
std::wstring GetProgramFolder();
// Shell special folder (16 desktop, 39 pictures) given as a number text,
// without a trailing backslash; empty on failure. Nothing is created.
std::wstring GetSpecialFolderPath(HWND owner, const std::wstring& folderId);
// The temporary folder with a trailing backslash, asked once and kept.
std::wstring GetTempFolder();
// Creates a new, empty, uniquely named file and returns its full name (empty
// on failure). An empty prefix becomes the first three characters of
// `titleText` (the program's title) and "TMP"; a folder that does not exist
// becomes the temporary folder and the caller's variable receives it.
std::wstring MakeTempFileName(std::wstring prefix, std::wstring& folder, std::u16string_view titleText);
// True when the text is not empty and the folder lists an entry.
bool DirectoryExists(const std::wstring& folder);
// The same, but an empty text lists the root of the current drive.
bool FolderExists(const std::wstring& folder);
// True when a listing of the path (wildcards allowed) finds a file that is
// neither hidden nor system; folders do not count.
bool FileIsPresent(const std::wstring& path);
// Creates every missing folder of the path; the first part (the drive) is
// never created, failures are ignored.
void CreateFolderTree(const std::wstring& path);
// Replaces the file with the text (ANSI code page) and CR LF; false on failure.
bool WriteTextFile(const std::wstring& path, const std::wstring& text);
// The whole file; empty when it is absent (or hidden or system) or empty.
std::vector<uint8_t> ReadFileBytes(const std::wstring& path);
// Writes a resource of the program to the file from its first byte (the file
// is not shortened: callers delete it first). 0, or the system error number.
uint32_t SaveResourceToFile(int32_t resourceId, const std::wstring& resourceType, const std::wstring& path);
