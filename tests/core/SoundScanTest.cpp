// The sound scan against an application of the test's own under
// AppEvents\Schemes\Apps with labels under AppEvents\EventLabels and a sound
// in the Media folder: which schemes are tested, how, their titles, the
// progress rule, and message pumping.
#include "ScanFixtures.h"
#include "Scanners.h"
#include "SoundScan.h"

namespace {

// kUser is the display name given to each RegArea along with the current user's hive handle, so
// the report paths the tests look up begin with it.
const char kUser[] = "HKEY_CURRENT_USER";
const char kAppsKey[] = "AppEvents\\Schemes\\Apps";
const char kLabelsKey[] = "AppEvents\\EventLabels";

// Each test writes its sounds under FApp in the Apps key and its event labels under OwnName names
// in the labels key, beside the applications already there.
class SoundScanTest : public ScanTest {
protected:
    RegArea FApps{HKEY_CURRENT_USER, kUser, kAppsKey};
    RegArea FLabels{HKEY_CURRENT_USER, kUser, kLabelsKey};
    // Enumerated before the prefix's own applications, so that its sounds are
    // not all at 100.
    const std::string FApp = "0-" + OwnName("app");

    // Sets the sound of app\event\scheme.
    void SetSound(const std::string& event, const std::string& scheme, const std::string& sound,
                  DWORD type = REG_SZ) {
        // Writes the default value (the null name) of the scheme key app\event\scheme; type lets a
        // test store REG_EXPAND_SZ text instead of plain REG_SZ.
        FApps.SetString(FApp + "\\" + event + "\\" + scheme, nullptr, sound, type);
    }
    // Sound reports are filed under the scheme key itself with an empty entry name, so this path
    // with "" is how a report is found.
    std::string SchemePath(const std::string& event, const std::string& scheme) const {
        return FApps.Path(FApp + "\\" + event + "\\" + scheme);
    }
    // The position of a scheme in the whole tree, as a share of all
    // applications, reckoned with the counts of its own application and event.
    double PercentOf(const std::string& event, const std::string& scheme) const {
        // i, j and k are the zero-based places of the app, event and scheme among their siblings,
        // and m, h and s are the sibling counts; the three are folded into one mixed-radix
        // fraction, e.g. m=4, i=0, h=2, j=1, s=3, k=2 gives (6 + 6 + 3) / 24 = 62.5%.
        uint32_t m = 0, h = 0, s = 0;
        uint32_t i = SubkeyIndexOf(FApps.Root(), FApps.Subkey(), FApp, &m);
        uint32_t j = SubkeyIndexOf(FApps.Root(), FApps.Subkey(FApp), event, &h);
        uint32_t k = SubkeyIndexOf(FApps.Root(), FApps.Subkey(FApp + "\\" + event), scheme, &s);
        double percent = static_cast<double>((i + 1) * h * s + (j + 1) * s + k + 1) /
                         static_cast<double>(m * h * s) * 100.0;
        // The sum passes m*h*s once the app is the last one, because (i + 1) * h * s alone then
        // equals it; one app, event and scheme gives 300, so the result is capped at 100.
        return percent > 100.0 ? 100.0 : percent;
    }
};

}  // namespace

// Only string default values are reported: the 520-character "Long", the DWORD "Dword" and the
// value named "NotDefault" give no report, while "" and "x" still get the same code as an existing
// sound.
TEST_F(SoundScanTest, SchemesNameSoundsThatExistAsWrittenOrInTheMediaFolder) {
    ScratchFolder scratch;
    const std::string wav = scratch.File("ding.wav");
    FixtureFile media(g_engine.mediaFolder, OwnName("chime.wav"));
    // The scratch path ends in a backslash, so "%HOLVANE_SCAN_DIR%ding.wav" expands to the wav
    // file made above.
    SetEnvironmentVariableA("HOLVANE_SCAN_DIR", scratch.Path().c_str());
    const std::string labelled = OwnName("labelled");
    const std::string unlabelled = OwnName("unlabelled");
    FLabels.SetString(labelled, nullptr, "Test Event");
    SetSound(labelled, ".Current", wav);
    SetSound(labelled, ".Default", scratch.Path() + "gone.wav");
    SetSound(labelled, "Empty", "");
    SetSound(labelled, "One", "x");
    // A bare file name that exists only in the engine's media folder counts as present.
    SetSound(labelled, "Media", OwnName("chime.wav"));
    // The report's target keeps this unexpanded text, while the check uses the expanded path.
    SetSound(labelled, "Expand", "%HOLVANE_SCAN_DIR%ding.wav", REG_EXPAND_SZ);
    SetSound(labelled, "Long", std::string(520, 's'));
    FApps.SetDword(FApp + "\\" + labelled + "\\Dword", nullptr, 1);
    FApps.SetString(FApp + "\\" + labelled + "\\Named", "NotDefault", wav);
    SetSound(unlabelled, ".Current", OwnName("gone.wav"));

    EXPECT_EQ(TrkScan(ScanSounds), 0u);

    struct Expected {
        std::string event, scheme;
        uint32_t code;
        std::string target;
    };
    const Expected expected[] = {
        {labelled, ".Current", 0x200200, wav},
        {labelled, ".Default", 0x200205, scratch.Path() + "gone.wav"},
        {labelled, "Empty", 0x200200, ""},
        {labelled, "One", 0x200200, "x"},
        {labelled, "Media", 0x200200, OwnName("chime.wav")},
        {labelled, "Expand", 0x200200, "%HOLVANE_SCAN_DIR%ding.wav"},
        {unlabelled, ".Current", 0x200205, OwnName("gone.wav")},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.event + "\\" + e.scheme);
        const Report* report = FReports.Find(SchemePath(e.event, e.scheme), "");
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->code, e.code);
        EXPECT_EQ(report->target, e.target);
        // The title is the event's label from the labels key; the unlabelled event has none, so
        // hasTitle is false and the title empty.
        EXPECT_EQ(report->hasTitle, e.event == labelled);
        EXPECT_EQ(report->title, e.event == labelled ? "Test Event" : "");
        EXPECT_FALSE(report->hasEntryName);
        // Each report carries the position of its own scheme key rather than a running count, so
        // it must equal PercentOf for that key.
        EXPECT_DOUBLE_EQ(report->percent, PercentOf(e.event, e.scheme));
    }
    for (const char* scheme : {"Long", "Dword", "Named"})
        EXPECT_EQ(FReports.Find(SchemePath(labelled, scheme), ""), nullptr) << scheme;
    // Only the two reports with code 0x200205, the labelled ".Default" and the unlabelled
    // ".Current", stay in the engine's results.
    EXPECT_EQ(KeptResultsUnder(FApps.Path(FApp)), 2u);
}

// ReadEventLabel returns the default value of the event's key under the labels key as text, or
// nullopt when there is none to read.
TEST_F(SoundScanTest, EventLabelsAreTheDefaultValueOfTheEventsKey) {
    FLabels.SetString(OwnName("label"), nullptr, "Shown");
    FLabels.SetString(OwnName("blank"), nullptr, "");
    FLabels.SetString(OwnName("named"), "Other", "Not the label");
    FLabels.SetDword(OwnName("number"), nullptr, 0x00004948);  // "HI"

    EXPECT_EQ(ReadEventLabel(Wide(OwnName("label")).c_str()), L"Shown");
    EXPECT_EQ(ReadEventLabel(Wide(OwnName("blank")).c_str()), L"");
    // An empty default value is an empty label, but a key holding only a named value has no label
    // at all.
    EXPECT_EQ(ReadEventLabel(Wide(OwnName("named")).c_str()), std::nullopt);
    EXPECT_EQ(ReadEventLabel(Wide(OwnName("missing")).c_str()), std::nullopt);
    // A DWORD default value is still read, its bytes taken as characters.
    EXPECT_EQ(ReadEventLabel(Wide(OwnName("number")).c_str()), L"HI");
    DeniedKey denied(FLabels);
    // While the labels key cannot be opened, even the label that exists reads as nullopt.
    EXPECT_EQ(ReadEventLabel(Wide(OwnName("label")).c_str()), std::nullopt);
}

// Messages are dispatched after each report, so a Stop button pressed during
// the scan ends it after the first sound.
TEST_F(SoundScanTest, PumpsMessagesAfterEachReport) {
    // Two events with two schemes each would give four reports if the scan ran to the end.
    for (const char* event : {"a", "b"})
        for (const char* scheme : {".Current", ".Default"}) SetSound(OwnName(event), scheme, "");
    PumpProbe probe(FReports);
    EXPECT_EQ(TrkScan(ScanSounds), 0u);
    // The probe's message was dispatched during the scan with at most one report in, and no report
    // came after it, so the dispatch ended the scan.
    EXPECT_TRUE(probe.DispatchedDuringScan());
    EXPECT_LE(probe.ReportsAtDispatch(), 1u);
    EXPECT_EQ(FReports.All().size(), probe.ReportsAtDispatch());
}

TEST_F(SoundScanTest, StopFromTheEntryCallbackEndsTheScanAfterTheCurrentSound) {
    for (const char* scheme : {"a", "b", "c"}) SetSound(OwnName("event"), scheme, "");
    // Stopping from inside the report callback still lets TrkScan return 0, and only the first of
    // the three schemes is reported.
    FReports.onEach = [](const Report&) { TrkStopScan(); };
    EXPECT_EQ(TrkScan(ScanSounds), 0u);
    EXPECT_EQ(FReports.All().size(), 1u);
}

TEST_F(SoundScanTest, AnUnopenableKeyIsTheScansResultAndTheDriverDropsIt) {
    SetSound(OwnName("event"), ".Current", "");
    DeniedKey denied(FApps);
    // The scanning function returns the open error of the denied Apps key, while TrkScan drops it,
    // returns 0 and records no reports.
    EXPECT_EQ(ScanSoundKeys(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(TrkScan(ScanSounds), 0u);
    EXPECT_TRUE(FReports.All().empty());
}
