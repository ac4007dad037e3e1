// RegistryText.h - the one place where the engine turns the text the
// registry stores (UTF-16) into the text of its interface (ANSI in the
// system code page), and says whether that was exact.
//
// The records that cross the interface and the rescue file carry ANSI
// text. A stored name or string with a character the code page lacks has no
// ANSI form: the code page's conversion puts "?" or a look-alike letter in
// its place and reports success. So the scanners read and judge the stored
// text and ask here for the ANSI form of what they report, and the writers
// save only what comes back exact.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// A stored text in the code page. exact: it converts back to the very same
// stored text (no character was missing from the code page or replaced by a
// look-alike).
struct AnsiText {
    std::string text;
    bool exact;
};
AnsiText ToAnsi(std::wstring_view stored);

// The stored form of a text of the interface; every ANSI text has exactly one.
std::wstring FromAnsi(std::string_view text);

// The types the ANSI registry functions convert: REG_SZ, REG_EXPAND_SZ,
// REG_MULTI_SZ.
bool IsConvertedType(DWORD type);

// Value data as the ANSI registry functions give it: the converted types in
// the code page, with the zeros they hold; every other type as stored.
// False when that form is not exact: a character outside the code page, or
// an odd number of bytes, whose last one the conversion drops.
bool DataToAnsi(DWORD type, const BYTE* data, size_t size, std::string* ansi);

// Value data read as text, as the scanners read it: a converted type up to
// its first zero character, any other type as the bytes up to its first
// zero, taken as a text of the code page.
std::wstring DataAsText(DWORD type, const BYTE* data, size_t size);
