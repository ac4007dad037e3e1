// FileLookups.cpp - existence questions put to the file system, whether a
// drive or share is there at all, and the answers (and the verdicts on
// command lines) kept for the length of a scan (FileLookupScope).
//
// Inside a scope, a question asked before gets the answer given before. And
// a question about a file name in a folder named by its full path is
// answered from one listing of that folder: the search of a command line
// tries some twenty names per entry, nearly all missing, and each missing
// name costs a search of its whole folder. The listing answers only names
// the lookup can match by equal spelling alone, ignoring case (see
// IsListable); every other question goes to the file system. Paths are
// the stored text, asked through the file system's wide functions.
#include "FileLookups.h"

#include <io.h>

#include <array>
#include <cwchar>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

uint64_t g_probes = 0;

std::optional<DWORD> ProbeFind(const wchar_t* path) {
    ++g_probes;
    WIN32_FIND_DATAW found;
    HANDLE handle = FindFirstFileW(path, &found);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    FindClose(handle);
    return found.dwFileAttributes;
}

bool ProbeAccess(const wchar_t* path) {
    ++g_probes;
    return _waccess(path, 0) == 0;
}

// A folder's entries by lower-cased long and short name. Not usable when
// the listing can't stand in for single lookups: it failed for another
// reason than a missing folder, or holds a name that isn't plain ASCII or
// two names that differ only in case.
struct FolderListing {
    bool usable = true;
    std::unordered_map<std::wstring, DWORD> entries;
};

// Kept answers are found by the text asked about, without a copy of it: a
// scan asks about the same paths again and again.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::wstring_view text) const { return std::hash<std::wstring_view>{}(text); }
};
template <class Answer>
using AnswersByPath = std::unordered_map<std::wstring, Answer, TextHash, std::equal_to<>>;

// The kept answer to a question about path, asked of the file system
// (ask(path)) the first time.
template <class Answer, class Ask>
Answer KeptOrAsked(AnswersByPath<Answer>& answers, const wchar_t* path, Ask ask) {
    auto kept = answers.find(std::wstring_view(path));
    if (kept != answers.end()) return kept->second;
    std::wstring asked(path);
    Answer answer = ask(asked);
    answers.emplace(std::move(asked), answer);
    return answer;
}

struct KeptAnswers {
    bool active = false;
    AnswersByPath<std::optional<DWORD>> finds;
    AnswersByPath<bool> accesses;
    std::unordered_map<std::wstring, FolderListing> folders;
    AnswersByPath<bool> commands;
    std::array<std::optional<bool>, 26> drives;
    std::unordered_map<std::wstring, bool> shares;
};
KeptAnswers g_kept;

std::wstring LowerAscii(std::wstring text) {
    for (wchar_t& c : text)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    return text;
}

bool IsPlainChar(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
           (c != L'\0' && wcschr(L" ._-+$#@!(){}[]'&^=,;`%", c) != nullptr);
}

// "X:\folder\name", shorter than MAX_PATH, of plain ASCII characters only:
// no wildcard, no short-name tilde, no stream colon or forward slash. The
// name doesn't end with a dot or blank (which the platform strips) and
// doesn't start like a device name (NUL, CON, COM1.dll ... are found
// anywhere).
bool IsListable(const std::wstring& path, size_t nameAt) {
    if (path.size() >= MAX_PATH || nameAt >= path.size()) return false;
    wchar_t drive = path[0];
    if (!((drive >= L'a' && drive <= L'z') || (drive >= L'A' && drive <= L'Z')) ||
        path[1] != L':' || path[2] != L'\\')
        return false;
    for (size_t at = 3; at < path.size(); ++at)
        if (path[at] != L'\\' && !IsPlainChar(path[at])) return false;
    if (path.back() == L'.' || path.back() == L' ') return false;
    std::wstring stem = LowerAscii(path.substr(nameAt, 3));
    for (const wchar_t* device : {L"aux", L"con", L"nul", L"prn", L"com", L"lpt"})
        if (stem == device) return false;
    return true;
}

bool IsPlainAsciiName(const wchar_t* name) {
    for (; *name; ++name)
        if (*name == L'?' || *name >= 0x80) return false;
    return true;
}

void AddEntry(FolderListing& listing, const wchar_t* name, DWORD attributes) {
    if (!*name) return;
    if (!IsPlainAsciiName(name)) listing.usable = false;
    auto [at, added] = listing.entries.emplace(LowerAscii(name), attributes);
    if (!added && at->second != attributes) listing.usable = false;
}

FolderListing ListFolder(const std::wstring& folder) {
    FolderListing listing;
    ++g_probes;
    WIN32_FIND_DATAW found;
    HANDLE handle = FindFirstFileW((folder + L"*").c_str(), &found);
    if (handle == INVALID_HANDLE_VALUE) {
        // A folder that isn't there holds no file at all.
        DWORD error = GetLastError();
        listing.usable = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return listing;
    }
    do {
        AddEntry(listing, found.cFileName, found.dwFileAttributes);
        AddEntry(listing, found.cAlternateFileName, found.dwFileAttributes);
    } while (listing.usable && FindNextFileW(handle, &found));
    if (listing.usable && GetLastError() != ERROR_NO_MORE_FILES) listing.usable = false;
    FindClose(handle);
    return listing;
}

std::optional<DWORD> ListedOrProbed(const std::wstring& path) {
    size_t slash = path.rfind(L'\\');
    if (slash == std::wstring::npos || !IsListable(path, slash + 1)) return ProbeFind(path.c_str());
    auto [folder, added] = g_kept.folders.try_emplace(path.substr(0, slash + 1));
    if (added) folder->second = ListFolder(folder->first);
    const FolderListing& listing = folder->second;
    if (!listing.usable) return ProbeFind(path.c_str());
    auto entry = listing.entries.find(LowerAscii(path.substr(slash + 1)));
    if (entry == listing.entries.end()) return std::nullopt;
    return entry->second;
}

bool IsDriveLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

// Removable, optical and network drives are there when their volume
// answers; the system is told not to ask the user for a missing medium.
bool DriveReachable(wchar_t letter) {
    const wchar_t root[] = {letter, L':', L'\\', L'\0'};
    UINT type = GetDriveTypeW(root);
    if (type == DRIVE_NO_ROOT_DIR || type == DRIVE_UNKNOWN) return false;
    if (type == DRIVE_FIXED || type == DRIVE_RAMDISK) return true;
    DWORD oldMode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS, &oldMode);
    BOOL answered = GetVolumeInformationW(root, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0);
    SetThreadErrorMode(oldMode, nullptr);
    return answered != FALSE;
}

bool ShareReachable(const std::wstring& root) {
    DWORD oldMode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS, &oldMode);
    DWORD attributes = GetFileAttributesW(root.c_str());
    SetThreadErrorMode(oldMode, nullptr);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Where a path lies: on a drive (its letter), on a share (the share's root
// folder: two backslashes, server, share, backslash; lower-cased), or on
// neither (a bare or relative name, a server without a share, a volume or
// device name). The prefixes \\?\ and \\.\ name a drive path, or a share
// behind UNC.
struct PathPlace {
    wchar_t drive = 0;
    std::wstring share;
};

PathPlace ShareOf(const wchar_t* text) {
    const wchar_t* server = text;
    const wchar_t* serverEnd = server;
    while (*serverEnd && !IsPathSeparator(*serverEnd)) ++serverEnd;
    if (serverEnd == server || !*serverEnd) return {};
    const wchar_t* shareEnd = serverEnd + 1;
    while (*shareEnd && !IsPathSeparator(*shareEnd)) ++shareEnd;
    if (shareEnd == serverEnd + 1) return {};
    std::wstring root = L"\\\\" + std::wstring(server, shareEnd) + L'\\';
    for (wchar_t& c : root)
        if (c == L'/') c = L'\\';
    return {0, LowerAscii(root)};
}

PathPlace PlaceOf(const wchar_t* path) {
    if (!IsPathSeparator(path[0]) || !IsPathSeparator(path[1])) {
        if (IsDriveLetter(path[0]) && path[1] == L':') return {path[0], {}};
        return {};
    }
    if ((path[2] == L'?' || path[2] == L'.') && IsPathSeparator(path[3])) {
        const wchar_t* rest = path + 4;
        if (IsDriveLetter(rest[0]) && rest[1] == L':') return {rest[0], {}};
        if ((rest[0] | 0x20) == L'u' && (rest[1] | 0x20) == L'n' && (rest[2] | 0x20) == L'c' &&
            IsPathSeparator(rest[3]))
            return ShareOf(rest + 4);
        return {};
    }
    return ShareOf(path + 2);
}

bool ProbeDrive(wchar_t letter) {
    ++g_probes;
    return DriveReachable(letter);
}

bool ProbeShare(const std::wstring& root) {
    ++g_probes;
    return ShareReachable(root);
}

}  // namespace

bool RootReachable(const wchar_t* path) {
    PathPlace place = PlaceOf(path);
    if (place.drive) {
        wchar_t letter = place.drive | 0x20;
        if (!g_kept.active) return ProbeDrive(letter);
        std::optional<bool>& kept = g_kept.drives[letter - L'a'];
        if (!kept) kept = ProbeDrive(letter);
        return *kept;
    }
    if (place.share.empty()) return true;
    if (!g_kept.active) return ProbeShare(place.share);
    auto [kept, added] = g_kept.shares.try_emplace(place.share);
    if (added) kept->second = ProbeShare(place.share);
    return kept->second;
}

std::optional<DWORD> FindAttributes(const wchar_t* path) {
    if (!g_kept.active) return ProbeFind(path);
    return KeptOrAsked(g_kept.finds, path, ListedOrProbed);
}

bool PathAccessible(const wchar_t* path) {
    if (!g_kept.active) return ProbeAccess(path);
    return KeptOrAsked(g_kept.accesses, path,
                       [](const std::wstring& asked) { return ProbeAccess(asked.c_str()); });
}

bool KeptOrJudged(const std::wstring& key, const std::function<bool()>& judge) {
    if (!g_kept.active) return judge();
    return KeptOrAsked(g_kept.commands, key.c_str(), [&](const std::wstring&) { return judge(); });
}

FileLookupScope::FileLookupScope() {
    g_kept = KeptAnswers{};
    g_kept.active = true;
}

FileLookupScope::~FileLookupScope() { g_kept = KeptAnswers{}; }

uint64_t FileProbeCount() { return g_probes; }
