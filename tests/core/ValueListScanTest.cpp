// The value-list scans (fonts, help files, shared files, Run) against values
// of the test's own in the machine's keys: which values are tested, how, what
// each report says, the progress rule, stopping, and the open errors.
#include "ScanFixtures.h"
#include "Scanners.h"
#include "ValueListScan.h"

namespace {

// Report paths are built from this root name and one of the five machine keys below, each holding
// the values one scan walks.
const char kMachine[] = "HKEY_LOCAL_MACHINE";
const char kFontsKey[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
const char kHelpKey[] = "SOFTWARE\\Microsoft\\Windows\\Help";
const char kHelpHtmlKey[] = "SOFTWARE\\Microsoft\\Windows\\HelpHTML";
const char kSharedKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDlls";
const char kRunKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

const ScanEntryCode kFontsCode = 0x8105;  // also the help-file and Run code
// SharedDlls values report with their own code, and a valid one clears its reason bits like the
// others.
const ScanEntryCode kSharedCode = 0x40105;

// What one value of a fixture should give.
struct ValueCase {
    std::string name;
    bool reported;
    bool valid;
    std::string title;
    std::string target;
};

// Checks each case's report, its percentage by the value's place among all
// values of the key, and that only the invalid ones are kept.
void ExpectValueReports(const ScanRecorder& reports, const RegArea& area, ScanEntryCode code,
                        const std::vector<ValueCase>& cases) {
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is looked up by the area's key path and the value name.
        const Report* report = reports.Find(area.Path(), c.name);
        if (!c.reported) {
            EXPECT_EQ(report, nullptr);
            continue;
        }
        ASSERT_NE(report, nullptr);
        // A valid value's code is the scan code with EntryReasonMask cleared; for kFontsCode,
        // 0x8105, that is the 0x8100 the Run test checks.
        EXPECT_EQ(report->code, c.valid ? code & ~EntryReasonMask : code);
        EXPECT_EQ(report->title, c.title);
        EXPECT_EQ(report->target, c.target);
        uint32_t count = 0;
        // The expected percentage comes from the value's zero-based index among all values of the
        // key, not from how many reports came before it.
        uint32_t index = ValueIndexOf(area.Root(), area.Subkey(), c.name, &count);
        EXPECT_DOUBLE_EQ(report->percent, ProgressPercent(index, count));
    }
    size_t invalid = 0;
    // Counts the cases that should have been kept; unreported cases count as neither valid nor
    // invalid.
    for (const ValueCase& c : cases) invalid += c.reported && !c.valid;
    size_t kept = 0;
    // Walks the engine's result list and counts entries whose key path is this area and whose
    // entry name is one of the cases; entries lacking either are skipped.
    for (ScanEntry* entry = g_engine.results.head; entry; entry = entry->next)
        for (const ValueCase& c : cases)
            kept += entry->keyPath && entry->entryName && area.Path() == entry->keyPath &&
                    c.name == entry->entryName;
    // Equality means each invalid report was kept and no valid or unreported value left an entry.
    EXPECT_EQ(kept, invalid);
}

// Scratch paths end in a backslash, so dropping the last character gives the folder as an
// environment variable or help value holds it, e.g. "D:\s\" becomes "D:\s"; an empty string stays
// empty because size() - 1 wraps and substr then takes everything.
std::string WithoutBackslash(const std::string& folder) {
    return folder.substr(0, folder.size() - 1);
}

class ValueListScanTest : public ScanTest {};

}  // namespace

// Font values name a file either in full, after expansion, or by a bare name found in the engine's
// fonts folder; directories and missing files are invalid, and only string data of up to 520 bytes
// with its zero is reported.
TEST_F(ValueListScanTest, FontValuesNameFilesAsGivenOrInTheFontsFolder) {
    ScratchFolder scratch;
    std::string fullPath = scratch.File("full.ttf");
    std::string folderPath = scratch.Folder("folder.ttf");
    FixtureFile inFonts(g_engine.fontsFolder, OwnName("bare.ttf"));
    // Set without its trailing backslash because the values below add their own.
    SetEnvironmentVariableA("HOLVANE_SCAN_DIR", WithoutBackslash(scratch.Path()).c_str());
    RegArea fonts(HKEY_LOCAL_MACHINE, kMachine, kFontsKey);
    const std::string fits(519, 'f');  // 520 bytes with its zero
    fonts.SetString("", OwnName("bare").c_str(), OwnName("bare.ttf"));
    fonts.SetString("", OwnName("full").c_str(), fullPath);
    // Even REG_SZ text is expanded for fonts, and the target reported is the expanded path,
    // fullPath.
    fonts.SetString("", OwnName("plain").c_str(), "%HOLVANE_SCAN_DIR%\\full.ttf");
    fonts.SetString("", OwnName("expand").c_str(), "%HOLVANE_SCAN_DIR%\\full.ttf", REG_EXPAND_SZ);
    fonts.SetString("", OwnName("missing").c_str(), OwnName("missing.ttf"));
    fonts.SetString("", OwnName("folder").c_str(), folderPath);
    fonts.SetString("", OwnName("fits").c_str(), fits);
    // One character more than fits gives no report at all, not an invalid one.
    fonts.SetString("", OwnName("long").c_str(), fits + "f");
    fonts.SetDword("", OwnName("dword").c_str(), 1);
    // Binary data holding a zero-ended name is still not reported.
    fonts.SetValue("", OwnName("binary").c_str(), REG_BINARY, "a.ttf", 6);

    EXPECT_EQ(TrkScan(ScanFonts), 0u);

    ExpectValueReports(
        FReports, fonts, kFontsCode,
        {
            {OwnName("bare"), true, true, OwnName("bare"), OwnName("bare.ttf")},
            {OwnName("full"), true, true, OwnName("full"), fullPath},
            {OwnName("plain"), true, true, OwnName("plain"), fullPath},
            {OwnName("expand"), true, true, OwnName("expand"), fullPath},
            {OwnName("missing"), true, false, OwnName("missing"), OwnName("missing.ttf")},
            {OwnName("folder"), true, false, OwnName("folder"), folderPath},
            {OwnName("fits"), true, false, OwnName("fits"), fits},
            {OwnName("long"), false, false, "", ""},
            {OwnName("dword"), false, false, "", ""},
            {OwnName("binary"), false, false, "", ""},
        });
}

// A help value's name is the file and its data the folder; the target joins them with one
// backslash whether or not the folder ends in one, and HelpHTML values are checked the same way.
TEST_F(ValueListScanTest, HelpValuesNameAFileInTheFolderTheyHold) {
    ScratchFolder scratch;
    const std::string folder = WithoutBackslash(scratch.Path());
    scratch.File(OwnName("a.hlp"));
    scratch.File(OwnName("b.chm"));
    scratch.File(OwnName("e.hlp"));
    scratch.Folder(OwnName("dir.chm"));
    SetEnvironmentVariableA("HOLVANE_SCAN_DIR", folder.c_str());
    RegArea help(HKEY_LOCAL_MACHINE, kMachine, kHelpKey);
    RegArea html(HKEY_LOCAL_MACHINE, kMachine, kHelpHtmlKey);
    help.SetString("", OwnName("a.hlp").c_str(), folder);
    help.SetString("", OwnName("b.chm").c_str(), scratch.Path());
    // Expanded from REG_EXPAND_SZ to the scratch folder, where e.hlp exists.
    help.SetString("", OwnName("e.hlp").c_str(), "%HOLVANE_SCAN_DIR%", REG_EXPAND_SZ);
    // dir.chm exists only as a folder, yet the expectation below treats it as valid.
    help.SetString("", OwnName("dir.chm").c_str(), folder);
    help.SetString("", OwnName("gone.hlp").c_str(), folder);
    help.SetDword("", OwnName("c.hlp").c_str(), 1);
    // h.chm is never created, so this HelpHTML value is invalid.
    html.SetString("", OwnName("h.chm").c_str(), scratch.Path());

    EXPECT_EQ(TrkScan(ScanHelpFiles), 0u);

    auto in = [&](const std::string& name) { return folder + "\\" + name; };
    ExpectValueReports(
        FReports, help, kFontsCode,
        {
            {OwnName("a.hlp"), true, true, OwnName("a.hlp"), in(OwnName("a.hlp"))},
            {OwnName("b.chm"), true, true, OwnName("b.chm"), in(OwnName("b.chm"))},
            {OwnName("e.hlp"), true, true, OwnName("e.hlp"), in(OwnName("e.hlp"))},
            {OwnName("dir.chm"), true, true, OwnName("dir.chm"), in(OwnName("dir.chm"))},
            {OwnName("gone.hlp"), true, false, OwnName("gone.hlp"), in(OwnName("gone.hlp"))},
            {OwnName("c.hlp"), false, false, "", ""},
        });
    ExpectValueReports(FReports, html, kFontsCode,
                       {{OwnName("h.chm"), true, false, OwnName("h.chm"), in(OwnName("h.chm"))}});
}

// ScanHelpFileKeys scans Help and then HelpHTML and returns the HelpHTML pass's result, so a
// denied Help key still yields 0 while its HelpHTML values are reported.
TEST_F(ValueListScanTest, HelpResultIsThatOfTheHelpHtmlPass) {
    RegArea help(HKEY_LOCAL_MACHINE, kMachine, kHelpKey);
    RegArea html(HKEY_LOCAL_MACHINE, kMachine, kHelpHtmlKey);
    help.SetString("", OwnName("a.hlp").c_str(), "C:\\nowhere");
    html.SetString("", OwnName("b.chm").c_str(), "C:\\nowhere");
    {
        DeniedKey denied(html);
        EXPECT_EQ(ScanHelpFileKeys(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
        // Help values are reported before the denied HelpHTML key's error is returned.
        EXPECT_EQ(FReports.Values(help.Path(), OwnName()).size(), 1u);
        EXPECT_TRUE(FReports.Values(html.Path(), OwnName()).empty());
    }
    FReports.Clear();
    {
        DeniedKey denied(help);
        EXPECT_EQ(ScanHelpFileKeys(), 0u);
        EXPECT_TRUE(FReports.Values(help.Path(), OwnName()).empty());
        EXPECT_EQ(FReports.Values(html.Path(), OwnName()).size(), 1u);
    }
    // A subkey under Windows that does not exist gives its open error, ERROR_FILE_NOT_FOUND; the
    // key handle is closed afterwards.
    HKEY windows = CreateKeyForTest(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows");
    EXPECT_EQ(ScanHelpFileValues(windows, Wide(OwnName()).c_str()),
              static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    RegCloseKey(windows);
}

// The value's name is the file path and its data is never read, so any type works; the title is
// the part after the last backslash, a directory or missing file is invalid, and a name of 520 or
// more characters gives no report.
TEST_F(ValueListScanTest, SharedDllValuesAreTestedByNameWhateverTheirType) {
    ScratchFolder scratch;  // its path holds the test's name
    const std::string present = scratch.File("present.dll");
    const std::string folder = scratch.Folder("folder.dll");
    const std::string gone = scratch.Path() + "gone.dll";
    const std::string text = scratch.Path() + "text.dll";
    const std::string longName = scratch.Path() + std::string(520, 'n');
    RegArea shared(HKEY_LOCAL_MACHINE, kMachine, kSharedKey);
    shared.SetDword("", present.c_str(), 1);
    const std::string bigData(4000, 'd');  // only the name is read
    shared.SetValue("", gone.c_str(), REG_BINARY, bigData.data(), bigData.size());
    // Invalid only because text.dll is never created, not because of the string type.
    shared.SetString("", text.c_str(), "1");
    shared.SetDword("", folder.c_str(), 2);
    shared.SetDword("", longName.c_str(), 1);

    EXPECT_EQ(TrkScan(ScanSharedFiles), 0u);

    ExpectValueReports(FReports, shared, kSharedCode,
                       {
                           {present, true, true, "present.dll", present},
                           {gone, true, false, "gone.dll", gone},
                           {text, true, false, "text.dll", text},
                           {folder, true, false, "folder.dll", folder},
                           {longName, false, false, "", ""},
                       });
}

// A Run command is valid when its program, quoted or not, exists after expansion; a bare program
// name and the placeholder "%1" are accepted too, and the target is the stored, unexpanded text.
// As with fonts, 519 characters are reported, 520 are not, and non-string values are skipped.
TEST_F(ValueListScanTest, RunCommandsMustStartAProgramThatExists) {
    ScratchFolder scratch;
    scratch.Folder("Program Files");
    const std::string program = scratch.File("Program Files\\tool.exe");
    // Set without its trailing backslash because expand adds its own.
    SetEnvironmentVariableA("HOLVANE_SCAN_DIR", WithoutBackslash(scratch.Path()).c_str());
    RegArea run(HKEY_LOCAL_MACHINE, kMachine, kRunKey);
    const std::string quoted = "\"" + program + "\" -x";
    const std::string expand = "%HOLVANE_SCAN_DIR%\\Program Files\\tool.exe /min";
    const std::string missing = "\"" + scratch.Path() + "gone.exe\" -x";
    const std::string fits(519, 'r');
    run.SetString("", OwnName("quoted").c_str(), quoted);
    run.SetString("", OwnName("expand").c_str(), expand, REG_EXPAND_SZ);
    run.SetString("", OwnName("path").c_str(), "notepad /p");
    run.SetString("", OwnName("placeholder").c_str(), "%1");
    run.SetString("", OwnName("missing").c_str(), missing);
    run.SetString("", OwnName("fits").c_str(), fits);
    run.SetString("", OwnName("long").c_str(), fits + "r");
    run.SetDword("", OwnName("dword").c_str(), 1);
    run.SetValue("", OwnName("binary").c_str(), REG_BINARY, "notepad", 8);

    EXPECT_EQ(TrkScan(ScanStartup), 0u);

    ExpectValueReports(FReports, run, kFontsCode,
                       {
                           {OwnName("quoted"), true, true, OwnName("quoted"), quoted},
                           {OwnName("expand"), true, true, OwnName("expand"), expand},
                           {OwnName("path"), true, true, OwnName("path"), "notepad /p"},
                           {OwnName("placeholder"), true, true, OwnName("placeholder"), "%1"},
                           {OwnName("missing"), true, false, OwnName("missing"), missing},
                           {OwnName("fits"), true, false, OwnName("fits"), fits},
                           {OwnName("long"), false, false, "", ""},
                           {OwnName("dword"), false, false, "", ""},
                           {OwnName("binary"), false, false, "", ""},
                       });
}

// Commands are judged by the text the registry stores: a program in a
// folder named in a script the code page lacks (here 程序) is found. A value
// whose name the code page lacks cannot be named by a report, and is passed
// over.
TEST_F(ValueListScanTest, RunCommandsAreJudgedByTheTextAsStored) {
    ScratchFolder scratch;
    scratch.Folder(L"\u7a0b\u5e8f");
    const std::wstring program = scratch.File(L"\u7a0b\u5e8f\\Chat.exe");
    RegArea run(HKEY_LOCAL_MACHINE, kMachine, kRunKey);
    // Only quoted and bare name an existing program; gone names a missing file in the same folder,
    // and plain-gone, written through the narrow API, names one missing from the scratch root.
    run.SetText(L"", Wide(OwnName("quoted")).c_str(), L"\"" + program + L"\" /min");
    run.SetText(L"", Wide(OwnName("bare")).c_str(), program);
    run.SetText(L"", Wide(OwnName("gone")).c_str(),
                Wide(scratch.Path()) + L"\u7a0b\u5e8f\\Gone.exe /min");
    run.SetString("", OwnName("plain-gone").c_str(), scratch.Path() + "Plain.exe");
    run.SetText(L"", (Wide(OwnName("unnamed-")) + L"\U0001F600").c_str(), L"notepad");

    EXPECT_EQ(TrkScan(ScanStartup), 0u);

    for (const char* name : {"quoted", "bare", "gone", "plain-gone"}) {
        SCOPED_TRACE(name);
        const Report* report = FReports.Find(run.Path(), OwnName(name));
        ASSERT_NE(report, nullptr);
        const bool valid = name == std::string("quoted") || name == std::string("bare");
        EXPECT_EQ(report->code, valid ? 0x8100u : kFontsCode);
    }
    // Nothing under the unnamed- prefix is reported, although its notepad command would be valid.
    EXPECT_TRUE(FReports.Values(run.Path(), OwnName("unnamed-")).empty());
}

// A command or file on a drive or share that isn't there now (a stick not
// plugged in, a laptop off the company network) is not judged, and so not
// reported invalid; one missing where the drive or share answers is.
TEST_F(ValueListScanTest, EntriesOnADriveOrShareThatIsNotThereAreNotJudged) {
    ScratchFolder scratch;
    scratch.Folder("Acme, Inc");
    const std::string program = scratch.File("Acme, Inc\\app.exe");
    ScratchShare share;
    const std::string agent = share.File("agent.exe");
    // The test counts on AbsentDriveLetter giving a letter with no drive, so programs under it are
    // not judged and come out valid.
    const std::string absent = std::string(1, AbsentDriveLetter()) + ":\\PortableApps\\";
    const std::string noShare = "\\\\holvane-noserver\\share\\";

    RegArea run(HKEY_LOCAL_MACHINE, kMachine, kRunKey);
    // The bool is whether the command should be valid: the existing program in a folder whose name
    // holds a comma, the share's existing agent and both unreachable places are valid, while a
    // missing file on the live share or in the scratch folder is not.
    const std::vector<std::pair<std::string, bool>> commands = {
        {"\"" + program + "\" /tray", true},
        {agent + " -service", true},
        {absent + "tool.exe /portable", true},
        {"\"" + noShare + "tool.exe\" -x", true},
        {share.Path() + "gone.exe -service", false},
        {scratch.Path() + "Acme, Inc\\gone.exe /tray", false},
    };
    std::vector<ValueCase> runCases;
    // Each command is stored under OwnName of its index, which is also its expected title.
    for (size_t i = 0; i < commands.size(); ++i) {
        const std::string name = OwnName(std::to_string(i));
        run.SetString("", name.c_str(), commands[i].first);
        runCases.push_back({name, true, commands[i].second, name, commands[i].first});
    }
    RegArea shared(HKEY_LOCAL_MACHINE, kMachine, kSharedKey);
    const std::string sharedAbsent = absent + OwnName("shared.dll");
    const std::string sharedNoShare = noShare + OwnName("shared.dll");
    const std::string sharedGone = share.Path() + OwnName("shared.dll");
    // Shared files follow the same rule: the absent drive and the unreachable share are valid, and
    // only the missing file on the live share is invalid.
    for (const std::string& file : {sharedAbsent, sharedNoShare, sharedGone})
        shared.SetDword("", file.c_str(), 1);

    EXPECT_EQ(TrkScan(ScanStartup), 0u);
    ExpectValueReports(FReports, run, kFontsCode, runCases);
    // FReports is not cleared between the two scans; ExpectValueReports finds reports by key path
    // and value name, so the Run reports do not affect the SharedDlls checks.
    EXPECT_EQ(TrkScan(ScanSharedFiles), 0u);
    const std::string title = OwnName("shared.dll");
    ExpectValueReports(FReports, shared, kSharedCode,
                       {{sharedAbsent, true, true, title, sharedAbsent},
                        {sharedNoShare, true, true, title, sharedNoShare},
                        {sharedGone, true, false, title, sharedGone}});
}

TEST_F(ValueListScanTest, AKeyWithOneValueReportsItAtHundred) {
    RegArea shared(HKEY_LOCAL_MACHINE, kMachine, kSharedKey);
    // The percentage depends on every value in the key, so the test runs only when MadeByTest says
    // the key holds nothing but its own value.
    if (!shared.MadeByTest()) GTEST_SKIP() << "SharedDlls holds values of others";
    shared.SetDword("", "C:\\nowhere\\only.dll", 1);
    EXPECT_EQ(TrkScan(ScanSharedFiles), 0u);
    ASSERT_EQ(FReports.All().size(), 1u);
    // A single value sits at exactly 100.0, compared without tolerance.
    EXPECT_EQ(FReports.All()[0].percent, 100.0);
}

TEST_F(ValueListScanTest, StopFromTheEntryCallbackEndsTheScanAfterTheCurrentValue) {
    RegArea run(HKEY_LOCAL_MACHINE, kMachine, kRunKey);
    for (const char* name : {"a", "b", "c"})
        run.SetString("", OwnName(name).c_str(), "C:\\nowhere\\x.exe");
    // Stopping in the report callback ends the Run scan after the first value, and TrkScan still
    // returns 0.
    FReports.onEach = [](const Report&) { TrkStopScan(); };
    EXPECT_EQ(TrkScan(ScanStartup), 0u);
    EXPECT_EQ(FReports.All().size(), 1u);
}

// The scans dispatch the caller's messages after each report, so a Stop
// button pressed during the scan ends it after that report.
TEST_F(ValueListScanTest, EachScanPumpsMessagesAfterEveryReport) {
    RegArea fonts(HKEY_LOCAL_MACHINE, kMachine, kFontsKey);
    RegArea help(HKEY_LOCAL_MACHINE, kMachine, kHelpKey);
    RegArea html(HKEY_LOCAL_MACHINE, kMachine, kHelpHtmlKey);
    RegArea shared(HKEY_LOCAL_MACHINE, kMachine, kSharedKey);
    RegArea run(HKEY_LOCAL_MACHINE, kMachine, kRunKey);
    // Three values per key, so a scan that was not stopped would report more than one.
    for (const char* name : {"a", "b", "c"}) {
        for (RegArea* area : {&fonts, &help, &html, &run})
            area->SetString("", OwnName(name).c_str(), "C:\\nowhere\\x");
        shared.SetDword("", ("C:\\nowhere\\" + OwnName(name)).c_str(), 1);
    }
    // Each category gets an empty recorder and a fresh probe; one report both at dispatch and at
    // the end shows each scan stops right after its first report.
    for (uint32_t category : {ScanFonts, ScanHelpFiles, ScanSharedFiles, ScanStartup}) {
        SCOPED_TRACE(category);
        FReports.Clear();
        PumpProbe probe(FReports);
        EXPECT_EQ(TrkScan(category), 0u);
        EXPECT_TRUE(probe.DispatchedDuringScan());
        EXPECT_EQ(probe.ReportsAtDispatch(), 1u);
        EXPECT_EQ(FReports.All().size(), 1u);
    }
}

// ScanSharedDllValues and ScanRunValues each return the open error of their denied key and report
// nothing.
TEST_F(ValueListScanTest, AnUnopenableKeyIsTheScansResultAndReportsNothing) {
    RegArea shared(HKEY_LOCAL_MACHINE, kMachine, kSharedKey);
    RegArea run(HKEY_LOCAL_MACHINE, kMachine, kRunKey);
    shared.SetDword("", "C:\\nowhere\\x.dll", 1);
    run.SetString("", OwnName().c_str(), "C:\\nowhere\\x.exe");
    {
        // Each DeniedKey's denial ends with its block, so only one key is denied at a time.
        DeniedKey denied(shared);
        EXPECT_EQ(ScanSharedDllValues(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    }
    {
        DeniedKey denied(run);
        EXPECT_EQ(ScanRunValues(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    }
    EXPECT_TRUE(FReports.All().empty());
}
