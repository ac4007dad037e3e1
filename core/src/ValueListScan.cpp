// ValueListScan.cpp - the common walk of the value-list scans.
#include "ValueListScan.h"

#include <cwchar>

#include "Engine.h"
#include "FileUtil.h"
#include "Registry.h"
#include "ValueText.h"

namespace {

// Reads value index of key. A name or data that doesn't fit 520 characters,
// or a value of the wrong type for a string scan, gives false.
bool EnumListedValue(HKEY key, DWORD index, bool stringValues, ListedValue* value) {
    wchar_t name[RegNameSize];
    DWORD nameLength = RegNameSize;
    if (!stringValues) {
        if (RegEnumValueW(key, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            return false;
        value->name.assign(name, nameLength);
        value->data.clear();
        return true;
    }
    // One character past the platform's limit, so that data stored without
    // its zero still ends within the buffer.
    wchar_t data[RegNameSize + 1];
    DWORD dataSize = RegNameSize * sizeof(wchar_t);
    DWORD type = REG_NONE;
    if (RegEnumValueW(key, index, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data),
                      &dataSize) != ERROR_SUCCESS ||
        !IsStringType(type))
        return false;
    value->name.assign(name, nameLength);
    value->data.assign(data, wcsnlen(data, dataSize / sizeof(wchar_t)));
    return true;
}

}  // namespace

LONG ScanValueList(HKEY parent, const wchar_t* subkey, const std::wstring& keyPath,
                   const ValueListScan& scan) {
    RegKey key;
    if (LONG error = key.Open(parent, subkey)) return error;
    KeyInfo info;
    if (LONG error = QueryKeyInfo(key.Get(), nullptr, &info))
        return scan.keyInfoErrorIsResult ? error : 0;
    ListedValue value;
    for (DWORD index = 0; index < info.valueCount && !StopRequested(); ++index) {
        if (!EnumListedValue(key.Get(), index, scan.stringValues, &value)) continue;
        ValueVerdict verdict = scan.test(value);
        ReportEntry(verdict.title.c_str(), keyPath.c_str(), value.name.c_str(),
                    verdict.target.c_str(), scan.code, ProgressPercent(index, info.valueCount),
                    !verdict.valid);
        PumpMessages();
    }
    return 0;
}

LONG ScanMachineValueList(const wchar_t* subkey, const ValueListScan& scan) {
    return ScanValueList(HKEY_LOCAL_MACHINE, subkey, std::wstring(L"HKEY_LOCAL_MACHINE\\") + subkey,
                         scan);
}

std::wstring ExpandedData(const ListedValue& value) {
    return ExpandEnvironment(value.data.c_str());
}
