// RecentDocScan.cpp - the shortcuts category: every document the shell lists
// as recently used must still have its shortcut file in the Recent folder.
//
// This scan doesn't pump the caller's messages: only a stop asked for from
// the caller's entry callback ends it early.
#include "RecentDocScan.h"

#include <cstring>
#include <memory>
#include <new>

#include "Engine.h"
#include "Registry.h"
#include "RegistryText.h"
#include "Scanners.h"
#include "SubkeyWalk.h"
#include "TargetLookups.h"

namespace {

const wchar_t kRecentDocsKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RecentDocs";
const wchar_t kRecentDocsPath[] =
    L"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RecentDocs";

const BYTE kAnsiShortcutType = 0x32;
const size_t kShortcutOffset = 14;  // from the end of the document name's zero

// Names come out in 520-character buffers: 519 characters and the zero.
const size_t kMaxNameLength = RegNameSize - 1;

// The UTF-16 text at offset, up to its zero; false when the data ends first
// or the text is longer than a name may be.
bool ReadWideText(const BYTE* data, size_t size, size_t offset, std::wstring* text) {
    for (size_t at = offset; at + 2 <= size; at += 2) {
        if (data[at] != 0 || data[at + 1] != 0) continue;
        size_t length = (at - offset) / 2;
        if (length > kMaxNameLength) return false;
        // Copied out: the data carries no alignment promise.
        text->assign(length, L'\0');
        if (length) memcpy(text->data(), data + offset, length * 2);
        return true;
    }
    return false;
}

// The code-page text at offset, up to its zero; false when the data ends
// first or the text does not fit 519 bytes.
bool ReadAnsiText(const BYTE* data, size_t size, size_t offset, std::wstring* text) {
    if (offset >= size) return false;
    const char* start = reinterpret_cast<const char*>(data + offset);
    size_t length = strnlen(start, size - offset);
    if (length == size - offset || length > kMaxNameLength) return false;
    *text = FromAnsi(std::string_view(start, length));
    return true;
}

// Reads, decodes and reports value index of key; values that don't read or
// decode, and the shell's own order list "MRUListEx", are passed over.
void CheckRecentDocValue(HKEY key, DWORD index, const std::wstring& keyPath, double percent) {
    wchar_t name[RegNameSize];
    DWORD nameLength = RegNameSize;
    DWORD dataSize = 0;
    if (RegEnumValueW(key, index, name, &nameLength, nullptr, nullptr, nullptr, &dataSize) !=
            ERROR_SUCCESS ||
        CompareNoCase(name, L"MRUListEx") == 0)
        return;
    // Read into a buffer of exactly the value's size, freed before the next.
    std::unique_ptr<BYTE[]> data(new (std::nothrow) BYTE[dataSize ? dataSize : 1]);
    if (!data ||
        RegQueryValueExW(key, name, nullptr, nullptr, data.get(), &dataSize) != ERROR_SUCCESS)
        return;
    std::wstring document;
    std::wstring shortcut;
    if (!DecodeRecentDocEntry(data.get(), dataSize, &document, &shortcut)) return;
    bool present = FileExists((g_engine.recentFolder + shortcut).c_str(), false);
    ReportEntry(document.c_str(), keyPath.c_str(), name, shortcut.c_str(),
                ScanEntryCode{ScanShortcuts} | EntryKindValue | ReasonShortcutMissing, percent,
                !present);
}

void CheckRecentDocValues(HKEY key, DWORD valueCount, const std::wstring& keyPath, double percent) {
    for (DWORD index = 0; index < valueCount && !StopRequested(); ++index)
        CheckRecentDocValue(key, index, keyPath, percent);
}

}  // namespace

bool DecodeRecentDocEntry(const BYTE* data, size_t size, std::wstring* documentName,
                          std::wstring* shortcutName) {
    if (!data) return false;
    if (!ReadWideText(data, size, 0, documentName)) return false;
    size_t nameLength = documentName->size();
    size_t typeOffset = nameLength * 2 + 4;
    size_t shortcutOffset = nameLength * 2 + 2 + kShortcutOffset;
    if (typeOffset >= size) return false;
    if (data[typeOffset] == kAnsiShortcutType)
        return ReadAnsiText(data, size, shortcutOffset, shortcutName);
    return ReadWideText(data, size, shortcutOffset, shortcutName);
}

DWORD ScanRecentDocValues() {
    RegKey recentDocs;
    if (LONG error = recentDocs.Open(HKEY_CURRENT_USER, kRecentDocsKey)) return error;
    KeyInfo info;
    if (LONG error = QueryKeyInfo(recentDocs.Get(), nullptr, &info)) return error;
    // Progress goes by the per-extension subkeys; the documents directly
    // under RecentDocs count as the second of them.
    const std::wstring keyPath = kRecentDocsPath;
    CheckRecentDocValues(recentDocs.Get(), info.valueCount, keyPath,
                         ProgressPercent(1, info.subkeyCount));
    ForEachSubkey(recentDocs.Get(), info.subkeyCount,
                  [&](RegKey& subkey, const wchar_t* name, DWORD index) {
                      KeyInfo subInfo;
                      if (QueryKeyInfo(subkey.Get(), nullptr, &subInfo) != ERROR_SUCCESS) return;
                      std::wstring subPath = keyPath + L"\\" + name;
                      double percent = ProgressPercent(index + 1, info.subkeyCount);
                      if (subInfo.valueCount == 0 && subInfo.subkeyCount == 0)
                          ReportEntry(name, subPath.c_str(), nullptr, nullptr,
                                      ScanEntryCode{ScanShortcuts} | EntryKindKey | ReasonEmptyKey,
                                      percent, 1);
                      else
                          CheckRecentDocValues(subkey.Get(), subInfo.valueCount, subPath, percent);
                  });
    return ERROR_SUCCESS;
}

DWORD ScanRecentDocs() { return ScanRecentDocValues(); }
