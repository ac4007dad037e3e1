// Entries that 32-bit programs wrote on 64-bit Windows, as the x86_64
// engine meets them: their classes in the 32-bit copy of CLSID, their system
// folder behind System32 and their program folders behind %ProgramFiles%;
// and what the i686 engine tries in the other direction.
#include "OtherKindView.h"
#include "ScanFixtures.h"

namespace {

const std::string kRoot = "HKEY_CLASSES_ROOT\\";

std::string Narrow(const std::wstring& text) {
    std::string narrow;
    for (wchar_t c : text) narrow += static_cast<char>(c);
    return narrow;
}

std::wstring Folder(UINT (*get)(wchar_t*, UINT)) {
    wchar_t folder[MAX_PATH];
    UINT length = get(folder, MAX_PATH);
    EXPECT_TRUE(length > 0 && length < MAX_PATH);
    return std::wstring(folder) + L"\\";
}

std::wstring Variable(const wchar_t* name) {
    wchar_t value[MAX_PATH] = L"";
    EXPECT_NE(GetEnvironmentVariableW(name, value, MAX_PATH), 0u) << Narrow(name);
    return value;
}

}  // namespace

// Each entry that a 32-bit program finds is valid; the same shape missing
// for programs of both kinds is still reported.
TEST(OtherKind, EntriesOfThirtyTwoBitProgramsAreJudgedAsTheySeeThem) {
    const std::string system = Narrow(Folder(GetSystemDirectoryW));
    const std::wstring wow64 = Folder(GetSystemWow64DirectoryW);
    FixtureFile icon(wow64, OwnName("acme32.dll"));
    FixtureFile library(wow64, OwnName("acme32.tlb"));
    const std::wstring programs = Variable(L"ProgramFiles(x86)") + L"\\" + Wide(OwnName()) + L"\\";
    FixtureFile tools(programs, "tools32.tlb");
    ASSERT_NE(Narrow(Variable(L"ProgramFiles")), Narrow(Variable(L"ProgramFiles(x86)")));

    // A class of the 32-bit copy only, with its server, as a 32-bit
    // program's installer writes it.
    RegArea classes32(HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE",
                      "Software\\Classes\\Wow6432Node\\CLSID");
    const std::string class32 = "{" + OwnName("class32") + "}";
    classes32.SetString(class32 + "\\InprocServer32", nullptr,
                        Narrow(wow64) + OwnName("acme32.dll"));
    const std::string nowhere = "{" + OwnName("nowhere") + "}";

    ClassesKeys keys;
    const std::string progId = keys.Own(OwnName("prog32"));
    const std::string progIdGone = keys.Own(OwnName("prog-gone"));
    const std::string extension = keys.Own("." + OwnName("ext32"));
    const std::string extensionGone = keys.Own("." + OwnName("ext-gone"));
    const std::string lib = keys.Own("TypeLib\\{" + OwnName("lib32") + "}") + "\\1.0";
    const std::string libGone = keys.Own("TypeLib\\{" + OwnName("lib-gone") + "}") + "\\1.0";
    const std::string programFiles = "%ProgramFiles%\\" + OwnName();

    struct Case {
        std::string keyPath;  // below HKEY_CLASSES_ROOT
        uint32_t code;        // of its last report
    };
    std::vector<Case> cases;
    auto set = [&](const std::string& key, const std::string& data, uint32_t code,
                   DWORD type = REG_SZ) {
        keys.Set(key, nullptr, data, type);
        cases.push_back({key, code});
    };
    // The ProgID's class, and the extension's persistent handler.
    keys.Set(progId, nullptr, "Acme 32");
    set(progId + "\\CLSID", class32, 0x4200);
    set(progIdGone + "\\CLSID", nowhere, 0x4211);
    keys.Set(extension, nullptr, progId);
    set(extension + "\\PersistentHandler", class32, 0x4200);
    keys.Set(extensionGone, nullptr, progId);
    set(extensionGone + "\\PersistentHandler", nowhere, 0x4211);
    // The class's icon and the libraries' files in the 32-bit system folder.
    set(progId + "\\DefaultIcon", system + OwnName("acme32.dll") + ",0", 0x4200);
    set(progIdGone + "\\DefaultIcon", system + OwnName("gone32.dll") + ",0", 0x4205);
    set(lib + "\\0\\win32", system + OwnName("acme32.tlb"), 0x1200);
    set(libGone + "\\0\\win32", system + OwnName("gone32.tlb"), 0x1205);
    // The 32-bit program folder behind %ProgramFiles%.
    set(lib + "\\9\\win32", programFiles + "\\tools32.tlb", 0x1200, REG_EXPAND_SZ);
    set(libGone + "\\9\\win32", programFiles + "\\gone32.tlb", 0x1205, REG_EXPAND_SZ);
    set(lib + "\\HELPDIR", programFiles, 0x1200, REG_EXPAND_SZ);
    set(libGone + "\\HELPDIR", programFiles + "-gone", 0x1206, REG_EXPAND_SZ);

    ScanRecorder recorder;
    TrkScan(ScanFileTypes);
    TrkScan(ScanCOM);

    for (const Case& c : cases)
        EXPECT_EQ(recorder.LastCode(kRoot + c.keyPath), c.code) << c.keyPath;
}

// What the other kind's view changes, for the x86_64 engine (32-bit programs
// beside it) and the i686 engine (64-bit programs beside it, on 64-bit
// Windows); an empty expectation: nothing, the first look stands.
TEST(OtherKind, EachBuildLooksWhereTheOtherKindsProgramsFindThings) {
    using Build = OtherKindView::Build;
    const std::wstring system = Folder(GetSystemDirectoryW);
    const std::wstring wow64 = Folder(GetSystemWow64DirectoryW);
    const std::wstring sysnative = Folder(GetWindowsDirectoryW) + L"Sysnative\\";
    const std::wstring slashed = [&] {
        std::wstring text = system;
        for (wchar_t& c : text)
            if (c == L'\\') c = L'/';
        return text;
    }();
    struct Case {
        Build build;
        std::wstring path;
        std::wstring expected;
    };
    const Case paths[] = {
        {Build::x86_64, system + L"acme32.dll", wow64 + L"acme32.dll"},
        {Build::x86_64, slashed + L"acme32.dll", wow64 + L"acme32.dll"},
        {Build::x86_64, L"C:\\WINDOWS\\SYSTEM32\\sub\\acme32.dll", wow64 + L"sub\\acme32.dll"},
        {Build::x86_64, sysnative + L"acme64.dll", system + L"acme64.dll"},
        {Build::x86_64, system + L"spool\\drivers\\x.dll", L""},
        {Build::x86_64, system + L"drivers\\etc\\hosts", L""},
        {Build::x86_64, system + L"drivers\\x.sys", wow64 + L"drivers\\x.sys"},
        {Build::x86_64, system + L"catroot2x.dll", wow64 + L"catroot2x.dll"},
        {Build::x86_64, wow64 + L"acme32.dll", L""},
        {Build::x86_64, L"C:\\Program Files\\Acme\\x.dll", L""},
        {Build::x86_64, system, L""},
        {Build::i686, system + L"acme64.dll", sysnative + L"acme64.dll"},
        {Build::i686, system + L"logfiles\\x.log", L""},
        {Build::i686, wow64 + L"acme32.dll", L""},
    };
    for (const Case& c : paths) {
        std::wstring seen;
        EXPECT_EQ(OtherKindView::Of(c.build).Path(c.path.c_str(), &seen), !c.expected.empty())
            << Narrow(c.path);
        EXPECT_EQ(seen, c.expected) << Narrow(c.path);
    }

    const Case texts[] = {
        {Build::x86_64, L"%ProgramFiles%\\Acme\\x.tlb",
         Variable(L"ProgramFiles(x86)") + L"\\Acme\\x.tlb"},
        {Build::x86_64, L"%PROGRAMFILES%\\Acme\\x.tlb",
         Variable(L"ProgramFiles(x86)") + L"\\Acme\\x.tlb"},
        {Build::x86_64, L"\"%CommonProgramFiles%\\Acme\\x.dll\" %1",
         L"\"" + Variable(L"CommonProgramFiles(x86)") + L"\\Acme\\x.dll\" %1"},
        {Build::x86_64, L"%SystemRoot%\\%ProgramFiles%",
         Variable(L"SystemRoot") + L"\\" + Variable(L"ProgramFiles(x86)")},
        {Build::x86_64, L"%ProgramFiles(x86)%\\Acme\\x.tlb", L""},
        {Build::x86_64, L"%SystemRoot%\\system32\\x.dll", L""},
        {Build::x86_64, L"C:\\Program Files\\Acme\\x.tlb", L""},
        {Build::x86_64, L"100%ProgramFiles", L""},
        {Build::i686, L"%ProgramFiles%\\App\\x.ico", Variable(L"ProgramW6432") + L"\\App\\x.ico"},
        {Build::i686, L"%CommonProgramFiles%\\App\\x.dll",
         Variable(L"CommonProgramW6432") + L"\\App\\x.dll"},
    };
    for (const Case& c : texts) {
        std::optional<std::wstring> seen = OtherKindView::Of(c.build).Expand(c.path);
        EXPECT_EQ(seen.value_or(L""), c.expected) << Narrow(c.path);
    }

    EXPECT_EQ(OtherKindView::Of(Build::x86_64).RegistryView(), REGSAM{KEY_WOW64_32KEY});
    EXPECT_EQ(OtherKindView::Of(Build::i686).RegistryView(), REGSAM{KEY_WOW64_64KEY});
    EXPECT_EQ(OtherKindView::OfThisEngine().RegistryView(), REGSAM{KEY_WOW64_32KEY});
}
