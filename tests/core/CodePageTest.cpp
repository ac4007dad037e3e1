// Text outside the system code page: keys and values written with the wide
// registry functions are cleaned only when the rescue item holds them
// faithfully, and a clean followed by a restore leaves every key as it was
// to the byte. The program runs once in code page 1252 and once in 932 (see
// CMakeLists.txt); each case says in which of the two its texts survive the
// code page.
#include <windows.h>
// After windows.h, which it needs.
#include <winternl.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "RescueTestSupport.h"

extern "C" NTSTATUS NTAPI NtSetValueKey(HANDLE key, PUNICODE_STRING name, ULONG titleIndex,
                                        ULONG type, PVOID data, ULONG size);

namespace {

// ---- Stored bytes

std::string Utf16(const std::wstring& text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}
// A string as stored, with its closing zero.
std::string Sz(const std::wstring& text) { return Utf16(text) + std::string(2, '\0'); }
std::string MultiSz(const std::vector<std::wstring>& texts) {
    std::string bytes;
    for (const std::wstring& text : texts) bytes += Sz(text);
    return bytes + std::string(2, '\0');
}

// ---- The fixture: keys and values set as the wide functions store them

// Creates root\subkey by its stored name.
HKEY CreateStoredKey(HKEY root, const std::wstring& subkey) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(root, subkey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    return key;
}

// Sets a value to exactly these bytes: the native call stores them as given
// (the wide set call would add a zero to string data without one).
void SetStoredValue(HKEY root, const std::wstring& subkey, const std::wstring& name, DWORD type,
                    const std::string& bytes) {
    HKEY key = CreateStoredKey(root, subkey);
    UNICODE_STRING nameString;
    nameString.Buffer = const_cast<wchar_t*>(name.c_str());
    nameString.Length = static_cast<USHORT>(name.size() * 2);
    nameString.MaximumLength = nameString.Length;
    EXPECT_EQ(NtSetValueKey(key, &nameString, 0, type, const_cast<char*>(bytes.data()),
                            static_cast<ULONG>(bytes.size())),
              0)
        << bytes.size();
    RegCloseKey(key);
}

// A key's values by stored name: type and bytes as stored.
using KeyValues = std::map<std::wstring, std::string>;
// Every key below root\subkey, by stored path: what two dumps must agree on
// to the byte.
using Dump = std::map<std::wstring, KeyValues>;

void DumpKey(HKEY parent, const std::wstring& path, const std::wstring& name, Dump* dump) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(parent, name.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    KeyValues& values = (*dump)[path];
    for (DWORD index = 0;; ++index) {
        wchar_t valueName[16384];
        DWORD nameLength = 16384;
        DWORD type = 0;
        DWORD size = 0;
        if (RegEnumValueW(key, index, valueName, &nameLength, nullptr, &type, nullptr, &size) !=
            ERROR_SUCCESS)
            break;
        std::string data(size, '\0');
        nameLength = 16384;
        RegEnumValueW(key, index, valueName, &nameLength, nullptr, &type,
                      reinterpret_cast<BYTE*>(data.data()), &size);
        char text[32];
        snprintf(text, sizeof text, "type %lu: ", type);
        std::string& shown = values[std::wstring(valueName, nameLength)] = text;
        for (unsigned char byte : data.substr(0, size)) {
            snprintf(text, sizeof text, "%02x", byte);
            shown += text;
        }
    }
    for (DWORD index = 0;; ++index) {
        wchar_t subkey[256];
        DWORD length = 256;
        if (RegEnumKeyExW(key, index, subkey, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        DumpKey(key, path + L"\\" + subkey, subkey, dump);
    }
    RegCloseKey(key);
}

Dump DumpOf(HKEY root, const std::wstring& subkey) {
    Dump dump;
    DumpKey(root, subkey, subkey, &dump);
    return dump;
}

// The part of a dump at path and below it.
Dump DumpBelow(const Dump& dump, const std::wstring& path) {
    Dump part;
    for (const auto& [key, values] : dump)
        if (key == path || key.compare(0, path.size() + 1, path + L"\\") == 0) part[key] = values;
    return part;
}

// A text in the code page, as the interface carries it; false when the code
// page cannot hold it.
bool InCodePage(const std::wstring& text, std::string* ansi) {
    BOOL lossy = FALSE;
    int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), -1, nullptr, 0,
                                   nullptr, &lossy);
    ansi->assign(static_cast<size_t>(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), -1, ansi->data(), size, nullptr,
                        &lossy);
    ansi->resize(ansi->size() - 1);
    return !lossy;
}

// ---- The cases

struct StoredValue {
    std::wstring name;
    DWORD type;
    std::string bytes;
};

// One selected entry: the value `value` of key `key` (a value entry), or the
// key itself with everything in it (a key entry). faithful: whether the code
// page holds every name and string of it, in 1252 and in 932; only then is
// it saved whole and deleted. A case whose key path or value name the code
// page cannot hold cannot be named by the interface at all, and is not run.
struct EntryCase {
    const char* what;
    std::wstring key;
    const wchar_t* value;  // null: a key entry
    std::vector<StoredValue> values;
    std::vector<std::wstring> subkeys;  // empty keys below it
    bool faithful1252;
    bool faithful932;
};

std::vector<EntryCase> Cases() {
    const std::wstring longName(300, L'\u0416');  // 300 x Cyrillic Zhe
    std::string binary;
    for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
    return {
        // Value entries; each key holds a value that stays beside it.
        {"plain text",
         L"V01",
         L"v",
         {{L"v", REG_SZ, Sz(L"C:\\Program Files\\app.exe /min")}},
         {},
         true,
         true},
        {"Western letters",
         L"V02",
         L"v",
         {{L"v", REG_SZ, Sz(L"Caf\u00e9 \u20ac Stra\u00dfe")}},
         {},
         true,
         false},
        {"Cyrillic",
         L"V03",
         L"v",
         {{L"v", REG_SZ, Sz(L"\u041f\u0440\u0438\u0432\u0435\u0442")}},
         {},
         false,
         true},
        {"simplified Chinese",
         L"V04",
         L"v",
         {{L"v", REG_SZ, Sz(L"\u8f6f\u4ef6")}},
         {},
         false,
         false},
        {"an emoji", L"V05", L"v", {{L"v", REG_SZ, Sz(L"smile \U0001F600")}}, {}, false, false},
        {"expandable path in a Chinese folder",
         L"V06",
         L"v",
         {{L"v", REG_EXPAND_SZ, Sz(L"%ProgramFiles%\\\u7a0b\u5e8f\\Chat.exe")}},
         {},
         false,
         true},
        {"multi-string",
         L"V07",
         L"v",
         {{L"v", REG_MULTI_SZ, MultiSz({L"one", L"\u041f\u0440\u0438\u0432\u0435\u0442"})}},
         {},
         false,
         true},
        {"best-fit letters",
         L"V08",
         L"v",
         {{L"v", REG_SZ, Sz(L"\u0141\u00f3d\u017a")}},
         {},
         false,
         false},
        {"umlaut", L"V09", L"v", {{L"v", REG_SZ, Sz(L"M\u00fcnchen")}}, {}, true, false},
        {"Korean", L"V10", L"v", {{L"v", REG_SZ, Sz(L"\ud55c\uad6d\uc5b4")}}, {}, false, false},
        {"Japanese with trail byte 5C",
         L"V11",
         L"v",
         {{L"v", REG_SZ, Sz(L"\u30bd\u30d5\u30c8\u8868\u793a")}},
         {},
         false,
         true},
        {"string of an odd number of bytes",
         L"V12",
         L"v",
         {{L"v", REG_SZ, Sz(L"abc") + "x"}},
         {},
         false,
         false},
        {"string without its closing zero",
         L"V17",
         L"v",
         {{L"v", REG_SZ, Utf16(L"abc")}},
         {},
         true,
         true},
        {"binary holding UTF-16",
         L"V13",
         L"v",
         {{L"v", REG_BINARY, Sz(L"\u8f6f\u4ef6")}},
         {},
         true,
         true},
        {"Western value name",
         L"V14",
         L"Gr\u00f6\u00dfe",
         {{L"Gr\u00f6\u00dfe", REG_SZ, Sz(L"x")}},
         {},
         true,
         false},
        {"Japanese value name",
         L"V15",
         L"\u8868\u793a",
         {{L"\u8868\u793a", REG_SZ, Sz(L"x")}},
         {},
         false,
         true},
        {"the default value", L"V16", L"", {{L"", REG_SZ, Sz(L"\u041f")}}, {}, false, true},

        // Key entries.
        {"uninstall entry in Chinese",
         L"K01",
         nullptr,
         {{L"DisplayName", REG_SZ, Sz(L"\u8f6f\u4ef6")},
          {L"Publisher", REG_SZ,
           Sz(L"\u793a\u4f8b\u79d1\u6280\uff08\u6df1\u5733\uff09\u6709\u9650\u516c\u53f8")},
          {L"DisplayIcon", REG_SZ, Sz(L"C:\\Program Files\\\u793a\u4f8b\\icon.ico")}},
         {},
         false,
         false},
        {"two Cyrillic names one letter apart",
         L"K02",
         nullptr,
         {{L"\u041f\u0440\u043e\u0433\u0440\u0430\u043c\u043c\u0430", REG_SZ, Sz(L"a")},
          {L"\u041f\u0440\u043e\u0433\u0440\u0430\u043c\u043c\u044b", REG_SZ, Sz(L"b")}},
         {},
         false,
         true},
        {"best-fit value name",
         L"K03",
         nullptr,
         {{L"\u0141\u00f3d\u017a", REG_SZ, Sz(L"x")}},
         {},
         false,
         false},
        {"300-character Cyrillic value name",
         L"K04",
         nullptr,
         {{longName, REG_SZ, Sz(L"x")}},
         {},
         false,
         false},
        {"Western names and data",
         L"K05",
         nullptr,
         {{L"Gr\u00f6\u00dfe", REG_SZ, Sz(L"Caf\u00e9")}, {L"", REG_EXPAND_SZ, Sz(L"\u20ac")}},
         {},
         true,
         false},
        {"Japanese names and data",
         L"K06",
         nullptr,
         {{L"\u30bd\u30d5\u30c8", REG_MULTI_SZ, MultiSz({L"\u8868", L"\u30bd"})}},
         {},
         false,
         true},
        {"every type",
         L"K07",
         nullptr,
         {{L"sz", REG_SZ, Sz(L"text")},
          {L"empty", REG_SZ, ""},
          {L"expand", REG_EXPAND_SZ, Sz(L"%SystemRoot%\\x")},
          {L"multi", REG_MULTI_SZ, MultiSz({L"a", L"b"})},
          {L"binary", REG_BINARY, binary},
          {L"dword", REG_DWORD, std::string("\x78\x56\x34\x12", 4)},
          {L"big endian", REG_DWORD_BIG_ENDIAN, std::string("\x12\x34\x56\x78", 4)},
          {L"qword", REG_QWORD, std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8)},
          {L"none", REG_NONE, std::string("\x00\xff", 2)},
          {L"own type", 0x4711, "xyz"}},
         {},
         true,
         true},
        // A key with subkeys is never deleted; its save must leave the
        // subkey whose name the code page lacks as it is.
        {"subkey named in Chinese",
         L"K08",
         nullptr,
         {{L"v", REG_SZ, Sz(L"x")}},
         {L"\u7a0b\u5e8f\u8f6f\u4ef6"},
         false,
         false},
        {"key named in Japanese with trail byte 5C",
         L"\u30bd\u30d5\u30c8\u8868",
         nullptr,
         {{L"Name", REG_SZ, Sz(L"\u8868\u793a")}},
         {},
         false,
         true},
    };
}

class CodePageTest : public RescueFixture {
protected:
    void SetUp() override {
        if (GetACP() != 1252 && GetACP() != 932) GTEST_SKIP() << "code page " << GetACP();
    }
    bool Faithful(const EntryCase& c) const {
        return GetACP() == 932 ? c.faithful932 : c.faithful1252;
    }
    std::wstring Subkey(const EntryCase& c) const { return Wide(key.Subkey()) + L"\\" + c.key; }

    void Build(const std::vector<EntryCase>& cases) const {
        for (const EntryCase& c : cases) {
            for (const StoredValue& value : c.values)
                SetStoredValue(key.Root(), Subkey(c), value.name, value.type, value.bytes);
            if (c.value) SetStoredValue(key.Root(), Subkey(c), L"stays", REG_SZ, Sz(L"beside"));
            for (const std::wstring& subkey : c.subkeys)
                RegCloseKey(CreateStoredKey(key.Root(), Subkey(c) + L"\\" + subkey));
        }
    }
};

}  // namespace

// A clean deletes exactly the entries saved faithfully; a restore then makes
// every key what it was, to the byte. What the code page cannot hold is
// neither deleted nor written back as question marks.
TEST_F(CodePageTest, CleanDeletesOnlyWhatIsSavedFaithfullyAndRestoreGivesEveryByteBack) {
    const std::vector<EntryCase> cases = Cases();
    Build(cases);
    const Dump before = DumpOf(key.Root(), Wide(key.Subkey()));

    Selection selection;
    std::vector<const EntryCase*> selected;
    for (const EntryCase& c : cases) {
        std::string path, name;
        if (!InCodePage(Wide(key.Path()) + L"\\" + c.key, &path)) continue;
        if (c.value && !InCodePage(c.value, &name)) continue;
        if (c.value)
            selection.Add(EntryKindValue, path, *c.value ? name.c_str() : nullptr);
        else
            selection.Add(EntryKindKey, path);
        selected.push_back(&c);
    }
    ASSERT_GE(selected.size(), 20u);
    ASSERT_EQ(TrkClean(selection.First(), selection.Count()), 0u);

    const Dump cleaned = DumpOf(key.Root(), Wide(key.Subkey()));
    for (const EntryCase* c : selected) {
        SCOPED_TRACE(c->what);
        const std::wstring path = Wide(key.Subkey()) + L"\\" + c->key;
        Dump now = DumpBelow(cleaned, path);
        if (!Faithful(*c)) {
            EXPECT_EQ(now, DumpBelow(before, path)) << "kept as it was";
        } else if (c->value) {
            ASSERT_EQ(now.count(path), 1u);
            EXPECT_EQ(now[path].count(c->value), 0u) << "deleted";
            EXPECT_EQ(now[path].count(L"stays"), 1u);
        } else {
            EXPECT_TRUE(now.empty()) << "deleted";
        }
    }

    RescueNode* items = TrkAllocRescueItems(index.c_str());
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(TrkRestoreRescue(items->item), 1);
    EXPECT_EQ(DumpOf(key.Root(), Wide(key.Subkey())), before);
}

// A value saved on its own, or a key saved with its tree, gives no record
// of what the code page cannot hold: nothing in the rescue file could
// write a damaged copy over anything.
TEST_F(CodePageTest, NothingTheCodePageCannotHoldReachesTheRescueFile) {
    const std::vector<EntryCase> cases = Cases();
    Build(cases);
    const Dump before = DumpOf(key.Root(), Wide(key.Subkey()));
    Selection selection;
    selection.Add(EntryKindKey, key.Path());
    ASSERT_EQ(TrkBackup(selection.First(), 1), 0u);
    RegDeleteTreeW(key.Root(), Wide(key.Subkey()).c_str());

    RescueNode* items = TrkAllocRescueItems(index.c_str());
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(TrkRestoreRescue(items->item), 1);
    const Dump restored = DumpOf(key.Root(), Wide(key.Subkey()));
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring path = Wide(key.Subkey()) + L"\\" + c.key;
        std::string ansi;
        const bool nameable = InCodePage(c.key, &ansi);
        if (nameable && Faithful(c) && c.subkeys.empty()) {
            EXPECT_EQ(DumpBelow(restored, path), DumpBelow(before, path));
            continue;
        }
        // Whatever came back is a value as it was, never one made up.
        for (const auto& [restoredKey, values] : DumpBelow(restored, path)) {
            ASSERT_EQ(before.count(restoredKey), 1u) << "a key that was not there";
            for (const auto& [name, value] : values) {
                ASSERT_EQ(before.at(restoredKey).count(name), 1u) << "a value that was not there";
                EXPECT_EQ(before.at(restoredKey).at(name), value);
            }
        }
    }
}
