// The pages that show and change the settings: the overview's figures, the
// complete-scan box over the twelve category boxes, Default and Apply with
// the start-at-boot value, and the launch of the defragmentation tool.
#include <classlib/SysUtils.h>

#include <array>
#include <functional>

#include "MainWindowFixture.h"

namespace {

constexpr const char* RunKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* RunValue = "Holvane";

// The start-at-boot value: none before the test, none after it.
class StartAtBootValue {
public:
    // The constructor and the destructor both delete the value, so each test starts without it and
    // leaves none behind for later tests. Copying is deleted so that a copy's destructor cannot
    // remove the value while the original still guards it.
    StartAtBootValue() { Remove(); }
    ~StartAtBootValue() { Remove(); }
    StartAtBootValue(const StartAtBootValue&) = delete;
    StartAtBootValue& operator=(const StartAtBootValue&) = delete;

    // RRF_RT_ANY accepts a value of any type, so Exists can be true while Text returns empty for a
    // value that is not a string.
    bool Exists() const {
        return RegGetValueA(HKEY_LOCAL_MACHINE, RunKey, RunValue, RRF_RT_ANY, nullptr, nullptr,
                            nullptr) == ERROR_SUCCESS;
    }
    // The value's text; empty when it is missing or no string.
    std::string Text() const {
        // size goes in as the buffer's 1024 bytes; a value longer than that makes RegGetValueA
        // fail, and Text then returns empty like a missing value.
        char data[1024] = "";
        DWORD size = sizeof data;
        if (RegGetValueA(HKEY_LOCAL_MACHINE, RunKey, RunValue, RRF_RT_REG_SZ, nullptr, data,
                         &size) != ERROR_SUCCESS)
            return "";
        return data;
    }

private:
    // The result is ignored: a value that is already missing is the expected case before and after
    // a test.
    static void Remove() { RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, RunKey, RunValue); }
};

// The full path of the test program in double quotes, as Apply writes it.
std::string QuotedTestProgram() {
    char name[MAX_PATH];
    // The returned length counts the characters copied without the terminator, so the string is
    // built from exactly that many.
    DWORD length = GetModuleFileNameA(nullptr, name, MAX_PATH);
    return "\"" + std::string(name, length) + "\"";
}

// The window made over a settings file with the figures of an earlier run.
class MainOverviewAfterEarlierRuns : public MainWindowTest {
protected:
    void SetUp() override {
        // The settings file must exist before the base SetUp creates the window, because the
        // figures are read from it then.
        Folder.File("config.ini",
                    "[system]\r\n"
                    "LastScanDateTime=Monday, May 04, 2026 - 9:15:00 AM\r\n"
                    "LastScanResult=7\r\n"
                    "LastRegistryDefragDateTime=Sunday, May 03, 2026 - 6:00:00 PM\r\n"
                    "LastRegistryBackupDateTime=Saturday, May 02, 2026 - 8:30:00 AM\r\n"
                    "InvalidRegistryEntriesFoundToDate=31\r\n"
                    "RegistryErrorsFixedToDate=24\r\n");
        MainWindowTest::SetUp();
    }
};

using MainOverview = MainWindowTest;

// The eleven figures with the texts they hold.
std::vector<std::pair<TLabel*, std::string>> Figures(const TfrmMain& form, const std::string& scan,
                                                     const std::string& result,
                                                     const std::string& defrag,
                                                     const std::string& backup,
                                                     const std::string& found,
                                                     const std::string& fixed) {
    // Some settings feed several labels: the scan date appears twice, the defrag date twice, and
    // the result in three captions; for example, result "7" gives "Attention: 7 Problems/Errors
    // Found" and "Scan Results (7 Problems/Errors Found)".
    return {
        {form.labLastScanDetail, scan},
        {form.labScanResultsDetail, result},
        {form.labLastRegistryDefragDetail, defrag},
        {form.labRegistryBackupDetail, backup},
        {form.labInvalidRegistryEntriesFound, "Invalid Registry Entries Found To Date: " + found},
        {form.labRegistryErrorFixed, "Registry Errors Fixed To Date: " + fixed},
        {form.labScanLastScanDateTimeDetail, scan},
        {form.labScanLastScanFoundFixDetail,
         found + " Entries Found, " + fixed + " Entries Repaired"},
        {form.labRegistryDefragLastTimeDetail, defrag},
        {form.LabelErrorFound, "Attention: " + result + " Problems/Errors Found"},
        {form.LabelScanResult, "Scan Results (" + result + " Problems/Errors Found)"},
    };
}

void ExpectFigures(const std::vector<std::pair<TLabel*, std::string>>& figures) {
    // The label's name is streamed so that a failure shows which of the eleven captions differs.
    for (const auto& [label, text] : figures) EXPECT_EQ(label->Caption(), text) << label->Name();
}

void ExpectCategoryBoxes(const TfrmMain& form, bool checked) {
    for (const TKitCheckBox* box : form.CategoryBoxes())
        EXPECT_EQ(box->Checked(), checked) << box->Name();
}

}  // namespace

// Each argument matches a line of the settings file written in SetUp, e.g. LastScanResult=7
// becomes "7".
TEST_F(MainOverviewAfterEarlierRuns, TheFiguresShowTheSettingsOfTheLastRun) {
    ExpectFigures(Figures(*Form, "Monday, May 04, 2026 - 9:15:00 AM", "7",
                          "Sunday, May 03, 2026 - 6:00:00 PM",
                          "Saturday, May 02, 2026 - 8:30:00 AM", "31", "24"));
}

TEST_F(MainOverview, ThePagesWithFiguresRefreshThemEachTimeTheyAreShown) {
    // Without a settings file the dates show "..." and the three counts show 0.
    ExpectFigures(Figures(*Form, "...", "0", "...", "...", "0", "0"));
    AppSettings.LastScanDateTime = "Tuesday, May 05, 2026 - 10:00:00 AM";
    AppSettings.LastScanResult = 3;
    AppSettings.LastRegistryDefragDateTime = "Wednesday, May 06, 2026 - 11:00:00 AM";
    AppSettings.LastRegistryBackupDateTime = "Thursday, May 07, 2026 - 12:00:00 PM";
    AppSettings.InvalidRegistryEntriesFoundToDate = 40;
    // A negative count is expected to appear as "-2", exactly as stored.
    AppSettings.RegistryErrorsFixedToDate = -2;
    const auto figures =
        Figures(*Form, AppSettings.LastScanDateTime, "3", AppSettings.LastRegistryDefragDateTime,
                AppSettings.LastRegistryBackupDateTime, "40", "-2");
    // Each page with figures, reached from a page without them; the figures
    // are cleared before the page is shown.
    TfrmMain& form = *Form;
    // From moves to a page without figures, so Show always has to switch onto the figure page
    // rather than find it already shown.
    const struct {
        const char* Page;
        std::function<void()> From;
        std::function<void()> Show;
    } pages[] = {
        {"overview", [&] { form.SwitchPage(mpSettings); },
         [&] { form.btnTopOverviewClick(&form); }},
        {"scan", [&] { form.SwitchPage(mpRegistryScan, spResults); },
         [&] { form.btnRegistryScanScanClick(&form); }},
        {"defragmentation", [&] { form.SwitchPage(mpRegistryScan, spScan); },
         [&] { form.btnRegistryDefragClick(&form); }},
        {"progress", [&] { form.SwitchPage(mpRegistryScan, spScan); },
         [&] { form.SwitchPage(mpRegistryScan, spProgress); }},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.Page);
        page.From();
        // Clearing the captions means the expectations can only pass if showing the page writes
        // the figures again.
        for (const auto& figure : figures) figure.first->SetCaption("");
        page.Show();
        ExpectFigures(figures);
    }
}

TEST_F(MainOverview, TheCompleteScanBoxFollowsTheTwelveCategoriesFromTheSettings) {
    const struct {
        // Boxes go off in order: COM first, then the ten middle ones, StartMenu last. 0 off gives
        // checked, 1 or 11 off gives grayed, all 12 off gives unchecked.
        int Unchecked;  // category boxes off, from the first
        TCheckBoxState Complete;
    } cases[] = {{0, cbChecked}, {1, cbGrayed}, {11, cbGrayed}, {12, cbUnchecked}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Unchecked);
        AppSettings.ScanBoxCOM = c.Unchecked < 1;
        for (bool* field : {&AppSettings.ScanBoxApplicationPaths, &AppSettings.ScanBoxFileTypes,
                            &AppSettings.ScanBoxFonts, &AppSettings.ScanBoxHelpFiles,
                            &AppSettings.ScanBoxHistoryLists, &AppSettings.ScanBoxSharedFiles,
                            &AppSettings.ScanBoxShortcuts, &AppSettings.ScanBoxSoftware,
                            &AppSettings.ScanBoxSounds, &AppSettings.ScanBoxStartup})
            *field = c.Unchecked < 11;
        AppSettings.ScanBoxStartMenu = c.Unchecked < 12;
        // The settings are read into the twelve boxes here, and the complete box's state is
        // derived from them.
        Form->LoadPagesFromSettings();
        EXPECT_EQ(Form->CheckBoxComplete->State(), c.Complete);
    }
}

TEST_F(MainOverview, ClickingTheGrayedCompleteScanBoxChecksAllTwelve) {
    // With default settings all twelve categories are on, so the complete box starts checked.
    ClickControl(Form->btnTopRegistryScan);
    ASSERT_EQ(Form->CheckBoxComplete->State(), cbChecked);
    ClickControl(Form->Category(ScanFonts).CheckBox);
    EXPECT_EQ(Form->CheckBoxComplete->State(), cbGrayed);
    ClickControl(Form->CheckBoxComplete);
    EXPECT_EQ(Form->CheckBoxComplete->State(), cbChecked);
    ExpectCategoryBoxes(*Form, true);
}

TEST_F(MainOverview, UncheckingTheCompleteScanBoxUnchecksAllAndTheTwelfthBoxByHandChecksIt) {
    ClickControl(Form->btnTopRegistryScan);
    ClickControl(Form->CheckBoxComplete);
    EXPECT_EQ(Form->CheckBoxComplete->State(), cbUnchecked);
    ExpectCategoryBoxes(*Form, false);
    // From unchecked a click grays the box, which changes no category.
    ClickControl(Form->CheckBoxComplete);
    EXPECT_EQ(Form->CheckBoxComplete->State(), cbGrayed);
    ExpectCategoryBoxes(*Form, false);
    ClickControl(Form->CheckBoxComplete);
    ExpectCategoryBoxes(*Form, true);
    ClickControl(Form->CheckBoxComplete);
    ExpectCategoryBoxes(*Form, false);
    const auto boxes = Form->CategoryBoxes();
    // Clicking the boxes back on one by one keeps the complete box grayed until the twelfth: for
    // 12 boxes, i from 0 to 10 expects grayed and i = 11 expects checked.
    for (size_t i = 0; i < boxes.size(); ++i) {
        ClickControl(boxes[i]);
        EXPECT_EQ(Form->CheckBoxComplete->State(), i + 1 < boxes.size() ? cbGrayed : cbChecked)
            << boxes[i]->Name();
    }
    ExpectCategoryBoxes(*Form, true);
}

TEST_F(MainOverview, DefaultThenApplyStartsTheProgramAtBootAndApplyWithItOffStopsThat) {
    // Held for the whole test, so the Run value is removed again even when an expectation fails.
    StartAtBootValue value;
    ClickControl(Form->btnTopSettings);
    // These three boxes are set opposite to their defaults so that Default is seen to change each
    // of them.
    Form->chkSettingsStartScanWhenStarts->SetChecked(true);
    Form->chkSettingsStartMin->SetChecked(true);
    Form->chkSettingsConfirmBackup->SetChecked(false);
    ClickControl(Form->btnDefault);
    EXPECT_TRUE(Form->chkSettingsStartWhenSystemBoos->Checked());
    EXPECT_FALSE(Form->chkSettingsStartScanWhenStarts->Checked());
    EXPECT_FALSE(Form->chkSettingsStartMin->Checked());
    EXPECT_TRUE(Form->chkSettingsConfirmBackup->Checked());
    // Default changes the boxes only.
    EXPECT_FALSE(AppSettings.StartWhenSystemBoots);
    EXPECT_FALSE(value.Exists());

    // Apply copies the boxes into AppSettings and, with start at boot on, writes the quoted
    // program path as the Run value.
    ClickControl(Form->btnApply);
    EXPECT_TRUE(AppSettings.StartWhenSystemBoots);
    EXPECT_FALSE(AppSettings.StartScanWhenStarts);
    EXPECT_FALSE(AppSettings.StartMin);
    EXPECT_TRUE(AppSettings.ConfirmBackups);
    EXPECT_EQ(value.Text(), QuotedTestProgram());

    // A click toggles the box off; Apply then deletes the Run value.
    ClickControl(Form->chkSettingsStartWhenSystemBoos);
    ClickControl(Form->btnApply);
    EXPECT_FALSE(AppSettings.StartWhenSystemBoots);
    EXPECT_FALSE(value.Exists());
    // Off again with no value to remove: nothing to say.
    ClickControl(Form->btnApply);
    EXPECT_FALSE(value.Exists());
    // Boxes and Errors collect the message boxes and error reports the window showed during the
    // test.
    EXPECT_TRUE(Boxes.empty());
    EXPECT_TRUE(Errors.empty());
}

TEST_F(MainOverview, ARefusedStartAtBootValueIsReportedWithTheOptionsAlreadyTaken) {
    StartAtBootValue value;
    ClickControl(Form->btnTopSettings);
    ClickControl(Form->chkSettingsStartWhenSystemBoos);
    ClickControl(Form->chkSettingsStartMin);
    {
        // The refusal lasts only to the end of this block, so the Apply inside it cannot write the
        // Run value.
        RefusedKey refused(HKEY_LOCAL_MACHINE, RunKey);
        ClickControl(Form->btnApply);
    }
    // The options applied before the failed write stay in AppSettings.
    EXPECT_EQ(Errors, std::vector<std::string>({"Failed to set data for 'Holvane'"}));
    EXPECT_TRUE(AppSettings.StartWhenSystemBoots);
    EXPECT_TRUE(AppSettings.StartMin);
    EXPECT_FALSE(value.Exists());
}

// Start at boot turned off by a user who may not change the Run key: the
// value stays, and the window says that the program still starts with Windows.
TEST_F(MainOverview, ARunValueThatCannotBeDeletedIsSaidToStillStartTheProgram) {
    StartAtBootValue value;
    ClickControl(Form->btnTopSettings);
    ClickControl(Form->btnDefault);
    ClickControl(Form->btnApply);
    // The value must exist first, or the read-only key would have nothing to keep.
    ASSERT_TRUE(value.Exists());
    ClickControl(Form->chkSettingsStartWhenSystemBoos);
    {
        // The key can still be read, so the value is seen to exist, but it cannot be deleted.
        RefusedKey readOnly(HKEY_LOCAL_MACHINE, RunKey, ReadOnlyKeyAccess);
        ClickControl(Form->btnApply);
    }
    EXPECT_TRUE(value.Exists());
    EXPECT_FALSE(AppSettings.StartWhenSystemBoots);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text,
              "Holvane will still start with Windows: only a user with administrator rights may "
              "remove it from the programs that Windows starts.");
    EXPECT_EQ(Boxes[0].Caption, "Holvane");
    // Only the warning icon: the box has a single OK button and no question.
    EXPECT_EQ(Boxes[0].Flags, static_cast<UINT>(MB_ICONWARNING));
    EXPECT_TRUE(Errors.empty());
}

TEST_F(MainOverview, TheDefragButtonStampsTheLaunchEvenWithoutTheTool) {
    // The tool is absent from the folder, so the click must stamp the launch even though nothing
    // starts.
    ASSERT_FALSE(FileExists(Folder.Path() + "Sundrel.exe"));
    ClickControl(Form->btnDefragRegistry);
    // The defrag page is index 2 of the registry scan pages.
    ASSERT_EQ(Form->PageControlExRegistryScan->ActivePageIndex(), 2);
    // The stamp is taken during the click, so the text may be from before or after a change of
    // second; bracketing the click with two readings accepts either.
    const std::string before = CurrentDateTimeText();
    ClickControl(Form->btnDefagRegistry);
    const std::string after = CurrentDateTimeText();
    const std::string stamp = AppSettings.LastRegistryDefragDateTime;
    EXPECT_TRUE(stamp == before || stamp == after) << stamp;
    EXPECT_EQ(Form->labRegistryDefragLastTimeDetail->Caption(), stamp);
    // A depth of 0 shows the busy cursor was restored even though the launch could not start the
    // tool.
    EXPECT_EQ(BusyCursorDepth, 0);
    EXPECT_TRUE(Boxes.empty());
    EXPECT_TRUE(Errors.empty());
}
