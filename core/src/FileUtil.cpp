// FileUtil.cpp - host folder, path and text helpers, environment lists,
// time texts and the ini readers.
#include "FileUtil.h"

#include <mbstring.h>

#include <cstdio>
#include <cstring>
#include <cwchar>

namespace {

// The _mbs functions take unsigned char pointers; this only changes the pointer type for them.
const unsigned char* AsMb(const char* text) { return reinterpret_cast<const unsigned char*>(text); }

}  // namespace

// GetModuleFileNameA returns the buffer's full size when it had to cut the name, so the buffer
// doubles from MAX_PATH (260, then 520, and so on) until the count comes back smaller. A zero
// count gives an empty text.
std::string HostFolder() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        // A count equal to the size means the name was cut; only a smaller one is the whole name,
        // without its terminating zero.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    // _mbsrchr reads the name in the system code page, so a trail byte of a double-byte character
    // that equals the backslash code is not taken for the separator.
    const unsigned char* slash = _mbsrchr(AsMb(path.c_str()), '\\');
    // Keeps everything up to and including the last backslash, so "C:\App\host.exe" gives
    // "C:\App\". A name without any backslash gives an empty text.
    path.resize(slash ? static_cast<size_t>(slash - AsMb(path.c_str())) + 1 : 0);
    return path;
}

void FileNameOfPath(std::wstring& path) {
    size_t slash = path.rfind(L'\\');
    if (slash != std::wstring::npos) path.erase(0, slash + 1);
}

void AppendBackslash(std::wstring& path) {
    if (!path.empty() && path.back() != L'\\') path += L'\\';
}

// "  ab  " with c as NUL becomes "ab". A text made only of c, or an empty one, ends empty.
void TrimChar(std::wstring& text, wchar_t c) {
    if (c == L'\0') c = L' ';
    size_t start = text.find_first_not_of(c);
    if (start == std::wstring::npos) {
        text.clear();
        return;
    }
    // The tail is cut first, so the offset start found above still points at the first kept
    // character.
    text.erase(text.find_last_not_of(c) + 1);
    text.erase(0, start);
}

// A null pointer and an empty text both give true. Only the ASCII digits 0 to 9 count.
bool IsAllDigits(const wchar_t* text) {
    if (!text) return true;
    for (; *text; ++text)
        if (*text < L'0' || *text > L'9') return false;
    return true;
}

DWORD LastErrorOr(DWORD fallback) {
    DWORD error = GetLastError();
    return error ? error : fallback;
}

// The first call returns the size with the terminating zero; the second returns the length without
// it. A variable that is missing, or that grew between the two calls, gives an empty list.
std::vector<std::wstring> SplitEnvironmentList(const wchar_t* name) {
    std::vector<std::wstring> pieces;
    if (!name) return pieces;
    DWORD needed = GetEnvironmentVariableW(name, nullptr, 0);
    if (needed == 0) return pieces;
    std::wstring value(needed, L'\0');
    DWORD length = GetEnvironmentVariableW(name, value.data(), needed);
    if (length == 0 || length >= needed) return pieces;
    value.resize(length);
    size_t start = 0;
    // The test is <= rather than <, so the piece after the last separator is read too. "a;;b;"
    // gives "a" and "b"; the empty pieces are passed over.
    while (start <= value.size()) {
        size_t end = value.find(L';', start);
        if (end == std::wstring::npos) end = value.size();
        if (end > start) pieces.emplace_back(value, start, end - start);
        start = end + 1;
    }
    return pieces;
}

// The returned count includes the terminating zero. A text needing 300 characters fails at 256 and
// fits on the second attempt with 300. After eight attempts without success, the text comes back
// unexpanded.
std::wstring ExpandEnvironment(const wchar_t* text) {
    if (!text) return {};
    DWORD size = 256;
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::wstring expanded(size, L'\0');
        DWORD needed = ExpandEnvironmentStringsW(text, expanded.data(), size);
        // When expansion fails, the caller gets the input text as it was.
        if (needed == 0) return text;
        if (needed <= size) {
            // The result is cut at the first zero, which drops the terminator that the count
            // included.
            expanded.resize(wcsnlen(expanded.c_str(), size));
            return expanded;
        }
        size = needed;
    }
    return text;
}

// The fields are printed as stored, with no local-time conversion. A failed conversion gives an
// empty text.
std::string FileTimeToText(const FILETIME* time) {
    if (!time) return {};
    SYSTEMTIME fields{};
    if (!FileTimeToSystemTime(time, &fields)) return {};
    char text[64];
    snprintf(text, sizeof text, "%4d-%02d-%02d %02d:%02d:%02d", fields.wYear, fields.wMonth,
             fields.wDay, fields.wHour, fields.wMinute, fields.wSecond);
    return text;
}

int TextToFileTime(const char* text, FILETIME* time) {
    if (!text || !time) return 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    *time = FILETIME{};
    // Fields that could not be read stay 0; a text that is no date at all
    // then gives no valid time, and the FILETIME stays zero.
    sscanf(text, "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second);
    SYSTEMTIME fields{};
    fields.wYear = static_cast<WORD>(year);
    fields.wMonth = static_cast<WORD>(month);
    fields.wDay = static_cast<WORD>(day);
    fields.wHour = static_cast<WORD>(hour);
    fields.wMinute = static_cast<WORD>(minute);
    fields.wSecond = static_cast<WORD>(second);
    if (!SystemTimeToFileTime(&fields, time)) *time = FILETIME{};
    return 0;
}

// The call returns size minus 2 when the names did not fit, so the buffer doubles from 128 until a
// smaller count comes back.
std::vector<std::string> ReadSectionNames(const char* iniPath) {
    std::vector<std::string> names;
    std::string buffer;
    DWORD size = 128;
    DWORD length = 0;
    for (;;) {
        // Zeroed first: a full buffer is not given its closing double zero.
        buffer.assign(size, '\0');
        length = GetPrivateProfileSectionNamesA(buffer.data(), size, iniPath);
        if (length != size - 2) break;
        size *= 2;
    }
    // The names follow one another, each ending in a zero. Reading stops at the returned length or
    // at an empty name, the list's double zero. "a\0b\0\0" gives "a" and "b".
    for (size_t at = 0; at < length && at < buffer.size() && buffer[at];) {
        size_t end = strnlen(buffer.c_str() + at, buffer.size() - at);
        names.emplace_back(buffer, at, end);
        at += end + 1;
    }
    return names;
}

// With section and key both given, a cut string returns size minus 1. When either is null the call
// lists names, and a cut list returns size minus 2. The buffer doubles until the count differs
// from that mark.
std::string ReadProfileString(const char* section, const char* key, const char* defaultValue,
                              const char* iniPath) {
    DWORD full = (section && key) ? 1 : 2;
    std::string buffer;
    DWORD size = 128;
    DWORD length = 0;
    for (;;) {
        buffer.assign(size, '\0');
        length = GetPrivateProfileStringA(section, key, defaultValue ? defaultValue : "",
                                          buffer.data(), size, iniPath);
        if (length != size - full) break;
        size *= 2;
    }
    // A list of names keeps its zero separators.
    buffer.resize(length < size ? length : size);
    return buffer;
}
