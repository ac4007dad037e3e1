// InterfaceScan.cpp - interface registrations below
// HKEY_CLASSES_ROOT\Interface: empty keys, and the type library and proxy
// class they name.
#include "ComScan.h"
#include "FileUtil.h"
#include "OtherKindView.h"
#include "ValueText.h"

namespace {

// Carries what each reference test needs: the open key, the path used in reports, the title taken
// from the key's default value, and the progress percent.
struct InterfaceKey {
    HKEY key;
    std::wstring path;
    std::wstring title;
    double percent;
};

// A type library counts as present when HKEY_CLASSES_ROOT\TypeLib has a subkey of that id.
bool TypeLibExists(const wchar_t* libid) { return KeyExists(HKEY_CLASSES_ROOT, L"TypeLib", libid); }

// A present subkey whose default value is not a text names nothing, and
// counts as invalid.
void TestReference(const InterfaceKey& iface, const wchar_t* subkey, uint32_t reason,
                   bool (*exists)(const wchar_t* named)) {
    // When the subkey is absent nothing is reported. When it is present, it is reported either way
    // and flagged invalid when its default value is not a text or exists() rejects it.
    RegKey reference;
    if (reference.Open(iface.key, subkey) != ERROR_SUCCESS) return;
    std::wstring value;
    DWORD type = REG_NONE;
    bool named = ReadValueText(reference.Get(), nullptr, nullptr, &value, &type) == ERROR_SUCCESS &&
                 IsStringType(type);
    ReportComKey(iface.title, iface.path + L"\\" + subkey, named ? value.c_str() : nullptr, reason,
                 iface.percent, !named || !exists(value.c_str()));
}

// A key with no values and no subkeys is reported as empty, and its references are not tested.
// Otherwise the empty-key report goes out as not found, and the type library and proxy class are
// checked. A failing QueryKeyInfo returns its error.
LONG ScanInterfaceKey(HKEY key, const wchar_t* name, double percent) {
    KeyInfo info;
    if (LONG error = QueryKeyInfo(key, nullptr, &info)) return error;
    InterfaceKey iface{key, std::wstring(L"HKEY_CLASSES_ROOT\\Interface\\") + name,
                       DefaultValueText(key, nullptr), percent};
    bool empty = info.valueCount == 0 && info.subkeyCount == 0;
    ReportComKey(iface.title, iface.path, nullptr, ReasonEmptyKey, percent, empty);
    if (empty) return ERROR_SUCCESS;
    TestReference(iface, L"TypeLib", ReasonTypeLibMissing, TypeLibExists);
    TestReference(iface, L"ProxyStubclsid32", ReasonClsidMissing, ClassIdRegistered);
    g_engine.walkPump.Step();
    return ERROR_SUCCESS;
}

}  // namespace

DWORD ScanInterfaceKeys() { return ForEachComKey(L"Interface", ScanInterfaceKey); }
