// The main window's scan road: the categories scanned in their order, the
// progress page and its icons, Stop and closing during a scan, the entries
// taken into the results list with their descriptions, and the results tree.
#include <classlib/IniFiles.h>
#include <classlib/SysUtils.h>

#include <cmath>

#include "ScanRoadFixture.h"

namespace {

// The Recent Documents key under the current user, where a later test writes one binary value of
// its own so that the shortcut scan has a document whose shortcut is gone.
constexpr char kRecentDocsKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RecentDocs";

// The closing box text when a finished scan found nothing; it is compared character for character
// with the window's text.
const std::string kNoInvalidEntries = "No invalid entries were found on your system!";

// Closing box text for a scan that ran to its end and found entries; InvalidEntriesFound(1) gives
// "A total of 1 invalid Registry entries...", with the two spaces, the CR LF and the leading space
// kept exactly as the window writes them.
std::string InvalidEntriesFound(int count) {
    return "A total of " + std::to_string(count) +
           " invalid Registry entries were found on your system.  \r\n Click on \"Repair "
           "Registry\" to fix all entries.";
}

// Closing box text for a stopped scan; count is LastScanResult at the stop, so StoppedScanFound(0)
// is expected when nothing had been found yet.
std::string StoppedScanFound(int count) {
    return "The scan was stopped. " + std::to_string(count) +
           " invalid Registry entries were found before it stopped.";
}

using MainScan = ScanRoadTest;

}  // namespace

// The two Run values added here would become rows if Startup were scanned, as the second-scan test
// shows, so an empty Seen proves that unticked boxes are skipped.
TEST_F(MainScan, WithNoCategoryTickedEveryIconIsDoneAndNothingIsScanned) {
    AddMissingRunValues(2);
    TickOnly({});

    Scan();

    EXPECT_TRUE(Seen.empty());
    // Every icon, ticked or not, ends showing ImageV and visible once the scan has finished
    // normally, unlike a stopped scan, which leaves later icons blank.
    for (const TScanCategory& category : Form->ScanCategories()) {
        SCOPED_TRACE(category.ResultIcon->Name());
        EXPECT_TRUE(Shows(category.ResultIcon, Form->ImageV));
        EXPECT_TRUE(category.ResultIcon->Visible());
    }
    // One box only, with the question icon and no button flag, so it has just an OK button; no
    // stop question came before it.
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, kNoInvalidEntries);
    EXPECT_EQ(Boxes[0].Caption, "Holvane");
    EXPECT_EQ(Boxes[0].Flags, static_cast<UINT>(MB_ICONQUESTION));
    // Main page 1 with registry scan page 0 is where a scan that found nothing leaves the window;
    // page 1 is shown only when rows exist, as the stop test checks.
    EXPECT_EQ(Form->PageControlExMain->ActivePageIndex(), 1);
    EXPECT_EQ(Form->PageControlExRegistryScan->ActivePageIndex(), 0);
    EXPECT_EQ(AppSettings.LastScanResult, 0);
    EXPECT_EQ(TreeRows(), 0);
    // The window's work flag is cleared again by the time Scan returns.
    EXPECT_FALSE(Form->Work().Busy());
}

// The COM scan lists a class of the test's own, so that the stop has
// something to count; the stop comes while the file types are scanned, and
// the startup values are never looked at.
TEST_F(MainScan, StopAnsweredYesDuringTheThirdCategoryEndsTheLoopAfterIt) {
    // The test's own class has an InprocServer32 server that does not exist, which the COM scan
    // reports (code 0x1205 in the description test), so the stop has at least one found entry to
    // count.
    ClassesKeys keys;
    const std::string cls = keys.Own("CLSID\\{" + OwnName("class") + "}");
    keys.Set(cls + "\\InprocServer32", nullptr, MissingProgram(OwnName("server")));
    AddMissingRunValues(1);
    // Five boxes are ticked, but the loop below expects only the first three categories of the
    // array to end done, with file types the third; Fonts and Startup come after the stop and stay
    // blank.
    TickOnly({ScanCOM, ScanApplicationPaths, ScanFileTypes, ScanFonts, ScanStartup});
    bool clicked = false;
    // Runs for each entry the scan looks at; on the first entry seen while the file types icon
    // blinks, it posts one Stop click, and clicked keeps it from posting again.
    DuringScan = [&](const TSeenEntry& seen) {
        if (clicked || seen.Blinking != Form->Category(ScanFileTypes).ResultIcon) return;
        PostClick(Form->ButtonStopScan);
        clicked = true;
    };
    TImage* blinkingAtQuestion = nullptr;
    // The fixture's handler is copied into the wrapper by value; capturing OnMessageBox by
    // reference would call the wrapper itself once it replaces the handler.
    auto answer = Application->OnMessageBox;
    // Records the blinking icon only at the first box, which is the stop question, then lets the
    // fixture's handler record the box and give its answer.
    Application->OnMessageBox = [&, answer](const std::string& text, const std::string& caption,
                                            UINT flags) {
        if (Boxes.empty()) blinkingAtQuestion = Form->Scan().BlinkingIcon();
        return answer(text, caption, flags);
    };
    // The one IDYES answers the stop question; the closing box that follows needs no answer of its
    // own.
    Answers = {IDYES};

    Scan();

    ASSERT_TRUE(clicked);
    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(Boxes[0].Text, "Are you sure want to stop scanning?");
    EXPECT_EQ(Boxes[0].Caption, "Holvane");
    EXPECT_EQ(Boxes[0].Flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    // File types still blinks when the question is asked, so the question comes inside that
    // category's loop, before its icon is marked.
    EXPECT_EQ(blinkingAtQuestion, Form->Category(ScanFileTypes).ResultIcon);
    // Startup is ticked, but none of its Run values are looked at, because the loop ends after the
    // category in which the stop came.
    EXPECT_TRUE(SeenUnder(Run.Path()).empty());
    const std::array<TScanCategory, 12>& categories = Form->ScanCategories();
    for (size_t i = 0; i < categories.size(); ++i) {
        SCOPED_TRACE(categories[i].ResultIcon->Name());
        if (i < 3)
            EXPECT_TRUE(Shows(categories[i].ResultIcon, Form->ImageV));
        else
            EXPECT_TRUE(ShowsNothing(categories[i].ResultIcon));
    }
    EXPECT_FALSE(Form->Timer->Enabled());
    // LastScanResult counts everything found before the stop; it includes at least the test's own
    // class, equals the tree's rows and is the number in the stopped box.
    const int found = AppSettings.LastScanResult;
    EXPECT_GE(OwnRows(), 1);
    EXPECT_EQ(TreeRows(), found);
    EXPECT_EQ(Boxes[1].Text, StoppedScanFound(found));
    EXPECT_EQ(Form->PageControlExMain->ActivePageIndex(), 1);
    EXPECT_EQ(Form->PageControlExRegistryScan->ActivePageIndex(), 1);
}

// Stopped before it found anything, the scan does not claim a clean system:
// the categories after the stop were never looked at.
TEST_F(MainScan, AScanStoppedBeforeItFoundAnythingSaysItWasStopped) {
    // Both values point at a program that exists, so Startup looks at entries but finds none
    // invalid, and the stop comes with a count of 0.
    for (const char* name : {"valid1", "valid2"})
        Run.SetString("", OwnName(name).c_str(), "C:\\windows\\notepad.exe");
    TickOnly({ScanStartup});
    Answers = {IDYES};
    // Clicks Stop directly on the first entry; once the question has been recorded, Boxes is no
    // longer empty, so there is one click only.
    DuringScan = [&](const TSeenEntry&) {
        if (Boxes.empty()) Form->ButtonStopScan->Click();
    };

    Scan();

    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(Boxes[0].Text, "Are you sure want to stop scanning?");
    // A stop with nothing found still gives the stopped text, not kNoInvalidEntries, and leaves
    // registry scan page 0 as for an empty result.
    EXPECT_EQ(AppSettings.LastScanResult, 0);
    EXPECT_EQ(Boxes[1].Text, StoppedScanFound(0));
    EXPECT_EQ(Boxes[1].Caption, "Holvane");
    EXPECT_EQ(Boxes[1].Flags, static_cast<UINT>(MB_ICONQUESTION));
    EXPECT_EQ(Form->PageControlExMain->ActivePageIndex(), 1);
    EXPECT_EQ(Form->PageControlExRegistryScan->ActivePageIndex(), 0);

    // Stop means nothing once the scan is over: no question.
    Form->ButtonStopScan->Click();
    EXPECT_EQ(Boxes.size(), 2u);
}

// While a scan runs, the page buttons, the About item and the window's own
// page switching change nothing; the progress page stays.
TEST_F(MainScan, NoPageChangesWhileAScanRuns) {
    AddMissingRunValues(1);
    TickOnly({ScanStartup});
    // Filled once, on the first entry, after all five page requests, so it holds the pages as they
    // stood while the scan ran.
    std::vector<std::pair<int, int>> pages;
    DuringScan = [&](const TSeenEntry&) {
        if (!pages.empty()) return;
        Form->btnTopSettings->Click();
        Form->btnRegistryScanResults->Click();
        Form->btnTopRestore->Click();
        Form->ActionAbout->Execute();
        Form->SwitchPage(mpOverview);
        pages.emplace_back(Form->PageControlExMain->ActivePageIndex(),
                           Form->PageControlExRegistryScan->ActivePageIndex());
    };

    Scan();

    // Page 1 with registry scan page 3 is the progress page and survives every request; after the
    // scan the settings button works again and shows page 2.
    EXPECT_EQ(pages, (std::vector<std::pair<int, int>>{{1, 3}}));
    ClickControl(Form->btnTopSettings);
    EXPECT_EQ(Form->PageControlExMain->ActivePageIndex(), 2);
}

// While the one Run value is seen, every category before Startup in the array must be done and
// Start Menu still blank, so the categories run in array order.
TEST_F(MainScan, StartupIsScannedBeforeStartMenuEachByItsOwnBox) {
    AddMissingRunValues(1);
    TickOnly({ScanStartup, ScanStartMenu});
    bool startMenuWaiting = false;
    // Starts true and is ANDed on each call, so a single entry seen while an earlier icon is not
    // yet done makes it false for good.
    bool earlierDone = true;
    DuringScan = [&](const TSeenEntry&) {
        startMenuWaiting = ShowsNothing(Form->Category(ScanStartMenu).ResultIcon);
        for (const TScanCategory& category : Form->ScanCategories()) {
            // The loop stops at Startup, so only the categories before it in the window's order
            // are checked.
            if (category.Flag == ScanStartup) break;
            earlierDone = earlierDone && Shows(category.ResultIcon, Form->ImageV);
        }
    };

    Scan();

    std::vector<TSeenEntry> seen = SeenUnder(Run.Path());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Blinking, Form->Category(ScanStartup).ResultIcon);
    EXPECT_TRUE(startMenuWaiting);
    EXPECT_TRUE(earlierDone);
    EXPECT_TRUE(Shows(Form->Category(ScanStartup).ResultIcon, Form->ImageV));
    EXPECT_TRUE(Shows(Form->Category(ScanStartMenu).ResultIcon, Form->ImageV));

    // The Start Menu box alone scans nothing of the Run key.
    Seen.clear();
    // Seen was cleared above so that this scan's records stand alone; the Start Menu box by itself
    // must not visit the Run key.
    TickOnly({ScanStartMenu});
    Scan();
    EXPECT_TRUE(SeenUnder(Run.Path()).empty());
    EXPECT_TRUE(Shows(Form->Category(ScanStartMenu).ResultIcon, Form->ImageV));
}

// One registration of each kind the COM scan finds invalid, and a recent
// document whose shortcut is gone: every row with its texts and its
// description, and the window's own copy of each entry (an untitled entry's
// row is named by its key path).
TEST_F(MainScan, EachReasonGetsItsDescriptionAndEveryRowItsName) {
    // The helper's eight key paths are unpacked in order; cls is also given an InprocServer32
    // server that does not exist, which adds a code 0x1205 row.
    ClassesKeys keys;
    const std::string root = "HKEY_CLASSES_ROOT\\";
    const auto [cls, noLibrary, noClass, lib, helpFolder, empty, proxy, noProxy] =
        AddComEntriesOfEachReason(keys);
    const std::string server = MissingProgram(OwnName("server"));
    keys.Set(cls + "\\InprocServer32", nullptr, server);
    RegArea docs(HKEY_CURRENT_USER, "HKEY_CURRENT_USER", kRecentDocsKey);
    // The recent document's title is holvane-gone.txt and its target is the shortcut name
    // OwnName("gone.lnk"), as the last case expects.
    const std::string doc = RecentDocData(L"holvane-gone.txt", kAnsiType, OwnName("gone.lnk"));
    docs.SetValue("", OwnName("gone").c_str(), REG_BINARY, doc.data(), doc.size());
    TickOnly({ScanCOM, ScanShortcuts});

    Scan();

    // Key path and value name find the window's copy of an entry; an empty title, target or value
    // name means that field of the copy is null.
    struct Case {
        std::string keyPath, entryName;
        uint32_t code;
        std::string title, target, description;
    };
    auto missingFile = [](const std::string& keyPath, const std::string& target) {
        return "Found an Item in " + keyPath + " point to a missing file " + target +
               " that should be deleted.";
    };
    const std::string clsPath = root + cls;
    // Each reason has its own wording and ending: a period, nothing, or a semicolon, "an Item" or
    // "a Item". All of them are compared exactly.
    const Case cases[] = {
        {clsPath + "\\InprocServer32", "", 0x1205, "Holvane test class", server,
         missingFile(clsPath + "\\InprocServer32", server)},
        {clsPath + "\\TypeLib", "", 0x1213, "Holvane test class", noLibrary,
         "Found a Item in " + clsPath +
             "\\TypeLib point to a missing TypeLib that should be "
             "deleted"},
        {clsPath + "\\ProgID", "", 0x1210, "Holvane test class", noClass,
         "Found a Item in " + clsPath +
             "\\ProgID point to a missing filetype that should be "
             "deleted."},
        {root + lib + "\\1.0\\HELPDIR", "", 0x1206, "Holvane test library", helpFolder,
         "Found an Item in " + root + lib + "\\1.0\\HELPDIR point to a missing file " + helpFolder +
             " that should be deleted."},
        {root + empty, "", 0x1204, "", "",
         "Found an empty key " + root + empty + " to be deleted."},
        {root + proxy + "\\ProxyStubclsid32", "", 0x1211, "", noProxy,
         "Found a Item in " + root + proxy +
             "\\ProxyStubclsid32 point to a missing ClassID that should be deleted;"},
        {docs.Path(), OwnName("gone"), 0x80107, "holvane-gone.txt", OwnName("gone.lnk"),
         missingFile(docs.Path(), OwnName("gone.lnk"))},
    };
    // Found returns the window's copies in row order, so an index into it is a row number; its
    // size must match the tree, the Results list and LastScanResult.
    const std::vector<const ScanEntry*> found = Found();
    ASSERT_EQ(static_cast<int>(found.size()), TreeRows());
    ASSERT_EQ(Form->Results().Count(), TreeRows());
    EXPECT_EQ(AppSettings.LastScanResult, TreeRows());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyPath);
        // A null entryName compares as an empty string, so cases without a value name match
        // entries whose name is null.
        auto at = std::find_if(found.begin(), found.end(), [&](const ScanEntry* entry) {
            return c.keyPath == entry->keyPath &&
                   c.entryName == (entry->entryName ? entry->entryName : "");
        });
        ASSERT_NE(at, found.end());
        const int row = static_cast<int>(at - found.begin());
        const ScanEntry& copy = **at;
        EXPECT_EQ(copy.code, c.code);
        // Both the text and whether the pointer is null are checked, so an empty string stored
        // where null is expected fails.
        EXPECT_EQ(copy.title ? std::string(copy.title) : "", c.title);
        EXPECT_EQ(copy.title == nullptr, c.title.empty());
        EXPECT_EQ(copy.target ? std::string(copy.target) : "", c.target);
        EXPECT_EQ(copy.target == nullptr, c.target.empty());
        EXPECT_EQ(copy.entryName == nullptr, c.entryName.empty());
        EXPECT_EQ(Row(row)->Kind, 0);
        EXPECT_EQ(Row(row)->Path, "Path: " + c.keyPath);
        // A row without a title is named by its key path; the empty-key case reads "Title:
        // HKEY_CLASSES_ROOT\" followed by the key.
        EXPECT_EQ(Row(row)->Title, "Title: " + (c.title.empty() ? c.keyPath : c.title));
        EXPECT_EQ(Row(row)->EntryName, "EntryName: " + c.entryName);
        EXPECT_EQ(Row(row)->Target, "Target: " + c.target);
        EXPECT_EQ(Row(row)->Description, c.description);
        // The Results list item itself has empty text; the row's texts live in the row data
        // checked above.
        EXPECT_EQ(Form->Results().At(row).Text(), "");
    }
    // Ids equal the row index here, starting at 0 in this scan and rising by one for each entry.
    for (size_t i = 0; i < found.size(); ++i) EXPECT_EQ(found[i]->id, static_cast<int32_t>(i));
}

// The texts of a row, by the code that makes every row of the window: each
// reason's description with the key path and target, and a name for every
// row, the entry's title or else its value name or key path.
TEST(ResultRows, EveryRowNamesItsEntryAndSaysWhatWasFound) {
    // Rows are built straight from hand-made entries by ResultRowOf, with no scan, to cover every
    // way a row gets its name.
    struct Case {
        uint32_t code;
        const char *title, *keyPath, *entryName, *target;
        std::string rowTitle, description;
    };
    const std::string server = "HKEY_CLASSES_ROOT\\CLSID\\{A}\\InprocServer32";
    const std::string icon = "HKEY_CLASSES_ROOT\\Acme.Doc\\DefaultIcon";
    const std::string help = "HKEY_CLASSES_ROOT\\TypeLib\\{L}\\1.0\\HELPDIR";
    const std::string recent = "HKEY_CURRENT_USER\\...\\RecentDocs";
    const std::string shared = "HKEY_LOCAL_MACHINE\\...\\SharedDlls";
    const std::string empty = "HKEY_CLASSES_ROOT\\TypeLib\\{E}";
    const std::string curVer = "HKEY_CLASSES_ROOT\\Acme.Doc\\CurVer";
    const std::string proxy = "HKEY_CLASSES_ROOT\\Interface\\{I}\\ProxyStubclsid32";
    const std::string lib = "HKEY_CLASSES_ROOT\\CLSID\\{A}\\TypeLib";
    auto missingFile = [](const std::string& keyPath, const std::string& target) {
        return "Found an Item in " + keyPath + " point to a missing file " + target +
               " that should be deleted.";
    };
    // Title fallback examples: a null title or an empty title ("" for help) gives the key path;
    // the 0x40105 case, with no title but a value name, gives "C:\gone\shared.dll"; the 0x800105
    // case, with neither, gives the shared key path.
    const Case cases[] = {
        {0x1205, "Acme class", server.c_str(), nullptr, "C:\\gone.dll", "Acme class",
         missingFile(server, "C:\\gone.dll")},
        {0x4205, nullptr, icon.c_str(), nullptr, "C:\\gone.ico,0", icon,
         missingFile(icon, "C:\\gone.ico,0")},
        {0x1206, "", help.c_str(), nullptr, "C:\\help", help, missingFile(help, "C:\\help")},
        {0x80107, "report.txt", recent.c_str(), "7", "report.lnk", "report.txt",
         missingFile(recent, "report.lnk")},
        {0x40105, nullptr, shared.c_str(), "C:\\gone\\shared.dll", nullptr, "C:\\gone\\shared.dll",
         missingFile(shared, "")},
        {0x800105, nullptr, shared.c_str(), nullptr, "C:\\gone.exe", shared,
         missingFile(shared, "C:\\gone.exe")},
        {0x1204, nullptr, empty.c_str(), nullptr, nullptr, empty,
         "Found an empty key " + empty + " to be deleted."},
        {0x4210, "Acme document", curVer.c_str(), nullptr, "Acme.Doc.2", "Acme document",
         "Found a Item in " + curVer + " point to a missing filetype that should be deleted."},
        {0x1211, nullptr, proxy.c_str(), nullptr, "{P}", proxy,
         "Found a Item in " + proxy + " point to a missing ClassID that should be deleted;"},
        {0x1213, "Acme class", lib.c_str(), nullptr, "{L}", "Acme class",
         "Found a Item in " + lib + " point to a missing TypeLib that should be deleted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyPath);
        // Value-initialised, so the fields not set here are zero; the text fields are non-const
        // char pointers, hence the casts on the case data.
        ScanEntry entry{};
        entry.code = c.code;
        entry.title = const_cast<char*>(c.title);
        entry.keyPath = const_cast<char*>(c.keyPath);
        entry.entryName = const_cast<char*>(c.entryName);
        entry.target = const_cast<char*>(c.target);
        const TScanItem row = ResultRowOf(entry);
        EXPECT_EQ(row.Title, "Title: " + c.rowTitle);
        EXPECT_EQ(row.Description, c.description);
        EXPECT_EQ(row.Path, std::string("Path: ") + c.keyPath);
        // A null value name or target leaves only the label, as in "Target: " for the 0x40105 and
        // empty-key cases.
        EXPECT_EQ(row.EntryName, std::string("EntryName: ") + (c.entryName ? c.entryName : ""));
        EXPECT_EQ(row.Target, std::string("Target: ") + (c.target ? c.target : ""));
    }
}

// Every row starts checked and 30 high; the first is selected and focused,
// 70 high, with its description under its caption. Check All and UnCheck All
// change every row.
TEST_F(MainScan, FirstRowIsFocusedWithItsDescriptionAndEveryRowStartsChecked) {
    // Three classes whose ProgID names a class that does not exist, each found with code 0x1210,
    // so the COM scan gives at least three rows.
    ClassesKeys keys;
    for (const char* name : {"a", "b", "c"}) {
        const std::string cls = keys.Own("CLSID\\{" + OwnName(name) + "}");
        keys.Set(cls + "\\ProgID", nullptr, OwnName(std::string("no-class-") + name));
    }
    TickOnly({ScanCOM});

    Scan();

    // At least three rows, not exactly three: the count also includes every other invalid entry
    // the COM scan finds.
    ASSERT_GE(TreeRows(), 3);
    PVirtualNode first = Tree()->GetFirst();
    EXPECT_EQ(Tree()->FocusedNode(), first);
    EXPECT_TRUE(Tree()->Selected(first));
    EXPECT_EQ(Tree()->SelectedCount(), 1u);
    // Only the focused row is 70 high, so its description fits under the caption; the others are
    // 30, and the height follows the focus.
    EXPECT_EQ(Tree()->NodeHeight(first), 70);
    EXPECT_FALSE(Row(0)->Description.empty());
    EXPECT_EQ(Tree()->SelectedDescription(), Row(0)->Description);
    for (int row = 0; row < TreeRows(); ++row) {
        SCOPED_TRACE(row);
        // Each row has a tri-state check box that starts checked, and the tree shows the row's
        // Title text, prefix included.
        EXPECT_EQ(Tree()->CheckType(Node(row)), ctTriStateCheckBox);
        EXPECT_EQ(Tree()->CheckState(Node(row)), csCheckedNormal);
        if (row > 0) {
            EXPECT_EQ(Tree()->NodeHeight(Node(row)), 30);
        }
        EXPECT_EQ(Tree()->Text(Node(row)), Row(row)->Title);
    }

    // Focus moving on gives the old row its height back.
    Tree()->SetFocusedNode(Node(2));
    EXPECT_EQ(Tree()->NodeHeight(first), 30);
    EXPECT_EQ(Tree()->NodeHeight(Node(2)), 70);
    EXPECT_EQ(Tree()->SelectedDescription(), Row(2)->Description);

    // The labels set every row's check state, whichever row is focused.
    Form->LabelUncheckAll->Click();
    for (int row = 0; row < TreeRows(); ++row)
        EXPECT_EQ(Tree()->CheckState(Node(row)), csUncheckedNormal) << row;
    Form->LabelCheckAll->Click();
    for (int row = 0; row < TreeRows(); ++row)
        EXPECT_EQ(Tree()->CheckState(Node(row)), csCheckedNormal) << row;
}

TEST_F(MainScan, ValidEntriesMoveTheBarAndTheStatusLineButAddNoRow) {
    // Three values: a full path that exists, a program that does not, and the bare name "notepad";
    // only the missing program becomes a row, so the bare name counts as valid.
    Run.SetString("", OwnName("1").c_str(), "C:\\windows\\notepad.exe");
    Run.SetString("", OwnName("2").c_str(), MissingProgram(OwnName("2")));
    Run.SetString("", OwnName("3").c_str(), "notepad");
    TickOnly({ScanStartup});

    Scan();

    const std::vector<TSeenEntry> seen = SeenUnder(Run.Path());
    ASSERT_EQ(seen.size(), 3u);
    int rows = 0;
    for (const TSeenEntry& entry : seen) {
        SCOPED_TRACE(entry.EntryName);
        // The status line shows each entry's title, and the bar shows the percent rounded down; at
        // 66.7 it reads 66.
        EXPECT_EQ(entry.Status, entry.Title);
        EXPECT_EQ(entry.BarPercent, static_cast<uint16_t>(std::floor(entry.Percent)));
        // Rows is recorded after the entry is taken, so the count already includes an invalid
        // entry at that entry itself.
        if (entry.Code & EntryReasonMask) ++rows;
        EXPECT_EQ(entry.Rows, rows);
    }
    EXPECT_EQ(rows, 1);
    ASSERT_EQ(TreeRows(), 1);
    EXPECT_EQ(Row(0)->Title, "Title: " + OwnName("2"));
    EXPECT_EQ(AppSettings.LastScanResult, 1);
    // The labels say "1 Problems/Errors" with no singular form; the texts are compared exactly.
    EXPECT_EQ(Form->LabelErrorFound->Caption(), "Attention: 1 Problems/Errors Found");
    EXPECT_EQ(Form->LabelScanResult->Caption(), "Scan Results (1 Problems/Errors Found)");
    // After the scan the status line is left on the last entry's title.
    EXPECT_EQ(Form->LabelFenwarpStatus->Caption(), seen.back().Title);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, InvalidEntriesFound(1));
}

// Each scan starts from an empty list and numbers its entries on from the
// last one of the scan before; a scan that finds nothing leaves no row.
TEST_F(MainScan, ASecondScanStartsEmptyAndNumbersOnFromTheFirst) {
    AddMissingRunValues(2);
    TickOnly({ScanStartup});
    // InvalidRegistryEntriesFoundToDate adds up across scans, so two scans that each find two
    // entries raise it by 4.
    const int32_t foundBefore = AppSettings.InvalidRegistryEntriesFoundToDate;
    Scan();
    ASSERT_EQ(TreeRows(), 2);
    const int32_t firstId = Found()[0]->id;
    EXPECT_EQ(Found()[1]->id, firstId + 1);

    Seen.clear();
    Scan();
    ASSERT_FALSE(Seen.empty());
    // At the second scan's first entry the list, the tree and the count are already 0, so each
    // scan clears them before it looks at anything.
    EXPECT_EQ(Seen[0].RowsBefore, 0);
    EXPECT_EQ(Seen[0].TreeRowsBefore, 0);
    EXPECT_EQ(Seen[0].CountBefore, 0);
    ASSERT_EQ(TreeRows(), 2);
    // Ids carry on from the first scan, firstId + 2 and firstId + 3, and are not reset to the
    // first scan's numbers.
    EXPECT_EQ(Found()[0]->id, firstId + 2);
    EXPECT_EQ(Found()[1]->id, firstId + 3);
    EXPECT_EQ(AppSettings.InvalidRegistryEntriesFoundToDate, foundBefore + 4);

    // The two Run values are removed, so the third scan finds nothing: no rows, an empty list, the
    // nothing-found box and page 0.
    for (const char* name : {"1", "2"})
        RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, kRunKey, OwnName(name).c_str());
    Scan();
    EXPECT_EQ(TreeRows(), 0);
    EXPECT_EQ(Form->Results().Count(), 0);
    EXPECT_TRUE(Found().empty());
    EXPECT_EQ(Boxes.back().Text, kNoInvalidEntries);
    EXPECT_EQ(Form->PageControlExRegistryScan->ActivePageIndex(), 0);
}

// Closing during a scan stops it as Stop does, without its question, and the
// window closes once the scan has returned: FormClose runs once, after it.
TEST_F(MainScan, ClosingDuringAScanStopsItWithoutTheQuestionAndClosesOnceItReturned) {
    AddMissingRunValues(1);
    TickOnly({ScanCOM, ScanFileTypes, ScanStartup});
    bool clicked = false;
    // Close is posted on the first COM entry; Boxes staying empty shows that neither the stop
    // question nor a closing box appeared.
    DuringScan = [&](const TSeenEntry& seen) {
        if (clicked || seen.Blinking != Form->Category(ScanCOM).ResultIcon) return;
        PostClick(Form->btnClose);
        clicked = true;
    };
    int closes = 0;
    bool closedWhileScanning = false;
    // The old handler is copied by value for the same reason as the box wrapper; Busy is read when
    // FormClose runs, to show it runs after the scan has returned.
    auto close = Form->OnClose;
    Form->OnClose = [&, close](TObject* sender, TCloseAction& action) {
        ++closes;
        closedWhileScanning = Form->Work().Busy();
        close(sender, action);
    };

    Scan();
    // Scan returns before the window closes, so messages are pumped afterwards to let the close
    // take place.
    Pump(50);

    ASSERT_TRUE(clicked);
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(closedWhileScanning);
    // The close stopped the scan as Stop does: COM is done, file types are left blank and Startup
    // is never reached.
    EXPECT_TRUE(Form->Scan().Stopped());
    EXPECT_TRUE(Shows(Form->Category(ScanCOM).ResultIcon, Form->ImageV));
    EXPECT_TRUE(ShowsNothing(Form->Category(ScanFileTypes).ResultIcon));
    EXPECT_TRUE(SeenUnder(Run.Path()).empty());
    EXPECT_TRUE(Application->Terminated());
    // LastScanDateTime read back from the settings file equals the in-memory value, so the close
    // after a stopped scan still writes it.
    TIniFile settings(AppSettings.ConfigFilePath);
    EXPECT_EQ(settings.ReadString("system", "LastScanDateTime", ""), AppSettings.LastScanDateTime);
}

// The scan the window starts by itself, closed while it runs: the window
// closes once the scan has returned, and is not sent to the notification
// area afterwards although the settings ask for a minimised start.
TEST_F(MainScan, AStartScanClosedWhileItRunsEndsWithoutGoingToTheTray) {
    // StartScanWhenStarts makes WMAfterCreate start the scan itself, and StartMin would send the
    // window to the notification area; the close during the scan must win over that.
    AddMissingRunValues(1);
    TickOnly({ScanCOM, ScanStartup});
    AppSettings.StartScanWhenStarts = true;
    AppSettings.StartMin = true;
    bool clicked = false;
    DuringScan = [&](const TSeenEntry& seen) {
        if (clicked || seen.Blinking != Form->Category(ScanCOM).ResultIcon) return;
        PostClick(Form->btnClose);
        clicked = true;
    };

    Form->WMAfterCreate();
    Pump(50);

    ASSERT_TRUE(clicked);
    EXPECT_TRUE(Application->Terminated());
    // The tray icon was never shown, and the application is terminating with no box shown.
    EXPECT_FALSE(Form->TrayIcon->IconVisible());
    EXPECT_TRUE(Boxes.empty());
}
