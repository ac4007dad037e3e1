// OtherKindView.cpp - the other kind's system folder, program folders and
// copy of the classes.
#include "OtherKindView.h"

#include <string_view>

#include "FileUtil.h"
#include "Registry.h"

namespace {

// Folders below System32 that the redirector leaves alone: a program of
// either kind finds the same files there.
const wchar_t* const kNotRedirected[] = {L"catroot",      L"catroot2", L"driverstore",
                                         L"drivers\\etc", L"logfiles", L"spool"};

// The ASCII case is handled here by folding A to Z to lower case. Other characters go through
// CompareStringOrdinal with case ignored. A slash matches a backslash.
bool SameChar(wchar_t a, wchar_t b) {
    if (a == b) return true;
    if (a == L'/') a = L'\\';
    if (b == L'/') b = L'\\';
    if (a < 0x80 && b < 0x80) {
        if (a >= L'A' && a <= L'Z') a = static_cast<wchar_t>(a + 0x20);
        if (b >= L'A' && b <= L'Z') b = static_cast<wchar_t>(b + 0x20);
        return a == b;
    }
    return CompareStringOrdinal(&a, 1, &b, 1, TRUE) == CSTR_EQUAL;
}

// The text after folder when text begins with it (ignoring case, "/" taken
// for "\"), else null.
const wchar_t* AfterFolder(const wchar_t* text, std::wstring_view folder) {
    // With folder "C:\Windows\System32\", the path "c:/windows/system32/drivers/x.sys" gives
    // "drivers/x.sys". A text that ends before the folder does gives null.
    for (wchar_t c : folder)
        if (!*text || !SameChar(*text++, c)) return nullptr;
    return text;
}

bool IsNotRedirected(const wchar_t* belowSystem) {
    for (const wchar_t* folder : kNotRedirected) {
        const wchar_t* after = AfterFolder(belowSystem, folder);
        // What follows the name must be its end or a separator, so "spooler" does not match
        // "spool". "drivers\etc\hosts" matches, while "drivers\x.sys" does not.
        if (after && (!*after || *after == L'\\' || *after == L'/')) return true;
    }
    return false;
}

std::wstring WithBackslash(std::wstring folder) {
    AppendBackslash(folder);
    return folder;
}

// The function returns empty when the call fails or when a count of MAX_PATH or more shows that
// the buffer was too small.
std::wstring SystemFolder() {
    wchar_t folder[MAX_PATH];
    UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    return length && length < MAX_PATH ? WithBackslash(folder) : std::wstring();
}

std::wstring Wow64Folder() {
    wchar_t folder[MAX_PATH];
    UINT length = GetSystemWow64DirectoryW(folder, MAX_PATH);
    return length && length < MAX_PATH ? WithBackslash(folder) : std::wstring();
}

// This is the Windows folder with "Sysnative\" appended, built without asking whether that folder
// exists.
std::wstring SysnativeFolder() {
    wchar_t folder[MAX_PATH];
    UINT length = GetWindowsDirectoryW(folder, MAX_PATH);
    return length && length < MAX_PATH ? WithBackslash(folder) + L"Sysnative\\" : std::wstring();
}

// A nonzero count means the variable is defined, even when its value is empty.
bool VariableSet(const std::wstring& name) {
    return GetEnvironmentVariableW(name.c_str(), nullptr, 0) != 0;
}

}  // namespace

// The view is built once on first use. A 64-bit engine's other kind is 32-bit. A 32-bit engine has
// one only under WOW64; otherwise the view has no folders, no variables and registry view 0.
const OtherKindView& OtherKindView::OfThisEngine() {
    static const OtherKindView view = [] {
#ifdef _WIN64
        return Of(Build::x86_64);
#else
        BOOL wow64 = FALSE;
        return IsWow64Process(GetCurrentProcess(), &wow64) && wow64 ? Of(Build::i686)
                                                                    : OtherKindView();
#endif
    }();
    return view;
}

OtherKindView OtherKindView::Of(Build build) {
    OtherKindView view;
    const std::wstring system = SystemFolder();
    if (build == Build::x86_64) {
        // Without a 32-bit system folder this Windows runs no 32-bit program.
        const std::wstring wow64 = Wow64Folder();
        if (system.empty() || wow64.empty()) return view;
        // For a 64-bit program, System32 as written by a 32-bit one is SysWOW64, and Sysnative is
        // its own System32.
        view.FFolders = {{system, wow64}, {SysnativeFolder(), system}};
        view.FVariables = {{L"ProgramFiles", L"ProgramFiles(x86)"},
                           {L"CommonProgramFiles", L"CommonProgramFiles(x86)"}};
        view.FRegistryView = KEY_WOW64_32KEY;
    } else {
        if (system.empty()) return view;
        // A 32-bit process reaches the 64-bit System32 only through Sysnative.
        view.FFolders = {{system, SysnativeFolder()}};
        view.FVariables = {{L"ProgramFiles", L"ProgramW6432"},
                           {L"CommonProgramFiles", L"CommonProgramW6432"}};
        view.FRegistryView = KEY_WOW64_64KEY;
    }
    return view;
}

// The first map whose folder starts the path decides. A path that is the folder itself is skipped.
// A folder the redirector leaves alone ends the search with false.
bool OtherKindView::Path(const wchar_t* path, std::wstring* other) const {
    for (const FolderMap& map : FFolders) {
        const wchar_t* below = AfterFolder(path, map.from);
        if (!below || !*below) continue;
        if (IsNotRedirected(below)) return false;
        other->assign(map.to).append(below);
        return true;
    }
    return false;
}

// Each %name% pair is looked up case-insensitively among this kind's variables. It is swapped for
// the other kind's variable only when that one is set here. "%ProgramFiles%\App\a.exe" becomes
// "%ProgramFiles(x86)%\App\a.exe" and is then expanded. A lone "%" ends the loop, and the rest is
// copied as it stands.
std::optional<std::wstring> OtherKindView::Expand(const std::wstring& text) const {
    std::wstring swapped;
    bool changed = false;
    size_t at = 0;
    for (;;) {
        size_t open = text.find(L'%', at);
        size_t close = open == std::wstring::npos ? open : text.find(L'%', open + 1);
        if (close == std::wstring::npos) break;
        std::wstring name = text.substr(open + 1, close - open - 1);
        swapped.append(text, at, open - at);
        const std::wstring* other = nullptr;
        for (const auto& [own, theirs] : FVariables)
            if (CompareStringOrdinal(name.c_str(), -1, own.c_str(), -1, TRUE) == CSTR_EQUAL &&
                VariableSet(theirs))
                other = &theirs;
        swapped += L'%' + (other ? *other : name) + L'%';
        changed = changed || other;
        at = close + 1;
    }
    // When no variable differs, nullopt tells the caller that the other kind would see the same
    // path.
    if (!changed) return std::nullopt;
    swapped.append(text, at, std::wstring::npos);
    return ExpandEnvironment(swapped.c_str());
}

// This process's own copy is asked first. The other copy is asked only when a registry view exists
// and the id is not empty. Any open result except not-found, such as access denied, counts as
// registered.
bool ClassIdRegistered(const wchar_t* clsid) {
    if (KeyExists(HKEY_CLASSES_ROOT, L"CLSID", clsid)) return true;
    REGSAM other = OtherKindView::OfThisEngine().RegistryView();
    if (!other || !clsid || !*clsid) return false;
    // The other copy is asked with one open of the whole path; as for
    // KeyExists, a key that is there but refuses to open counts.
    RegKey copy;
    return copy.Open(HKEY_CLASSES_ROOT, (std::wstring(L"CLSID\\") + clsid).c_str(), other) !=
           ERROR_FILE_NOT_FOUND;
}
