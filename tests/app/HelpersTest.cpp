// The shared helpers: the results of a scan and the registry test of what a
// repair removed, the engine paths, the busy cursor, the link opener, the
// message box and the date text; the name of the one copy's claim.
#include <app/OneCopy.h>
#include <app/ScanResults.h>
#include <app/globals.h>
#include <classlib/SysUtils.h>
#include <gtest/gtest.h>

#include <cstring>

#include "AppFixture.h"
#include "RegFixture.h"

namespace {

using HelpersTest = AppStateTest;

ScanEntry Reported(uint32_t code, const char* title, const char* target, const char* keyPath,
                   const char* entryName) {
    return ScanEntry{0,
                     code,
                     const_cast<char*>(title),
                     const_cast<char*>(target),
                     const_cast<char*>(keyPath),
                     const_cast<char*>(entryName),
                     nullptr};
}

uint32_t Code(uint32_t category, uint32_t kind, uint32_t reason) {
    return category | kind | reason;
}

std::string TextOf(const char* text) { return text ? text : "<absent>"; }

int WINAPI IgnoreEntry(ScanEntry*, double) { return 0; }

}  // namespace

TScanItem RowTitled(const std::string& title) {
    TScanItem row;
    row.Title = title;
    return row;
}

// Add stores its own copy of each entry. The addresses taken here are checked again after the
// second Add, so a stored entry must not move while results are added after it.
TEST_F(HelpersTest, ResultsAreOwnCopiesNumberedInReportOrderEachWithItsRow) {
    char title[] = "Font Arial";
    ScanEntry first = Reported(Code(ScanFonts, EntryKindValue, ReasonFileMissing), title,
                               "arial.ttf", "HKEY_LOCAL_MACHINE\\Fonts", "Arial (TrueType)");
    ScanEntry second =
        Reported(Code(ScanCOM, EntryKindKey, ReasonEmptyKey), "Empty", "", "HKEY_X", nullptr);
    TScanResults results;
    const ScanEntry* a = &results.Add(first, RowTitled("Title: a"), "row a").Entry();
    const ScanEntry* b = &results.Add(second, RowTitled("Title: b"), "").Entry();
    std::strcpy(title, "changed");

    ASSERT_EQ(results.Count(), 2);
    EXPECT_EQ(&results.At(0).Entry(), a);
    EXPECT_EQ(&results.At(1).Entry(), b);
    EXPECT_EQ(results.At(0).Row().Title, "Title: a");
    EXPECT_EQ(results.At(0).Text(), "row a");
    EXPECT_EQ(results.At(1).Row().Title, "Title: b");
    // Ids come from the order of the Add calls, 0 then 1, whatever id the reported entry carried
    // (Reported always gives 0).
    EXPECT_EQ(a->id, 0);
    EXPECT_EQ(b->id, 1);
    EXPECT_EQ(a->next, nullptr);
    EXPECT_EQ(a->code, Code(ScanFonts, EntryKindValue, ReasonFileMissing));
    EXPECT_EQ(TextOf(a->title), "Font Arial");
    EXPECT_EQ(TextOf(a->target), "arial.ttf");
    EXPECT_EQ(TextOf(a->keyPath), "HKEY_LOCAL_MACHINE\\Fonts");
    EXPECT_EQ(TextOf(a->entryName), "Arial (TrueType)");
    // An empty target text is stored as null, not as an empty string.
    EXPECT_EQ(b->target, nullptr);  // empty becomes absent
    EXPECT_EQ(b->entryName, nullptr);

    // Another scan starts empty; the running numbers go on.
    results.Clear();
    EXPECT_EQ(results.Count(), 0);
    EXPECT_EQ(results.Add(second, TScanItem{}, "").Entry().id, 2);
    EXPECT_EQ(results.NextId(), 3);
}

// What a repair counts as removed: only what the registry answers "not
// found" for.
TEST_F(HelpersTest, TheRegistryStillHoldsAnEntryUntilItsKeyOrValueIsGone) {
    // Paths in the cases are built from this scratch key. Path gives the full text path; Subkey
    // gives the part below the root.
    ScratchKey key(HKEY_CURRENT_USER, "HKEY_CURRENT_USER", "Software");
    key.SetString("Leaf", "there", "x");
    // An empty value name sets the key's default value, so "Named" has a default and "Empty" has
    // none.
    key.SetString("Named", "", "default");
    key.CreateKey("Empty");
    const uint32_t value = Code(ScanStartup, EntryKindValue, ReasonFileMissing);
    const uint32_t keyKind = Code(ScanSoftware, EntryKindKey, ReasonEmptyKey);
    // Held is what RegistryStillHolds must answer. An entry counts as removed only when its key or
    // value is definitely not found; paths it cannot resolve, and codes whose kind is neither key
    // nor value, stay held.
    struct TCase {
        const char* What;
        std::string KeyPath;
        uint32_t Code;
        const char* EntryName;
        bool Held;
    } cases[] = {
        {"a value that is there", key.Path("Leaf"), value, "there", true},
        {"a value that is gone", key.Path("Leaf"), value, "gone", false},
        {"a value of a key that is gone", key.Path("Gone"), value, "there", false},
        {"a default value that is set", key.Path("Named"), value, nullptr, true},
        {"a default value that is not set", key.Path("Empty"), value, nullptr, false},
        {"a key that is there", key.Path("Leaf"), keyKind, nullptr, true},
        {"a key that is gone", key.Path("Gone"), keyKind, nullptr, false},
        {"a root name in another case", "hkey_current_user\\" + key.Subkey("Gone"), keyKind,
         nullptr, false},
        {"a path with no known root", "HKEY_NOWHERE\\Gone", keyKind, nullptr, true},
        {"a root alone", "HKEY_CURRENT_USER", keyKind, nullptr, true},
        {"a kind that is neither", key.Path("Gone"), Code(ScanStartup, 0, ReasonFileMissing),
         nullptr, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // The title and target do not matter here; only the code's kind, the key path and the
        // entry name decide the answer.
        ScanEntry entry = Reported(c.Code, "t", nullptr, c.KeyPath.c_str(), c.EntryName);
        EXPECT_EQ(RegistryStillHolds(entry), c.Held);
    }
}

TEST_F(HelpersTest, EnginePathsPointIntoTheBackupFolder) {
    AppSettings.ExePath = Folder.Path() + "Program\\Holvane\\";
    ScanMonitor.onEntry = IgnoreEntry;
    // Filling the whole config with 'x' lets the checks at 541 and 543 prove that InitEnginePaths
    // zeroes each field past its text.
    std::memset(&AppEngineConfig, 'x', sizeof AppEngineConfig);

    InitEnginePaths();
    // InitEnginePaths also clears the entry callback set just above.
    EXPECT_EQ(ScanMonitor.onEntry, nullptr);
    std::string folder = Folder.Path() + "Program\\Holvane\\backup\\";
    EXPECT_STREQ(AppEngineConfig.rescueFolder, folder.c_str());
    EXPECT_STREQ(AppEngineConfig.rescueIndexPath, (folder + "Rescue.ini").c_str());
    EXPECT_TRUE(DirectoryExists(folder));
    // The rest of each field is zero.
    EXPECT_EQ(AppEngineConfig.rescueFolder[EnginePathSize - 1], '\0');
    // The offset folder.size() + 10 is the position just after "Rescue.ini" (10 characters), so it
    // must hold the terminating zero.
    EXPECT_EQ(AppEngineConfig.rescueIndexPath[folder.size() + 10], '\0');

    InitEnginePaths();  // an existing folder is fine
    EXPECT_STREQ(AppEngineConfig.rescueFolder, folder.c_str());
}

TEST_F(HelpersTest, EnginePathsTooLongForTheirFieldsStayEmpty) {
    // The folder with "backup\" fits exactly (519 characters and the zero);
    // the index does not.
    size_t padding = EnginePathSize - 1 - Folder.Path().size() - 1 - 7;
    // padding leaves exePath at EnginePathSize - 8 characters, which is 512. Adding "backup\"
    // makes the folder 519 characters, the field's limit. Adding "Rescue.ini" would reach 529,
    // which does not fit.
    std::string exePath = Folder.Path() + std::string(padding, 'a') + "\\";
    AppSettings.ExePath = exePath;
    InitEnginePaths();
    EXPECT_EQ(std::strlen(AppEngineConfig.rescueFolder), EnginePathSize - 1);
    EXPECT_EQ(AppEngineConfig.rescueIndexPath[0], '\0');

    // Two more characters make the folder 521 long, so neither path fits and both fields stay
    // empty.
    AppSettings.ExePath = exePath + "b\\";
    InitEnginePaths();
    EXPECT_EQ(AppEngineConfig.rescueFolder[0], '\0');
    EXPECT_EQ(AppEngineConfig.rescueIndexPath[0], '\0');
}

TEST_F(HelpersTest, BusyCursorNestsAndIgnoresAnUnmatchedEnd) {
    Screen->SetCursor(crDefault);
    // An end with no matching begin leaves the depth at 0 instead of going negative, and the
    // cursor is not changed.
    EndBusyCursor();
    EXPECT_EQ(BusyCursorDepth, 0);
    EXPECT_EQ(Screen->Cursor(), crDefault);

    BeginBusyCursor();
    BeginBusyCursor();
    EXPECT_EQ(Screen->Cursor(), crHourGlass);
    EndBusyCursor();
    EXPECT_EQ(BusyCursorDepth, 1);
    EXPECT_EQ(Screen->Cursor(), crHourGlass);
    EndBusyCursor();
    EXPECT_EQ(BusyCursorDepth, 0);
    EXPECT_EQ(Screen->Cursor(), crDefault);

    // TBusyCursor begins on construction and ends on destruction. The exception unwinds it, so the
    // depth goes back to 0 without an explicit end call.
    try {
        TBusyCursor busy;
        throw EConvertError("failed inside");
    } catch (const EConvertError&) {
    }
    EXPECT_EQ(BusyCursorDepth, 0);
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(HelpersTest, OpenLinkHandsTheLinkToTheShell) {
    Screen->SetCursor(crDefault);
    // Blank or whitespace-only links return without touching the cursor depth.
    for (const char* blank : {"", "   ", " \t "}) {
        OpenLink(blank);
        EXPECT_EQ(BusyCursorDepth, 0);
        EXPECT_EQ(Screen->Cursor(), crDefault);
    }

    // A batch file opened by the shell leaves a mark behind.
    std::string mark = Folder.Path() + "opened.txt";
    std::string batch = Folder.File("open.bat", "@echo opened> \"" + mark + "\"\r\n");
    OpenLink(batch);
    EXPECT_EQ(BusyCursorDepth, 0);
    EXPECT_EQ(Screen->Cursor(), crDefault);
    // The shell may run the batch file after OpenLink returns, so this waits up to 10 seconds. The
    // signed difference keeps the wait correct across a tick-count wrap.
    DWORD end = GetTickCount() + 10000;
    while (!FileExists(mark) && static_cast<int>(end - GetTickCount()) > 0) Sleep(20);
    EXPECT_TRUE(FileExists(mark));

    // A link to a missing file shows no message box.
    OpenLink(Folder.Path() + "no such file.bat");  // not reported
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(HelpersTest, ShowMessageBoxIsTheApplicationsBox) {
    // The hook records each box and answers IDYES. The test then checks that ShowMessageBox passes
    // text, caption and flags through unchanged and returns the hook's answer.
    Application->OnMessageBox = [this](const std::string& text, const std::string& caption,
                                       UINT flags) {
        Boxes.push_back({text, caption, flags});
        return IDYES;
    };
    EXPECT_EQ(ShowMessageBox("Are you sure want to stop scanning?", "Holvane", 0x24), IDYES);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, "Are you sure want to stop scanning?");
    EXPECT_EQ(Boxes[0].Caption, "Holvane");
    EXPECT_EQ(Boxes[0].Flags, 0x24u);
}

TEST_F(HelpersTest, DateTextIsTheLongDateAndTheUsersTimeFormat) {
    // The platform's own formatting is the oracle; a change of second
    // between the two readings is tried again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        char date[128], time[128];
        // The expected text is this long-date picture plus the user's default time format, joined
        // by " - ".
        GetDateFormatA(LOCALE_USER_DEFAULT, 0, nullptr, "dddd, MMMM dd, yyyy", date, sizeof date);
        GetTimeFormatA(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, time, sizeof time);
        std::string text = CurrentDateTimeText();
        if (text == std::string(date) + " - " + time) return;
    }
    ADD_FAILURE() << CurrentDateTimeText();
}

TEST(ProgramFolder, IsTheRunningProgramsFolderWithABackslash) {
    char name[MAX_PATH * 4];
    // GetModuleFileNameA returns the path's length, so 0 means the call failed.
    ASSERT_GT(GetModuleFileNameA(nullptr, name, sizeof name), 0u);
    std::string folder = ProgramFolder();
    EXPECT_TRUE(folder.ends_with("\\"));
    // The folder plus the module's file name must give back the full module path exactly.
    EXPECT_EQ(folder + ExtractFileName(name), name);
}

TEST(TreskBinding, SafeStrLenOfAnAbsentText) {
    EXPECT_EQ(SafeStrLen(nullptr), 0u);
    EXPECT_EQ(SafeStrLen(""), 0u);
    // The expected 23 is 17 for the root, 1 for the backslash and 5 for "CLSID".
    EXPECT_EQ(SafeStrLen("HKEY_CLASSES_ROOT\\CLSID"), 23u);
}

// A program folder spelled in another case is the same folder, whatever its
// letters; another folder has a claim of its own, and the longest path still
// gives a name the platform takes, in the session's namespace.
TEST(OneCopyName, OneNamePerFolderWhateverItsCase) {
    // The accented letters check that case folding also covers characters outside ASCII.
    const std::wstring folder = L"C:\\Program Files\\Holvane \u00c9t\u00e9\\";
    const std::wstring name = OneCopyName(folder);
    // The name must start with "Local\\", which places it in the session's namespace.
    EXPECT_EQ(name.rfind(L"Local\\", 0), 0u);
    EXPECT_LE(name.size(), size_t{MAX_PATH});
    for (const wchar_t* same : {L"c:\\program files\\holvane \u00e9t\u00e9\\",
                                L"C:\\PROGRAM FILES\\HOLVANE \u00c9T\u00c9\\"})
        EXPECT_EQ(OneCopyName(same), name) << same;
    // A different folder, a different drive and an empty path must each give a different name.
    for (const wchar_t* other : {L"C:\\Program Files\\Holvane \u00c9t\u00e9 2\\",
                                 L"D:\\Program Files\\Holvane \u00c9t\u00e9\\", L""})
        EXPECT_NE(OneCopyName(other), name);
    // Even a 32000-character folder must yield a name no longer than MAX_PATH.
    EXPECT_LE(OneCopyName(std::wstring(32000, L'x')).size(), size_t{MAX_PATH});
}
