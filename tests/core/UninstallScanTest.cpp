// The uninstall scan against product keys of the test's own under the
// machine's Uninstall key: command values of any type, products with no
// uninstall information, the progress rule, and a scan that doesn't pump the
// caller's messages.
#include "ScanFixtures.h"
#include "Scanners.h"
#include "UninstallScan.h"

namespace {

// Products are subkeys of this machine key, and reports are looked up by FUninstall.Path(product).
const char kUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

class UninstallScanTest : public ScanTest {
protected:
    RegArea FUninstall{HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE", kUninstallKey};

    // Every report for a product, whether it is about a command or about the key itself, carries
    // the product key's place among all Uninstall subkeys as ProgressPercent gives it.
    double PercentOf(const std::string& product) {
        uint32_t count = 0;
        uint32_t index = SubkeyIndexOf(FUninstall.Root(), FUninstall.Subkey(), product, &count);
        return ProgressPercent(index, count);
    }
};

}  // namespace

// UninstallString and QuietUninstallString are each checked whatever their value type, with
// non-string data read as text; a key with neither is reported itself, as other and empty are,
// while one whose SystemComponent is a DWORD 1 gives no report. Every report has the title
// "Uninstall".
TEST_F(UninstallScanTest, CommandsMustStartAProgramAndProductsNeedUninstallInformation) {
    ScratchFolder scratch;
    scratch.Folder("Program Files");
    const std::string program = scratch.File("Program Files\\unins000.exe");
    SetEnvironmentVariableA("HOLVANE_SCAN_DIR", scratch.Path().c_str());
    // A quoted path with switches here, and in expand an unquoted expandable path followed by a
    // switch, both name the unins000.exe made above; the scratch path's trailing backslash lets
    // expand join the variable straight to "Program Files".
    const std::string quoted = "\"" + program + "\" /SILENT /LOG";
    const std::string expand = "%HOLVANE_SCAN_DIR%Program Files\\unins000.exe /quiet";
    const std::string missing = "\"" + scratch.Path() + "gone.exe\" /x";
    const std::string both = OwnName("both"), gone = OwnName("gone"), dword = OwnName("dword"),
                      binary = OwnName("binary"), system = OwnName("system-only"),
                      systemGone = OwnName("system-gone"), other = OwnName("other"),
                      empty = OwnName("empty");
    FUninstall.SetString(both, "UninstallString", quoted);
    FUninstall.SetString(both, "QuietUninstallString", expand, REG_EXPAND_SZ);
    FUninstall.SetString(gone, "UninstallString", missing);
    FUninstall.SetDword(dword, "UninstallString", 0x00434241);                   // "ABC" and a zero
    FUninstall.SetValue(binary, "QuietUninstallString", REG_BINARY, "WXYZ", 4);  // no zero
    FUninstall.SetDword(system, "SystemComponent", 1);
    // A SystemComponent stored as an empty string does not exempt the product, so its missing
    // command is still reported.
    FUninstall.SetString(systemGone, "SystemComponent", "");
    FUninstall.SetString(systemGone, "UninstallString", missing);
    // A product with a DisplayName but no command is reported on the key itself with code 0x100205
    // and the product name as target.
    FUninstall.SetString(other, "DisplayName", "Other");
    FUninstall.CreateKey(empty);

    EXPECT_EQ(TrkScan(ScanSoftware), 0u);

    struct Expected {
        std::string product;
        const char* entryName;  // null: the product key itself
        uint32_t code;
        std::string target;
    };
    const Expected expected[] = {
        {both, "UninstallString", 0x100100, quoted},
        {both, "QuietUninstallString", 0x100100, expand},
        {gone, "UninstallString", 0x100105, missing},
        {dword, "UninstallString", 0x100105, "ABC"},
        {binary, "QuietUninstallString", 0x100105, "WXYZ"},
        {systemGone, "UninstallString", 0x100105, missing},
        {other, nullptr, 0x100205, other},
        {empty, nullptr, 0x100205, empty},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.product + " " + (e.entryName ? e.entryName : "(key)"));
        const Report* report =
            FReports.Find(FUninstall.Path(e.product), e.entryName ? e.entryName : "");
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->code, e.code);
        EXPECT_EQ(report->title, "Uninstall");
        EXPECT_EQ(report->target, e.target);
        // hasEntryName is what tells a command report from a report on the product key.
        EXPECT_EQ(report->hasEntryName, e.entryName != nullptr);
        EXPECT_DOUBLE_EQ(report->percent, PercentOf(e.product));
    }
    // Products with a command get exactly one report per command and no extra report for the key.
    for (const std::string& product : {both, gone, dword, binary, systemGone})
        EXPECT_EQ(FReports.Under(FUninstall.Path(product)).size(), product == both ? 2u : 1u);
    EXPECT_TRUE(FReports.Under(FUninstall.Path(system)).empty());
    // The six reports with code 0x100205 are the ones kept under the test's prefix.
    EXPECT_EQ(KeptResultsUnder(FUninstall.Path(OwnName())), 6u);
}

// Commands are judged by the text the registry stores: an uninstaller in a
// folder named in a script the code page lacks (here 程序) is found. A
// product whose key name the code page lacks cannot be named by a report.
TEST_F(UninstallScanTest, CommandsAreJudgedByTheTextAsStored) {
    ScratchFolder scratch;
    scratch.Folder(L"\u7a0b\u5e8f");
    const std::wstring program = scratch.File(L"\u7a0b\u5e8f\\unins000.exe");
    const std::string found = OwnName("found"), gone = OwnName("gone");
    // SetText stores the wide text unchanged, so the command names the folder exactly as the
    // scratch folder created it.
    FUninstall.SetText(Wide(found), L"UninstallString", L"\"" + program + L"\" /SILENT");
    FUninstall.SetText(Wide(found), L"DisplayName", L"\u8f6f\u4ef6");
    // No unins000.exe exists in the scratch root, so this plainly written command is invalid.
    FUninstall.SetString(gone, "UninstallString", scratch.Path() + "unins000.exe /SILENT");
    // This key has a DisplayName but no command, a case otherwise reported on the key, so an empty
    // result below shows the product was passed over.
    FUninstall.SetText(Wide(OwnName("unnamed-")) + L"\U0001F600", L"DisplayName", L"x");

    EXPECT_EQ(TrkScan(ScanSoftware), 0u);

    const Report* valid = FReports.Find(FUninstall.Path(found), "UninstallString");
    ASSERT_NE(valid, nullptr);
    EXPECT_EQ(valid->code, 0x100100u);
    const Report* invalid = FReports.Find(FUninstall.Path(gone), "UninstallString");
    ASSERT_NE(invalid, nullptr);
    EXPECT_EQ(invalid->code, 0x100105u);
    EXPECT_TRUE(FReports.Under(FUninstall.Path(OwnName("unnamed-"))).empty());
}

// The uninstall scan never dispatches the probe's message, which is still queued afterwards, so
// all three products are reported and only the report callback can end the scan early.
TEST_F(UninstallScanTest, DoesNotPumpMessagesSoOnlyTheCallbackCanStopIt) {
    for (const char* name : {"a", "b", "c"})
        FUninstall.SetString(OwnName(name), "UninstallString", "C:\\nowhere\\unins.exe");
    {
        PumpProbe probe(FReports);
        EXPECT_EQ(TrkScan(ScanSoftware), 0u);
        EXPECT_FALSE(probe.DispatchedDuringScan());
        EXPECT_TRUE(probe.StillQueued());
        EXPECT_EQ(FReports.Under(FUninstall.Path(OwnName())).size(), 3u);
    }
    // Clear drops the first scan's reports, so the count below covers the stopped scan alone.
    FReports.Clear();
    FReports.onEach = [](const Report&) { TrkStopScan(); };
    EXPECT_EQ(TrkScan(ScanSoftware), 0u);
    EXPECT_EQ(FReports.All().size(), 1u);
}

TEST_F(UninstallScanTest, AnUnopenableKeyIsTheScansResultAndTheDriverDropsIt) {
    FUninstall.SetString(OwnName(), "UninstallString", "C:\\nowhere\\unins.exe");
    DeniedKey denied(FUninstall);
    // The scanning function returns the open error of the denied Uninstall key, and TrkScan drops
    // it and records nothing.
    EXPECT_EQ(CheckUninstallKeys(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(TrkScan(ScanSoftware), 0u);
    EXPECT_TRUE(FReports.All().empty());
}
