// TargetLookups.h - whether what a registry entry names is there: a file or
// folder, the program of a command, the file of an icon location, a type
// library's file. Each rule is read here once; the scanners ask and report.
//
// A path is found when a program of either kind finds it: as this process
// sees it or, failing that, as a program of the other kind does on 64-bit
// Windows (OtherKindView.h: System32 and SysWOW64, the program folders). A
// path on a drive or share that isn't there now (no such drive letter, no
// medium in the drive, a share that doesn't answer) can't be judged and
// counts as found. Every question goes through FileLookups.h, so a
// FileLookupScope keeps its answer. Paths are the stored text of the
// registry, asked through the file system's wide functions.
//
// These rules stand above the plain path and text helpers (FileUtil.h), the
// file system's answers (FileLookups.h) and the other kind's view; nothing
// below includes this header.
#pragma once

#include <functional>
#include <string>

// useAccess: the path exists at all (files and folders). Otherwise: the
// find-first-file lookup finds it and it is not a folder.
bool FileExists(const wchar_t* path, bool useAccess);
bool FolderExists(const wchar_t* path);

// Whether found holds for the text with its variables expanded: as this
// process expands them or, when a program of the other kind expands them to
// another text (its own program folders), as that program does.
bool FoundExpanded(const std::wstring& text,
                   const std::function<bool(const std::wstring& expanded)>& found);

// Whether the program or file that a registry command line names exists,
// read the way Windows reads the command (quotes, arguments, switches and
// icon indexes, "%1", variables, drive, share and \\?\ paths, PATH,
// PATHEXT). CommandLine.cpp.
bool CommandTargetExists(const wchar_t* commandLine, bool expandEnvironment, bool usePathExt);

// Whether the icon a DefaultIcon value names can be shown: a file with an
// icon index, read as a command is; "@file,-N", a resource of that file; a
// package's resource ("@{...}", "ms-resource:"), which names no file and is
// not judged. IconLocation.cpp.
bool IconLocationExists(const wchar_t* location);

// Whether the file a type library's win32 value names is there: the file
// itself, or, for a path that ends with a backslash and digits, the program
// or library that holds the type library as that resource ("...\app.exe\1").
// TypeLibraryPath.cpp.
bool TypeLibraryFileExists(const wchar_t* path);
