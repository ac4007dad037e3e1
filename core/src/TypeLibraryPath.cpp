// TypeLibraryPath.cpp - reads the path of a type library's file (a win32
// value) as Windows' type library loader reads it.
//
// A type library is often a resource of the program or library it
// describes, registered as that file's path, a backslash and the resource
// number ("...\OneDrive.exe\1", "...\SyncEngine.dll\2"). The loader tries
// the path as a file first; when there is none and the path ends with a
// backslash and digits, it loads that resource of the file before them. So
// the entry stands when that file is there: a file, since a folder named
// "app.exe" holds no resources. Both paths are read as today's library
// paths are (variables, either kind's folders, drives out of reach).
#include <string>

#include "FileLookups.h"
#include "TargetLookups.h"

namespace {

// The path without its resource number, or empty when it ends with none.
std::wstring WithoutResourceNumber(const std::wstring& path) {
    size_t last = path.find_last_not_of(L"0123456789");
    if (last == std::wstring::npos || last + 1 == path.size() || last == 0 ||
        !IsPathSeparator(path[last]))
        return {};
    return path.substr(0, last);
}

}  // namespace

bool TypeLibraryFileExists(const wchar_t* path) {
    if (!path) return false;
    if (CommandTargetExists(path, true, true)) return true;
    const std::wstring file = WithoutResourceNumber(path);
    return !file.empty() && CommandTargetExists(file.c_str(), true, true);
}
