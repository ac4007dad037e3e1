// ClsidScan.cpp - class registrations below HKEY_CLASSES_ROOT\CLSID: their
// server and icon files, type library and ProgID.
#include "ComScan.h"
#include "TargetLookups.h"
#include "ValueText.h"

namespace {

struct ClassKey {
    HKEY key;
    std::wstring path;
    std::wstring title;
    double percent;
};

// Reads the default value of the class's subkey when it is of one of the
// accepted types; an absent subkey or value is not tested.
bool ReadSubkeyValue(const ClassKey& cls, const wchar_t* subkey, bool acceptExpand,
                     std::wstring* value) {
    DWORD type = REG_NONE;
    if (ReadValueText(cls.key, subkey, nullptr, value, &type) != ERROR_SUCCESS) return false;
    return type == REG_SZ || (acceptExpand && type == REG_EXPAND_SZ);
}

bool ServerExists(const wchar_t* command) { return CommandTargetExists(command, true, true); }

// A server or icon file, found the way the shell would run or load it.
void TestFileSubkey(const ClassKey& cls, const wchar_t* subkey, bool (*exists)(const wchar_t*)) {
    std::wstring value;
    if (!ReadSubkeyValue(cls, subkey, true, &value)) return;
    ReportComKey(cls.title, cls.path + L"\\" + subkey, value.c_str(), ReasonFileMissing,
                 cls.percent, !exists(value.c_str()));
}

// A key the subkey's value names below HKEY_CLASSES_ROOT\under (null: the
// root itself).
void TestKeySubkey(const ClassKey& cls, const wchar_t* subkey, const wchar_t* under,
                   uint32_t reason) {
    std::wstring value;
    if (!ReadSubkeyValue(cls, subkey, false, &value)) return;
    ReportComKey(cls.title, cls.path + L"\\" + subkey, value.c_str(), reason, cls.percent,
                 !KeyExists(HKEY_CLASSES_ROOT, under, value.c_str()));
}

LONG ScanClassKey(HKEY key, const wchar_t* name, double percent) {
    ClassKey cls{key, std::wstring(L"HKEY_CLASSES_ROOT\\CLSID\\") + name,
                 DefaultValueText(key, nullptr), percent};
    TestFileSubkey(cls, L"InprocServer32", ServerExists);
    TestFileSubkey(cls, L"LocalServer", ServerExists);
    TestKeySubkey(cls, L"TypeLib", L"TypeLib", ReasonTypeLibMissing);
    TestKeySubkey(cls, L"ProgID", nullptr, ReasonClassMissing);
    TestFileSubkey(cls, L"DefaultIcon", IconLocationExists);
    g_engine.walkPump.Step();
    return ERROR_SUCCESS;
}

}  // namespace

DWORD ScanClsidKeys() { return ForEachComKey(L"CLSID", ScanClassKey); }
