// TypeLibScan.cpp - type-library registrations below
// HKEY_CLASSES_ROOT\TypeLib: empty keys at every level, help folders, and
// the library files of each locale.
#include "ComScan.h"
#include "FileUtil.h"
#include "TargetLookups.h"
#include "ValueText.h"

namespace {

// Every report of a library carries its title and percent, at every level.
// The title is the library key's default value. Windows registers a
// library's name on its version key ("1.0" = "Acme 1.0 Type Library") and
// leaves the library key without one: then a version's reports carry that
// version's name, and the library key's own report its first version's.
struct Library {
    std::wstring title;
    double percent;
};

// Reports the key as an empty key, invalid when it holds neither values nor
// subkeys; true when it holds something and so is looked into further.
bool ReportHoldsSomething(const Library& library, const std::wstring& path, const KeyInfo& info) {
    bool empty = info.valueCount == 0 && info.subkeyCount == 0;
    ReportComKey(library.title, path, nullptr, ReasonEmptyKey, library.percent, empty);
    return !empty;
}

// The key's default value when it is a text.
bool ReadDefaultText(HKEY key, std::wstring* value) {
    DWORD type = REG_NONE;
    return ReadValueText(key, nullptr, nullptr, value, &type) == ERROR_SUCCESS &&
           IsStringType(type);
}

// A folder stored as expandable text is looked for with its variables
// expanded; a plain text as it stands.
void TestHelpFolder(const Library& library, HKEY key, const std::wstring& path) {
    std::wstring folder;
    DWORD type = REG_NONE;
    if (ReadValueText(key, nullptr, nullptr, &folder, &type) != ERROR_SUCCESS ||
        !IsStringType(type))
        return;
    auto exists = [](const std::wstring& named) { return FolderExists(named.c_str()); };
    bool found = type == REG_EXPAND_SZ ? FoundExpanded(folder, exists) : exists(folder);
    ReportComKey(library.title, path, folder.c_str(), ReasonFolderMissing, library.percent, !found);
}

// A locale key (0, 409 ...) holds the library file in its "win32" subkey.
void TestLocaleFile(const Library& library, HKEY key, const std::wstring& path) {
    RegKey win32;
    if (win32.Open(key, L"win32") != ERROR_SUCCESS) return;
    KeyInfo info;
    if (QueryKeyInfo(win32.Get(), nullptr, &info) != ERROR_SUCCESS) return;
    std::wstring win32Path = path + L"\\win32";
    if (!ReportHoldsSomething(library, win32Path, info)) return;
    std::wstring file;
    if (!ReadDefaultText(win32.Get(), &file)) return;
    ReportComKey(library.title, win32Path, file.c_str(), ReasonFileMissing, library.percent,
                 !TypeLibraryFileExists(file.c_str()));
}

// One subkey of a version key: HELPDIR, a locale, or anything else (FLAGS).
void ScanVersionEntry(const Library& library, HKEY key, const wchar_t* name,
                      const std::wstring& path) {
    KeyInfo info;
    if (QueryKeyInfo(key, nullptr, &info) != ERROR_SUCCESS) return;
    if (!ReportHoldsSomething(library, path, info)) return;
    if (CompareNoCase(name, L"HELPDIR") == 0)
        TestHelpFolder(library, key, path);
    else if (IsAllDigits(name))
        TestLocaleFile(library, key, path);
    else
        g_engine.walkPump.Step();
}

void ScanVersion(const Library& library, HKEY key, const std::wstring& path) {
    KeyInfo info;
    if (QueryKeyInfo(key, nullptr, &info) != ERROR_SUCCESS) return;
    if (!ReportHoldsSomething(library, path, info)) return;
    ForEachSubkey(key, info.subkeyCount, [&](RegKey& entry, const wchar_t* name, DWORD) -> LONG {
        ScanVersionEntry(library, entry.Get(), name, path + L"\\" + name);
        return ERROR_SUCCESS;
    });
    g_engine.walkPump.Step();
}

// The default value of the library's first version key; empty when it has
// none.
std::wstring FirstVersionTitle(HKEY key, const KeyInfo& info) {
    if (info.subkeyCount == 0) return {};
    wchar_t name[RegNameSize];
    DWORD length = RegNameSize;
    if (RegEnumKeyExW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return {};
    return DefaultValueText(key, name);
}

LONG ScanLibrary(HKEY key, const wchar_t* name, double percent) {
    KeyInfo info;
    if (QueryKeyInfo(key, nullptr, &info) != ERROR_SUCCESS) return ERROR_SUCCESS;
    const std::wstring title = DefaultValueText(key, nullptr);
    Library library{title.empty() ? FirstVersionTitle(key, info) : title, percent};
    std::wstring path = std::wstring(L"HKEY_CLASSES_ROOT\\TypeLib\\") + name;
    if (!ReportHoldsSomething(library, path, info)) return ERROR_SUCCESS;
    ForEachSubkey(key, info.subkeyCount, [&](RegKey& version, const wchar_t* versionName, DWORD) {
        Library ofVersion{title.empty() ? DefaultValueText(version.Get(), nullptr) : title,
                          percent};
        ScanVersion(ofVersion, version.Get(), path + L"\\" + versionName);
        return ERROR_SUCCESS;
    });
    g_engine.walkPump.Step();
    return ERROR_SUCCESS;
}

}  // namespace

DWORD ScanTypeLibKeys() { return ForEachComKey(L"TypeLib", ScanLibrary); }
