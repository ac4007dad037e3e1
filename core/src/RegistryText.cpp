// RegistryText.cpp - stored text turned into the interface's code page, and
// told exact or not.
#include "RegistryText.h"

#include <cstring>
#include <cwchar>

namespace {

std::string Narrow(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int length = static_cast<int>(wide.size());
    // No look-alike letters: a character the code page lacks becomes the
    // default character, which the check below then finds.
    int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), length, nullptr, 0,
                                   nullptr, nullptr);
    std::string narrow(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    if (size > 0)
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), length, narrow.data(), size,
                            nullptr, nullptr);
    return narrow;
}

}  // namespace

AnsiText ToAnsi(std::wstring_view stored) {
    AnsiText ansi{Narrow(stored), false};
    // Exact when it turns back into the same characters: a character outside
    // the code page, a look-alike or half a surrogate pair does not.
    ansi.exact = FromAnsi(ansi.text) == stored;
    return ansi;
}

std::wstring FromAnsi(std::string_view text) {
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    int size = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
    std::wstring wide(size > 0 ? static_cast<size_t>(size) : 0, L'\0');
    if (size > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), size);
    return wide;
}

bool IsConvertedType(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

bool DataToAnsi(DWORD type, const BYTE* data, size_t size, std::string* ansi) {
    if (!IsConvertedType(type)) {
        ansi->assign(reinterpret_cast<const char*>(data), size);
        return true;
    }
    // Copied out: registry data carries no alignment promise.
    std::wstring stored(size / 2, L'\0');
    if (!stored.empty()) memcpy(stored.data(), data, stored.size() * 2);
    AnsiText converted = ToAnsi(stored);
    ansi->swap(converted.text);
    return converted.exact && size % 2 == 0;
}

std::wstring DataAsText(DWORD type, const BYTE* data, size_t size) {
    if (IsConvertedType(type)) {
        std::wstring stored(size / 2, L'\0');
        if (!stored.empty()) memcpy(stored.data(), data, stored.size() * 2);
        stored.resize(wcsnlen(stored.c_str(), stored.size()));
        return stored;
    }
    const char* bytes = reinterpret_cast<const char*>(data);
    return FromAnsi(std::string_view(bytes, strnlen(bytes, size)));
}
