// FileUtil.h - the engine's plain file, path, text and ini helpers; with the
// message pump (MessagePump.h). Whether what an entry names is there is
// judged above these, in TargetLookups.h.
//
// Paths from the registry are its stored text (UTF-16). The engine's own
// paths and the ini files are ANSI in the system code page, as the interface
// gives them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "MessagePump.h"

// Owns one open file; closes it when it goes.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(HANDLE file) : FFile(file == INVALID_HANDLE_VALUE ? nullptr : file) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() { Reset(); }

    HANDLE Get() const { return FFile; }
    explicit operator bool() const { return FFile != nullptr; }
    void Reset(HANDLE file = nullptr) {
        if (FFile) CloseHandle(FFile);
        FFile = file == INVALID_HANDLE_VALUE ? nullptr : file;
    }

private:
    HANDLE FFile = nullptr;
};

// The calling thread's last error, or fallback when that is 0.
DWORD LastErrorOr(DWORD fallback);

// The folder of the host program's executable, with its trailing backslash.
std::string HostFolder();

// Keeps the part after the last backslash.
void FileNameOfPath(std::wstring& path);
// Appends a backslash to a non-empty text that doesn't end with one.
void AppendBackslash(std::wstring& path);
// Removes leading, then trailing occurrences of c; NUL stands for the blank.
void TrimChar(std::wstring& text, wchar_t c);
bool IsAllDigits(const wchar_t* text);

// A variable's value split at ";", empty pieces skipped.
std::vector<std::wstring> SplitEnvironmentList(const wchar_t* name);
// ExpandEnvironmentStringsW into a text of the size it needs.
std::wstring ExpandEnvironment(const wchar_t* text);

// "%4d-%02d-%02d %02d:%02d:%02d" of the calendar fields, no time-zone step;
// empty for a null pointer.
std::string FileTimeToText(const FILETIME* time);
// Reads that text back, fields that could not be read left 0; always 0 (a
// text that gives no valid date leaves the time zero).
int TextToFileTime(const char* text, FILETIME* time);

// The ini file's section names in file order, however many.
std::vector<std::string> ReadSectionNames(const char* iniPath);
// One ini string (or the list of names when section or key is null), whole.
std::string ReadProfileString(const char* section, const char* key, const char* defaultValue,
                              const char* iniPath);
