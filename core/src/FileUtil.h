// FileUtil.h - the engine's file, path, text and ini helpers, and the test
// of the file a command line names; with the message pump (MessagePump.h).
//
// Paths the scanners test are the stored text of the registry (UTF-16), asked
// of the file system through its wide functions, so that a folder named in a
// script the code page lacks is found. The engine's own paths and the ini
// files are ANSI in the system code page, as the interface gives them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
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

// The existence tests of an entry's file or folder. useAccess: the path
// exists at all (files and folders). Otherwise: the find-first-file lookup
// finds it and it is not a folder.
//
// A path is found when a program of either kind finds it: as this process
// sees it or, failing that, as a program of the other kind does on 64-bit
// Windows (OtherKindView.h: System32 and SysWOW64). A path on a drive or
// share that isn't there now (no such drive letter, no medium in the drive,
// a share that doesn't answer) can't be judged and counts as found. All ask
// through FileLookups.h, so a FileLookupScope keeps their answers.
bool FileExists(const wchar_t* path, bool useAccess);
bool FolderExists(const wchar_t* path);

// Keeps the part after the last backslash.
void FileNameOfPath(std::wstring& path);
// Appends a backslash to a non-empty text that doesn't end with one.
void AppendBackslash(std::wstring& path);
// Removes leading, then trailing occurrences of c; NUL stands for the blank.
void TrimChar(std::wstring& text, wchar_t c);
bool IsAllDigits(const wchar_t* text);

// Whether the program or file that a registry command line names exists,
// read the way Windows reads the command (quotes, arguments, switches and
// icon indexes, "%1", variables, drive, share and \\?\ paths, PATH,
// PATHEXT), for a program of either kind, by the tests above.
bool CommandTargetExists(const wchar_t* commandLine, bool expandEnvironment, bool usePathExt);

// A variable's value split at ";", empty pieces skipped.
std::vector<std::wstring> SplitEnvironmentList(const wchar_t* name);
// ExpandEnvironmentStringsW into a text of the size it needs.
std::wstring ExpandEnvironment(const wchar_t* text);
// Whether found holds for the text with its variables expanded: as this
// process expands them or, when a program of the other kind expands them to
// another text (its own program folders), as that program does.
bool FoundExpanded(const std::wstring& text,
                   const std::function<bool(const std::wstring& expanded)>& found);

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
