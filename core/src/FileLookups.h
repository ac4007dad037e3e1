// FileLookups.h - the questions the file helpers put to the file system,
// answered from what it said before while a FileLookupScope is alive.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The attributes of what the find-first-file lookup finds at path (for a
// pattern: the first match), or nothing.
std::optional<DWORD> FindAttributes(const wchar_t* path);
// The run-time library's existence test (files and folders alike).
bool PathAccessible(const wchar_t* path);

// "\" or "/", which Windows takes alike in a path.
inline bool IsPathSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// Whether the drive or share the path lies on is there now (true for a path
// on neither, such as a relative one): a drive letter in use whose medium is
// in (removable, optical and network drives are asked), or a share that
// answers; also behind a \\?\ prefix, and with "/" for "\". A share that
// doesn't answer can take tens of seconds per question, so a scan asks
// about each drive and share once.
bool RootReachable(const wchar_t* path);

// The verdict on a command line, judged by judge() unless a FileLookupScope
// keeps it: key names the command and how it is read. Many classes name one
// server, and the verdict follows from the file system's answers, which
// don't change during one scan.
bool KeptOrJudged(const std::wstring& key, const std::function<bool()>& judge);

// While one is alive, what the file system answered to the questions above
// (and so to the existence tests of FileUtil.h) is kept: a path asked
// about again gets the same answer, and a plain file name in a folder given
// by its full path is answered from one listing of that folder. The answers
// don't change during one scan, and the command-line search asks about some
// twenty mostly missing names per entry. TrkScan holds one for its length;
// the answers are dropped when it starts and when it ends.
class FileLookupScope {
public:
    FileLookupScope();
    ~FileLookupScope();
    FileLookupScope(const FileLookupScope&) = delete;
    FileLookupScope& operator=(const FileLookupScope&) = delete;
};

// The number of questions put to the file system so far (find-first-file
// lookups, folder listings, access tests and roots asked about), kept
// answers not counted.
uint64_t FileProbeCount();
