// Registry.cpp - key information, value reads, root-key paths and the
// pruning deletes.
#include "Registry.h"

#include <mbstring.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "RegistryText.h"

namespace {

// Maps root-key names to predefined handles, reads key information and values, recovers the stored
// spelling of a key's path, and deletes keys or values while pruning parents left empty. Interface
// paths are ANSI and begin with a root name: SplitRootKey splits them, and FromAnsi turns the rest
// into stored text before any wide registry call. DeleteValuePruned hands off to DeleteKeyPruned
// once a key holds no values. DeleteKeyPruned then calls itself on the parent path, climbing until
// a parent still holds something or sits directly under a root.
struct RootName {
    const char* name;
    HKEY key;
};

// SplitRootKey and RootKeyName both scan this table. Names are matched without regard to case, so
// "hkey_users" finds HKEY_USERS.
const RootName kRootNames[] = {
    {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},     {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
    {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},     {"HKEY_USERS", HKEY_USERS},
    {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
};

const unsigned char* AsMb(const char* text) { return reinterpret_cast<const unsigned char*>(text); }

// A path that the deletes may act on: a known root and a non-empty rest.
bool SplitDeletablePath(const char* keyPath, HKEY* root, std::string* rest) {
    if (!keyPath || !*keyPath) return false;
    // A path such as "HKEY_CURRENT_USER\" passes this test, but its empty rest fails the check
    // below.
    if (!_mbschr(AsMb(keyPath), '\\')) return false;  // a root key alone
    *root = SplitRootKey(keyPath, rest);
    return *root != nullptr && !rest->empty();
}

// The full name of an open key as the registry stores it, such as
// "\REGISTRY\MACHINE\SOFTWARE\Classes\CLSID\{...}\InProcServer32"; empty when
// it can't be read.
std::wstring StoredFullName(HKEY key) {
    using QueryKeyFunction = LONG(NTAPI*)(HANDLE, int, void*, ULONG, ULONG*);
    constexpr int kKeyNameInformation = 3;  // ULONG NameLength, then the name
    constexpr LONG kBufferOverflow = static_cast<LONG>(0x80000005);
    constexpr LONG kBufferTooSmall = static_cast<LONG>(0xC0000023);
    // Looked up once per process; a missing export leaves every stored name empty.
    static const auto query = reinterpret_cast<QueryKeyFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryKey")));
    if (!query) return {};
    std::vector<BYTE> buffer(1024);
    for (int attempt = 0; attempt < 3; ++attempt) {
        ULONG needed = 0;
        LONG status = query(key, kKeyNameInformation, buffer.data(),
                            static_cast<ULONG>(buffer.size()), &needed);
        if (status == 0) {
            ULONG length = 0;
            memcpy(&length, buffer.data(), sizeof length);
            // NameLength counts bytes and is clamped to what the buffer holds, so the copy stays
            // inside it; halving gives characters.
            length = std::min<ULONG>(length, static_cast<ULONG>(buffer.size() - sizeof length));
            return std::wstring(reinterpret_cast<const wchar_t*>(buffer.data() + sizeof length),
                                length / sizeof(wchar_t));
        }
        // A retry happens only when the status says the buffer was short and the needed size is
        // larger; three short buffers in a row give up.
        if ((status != kBufferOverflow && status != kBufferTooSmall) || needed <= buffer.size())
            return {};
        buffer.resize(needed);
    }
    return {};
}

// Cuts at every backslash: "a\b" gives {"a", "b"}, an empty path gives {""}, and a trailing
// backslash gives an empty last name.
std::vector<std::wstring> SplitNames(const std::wstring& path) {
    std::vector<std::wstring> names;
    size_t start = 0;
    for (size_t slash = path.find(L'\\'); slash != std::wstring::npos;
         slash = path.find(L'\\', start)) {
        names.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    names.push_back(path.substr(start));
    return names;
}

}  // namespace

LONG QueryKeyInfo(HKEY key, const wchar_t* subkey, KeyInfo* info) {
    if (!info) return ERROR_WRITE_FAULT;  // 29
    RegKey opened;
    if (LONG error = opened.Open(key, subkey)) return error;
    return QueryOpenKeyInfo(opened.Get(), info);
}

LONG QueryOpenKeyInfo(HKEY key, KeyInfo* info) {
    *info = KeyInfo{};
    LONG error =
        RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &info->subkeyCount, &info->subkeyNameSize,
                         nullptr, &info->valueCount, &info->valueNameSize, &info->valueDataSize,
                         &info->securityDescriptorSize, &info->lastWriteTime);
    // The registry reports lengths without the zero; adding one turns them into buffer sizes. The
    // additions run whether or not the call succeeded, so only the returned error tells.
    info->subkeyNameSize += 1;
    info->valueNameSize += 1;
    info->securityDescriptorSize += 1;
    return error;
}

LONG QueryValue(HKEY key, const wchar_t* subkey, const wchar_t* valueName, DWORD* type, BYTE* data,
                DWORD* size) {
    if (subkey && *subkey) {
        RegKey opened;
        if (LONG error = opened.Open(key, subkey)) return error;
        return RegQueryValueExW(opened.Get(), valueName, nullptr, type, data, size);
    }
    return RegQueryValueExW(key, valueName, nullptr, type, data, size);
}

bool KeyExists(HKEY key, const wchar_t* sub1, const wchar_t* sub2) {
    if (!key || !sub2 || !*sub2) return false;
    RegKey outer;
    if (outer.Open(key, sub1) != ERROR_SUCCESS) return false;
    RegKey inner;
    // Any other failure, access denied for one, means the key is there.
    return inner.Open(outer.Get(), sub2) != ERROR_FILE_NOT_FOUND;
}

HKEY SplitRootKey(const char* path, std::string* rest) {
    if (!path || !*path) return nullptr;
    const unsigned char* slash = _mbschr(AsMb(path), '\\');
    // For "HKEY_USERS\S-1" the first part is 10 bytes. The multibyte search keeps a trail byte
    // that equals a backslash from splitting a double-byte character.
    size_t firstLength = slash ? static_cast<size_t>(slash - AsMb(path)) : strlen(path);
    std::string first(path, firstLength);
    for (const RootName& root : kRootNames) {
        if (CompareNoCase(first.c_str(), root.name) != 0) continue;
        // Without a backslash, rest is left as the caller passed it.
        if (slash && rest) rest->assign(reinterpret_cast<const char*>(slash) + 1);
        return root.key;
    }
    return nullptr;
}

LONG NamedKey::Open(const char* path, bool create) {
    std::string rest;
    HKEY root = SplitRootKey(path, &rest);
    if (!root) return ERROR_INVALID_PARAMETER;
    if (rest.empty()) {
        // A predefined handle, kept apart from FOwned so that it is never closed.
        FRoot = root;
        return ERROR_SUCCESS;
    }
    const std::wstring stored = FromAnsi(rest);
    return create ? FOwned.Create(root, stored.c_str()) : FOwned.Open(root, stored.c_str());
}

std::string StoredKeyPath(const char* path, HKEY key) {
    std::string rest;
    // Anything that is not a root followed by a rest comes back as given.
    if (!SplitRootKey(path, &rest) || rest.empty()) return path ? path : "";
    const std::string given(path);
    const std::wstring storedName = StoredFullName(key);
    if (storedName.empty()) return given;
    // The key's names, last first, against the stored ones: the registry's
    // own path begins elsewhere (\REGISTRY\MACHINE\SOFTWARE\Classes for
    // HKEY_CLASSES_ROOT), and a link on the way (CurrentControlSet) names
    // another key, after which nothing more is matched.
    std::vector<std::wstring> names = SplitNames(FromAnsi(rest));
    const std::vector<std::wstring> stored = SplitNames(storedName);
    for (size_t back = 1; back <= names.size() && back <= stored.size(); ++back) {
        std::wstring& name = names[names.size() - back];
        const std::wstring& storedAs = stored[stored.size() - back];
        if (CompareNoCase(name.c_str(), storedAs.c_str()) != 0) break;
        // For example, "InprocServer32" takes the stored spelling "InProcServer32".
        name = storedAs;
    }
    std::wstring joined = names[0];
    for (size_t at = 1; at < names.size(); ++at) joined.append(L"\\").append(names[at]);
    AnsiText settled = ToAnsi(joined);
    // The given root prefix is cut off by byte count, so a joined path whose byte length differs
    // would misalign; the given path is kept instead.
    if (!settled.exact || settled.text.size() != rest.size()) return given;
    // The caller's spelling of the root name stays; only the part after it is replaced.
    return given.substr(0, given.size() - rest.size()) + settled.text;
}

const char* RootKeyName(HKEY root) {
    for (const RootName& name : kRootNames)
        if (name.key == root) return name.name;
    return nullptr;
}

// _mbsicmp folds case per character of the code page, so double-byte characters are compared
// whole.
int CompareNoCase(const char* a, const char* b) { return _mbsicmp(AsMb(a), AsMb(b)); }

int CompareNoCaseN(const char* a, const char* b, size_t n) {
    return _mbsnbicmp(AsMb(a), AsMb(b), n);
}

int CompareNoCase(const wchar_t* a, const wchar_t* b) {
    // CSTR_LESS_THAN, CSTR_EQUAL, CSTR_GREATER are 1, 2, 3.
    return CompareStringOrdinal(a, -1, b, -1, TRUE) - CSTR_EQUAL;
}

LONG DeleteKeyPruned(const char* keyPath, bool noPrune) {
    HKEY root = nullptr;
    std::string rest;
    if (!SplitDeletablePath(keyPath, &root, &rest)) return ERROR_INVALID_PARAMETER;
    // The platform deletes only a key without subkeys.
    LONG deleted = RegDeleteKeyW(root, FromAnsi(rest).c_str());
    if (noPrune) return deleted;

    std::string parentPath(keyPath);
    const unsigned char* lastSlash = _mbsrchr(AsMb(parentPath.c_str()), '\\');
    // Never null: SplitDeletablePath already found a backslash.
    parentPath.resize(static_cast<size_t>(lastSlash - AsMb(parentPath.c_str())));
    // Root keys are never opened for pruning, let alone deleted.
    if (!_mbschr(AsMb(parentPath.c_str()), '\\')) return deleted;

    std::string parentRest;
    SplitRootKey(parentPath.c_str(), &parentRest);
    RegKey parent;
    // A parent that can't be opened yields its error, replacing the result of the delete.
    if (LONG error = parent.Open(root, FromAnsi(parentRest).c_str())) return error;
    KeyInfo info;
    // The null subkey opens the parent a second time only to read its counts.
    LONG result = QueryKeyInfo(parent.Get(), nullptr, &info);
    if (result == ERROR_SUCCESS && info.valueCount == 0 && info.subkeyCount == 0) {
        // The handle is closed before its key is deleted.
        parent.Reset(nullptr);
        // Climbs one level per call, stopping where the parent check above returns.
        result = DeleteKeyPruned(parentPath.c_str(), false);
    }
    // A key that could not be deleted is reported as such, whatever pruning found.
    return deleted != ERROR_SUCCESS && result == ERROR_SUCCESS ? deleted : result;
}

LONG DeleteValuePruned(const char* keyPath, const char* valueName, bool noPrune) {
    HKEY root = nullptr;
    std::string rest;
    if (!SplitDeletablePath(keyPath, &root, &rest)) return ERROR_INVALID_PARAMETER;
    const std::wstring storedRest = FromAnsi(rest);
    RegKey key;
    if (LONG error = key.Open(root, storedRest.c_str())) return error;
    LONG deleted = RegDeleteValueW(key.Get(), valueName ? FromAnsi(valueName).c_str() : nullptr);
    // Closed and opened again, so that the counts below are read from a fresh handle.
    key.Reset(nullptr);
    if (noPrune) return deleted;

    if (LONG error = key.Open(root, storedRest.c_str())) return error;
    KeyInfo info;
    LONG result = QueryKeyInfo(key.Get(), nullptr, &info);
    if (result != ERROR_SUCCESS) return result;
    key.Reset(nullptr);
    // Subkeys are not counted here: DeleteKeyPruned then fails and keeps the key.
    if (info.valueCount == 0) return DeleteKeyPruned(keyPath, false);
    // The key still holds values, so the delete's own result is reported.
    return deleted;
}
