// FontScan.cpp - the fonts category: every font value must name a file that
// exists, as given or inside the Fonts folder.
#include "Engine.h"
#include "Scanners.h"
#include "TargetLookups.h"
#include "ValueListScan.h"

namespace {

ValueVerdict TestFontValue(const ListedValue& value) {
    bool valid = FoundExpanded(value.data, [](const std::wstring& file) {
        return FileExists(file.c_str(), false) ||
               FileExists((g_engine.fontsFolder + file).c_str(), false);
    });
    return {value.name, ExpandedData(value), valid};
}

}  // namespace

DWORD ScanFontValues() {
    static const ValueListScan scan = {
        ScanEntryCode{ScanFonts} | EntryKindValue | ReasonFileMissing, true, true, TestFontValue};
    return ScanMachineValueList(L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", scan);
}
