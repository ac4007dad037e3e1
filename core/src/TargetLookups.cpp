// TargetLookups.cpp - the existence tests of what an entry names, for a
// program of either kind, and expansion as either kind expands.
#include "TargetLookups.h"

#include <optional>

#include "FileLookups.h"
#include "FileUtil.h"
#include "OtherKindView.h"

namespace {

bool IsThere(const wchar_t* path) { return PathAccessible(path); }

bool IsFile(const wchar_t* path) {
    std::optional<DWORD> attributes = FindAttributes(path);
    return attributes && !(*attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFolder(const wchar_t* path) {
    std::optional<DWORD> attributes = FindAttributes(path);
    return attributes && (*attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// An entry's path as a program of either kind finds it: as this process
// sees it, else as the other kind does. What lies on a drive or share that
// isn't there now can't be judged, and counts as found.
bool FoundByEitherKind(const wchar_t* path, bool (*found)(const wchar_t*)) {
    if (!path) return false;
    if (!RootReachable(path)) return true;
    if (found(path)) return true;
    std::wstring other;
    return OtherKindView::OfThisEngine().Path(path, &other) && found(other.c_str());
}

}  // namespace

bool FileExists(const wchar_t* path, bool useAccess) {
    return FoundByEitherKind(path, useAccess ? IsThere : IsFile);
}

bool FolderExists(const wchar_t* path) { return FoundByEitherKind(path, IsFolder); }

bool FoundExpanded(const std::wstring& text,
                   const std::function<bool(const std::wstring& expanded)>& found) {
    const std::wstring own = ExpandEnvironment(text.c_str());
    if (found(own)) return true;
    std::optional<std::wstring> other = OtherKindView::OfThisEngine().Expand(text);
    return other && *other != own && found(*other);
}
