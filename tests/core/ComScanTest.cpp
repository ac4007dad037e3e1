// The COM scan against class, type-library and interface registrations
// placed below HKEY_CLASSES_ROOT\CLSID, \TypeLib and \Interface.
#include "ComScan.h"
#include "FileLookups.h"
#include "ScanFixtures.h"
#include "Scanners.h"

namespace {

// Every key path the recorder reports is this prefix plus the path given to ClassesKeys::Own, so
// expectations are built as kRoot + key.
const std::string kRoot = "HKEY_CLASSES_ROOT\\";

// Codes the scan is expected to attach to each report, named by the case they mark in the tests
// below.
constexpr uint32_t kValid = 0x1200;
constexpr uint32_t kEmptyKey = 0x1204;
constexpr uint32_t kFileMissing = 0x1205;
constexpr uint32_t kFolderMissing = 0x1206;
constexpr uint32_t kClassMissing = 0x1210;
constexpr uint32_t kClsidMissing = 0x1211;
constexpr uint32_t kTypeLibMissing = 0x1213;

// Wraps whatever OwnName gives for suffix in braces, the shape used here for CLSID, TypeLib and
// Interface key names and for the values that refer to them.
std::string Braced(const std::string& suffix) {
    // Appended piece by piece: GCC 12 warns of an overlap that cannot happen
    // in "{" + text + "}" once this is inlined.
    std::string braced = "{";
    braced.append(OwnName(suffix)).append("}");
    return braced;
}

// Expected progress value for a key named under root, taken from PercentOf with ProgressPercent so
// each expectation matches the scan's own progress rule.
double ComPercent(const char* root, const std::string& name) {
    return PercentOf(root, name, ProgressPercent);
}

}  // namespace

TEST(ComScan, ClassServersIconsTypeLibsAndProgIdsAreTestedByTheirRules) {
    ScratchFolder folder;
    folder.Folder("dir with space");
    std::string server = folder.File("dir with space\\srv.dll");
    std::string icons = folder.File("icons.dll");
    // Points HOLVANE_COMSCAN at the folder holding srv.dll, so the REG_EXPAND_SZ LocalServer below
    // expands to a file that exists and is expected valid, while none.ico in the same folder is
    // expected missing.
    ScopedVariable variable("HOLVANE_COMSCAN", folder.Path() + "dir with space");
    ClassesKeys keys;
    std::string library = keys.Own("TypeLib\\" + Braced("lib"));
    keys.Set(library, nullptr, "library");
    std::string progId = keys.Own(OwnName("prog"));
    keys.Create(progId);
    // The recorded value keeps the whole line, argument included, though only gone.exe is looked
    // for.
    std::string missingServer = folder.Path() + "gone.exe -Embedding";

    std::string servers = keys.Own("CLSID\\" + Braced("servers"));
    keys.Set(servers, nullptr, "Holvane servers");
    keys.Set(servers + "\\InprocServer32", nullptr, "\"" + server + "\" -x");
    keys.Set(servers + "\\LocalServer", nullptr, missingServer);
    // The servers expectation lists no LocalServer32 entry, so this missing file is expected to go
    // unreported.
    keys.Set(servers + "\\LocalServer32", nullptr, folder.Path() + "gone32.exe");
    keys.Set(servers + "\\DefaultIcon", nullptr, icons + ",3");

    std::string expanded = keys.Own("CLSID\\" + Braced("expanded"));
    // A bare %1 placeholder stands for no file and is expected valid.
    keys.Set(expanded + "\\InprocServer32", nullptr, "%1");
    keys.Set(expanded + "\\LocalServer", nullptr, "%HOLVANE_COMSCAN%\\srv.dll", REG_EXPAND_SZ);
    keys.Set(expanded + "\\DefaultIcon", nullptr, "%HOLVANE_COMSCAN%\\none.ico", REG_EXPAND_SZ);

    // Values of other types, too long, or absent are not tested.
    std::string passedOver = keys.Own("CLSID\\" + Braced("passed-over"));
    keys.SetDword(passedOver + "\\InprocServer32", nullptr, 1);
    keys.Set(passedOver + "\\LocalServer", nullptr, "C:\\" + std::string(600, 'x'));
    keys.Set(passedOver + "\\DefaultIcon", "named", icons);
    // As REG_EXPAND_SZ these class references are expected to go unreported, unlike the Interface
    // walk further down, which does test a REG_EXPAND_SZ TypeLib.
    keys.Set(passedOver + "\\TypeLib", nullptr, Braced("no-lib"), REG_EXPAND_SZ);
    keys.Set(passedOver + "\\ProgID", nullptr, OwnName("no-prog"), REG_EXPAND_SZ);

    std::string references = keys.Own("CLSID\\" + Braced("references"));
    // No folder is given, so notepad.exe has to be found by search; the switch after it is cut
    // off.
    keys.Set(references + "\\LocalServer", nullptr, "notepad.exe /Automation");
    keys.Set(references + "\\TypeLib", nullptr, Braced("lib"));
    keys.Set(references + "\\ProgID", nullptr, progId);

    std::string missing = keys.Own("CLSID\\" + Braced("missing"));
    keys.Set(missing, nullptr, "Holvane missing");
    // A bare name that no search finds is reported as a missing file, not as a missing class or
    // library.
    keys.Set(missing + "\\InprocServer32", nullptr, "holvane-no-such-server.dll");
    keys.Set(missing + "\\TypeLib", nullptr, Braced("no-lib"));
    keys.Set(missing + "\\ProgID", nullptr, OwnName("no-prog"));

    ScanRecorder recorder;
    // The scan returns 0 here even though several entries are reported missing.
    EXPECT_EQ(TrkScan(ScanCOM), 0u);

    // substr(6) drops the 6 characters of "CLSID\\", leaving the key name PercentOf expects; the
    // other tests cut "TypeLib\\" with 8 and "Interface\\" with 10.
    auto percent = [](const std::string& key) { return ComPercent("CLSID", key.substr(6)); };
    ExpectEntries(recorder.Below(kRoot + servers),
                  {{kRoot + servers + "\\InprocServer32", kValid, "\"" + server + "\" -x"},
                   {kRoot + servers + "\\LocalServer", kFileMissing, missingServer},
                   {kRoot + servers + "\\DefaultIcon", kValid, icons + ",3"}},
                  "Holvane servers", percent(servers));
    // The expanded class key has no default value, so its title is empty.
    ExpectEntries(
        recorder.Below(kRoot + expanded),
        {{kRoot + expanded + "\\InprocServer32", kValid, "%1"},
         {kRoot + expanded + "\\LocalServer", kValid, "%HOLVANE_COMSCAN%\\srv.dll"},
         {kRoot + expanded + "\\DefaultIcon", kFileMissing, "%HOLVANE_COMSCAN%\\none.ico"}},
        "", percent(expanded));
    EXPECT_TRUE(recorder.Below(kRoot + passedOver).empty());
    ExpectEntries(recorder.Below(kRoot + references),
                  {{kRoot + references + "\\LocalServer", kValid, "notepad.exe /Automation"},
                   {kRoot + references + "\\TypeLib", kValid, Braced("lib")},
                   {kRoot + references + "\\ProgID", kValid, progId}},
                  "", percent(references));
    ExpectEntries(
        recorder.Below(kRoot + missing),
        {{kRoot + missing + "\\InprocServer32", kFileMissing, "holvane-no-such-server.dll"},
         {kRoot + missing + "\\TypeLib", kTypeLibMissing, Braced("no-lib")},
         {kRoot + missing + "\\ProgID", kClassMissing, OwnName("no-prog")}},
        "Holvane missing", percent(missing));
}

TEST(ComScan, TypeLibrariesAreWalkedThroughVersionsLocalesAndHelpFolders) {
    ScratchFolder folder;
    std::string libraryFile = folder.File("lib.tlb");
    std::string helpFolder = folder.Folder("help");
    ClassesKeys keys;

    std::string full = keys.Own("TypeLib\\" + Braced("full"));
    keys.Set(full, nullptr, "Holvane library");
    // The name here is not used: the library key's own default value titles every report below it.
    keys.Set(full + "\\1.0", nullptr, "Holvane library 1.0");  // the library's name wins
    // Each win32 key is reported twice, once for the key with an empty value and once for the file
    // it names.
    keys.Set(full + "\\1.0\\0\\win32", nullptr, libraryFile);
    // FLAGS is reported only as a key; its value is not tested.
    keys.Set(full + "\\1.0\\FLAGS", nullptr, "0");
    keys.Set(full + "\\1.0\\HELPDIR", nullptr, helpFolder, REG_EXPAND_SZ);
    // Written as WIN32 but expected back as win32, while the HELPDIR keys keep the case they are
    // written in.
    keys.Set(full + "\\2.0\\409\\WIN32", nullptr, folder.Path() + "gone.tlb");
    // A help folder that names a file counts as a missing folder, reported with the path as
    // written.
    keys.Set(full + "\\2.0\\helpdir", nullptr, libraryFile);  // a file, not a folder

    std::string empty = keys.Own("TypeLib\\" + Braced("empty"));
    // A library key with no values and no subkeys is the only report under it, marked empty.
    keys.Create(empty);

    std::string levels = keys.Own("TypeLib\\" + Braced("levels"));
    // Empty keys at the version, locale and win32 levels are each marked empty; a DWORD on win32
    // or a named value on a locale key makes the key count as valid without a value report.
    keys.Create(levels + "\\1.0");
    keys.Create(levels + "\\2.0\\0");
    keys.Create(levels + "\\3.0\\9\\win32");
    keys.SetDword(levels + "\\4.0\\7\\win32", nullptr, 1);
    keys.Set(levels + "\\5.0\\7", "named", "x");

    ScanRecorder recorder;
    TrkScan(ScanCOM);

    std::string f = kRoot + full;
    ExpectEntries(recorder.Below(f),
                  {{f, kValid, ""},
                   {f + "\\1.0", kValid, ""},
                   {f + "\\1.0\\0", kValid, ""},
                   {f + "\\1.0\\0\\win32", kValid, ""},
                   {f + "\\1.0\\0\\win32", kValid, libraryFile},
                   {f + "\\1.0\\FLAGS", kValid, ""},
                   {f + "\\1.0\\HELPDIR", kValid, ""},
                   {f + "\\1.0\\HELPDIR", kValid, helpFolder},
                   {f + "\\2.0", kValid, ""},
                   {f + "\\2.0\\409", kValid, ""},
                   {f + "\\2.0\\409\\win32", kValid, ""},
                   {f + "\\2.0\\409\\win32", kFileMissing, folder.Path() + "gone.tlb"},
                   {f + "\\2.0\\helpdir", kValid, ""},
                   {f + "\\2.0\\helpdir", kFolderMissing, libraryFile}},
                  "Holvane library", ComPercent("TypeLib", full.substr(8)));
    ExpectEntries(recorder.Below(kRoot + empty), {{kRoot + empty, kEmptyKey, ""}}, "",
                  ComPercent("TypeLib", empty.substr(8)));
    std::string l = kRoot + levels;
    ExpectEntries(recorder.Below(l),
                  {{l, kValid, ""},
                   {l + "\\1.0", kEmptyKey, ""},
                   {l + "\\2.0", kValid, ""},
                   {l + "\\2.0\\0", kEmptyKey, ""},
                   {l + "\\3.0", kValid, ""},
                   {l + "\\3.0\\9", kValid, ""},
                   {l + "\\3.0\\9\\win32", kEmptyKey, ""},
                   {l + "\\4.0", kValid, ""},
                   {l + "\\4.0\\7", kValid, ""},
                   {l + "\\4.0\\7\\win32", kValid, ""},
                   {l + "\\5.0", kValid, ""},
                   {l + "\\5.0\\7", kValid, ""}},
                  "", ComPercent("TypeLib", levels.substr(8)));
}

// Windows registers a library's name on its version keys and leaves the
// library key without one.
TEST(ComScan, ALibraryNamedOnItsVersionKeysIsTitledByThem) {
    ScratchFolder folder;
    ClassesKeys keys;
    const std::string lib = keys.Own("TypeLib\\" + Braced("versions"));
    keys.Set(lib + "\\1.0", nullptr, "Holvane 1.0 Type Library");
    keys.Set(lib + "\\1.0\\0\\win32", nullptr, folder.File("lib.tlb"));
    keys.Set(lib + "\\1.0\\FLAGS", nullptr, "0");
    keys.Set(lib + "\\2.0", nullptr, "Holvane 2.0 Type Library");
    keys.Set(lib + "\\2.0\\0\\win32", nullptr, folder.Path() + "gone.tlb");
    keys.Create(lib + "\\3.0\\0\\win32");

    ScanRecorder recorder;
    TrkScan(ScanCOM);

    // The library key takes its first version's name; each version and
    // what is below it, its own (none for 3.0).
    const std::string l = kRoot + lib;
    // Mirrors the title rule: the library key and everything under 1.0 carry the first version's
    // name, 2.0's subtree its own, and 3.0 none.
    auto titleOf = [&](const std::string& keyPath) -> std::string {
        if (keyPath == l || StartsWith(keyPath, l + "\\1.0")) return "Holvane 1.0 Type Library";
        if (StartsWith(keyPath, l + "\\2.0")) return "Holvane 2.0 Type Library";
        return "";
    };
    const std::vector<Report> reports = recorder.Below(l);
    // 13 reports: the library key, six under 1.0 (the version, locale, win32 key, its file,
    // FLAGS), four under 2.0 and three under 3.0.
    ASSERT_EQ(reports.size(), 13u);
    for (const Report& report : reports)
        EXPECT_EQ(report.title, titleOf(report.keyPath)) << report.keyPath;
    // LastCode gives the code of the later, file report for that path, which follows the key's own
    // valid report.
    EXPECT_EQ(recorder.LastCode(l + "\\2.0\\0\\win32"), kFileMissing);
}

TEST(ComScan, InterfacesNeedTheirTypeLibraryAndProxyClass) {
    ClassesKeys keys;
    std::string library = keys.Own("TypeLib\\" + Braced("lib"));
    keys.Set(library, nullptr, "library");
    std::string proxy = keys.Own("CLSID\\" + Braced("proxy"));
    keys.Create(proxy);

    std::string empty = keys.Own("Interface\\" + Braced("empty"));
    keys.Create(empty);
    std::string titled = keys.Own("Interface\\" + Braced("titled"));
    keys.Set(titled, nullptr, "IHolvaneTitled");
    std::string good = keys.Own("Interface\\" + Braced("good"));
    keys.Set(good + "\\TypeLib", nullptr, Braced("lib"));
    keys.Set(good + "\\ProxyStubClsid32", nullptr, Braced("proxy"));
    std::string unnamed = keys.Own("Interface\\" + Braced("unnamed"));
    // Only a named value and no default: the library reference is read as absent and reported
    // missing with an empty value.
    keys.Set(unnamed + "\\TypeLib", "Version", "1.0");
    // A DWORD proxy value cannot name a class, so it is reported as a missing CLSID with an empty
    // value.
    keys.SetDword(unnamed + "\\ProxyStubClsid32", nullptr, 1);
    std::string missing = keys.Own("Interface\\" + Braced("missing"));
    keys.Set(missing, nullptr, "IHolvaneMissing");
    // Unlike a class's TypeLib, an interface's REG_EXPAND_SZ library reference is read and tested.
    keys.Set(missing + "\\TypeLib", nullptr, Braced("no-lib"), REG_EXPAND_SZ);
    keys.Set(missing + "\\ProxyStubClsid32", nullptr, Braced("no-proxy"));

    ScanRecorder recorder;
    TrkScan(ScanCOM);

    auto percent = [](const std::string& key) { return ComPercent("Interface", key.substr(10)); };
    ExpectEntries(recorder.Below(kRoot + empty), {{kRoot + empty, kEmptyKey, ""}}, "",
                  percent(empty));
    ExpectEntries(recorder.Below(kRoot + titled), {{kRoot + titled, kValid, ""}}, "IHolvaneTitled",
                  percent(titled));
    // Subkey names are written as the scan spells them, whatever the key's own case.
    std::string g = kRoot + good;
    // ProxyStubClsid32 was created with a capital C but is expected as ProxyStubclsid32, the
    // scan's spelling.
    ExpectEntries(recorder.Below(g),
                  {{g, kValid, ""},
                   {g + "\\TypeLib", kValid, Braced("lib")},
                   {g + "\\ProxyStubclsid32", kValid, Braced("proxy")}},
                  "", percent(good));
    std::string u = kRoot + unnamed;
    ExpectEntries(recorder.Below(u),
                  {{u, kValid, ""},
                   {u + "\\TypeLib", kTypeLibMissing, ""},
                   {u + "\\ProxyStubclsid32", kClsidMissing, ""}},
                  "", percent(unnamed));
    std::string m = kRoot + missing;
    ExpectEntries(recorder.Below(m),
                  {{m, kValid, ""},
                   {m + "\\TypeLib", kTypeLibMissing, Braced("no-lib")},
                   {m + "\\ProxyStubclsid32", kClsidMissing, Braced("no-proxy")}},
                  "IHolvaneMissing", percent(missing));
}

TEST(ComScan, AStopDuringTheClassWalkFinishesTheClassAndEndsTheOtherWalks) {
    ClassesKeys keys;
    std::string stopper = keys.Own("CLSID\\" + Braced("stopper"));
    keys.Set(stopper + "\\InprocServer32", nullptr, "%1");
    keys.Set(stopper + "\\LocalServer", nullptr, "%1");
    std::string library = keys.Own("TypeLib\\" + Braced("lib"));
    keys.Create(library);
    std::string iface = keys.Own("Interface\\" + Braced("iface"));
    keys.Create(iface);

    ScanRecorder recorder;
    size_t stoppedAt = 0;
    // onEach runs after a report is stored, so the count taken here already includes the
    // InprocServer32 report; that is why exactly one more report, LocalServer, is expected at the
    // end.
    recorder.onEach = [&](const Report& seen) {
        if (seen.keyPath == kRoot + stopper + "\\InprocServer32") {
            stoppedAt = recorder.All().size();
            TrkStopScan();
        }
    };
    TrkScan(ScanCOM);

    // Guards against the stopper never being reached, which would leave the later checks testing
    // nothing.
    ASSERT_GT(stoppedAt, 0u);
    const std::vector<Report>& all = recorder.All();
    ASSERT_EQ(all.size(), stoppedAt + 1) << "only the class's own LocalServer follows";
    EXPECT_EQ(all.back().keyPath, kRoot + stopper + "\\LocalServer");
    for (const Report& seen : all) {
        // rfind with position 0 returns 0 only when the path starts with the prefix, so these
        // checks fail on any TypeLib or Interface report.
        EXPECT_NE(seen.keyPath.rfind(kRoot + "TypeLib\\", 0), 0u) << seen.keyPath;
        EXPECT_NE(seen.keyPath.rfind(kRoot + "Interface\\", 0), 0u) << seen.keyPath;
    }
    // The scanning bit has to be clear again once a stopped scan returns.
    EXPECT_EQ(TrkGetStatus() & StatusScanning, 0u);
}

TEST(ComScan, AnUnopenableRootKeyEndsOnlyItsOwnWalk) {
    ClassesKeys keys;
    std::string library = keys.Own("TypeLib\\" + Braced("lib"));
    keys.Create(library);
    std::string iface = keys.Own("Interface\\" + Braced("iface"));
    keys.Create(iface);

    ScanRecorder recorder;
    {
        FileLookupScope lookups;
        // Denies access to HKEY_CLASSES_ROOT\TypeLib for this block, so the TypeLib walk cannot
        // open its root.
        DeniedKey denied(HKEY_CLASSES_ROOT, "TypeLib");
        EXPECT_EQ(ScanTypeLibKeys(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
        // The group scan still returns 0 even with one root unopenable: only the TypeLib walk
        // ends.
        EXPECT_EQ(ScanComGroup(), 0u);
    }
    EXPECT_TRUE(recorder.Below(kRoot + library).empty());
    // The Interface walk still runs and reports its one empty key.
    EXPECT_EQ(recorder.Below(kRoot + iface).size(), 1u);
}
