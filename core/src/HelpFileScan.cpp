// HelpFileScan.cpp - the help-file category: each value of the Help and
// HelpHTML keys names a help file by its name and its folder.
#include <string>

#include "FileUtil.h"
#include "Registry.h"
#include "Scanners.h"
#include "TargetLookups.h"
#include "ValueListScan.h"

namespace {

const wchar_t kWindowsKey[] = L"SOFTWARE\\Microsoft\\Windows";

// The data is the folder, the value name the file in it; anything that
// exists there counts.
ValueVerdict TestHelpFileValue(const ListedValue& value) {
    auto fileIn = [&](std::wstring folder) {
        AppendBackslash(folder);
        return folder + value.name;
    };
    bool valid = FoundExpanded(value.data, [&](const std::wstring& folder) {
        return FileExists(fileIn(folder).c_str(), true);
    });
    return {value.name, fileIn(ExpandedData(value)), valid};
}

}  // namespace

DWORD ScanHelpFileValues(HKEY windowsKey, const wchar_t* subkey) {
    // Help entries are tagged with the fonts category, as the Run entries are.
    static const ValueListScan scan = {
        ScanEntryCode{ScanFonts} | EntryKindValue | ReasonFileMissing, true, false,
        TestHelpFileValue};
    std::wstring keyPath = std::wstring(L"HKEY_LOCAL_MACHINE\\") + kWindowsKey + L"\\" + subkey;
    return ScanValueList(windowsKey, subkey, keyPath, scan);
}

DWORD ScanHelpFileKeys() {
    RegKey windows;
    if (LONG error = windows.Open(HKEY_LOCAL_MACHINE, kWindowsKey)) return error;
    // Only the second pass's result is the category's result.
    ScanHelpFileValues(windows.Get(), L"Help");
    return ScanHelpFileValues(windows.Get(), L"HelpHTML");
}
