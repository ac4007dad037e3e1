// ValueText.h - registry values read as text, the way the scanners read them:
// the stored text, into the engine's 520-character buffer, whatever their
// type.
#pragma once

#include <windows.h>

#include <string>

// Reads the value (null valueName: the default value) of key\subkey (null or
// empty subkey: key itself) into text (DataAsText, RegistryText.h): a string
// up to its first zero, other data as the bytes up to their first zero. A
// string of 520 characters or more, or other data of more than 520 bytes,
// fails with ERROR_MORE_DATA, like a missing value with ERROR_FILE_NOT_FOUND.
// type may be null.
LONG ReadValueText(HKEY key, const wchar_t* subkey, const wchar_t* valueName, std::wstring* text,
                   DWORD* type);

// The default value of key\subkey as text; empty when it can't be read.
std::wstring DefaultValueText(HKEY key, const wchar_t* subkey);

// REG_SZ or REG_EXPAND_SZ.
inline bool IsStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ; }
