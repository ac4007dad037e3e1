// Holvane.exe's main road, driven through its window with the mouse: a scan
// of a few invalid entries, its summary, a repair with a backup, and a
// restore from the Restore page that brings the repaired keys back as they
// were, byte for byte in Wine's own "reg export" of them; the same road with
// a language file whose placeholders are partly wrong. And the rude clicks
// while the core library works: the close button during a backup, another
// row during a restore; the window answering through a long repair; and a
// second start of the program while it runs.
#include <classlib/SysUtils.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <support/Files.h>
#include <support/Profiles.h>
#include <tresk.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "DamagedLanguage.h"
#include "ProgramProcess.h"
#include "ReadOnlyFolder.h"
#include "RegAreas.h"
#include "RegFixture.h"
#include "WindowFixture.h"

namespace {

constexpr char kMachine[] = "HKEY_LOCAL_MACHINE";
constexpr char kUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
constexpr char kRunKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
// The left column of the window, where the page buttons are.
constexpr int kPageButtonsRight = 240;

// Runs a program of the prefix to its end, handling the test's own messages
// meanwhile: wineboot waits for the answer of every window, the test's own
// among them. Its exit code, or STILL_ACTIVE when it could not be started or
// did not end within 30 s.
DWORD RunToEnd(std::string commandLine) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                        nullptr, nullptr, &startup, &process))
        return STILL_ACTIVE;
    DWORD code = STILL_ACTIVE;
    if (WaitUntil([&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; }, 30000))
        GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

// Wine's reg.exe writes the key with everything below it into file; true
// when it ended with 0.
bool RegExport(const std::string& key, const std::string& file) {
    return RunToEnd("reg.exe export \"" + key + "\" \"" + file + "\" /y") == 0;
}

struct TChild {
    HWND Window;
    std::string Class;
    std::string Text;
    RECT Bounds;  // on the screen
};

std::vector<TChild> VisibleChildren(HWND parent) {
    std::vector<TChild> children;
    EnumChildWindows(
        parent,
        [](HWND window, LPARAM data) -> BOOL {
            if (!IsWindowVisible(window)) return TRUE;
            char text[512] = "", windowClass[64] = "";
            GetWindowTextA(window, text, sizeof text);
            GetClassNameA(window, windowClass, sizeof windowClass);
            RECT bounds;
            GetWindowRect(window, &bounds);
            reinterpret_cast<std::vector<TChild>*>(data)->push_back(
                {window, windowClass, text, bounds});
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

// A visible child with the text (without its "&"), right of the page
// buttons or among them; nullptr when there is none.
HWND Child(HWND parent, const std::string& text, bool pageButton = false) {
    for (const TChild& child : VisibleChildren(parent)) {
        std::string shown = child.Text;
        std::erase(shown, '&');
        if (shown == text && (child.Bounds.left < kPageButtonsRight) == pageButton)
            return child.Window;
    }
    return nullptr;
}

HWND ChildOfClass(HWND parent, const std::string& windowClass) {
    for (const TChild& child : VisibleChildren(parent))
        if (child.Class == windowClass) return child.Window;
    return nullptr;
}

// A real click at the middle of a window.
void Click(HWND window) {
    RECT bounds;
    GetWindowRect(window, &bounds);
    ClickAt(Point((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2));
}

class HolvaneRoad : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CopyFolder(InstalledProgramFolder(), Folder.Path())); }

    // The program's message box, once one is shown (10 s at the most, or timeoutMs).
    HWND WaitForBox(int timeoutMs = 10000, const char* title = "Holvane") {
        HWND box = nullptr;
        WaitUntil([&] { return (box = Program->VisibleWindow(title, "#32770")) != nullptr; },
                  timeoutMs);
        return box;
    }
    // The box's text: the longest text of its static controls.
    static std::string BoxText(HWND box) {
        std::string text;
        for (const TChild& child : VisibleChildren(box))
            if (child.Class == "Static" && child.Text.size() > text.size()) text = child.Text;
        return text;
    }
    // Waits for a message box and answers it with the button; its text.
    std::string Answer(const std::string& button, int timeoutMs = 10000,
                       const char* title = "Holvane") {
        HWND box = WaitForBox(timeoutMs, title);
        if (!box) return "(no message box)";
        const std::string text = BoxText(box);
        HWND pressed = Child(box, button);
        EXPECT_NE(pressed, nullptr) << button << " in " << text;
        if (pressed) Click(pressed);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 5000));
        return text;
    }
    // The window's control with the text once it is shown (5 s at the most), or null.
    HWND ShownControl(const std::string& text, bool pageButton = false) const {
        HWND control = nullptr;
        WaitUntil([&] { return (control = Child(Window, text, pageButton)) != nullptr; }, 5000);
        return control;
    }
    // Clicks the window's control with the text once it is shown.
    void ClickControl(const std::string& text, bool pageButton = false) {
        HWND control = ShownControl(text, pageButton);
        ASSERT_NE(control, nullptr) << text;
        Click(control);
    }
    // Clicks the control until done() holds, so that the next step finds the
    // state the click makes; false when it never did. The program takes a
    // click in its own time: each click is given ten seconds to show its
    // effect, and one that has none by then was lost and is made again.
    // Made again, a click moves a box on to its next state, changes nothing
    // on the button of the page shown, and is refused while the core library
    // works: clicking until done() holds ends in that state.
    bool ClickUntil(HWND control, const std::function<bool()>& done) {
        for (int click = 1; click <= 3 && !done(); ++click) {
            if (click > 1) {
                char text[256] = "";
                GetWindowTextA(control, text, sizeof text);
                std::printf("\"%s\" clicked again: the click before had no effect\n", text);
            }
            Click(control);
            if (WaitUntil(done, 10000)) return true;
        }
        return done();
    }
    // Shows the page by its button on the left: the button of the page shown
    // is disabled.
    void ShowPage(const std::string& text) {
        HWND button = ShownControl(text, true);
        ASSERT_NE(button, nullptr) << text;
        ASSERT_TRUE(ClickUntil(button, [button] { return !IsWindowEnabled(button); })) << text;
    }
    // Clicks the check box with the text until it is in the state, as
    // BM_GETCHECK answers it (BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE).
    void Tick(const std::string& text, LRESULT state) {
        HWND box = ShownControl(text);
        ASSERT_NE(box, nullptr) << text;
        auto read = [box] { return SendMessageA(box, BM_GETCHECK, 0, 0); };
        ASSERT_TRUE(ClickUntil(box, [&] { return read() == state; }))
            << text << " reads " << read() << ", not " << state;
    }

    // The three caption buttons at the window's top, from left to right:
    // minimise, help, close.
    std::vector<HWND> CaptionButtons() const {
        std::vector<TChild> buttons;
        for (const TChild& child : VisibleChildren(Window))
            if (child.Bounds.right - child.Bounds.left == 17 &&
                child.Bounds.bottom - child.Bounds.top == 17)
                buttons.push_back(child);
        std::sort(buttons.begin(), buttons.end(),
                  [](const TChild& a, const TChild& b) { return a.Bounds.left < b.Bounds.left; });
        std::vector<HWND> windows;
        for (const TChild& button : buttons) windows.push_back(button.Window);
        return windows;
    }
    void CloseByItsButton() {
        const std::vector<HWND> buttons = CaptionButtons();
        ASSERT_EQ(buttons.size(), 3u);
        Click(buttons.back());
    }
    void MinimiseByItsButton() {
        const std::vector<HWND> buttons = CaptionButtons();
        ASSERT_EQ(buttons.size(), 3u);
        Click(buttons.front());
    }

    // Only the categories named keep their boxes ticked in the settings file.
    void TickOnly(std::initializer_list<const char*> ticked, bool confirmBackups) {
        const std::string config = Folder.Path() + "config.ini";
        for (const char* box :
             {"COM", "ApplicationPaths", "FileTypes", "Fonts", "HelpFiles", "HistoryLists",
              "SharedFiles", "Shortcuts", "Software", "Sounds", "Startup", "StartMenu"}) {
            const bool on = std::find_if(ticked.begin(), ticked.end(), [box](const char* t) {
                                return std::string(t) == box;
                            }) != ticked.end();
            WritePrivateProfileStringA("system", (std::string("ScanBox") + box).c_str(),
                                       on ? "1" : "0", config.c_str());
        }
        WritePrivateProfileStringA("system", "ConfirmBackups", confirmBackups ? "1" : "0",
                                   config.c_str());
    }
    void StartProgram() {
        Program = std::make_unique<TProgramProcess>(Folder.Path(), "Holvane.exe");
        ASSERT_TRUE(Program->Started());
        ASSERT_TRUE(WaitUntil(
            [&] {
                return (Window = Program->VisibleWindow("Holvane", "HolvaneControl")) != nullptr;
            },
            20000));
    }
    bool BoxShown() const { return Program->VisibleWindow("Holvane", "#32770") != nullptr; }
    // Points the core library, loaded by the test as by the program, at the
    // program's own rescue folder (made here) and index, as the program
    // points it; the folder.
    std::string UseTheProgramsRescueFolder() {
        const std::string backup = Folder.Path() + "backup\\";
        EXPECT_TRUE(CreateDirectoryA(backup.c_str(), nullptr));
        EngineConfig config{};
        strcpy(config.rescueFolder, backup.c_str());
        strcpy(config.rescueIndexPath, RescueIndex().c_str());
        TrkSetConfig(&config);
        return backup;
    }
    // A rescue item of one entry (null valueName: the key keyPath), made by
    // the core library as the program makes one; TrkBackup's result.
    static uint32_t BackUpOne(uint32_t code, std::string keyPath, const char* valueName) {
        std::string name = valueName ? valueName : "";
        ScanEntry entry{
            0, code, nullptr, nullptr, keyPath.data(), valueName ? name.data() : nullptr, nullptr};
        SelectedEntry node{0, &entry, nullptr};
        return TrkBackup(&node, 1);
    }
    // The Restore page's list, once it shows that many rows (or null).
    HWND RescueList(int rows) const {
        HWND list = nullptr;
        WaitUntil(
            [&] {
                list = ChildOfClass(Window, WC_LISTVIEWA);
                return list && SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) == rows;
            },
            5000);
        return list;
    }
    static LRESULT SelectedRow(HWND list) {
        return SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
    }
    // A point on the list's first row, which lies under the list's header.
    static TPoint FirstRow(HWND list) {
        RECT listBounds, headerBounds;
        GetWindowRect(list, &listBounds);
        GetWindowRect(reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0)),
                      &headerBounds);
        return Point(listBounds.left + 60, headerBounds.bottom + 6);
    }
    std::string Setting(const char* key) const {
        char text[256] = "";
        GetPrivateProfileStringA("system", key, "", text, sizeof text,
                                 (Folder.Path() + "config.ini").c_str());
        return text;
    }
    std::string RescueIndex() const { return Folder.Path() + "backup\\Rescue.ini"; }
    // True once the rescue folder holds a file: a backup writes its rescue
    // file as it goes, and the rescue index when it is done.
    bool RescueFolderHoldsAFile() const {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((Folder.Path() + "backup\\*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) return false;
        bool file = false;
        do file = file || !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
        while (FindNextFileA(search, &found));
        FindClose(search);
        return file;
    }
    std::vector<std::string> RescueSections() const { return IniSectionNames(RescueIndex()); }
    std::string RescueFile(const std::string& section) const {
        char file[MAX_PATH] = "";
        GetPrivateProfileStringA(section.c_str(), "FileName", "", file, sizeof file,
                                 RescueIndex().c_str());
        return file;
    }

    ScratchFolder Folder;
    std::unique_ptr<TProgramProcess> Program;
    HWND Window = nullptr;
};

// A key with so many subkeys, each with a value, that saving or writing it
// back takes the core library more than a second.
constexpr int kLargeTreeKeys = 8000;

void FillLargeTree(const TestKeyPlace& place, const std::string& below) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(place.Root(), place.Subkey(below).c_str(), 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    for (int i = 0; i < kLargeTreeKeys; ++i) {
        const std::string name = "Part" + std::to_string(i);
        ASSERT_EQ(RegSetKeyValueA(key, name.c_str(), "Data", REG_SZ, name.c_str(),
                                  static_cast<DWORD>(name.size() + 1)),
                  ERROR_SUCCESS);
    }
    RegCloseKey(key);
}

}  // namespace

TEST_F(HolvaneRoad, ScanRepairWithBackupAndRestoreBringTheKeysBackByteForByte) {
    // An installed product without uninstall information (the whole key is
    // listed) with values of every kind, and two startup commands of
    // programs that exist nowhere.
    RegArea uninstall(HKEY_LOCAL_MACHINE, kMachine, kUninstallKey);
    const std::string product = OwnName("product");
    uninstall.SetString(product, nullptr, "default text");
    uninstall.SetString(product, "DisplayName", "Holvane test product");
    uninstall.SetString(product, "InstallLocation", "%ProgramFiles%\\Holvane test", REG_EXPAND_SZ);
    uninstall.SetDword(product, "EstimatedSize", 4711);
    const char binary[] = {'\x00', '\x01', '\xfe', '\xff', 'b'};
    uninstall.SetValue(product, "Blob", REG_BINARY, binary, sizeof binary);
    const char lines[] = "first\0second\0";
    uninstall.SetValue(product, "Lines", REG_MULTI_SZ, lines, sizeof lines);
    // A valid product and a valid command keep the two keys from being left
    // empty, and so deleted, by the repair.
    uninstall.SetString(OwnName("valid"), "UninstallString", "C:\\windows\\notepad.exe");
    RegArea run(HKEY_LOCAL_MACHINE, kMachine, kRunKey);
    run.SetString("", OwnName("valid").c_str(), "C:\\windows\\notepad.exe");
    for (const char* name : {"1", "2"})
        run.SetString("", OwnName(name).c_str(),
                      "\"C:\\Holvane-missing\\" + OwnName(name) + ".exe\" /quiet");
    const std::string productKey = std::string("HKLM\\") + kUninstallKey + "\\" + product;
    const std::string runKey = std::string("HKLM\\") + kRunKey;
    ASSERT_TRUE(RegExport(productKey, Folder.Path() + "product-before.reg"));
    ASSERT_TRUE(RegExport(runKey, Folder.Path() + "run-before.reg"));
    // UTF-16 text holding the header, the key and its six values.
    ASSERT_GT(ReadFileText(Folder.Path() + "product-before.reg").size(), 500u);

    // Only the two categories that hold the fixture are ticked.
    const std::string config = Folder.Path() + "config.ini";
    for (const char* box : {"COM", "ApplicationPaths", "FileTypes", "Fonts", "HelpFiles",
                            "HistoryLists", "SharedFiles", "Shortcuts", "Sounds", "StartMenu"})
        WritePrivateProfileStringA("system", (std::string("ScanBox") + box).c_str(), "0",
                                   config.c_str());
    WritePrivateProfileStringA("system", "ConfirmBackups", "1", config.c_str());

    Program = std::make_unique<TProgramProcess>(Folder.Path(), "Holvane.exe");
    ASSERT_TRUE(Program->Started());
    ASSERT_TRUE(WaitUntil(
        [&] { return (Window = Program->VisibleWindow("Holvane", "HolvaneControl")) != nullptr; },
        20000));

    ShowPage("Scan");
    ClickControl("Scan Now");
    EXPECT_EQ(Answer("OK"),
              "A total of 3 invalid Registry entries were found on your system.  \r\n Click on "
              "\"Repair Registry\" to fix all entries.");

    ClickControl("Repair Registry");
    // The backup is confirmed at the start of a second and its message
    // answered at once: the repair's own rescue item is made in the same
    // second, and both items are listed, each with its own file.
    ASSERT_NE(WaitForBox(), nullptr);
    WaitForNextSecond();
    EXPECT_EQ(Answer("Yes").rfind("A total of 3 entries were found, out of which 3 were selected "
                                  "for removal.",
                                  0),
              0u);
    EXPECT_EQ(Answer("OK"), "Taking Registry Backup Complete!");
    EXPECT_EQ(Answer("OK"), "Repairing Complete!");
    EXPECT_FALSE(KeyPresent(HKEY_LOCAL_MACHINE, uninstall.Subkey(product)));
    EXPECT_FALSE(run.HasValue("", OwnName("1").c_str()));
    const std::vector<std::string> sections = RescueSections();
    ASSERT_EQ(sections.size(), 2u);
    for (const std::string& section : sections) EXPECT_TRUE(FileExists(RescueFile(section)));
    EXPECT_NE(RescueFile(sections[0]), RescueFile(sections[1]));

    ShowPage("Restore");
    HWND list = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            list = ChildOfClass(Window, WC_LISTVIEWA);
            return list && SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) == 2;
        },
        5000));
    // The first row lies right under the list's header.
    RECT listBounds, headerBounds;
    GetWindowRect(list, &listBounds);
    GetWindowRect(reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0)), &headerBounds);
    ClickAt(Point(listBounds.left + 60, headerBounds.bottom + 10));
    ASSERT_TRUE(WaitUntil(
        [&] {
            return SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED) == 0;
        },
        3000));
    ClickControl("Restore");
    EXPECT_EQ(Answer("OK"), "Restoring Complete!");

    ASSERT_TRUE(RegExport(productKey, Folder.Path() + "product-after.reg"));
    ASSERT_TRUE(RegExport(runKey, Folder.Path() + "run-after.reg"));
    EXPECT_TRUE(ReadFileText(Folder.Path() + "product-after.reg") ==
                ReadFileText(Folder.Path() + "product-before.reg"));
    EXPECT_TRUE(ReadFileText(Folder.Path() + "run-after.reg") ==
                ReadFileText(Folder.Path() + "run-before.reg"));

    CloseByItsButton();
    EXPECT_EQ(Program->WaitForEnd(15000), 0u);
}

// The close button during the backup the user confirmed before a repair: the
// backup runs to its end, the repair is not started, and the program ends
// without a message waiting, its settings saying when the backup was made.
TEST_F(HolvaneRoad, TheCloseButtonDuringTheBackupOfARepairEndsTheProgramOnceItIsSaved) {
    RegArea uninstall(HKEY_LOCAL_MACHINE, kMachine, kUninstallKey);
    const std::string product = OwnName("product");
    uninstall.SetString(product, "DisplayName", "Holvane test product");
    FillLargeTree(uninstall, product);
    RegArea run(HKEY_LOCAL_MACHINE, kMachine, kRunKey);
    run.SetString("", OwnName("valid").c_str(), "C:\\windows\\notepad.exe");
    run.SetString("", OwnName("1").c_str(), "C:\\Holvane-missing\\" + OwnName("1") + ".exe");
    TickOnly({"Software", "Startup"}, true);
    StartProgram();

    ShowPage("Scan");
    ClickControl("Scan Now");
    EXPECT_EQ(Answer("OK").rfind("A total of 2 invalid Registry entries", 0), 0u);
    ClickControl("Repair Registry");
    EXPECT_EQ(Answer("Yes").rfind("A total of 2 entries were found, out of which 2", 0), 0u);
    ASSERT_FALSE(BoxShown());
    CloseByItsButton();

    EXPECT_EQ(Program->WaitForEnd(60000), 0u);
    EXPECT_EQ(RescueSections().size(), 1u);
    EXPECT_NE(Setting("LastRegistryBackupDateTime"), "...");
    EXPECT_NE(Setting("LastRegistryBackupDateTime"), "");
    EXPECT_EQ(Setting("RegistryErrorsFixedToDate"), "0");
    EXPECT_EQ(Setting("LastScanResult"), "2");
    EXPECT_TRUE(run.HasValue("", OwnName("1").c_str()));
    EXPECT_TRUE(KeyPresent(HKEY_LOCAL_MACHINE, uninstall.Subkey(product + "\\Part0")));
}

// Another row clicked while the first row's item is written back: the item
// restored is the one deleted; the other stays listed, with its section of
// the rescue index and its rescue file.
TEST_F(HolvaneRoad, AClickOnAnotherRowDuringARestoreKeepsThatRowsItem) {
    ScratchKey tree(HKEY_CURRENT_USER, "HKEY_CURRENT_USER", "Software");
    FillLargeTree(tree, "Tree");
    tree.SetString("Values", "kept", "value");
    // Two rescue items, made by the core library as the program makes them:
    // the large tree first, then one value.
    UseTheProgramsRescueFolder();
    ASSERT_EQ(BackUpOne(uint32_t{ScanSoftware} | EntryKindKey | ReasonEmptyKey, tree.Path("Tree"),
                        nullptr),
              0u);
    WaitForNextSecond();
    ASSERT_EQ(BackUpOne(uint32_t{ScanStartup} | EntryKindValue | ReasonFileMissing,
                        tree.Path("Values"), "kept"),
              0u);
    const std::vector<std::string> sections = RescueSections();
    ASSERT_EQ(sections.size(), 2u);
    const std::string valueFile = RescueFile(sections[1]);
    ASSERT_TRUE(FileExists(valueFile));
    ASSERT_EQ(RegDeleteTreeA(tree.Root(), tree.Subkey("Tree").c_str()), ERROR_SUCCESS);
    TickOnly({}, false);
    StartProgram();

    ShowPage("Restore");
    HWND list = RescueList(2);
    ASSERT_NE(list, nullptr);
    auto selected = [&] { return SelectedRow(list); };
    // The second row is found by clicking further down until it is the one
    // selected.
    const TPoint firstRow = FirstRow(list);
    TPoint secondRow = firstRow;
    for (int y = firstRow.y; y < firstRow.y + 80; y += 4) {
        ClickAt(Point(firstRow.x, y));
        if (WaitUntil([&] { return selected() == 1; }, 300)) {
            secondRow = Point(firstRow.x, y + 4);
            break;
        }
    }
    ASSERT_NE(secondRow.y, firstRow.y);
    ClickAt(firstRow);
    ASSERT_TRUE(WaitUntil([&] { return selected() == 0; }, 3000));

    // The other row is clicked once the restore is under way: the large
    // tree's key is back.
    HWND restore = ShownControl("Restore");
    ASSERT_NE(restore, nullptr);
    ASSERT_TRUE(ClickUntil(restore, [&] { return tree.Exists("Tree"); }));
    ASSERT_FALSE(BoxShown());
    ClickAt(secondRow);
    // The click is taken while the restore still runs: the row is selected
    // before the restore's message comes.
    EXPECT_TRUE(WaitUntil([&] { return selected() == 1 || BoxShown(); }, 5000));
    EXPECT_EQ(selected(), 1);
    EXPECT_FALSE(BoxShown());
    // Writing the large tree back takes a while on a busy machine.
    EXPECT_EQ(Answer("OK", 60000), "Restoring Complete!");

    EXPECT_TRUE(tree.Exists("Tree\\Part0"));
    EXPECT_TRUE(tree.Exists("Tree\\Part" + std::to_string(kLargeTreeKeys - 1)));
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 1);
    EXPECT_EQ(RescueSections(), std::vector<std::string>{sections[1]});
    EXPECT_TRUE(FileExists(valueFile));
    CloseByItsButton();
    EXPECT_EQ(Program->WaitForEnd(15000), 0u);
}

// A first start in a folder the program may not write, as under Program
// Files for a user without administrator rights: each file it cannot write
// is said once, with its path; the window has its skin and its texts their
// line breaks; the close says once that the settings cannot be saved.
TEST_F(HolvaneRoad, AFolderItMayNotWriteLooksAsAnyOtherAndSaysOnceWhatItCannotKeep) {
    RegArea run(HKEY_LOCAL_MACHINE, kMachine, kRunKey);
    run.SetString("", OwnName("1").c_str(), "C:\\Holvane-missing\\" + OwnName("1") + ".exe");
    const std::string config = Folder.Path() + "config.ini";
    const std::string language = Folder.Path() + "Langs\\English.ini";
    DeleteFileA(config.c_str());
    DeleteFileA(language.c_str());
    TReadOnlyFolder readOnly(Folder.Path());
    ASSERT_TRUE(readOnly.Flagged());

    Program = std::make_unique<TProgramProcess>(Folder.Path(), "Holvane.exe");
    ASSERT_TRUE(Program->Started());
    EXPECT_EQ(Answer("OK", 20000, "Write File Error!"),
              "Cann't save config to file " + config + " !");
    EXPECT_EQ(Answer("OK", 10000, "Write File Error!"), "Cann't save language file " + language);
    ASSERT_TRUE(WaitUntil(
        [&] { return (Window = Program->VisibleWindow("Holvane", "HolvaneControl")) != nullptr; },
        20000));
    // The skin's outline, not the plain rectangle of a window without it.
    HRGN outline = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(Window, outline), COMPLEXREGION);
    DeleteObject(outline);

    // Only the startup commands are scanned (no settings file ticks them here).
    ShowPage("Scan");
    Tick("Complete Registry Scan", BST_UNCHECKED);
    Tick("Startup", BST_CHECKED);
    ClickControl("Scan Now");
    EXPECT_EQ(Answer("OK"),
              "A total of 1 invalid Registry entries were found on your system.  \r\n Click on "
              "\"Repair Registry\" to fix all entries.");

    CloseByItsButton();
    EXPECT_EQ(Answer("OK"), "Unable to write to " + config + ".");
    EXPECT_EQ(Program->WaitForEnd(15000), 0u);
    EXPECT_FALSE(FileExists(config));
}

// Rescue items in a folder the program may not write: Delete keeps the row
// of the item it could not remove and says so; Restore writes the item back,
// says that it could not be removed, and keeps its row.
TEST_F(HolvaneRoad, DeleteAndRestoreKeepTheRowOfAnItemThatCannotBeRemovedAndSaySo) {
    ScratchKey key(HKEY_CURRENT_USER, "HKEY_CURRENT_USER", "Software");
    key.SetString("Values", "kept", "value");
    const std::string backup = UseTheProgramsRescueFolder();
    ASSERT_EQ(BackUpOne(uint32_t{ScanStartup} | EntryKindValue | ReasonFileMissing,
                        key.Path("Values"), "kept"),
              0u);
    const std::vector<std::string> sections = RescueSections();
    ASSERT_EQ(sections.size(), 1u);
    const std::string file = RescueFile(sections[0]);
    ASSERT_EQ(RegDeleteKeyValueA(key.Root(), key.Subkey("Values").c_str(), "kept"), ERROR_SUCCESS);
    TickOnly({}, false);
    TReadOnlyFolder readOnly(backup);
    ASSERT_TRUE(readOnly.Flagged());
    StartProgram();

    ShowPage("Restore");
    HWND list = RescueList(1);
    ASSERT_NE(list, nullptr);
    auto selected = [&] { return SelectedRow(list); };
    ClickAt(FirstRow(list));
    ASSERT_TRUE(WaitUntil([&] { return selected() == 0; }, 3000));
    auto itemStays = [&](const char* after) {
        EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 1) << after;
        EXPECT_EQ(selected(), 0) << after;
        EXPECT_EQ(RescueSections(), sections) << after;
        EXPECT_TRUE(FileExists(file)) << after;
    };

    ClickControl("Delete");
    const std::string deleted = Answer("OK");
    EXPECT_EQ(deleted.rfind("The backup could not be deleted (error ", 0), 0u) << deleted;
    EXPECT_TRUE(deleted.ends_with(") and stays in the list.")) << deleted;
    itemStays("Delete");
    EXPECT_FALSE(key.HasValue("Values", "kept"));

    ClickControl("Restore");
    const std::string restored = Answer("OK");
    EXPECT_EQ(restored.rfind("The backup was restored, but it could not be deleted afterwards "
                             "(error ",
                             0),
              0u)
        << restored;
    itemStays("Restore");
    EXPECT_TRUE(key.HasValue("Values", "kept"));

    CloseByItsButton();
    EXPECT_EQ(Program->WaitForEnd(15000), 0u);
}

// With a language file whose placeholders are partly wrong the program
// starts with its captions, scans, asks its questions (in English where the
// translation does not fit) and repairs, and closes without an error box.
TEST_F(HolvaneRoad, ALanguageFileWithWrongPlaceholdersStillScansRepairsAndCloses) {
    RegArea run(HKEY_LOCAL_MACHINE, kMachine, kRunKey);
    run.SetString("", OwnName("valid").c_str(), "C:\\windows\\notepad.exe");
    for (const char* name : {"1", "2"})
        run.SetString("", OwnName(name).c_str(), "C:\\Holvane-missing\\" + OwnName(name) + ".exe");
    const std::string config = Folder.Path() + "config.ini";
    for (const char* box :
         {"COM", "ApplicationPaths", "FileTypes", "Fonts", "HelpFiles", "HistoryLists",
          "SharedFiles", "Shortcuts", "Software", "Sounds", "StartMenu"})
        WritePrivateProfileStringA("system", (std::string("ScanBox") + box).c_str(), "0",
                                   config.c_str());
    WritePrivateProfileStringA("system", "ConfirmBackups", "1", config.c_str());
    WritePrivateProfileStringA("system", "LanguageFile", "Damaged.ini", config.c_str());
    Folder.File("Langs\\Damaged.ini", DamagedLanguageFile());

    Program = std::make_unique<TProgramProcess>(Folder.Path(), "Holvane.exe");
    ASSERT_TRUE(Program->Started());
    ASSERT_TRUE(WaitUntil(
        [&] { return (Window = Program->VisibleWindow("Holvane", "HolvaneControl")) != nullptr; },
        20000));
    // The translated captions; the buttons clicked below get theirs after
    // the two captions that the product name fills.
    for (const char* caption : {"DE Overview", "DE Restore"})
        EXPECT_NE(Child(Window, caption, true), nullptr) << caption;

    ShowPage("DE Scan");
    ClickControl("DE Scan Now");
    EXPECT_EQ(Answer("OK"),
              "A total of 2 invalid Registry entries were found on your system.  \r\n Click on "
              "\"Repair Registry\" to fix all entries.");

    ClickControl("DE Repair Registry");
    EXPECT_EQ(Answer("Yes").rfind("A total of 2 entries were found, out of which 2 were selected "
                                  "for removal.",
                                  0),
              0u);
    EXPECT_EQ(Answer("OK"), "DE Taking Registry Backup Complete!");
    EXPECT_EQ(Answer("OK"), "DE Repairing 100% Complete!");
    EXPECT_FALSE(run.HasValue("", OwnName("1").c_str()));
    EXPECT_FALSE(run.HasValue("", OwnName("2").c_str()));

    CloseByItsButton();
    EXPECT_EQ(Program->WaitForEnd(15000), 0u);
}

// The core library pumps the window's messages while it saves the entries
// of a repair and while it deletes them: the window answers throughout, as
// Windows asks a window before it calls it not responding.
TEST_F(HolvaneRoad, TheWindowAnswersThroughoutARepairOfFiveThousandEntries) {
    RegArea run(HKEY_LOCAL_MACHINE, kMachine, kRunKey);
    // The valid command keeps the Run key from being left empty, and so deleted.
    run.SetString("", OwnName("valid").c_str(), "C:\\windows\\notepad.exe");
    constexpr int kEntries = 5000;
    for (int i = 1; i <= kEntries; ++i) {
        const std::string name = OwnName(std::to_string(i));
        run.SetString("", name.c_str(), "C:\\Holvane-missing\\" + name + ".exe");
    }
    TickOnly({"Startup"}, false);
    StartProgram();
    ShowPage("Scan");
    ClickControl("Scan Now");
    EXPECT_EQ(Answer("OK", 120000).rfind("A total of 5000 invalid Registry entries", 0), 0u);

    ClickControl("Repair Registry");
    int asked = 0, unanswered = 0;
    const ULONGLONG start = GetTickCount64();
    while (!BoxShown() && GetTickCount64() - start < 120000) {
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutA(Window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 300, &result))
            ++unanswered;
        ++asked;
        Sleep(50);
    }
    EXPECT_EQ(unanswered, 0) << "of " << asked;
    // The repair took long enough for the question to matter.
    EXPECT_GT(asked, 10);
    EXPECT_EQ(Answer("OK"), "Repairing Complete!");
    EXPECT_FALSE(run.HasValue("", OwnName("1").c_str()));
    EXPECT_FALSE(run.HasValue("", OwnName(std::to_string(kEntries)).c_str()));
    CloseByItsButton();
    EXPECT_EQ(Program->WaitForEnd(15000), 0u);
}

// A second start for the same program folder brings the running window
// forward, also out of the notification area, and ends by itself before it
// shows a window or writes a file: the files that the first start wrote and
// the test removed stay away.
TEST_F(HolvaneRoad, ASecondStartBringsTheRunningWindowForwardAndEndsWithoutWritingAnything) {
    TickOnly({}, false);
    StartProgram();
    const std::string config = Folder.Path() + "config.ini";
    const std::string language = Folder.Path() + "Langs\\English.ini";
    for (const bool inTray : {false, true}) {
        SCOPED_TRACE(inTray ? "in the notification area" : "shown");
        if (inTray) {
            MinimiseByItsButton();
            ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(Window); }, 5000));
        }
        DeleteFileA(config.c_str());
        DeleteFileA(language.c_str());
        ASSERT_FALSE(FileExists(config));
        ASSERT_FALSE(FileExists(language));

        TProgramProcess second(Folder.Path(), "Holvane.exe");
        ASSERT_TRUE(second.Started());
        bool showedAWindow = false;
        EXPECT_TRUE(WaitUntil(
            [&] {
                for (HWND window : second.Windows())
                    showedAWindow = showedAWindow || IsWindowVisible(window);
                return second.WaitForEnd(0) != STILL_ACTIVE;
            },
            40000));
        EXPECT_EQ(second.WaitForEnd(0), 0u);
        EXPECT_FALSE(showedAWindow);
        EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(Window) && !IsIconic(Window); }, 5000));
        EXPECT_FALSE(FileExists(config));
        EXPECT_FALSE(FileExists(language));
    }
    CloseByItsButton();
    EXPECT_EQ(Program->WaitForEnd(15000), 0u);
    EXPECT_TRUE(FileExists(config));
}

// Two starts at the same moment: one ends by itself, the other shows its window.
TEST_F(HolvaneRoad, TwoStartsAtTheSameMomentEndWithOne) {
    TickOnly({}, false);
    TProgramProcess first(Folder.Path(), "Holvane.exe");
    TProgramProcess second(Folder.Path(), "Holvane.exe");
    ASSERT_TRUE(first.Started());
    ASSERT_TRUE(second.Started());
    auto ended = [](const TProgramProcess& program) {
        return program.WaitForEnd(0) != STILL_ACTIVE;
    };
    ASSERT_TRUE(WaitUntil([&] { return ended(first) || ended(second); }, 40000));
    const TProgramProcess& gone = ended(first) ? first : second;
    const TProgramProcess& running = ended(first) ? second : first;
    EXPECT_EQ(gone.WaitForEnd(0), 0u);
    HWND window = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (window = running.VisibleWindow("Holvane", "HolvaneControl")) != nullptr; },
        20000));
    EXPECT_FALSE(ended(running));
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(running.WaitForEnd(15000), 0u);
}

// The end of the Windows session, as wineboot ends it: it asks every window
// of the prefix, so no other test runs meanwhile (CMakeLists.txt).
class HolvaneSession : public HolvaneRoad {
protected:
    // wineboot's exit code: 0 when every program agreed to end. Without
    // --shutdown it would go on to start the programs of the Run keys, as
    // at the start of a session.
    static DWORD EndTheSession() { return RunToEnd("wineboot.exe --end-session --shutdown"); }
};

// After a scan, the end of the session saves what a close saves: the scan's
// result, the count to date and the scan's date; the program ends by itself.
TEST_F(HolvaneSession, TheEndOfTheSessionAfterAScanKeepsWhatTheScanFound) {
    RegArea run(HKEY_LOCAL_MACHINE, kMachine, kRunKey);
    run.SetString("", OwnName("valid").c_str(), "C:\\windows\\notepad.exe");
    for (const char* name : {"1", "2", "3"})
        run.SetString("", OwnName(name).c_str(), "C:\\Holvane-missing\\" + OwnName(name) + ".exe");
    TickOnly({"Startup"}, false);
    StartProgram();
    ShowPage("Scan");
    ClickControl("Scan Now");
    EXPECT_EQ(Answer("OK").rfind("A total of 3 invalid Registry entries", 0), 0u);
    ASSERT_NE(Setting("LastScanResult"), "3");

    EXPECT_EQ(EndTheSession(), 0u);

    EXPECT_EQ(Program->WaitForEnd(15000), 0u);
    EXPECT_EQ(Setting("LastScanResult"), "3");
    EXPECT_EQ(Setting("InvalidRegistryEntriesFoundToDate"), "3");
    const std::string scanned = Setting("LastScanDateTime");
    EXPECT_NE(scanned, "...");
    EXPECT_NE(scanned.find(", 20"), std::string::npos) << scanned;
    EXPECT_TRUE(run.HasValue("", OwnName("1").c_str()));
}

// While a backup of a large tree runs, the program holds the end of the
// session back; it ends once the backup is saved, with its date.
TEST_F(HolvaneSession, TheEndOfTheSessionDuringABackupIsHeldBackUntilItIsSaved) {
    RegArea uninstall(HKEY_LOCAL_MACHINE, kMachine, kUninstallKey);
    const std::string product = OwnName("product");
    uninstall.SetString(product, "DisplayName", "Holvane test product");
    FillLargeTree(uninstall, product);
    TickOnly({"Software"}, false);
    StartProgram();
    ShowPage("Scan");
    ClickControl("Scan Now");
    EXPECT_EQ(Answer("OK").rfind("A total of 1 invalid Registry entries", 0), 0u);
    // The session ends once the backup is under way, its rescue file begun:
    // the window answers the session's question before the clicks waiting
    // in its queue, and an idle window agrees to end.
    HWND backup = ShownControl("Create Backup");
    ASSERT_NE(backup, nullptr);
    ASSERT_TRUE(ClickUntil(backup, [&] { return RescueFolderHoldsAFile(); }));
    ASSERT_FALSE(BoxShown());

    EXPECT_EQ(EndTheSession(), 1u);

    EXPECT_EQ(Program->WaitForEnd(60000), 0u);
    EXPECT_EQ(RescueSections().size(), 1u);
    EXPECT_TRUE(FileExists(RescueFile(RescueSections().front())));
    EXPECT_NE(Setting("LastRegistryBackupDateTime"), "...");
    EXPECT_NE(Setting("LastRegistryBackupDateTime"), "");
    EXPECT_EQ(Setting("LastScanResult"), "1");
}
