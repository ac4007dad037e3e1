// How a registry command line is read, unquoted, expanded and searched for.
#include <algorithm>

#include "FileLookups.h"
#include "RegFixture.h"
#include "TargetLookups.h"

namespace {

bool Exists(const std::string& line) { return CommandTargetExists(Wide(line).c_str(), true, true); }

}  // namespace

TEST(CommandTargetExists, CutsQuotesPlaceholdersAndVariables) {
    struct Case {
        const char* line;
        bool found;
    };
    const Case cases[] = {
        {"%1", true},
        {"%1 and more", true},
        {"\"%1\"", true},
        {"%12", false},
        {"\"C:\\windows\\notepad.exe", false},  // no closing quote
        {"C:\\windows\\notepad.exe,0", true},
        {"  C:\\windows\\notepad.exe /switch", true},
        {"C:\\windows\\notepad.exe/x", true},
        {"rundll32.exe shell32.dll,Control_RunDLL", true},
        {"%SystemRoot%\\system32\\shell32.dll", true},
        {"notepad", true},
        {"C:\\windows", false},  // a folder
        {"C:\\windows\\", false},
        {"C:\\windows\\no-such-file.exe", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Exists(c.line), c.found) << c.line;
    EXPECT_FALSE(CommandTargetExists(nullptr, true, true));
}

TEST(CommandTargetExists, FlagsTurnOffExpansionAndExtensions) {
    EXPECT_FALSE(CommandTargetExists(L"%SystemRoot%\\system32\\shell32.dll", false, true));
    EXPECT_FALSE(CommandTargetExists(L"notepad", true, false));
    EXPECT_TRUE(CommandTargetExists(L"notepad.exe", true, false));
}

TEST(CommandTargetExists, UnquotedPathsWithBlanksAreFoundByCuttingAtEachBlank) {
    ScratchFolder folder;
    folder.Folder("dir with space");
    std::string app = folder.File("dir with space\\app.exe");
    folder.File("dir with space\\tool.cmd");
    EXPECT_TRUE(Exists(app + " -x --y"));
    EXPECT_TRUE(Exists("\"" + app + "\" -x"));
    EXPECT_TRUE(Exists(folder.Path() + "dir with space\\tool arg"));  // through .cmd
    EXPECT_FALSE(Exists(folder.Path() + "dir with space\\absent.exe -x"));
}

TEST(CommandTargetExists, SearchesEveryPathFolderButNotTheCurrentOne) {
    ScratchFolder folder;
    folder.Folder("first");
    folder.Folder("second");
    folder.File("second\\holvane-tool.EXE");
    folder.File("here-only.exe");
    ScopedVariable path("PATH", folder.Path() + "first;;" + folder.Path() + "second");
    EXPECT_TRUE(Exists("holvane-tool"));
    EXPECT_TRUE(Exists("holvane-tool.exe with arguments"));
    char current[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, current);
    SetCurrentDirectoryA(folder.Path().c_str());
    EXPECT_FALSE(Exists("here-only.exe"));
    SetCurrentDirectoryA(current);

    ScopedVariable noPath("PATH", "");
    EXPECT_FALSE(Exists("holvane-tool"));
}

TEST(CommandTargetExists, LongLinesAreSearchedWithoutOverflow) {
    std::string line = "C:\\" + std::string(6000, 'a') + " " + std::string(3000, 'b');
    EXPECT_FALSE(Exists(line));
    EXPECT_FALSE(Exists(std::string(8000, ' ') + "x"));
    EXPECT_FALSE(Exists("\"" + std::string(4000, '%') + "\""));
}

// Commands as Windows reads them: quotes first, folders whose names hold a
// comma, paths written with "/", \\?\ paths and shares are found where they
// point; a program missing where it should be is not, and one on a drive or
// share that isn't there now is not judged.
TEST(CommandTargetExists, ReadsCommandsAsWindowsDoesAndLeavesWhatIsOutOfReach) {
    ScratchFolder folder;
    folder.Folder("Acme, Inc");
    folder.Folder("Acme");
    folder.File("Acme, Inc\\app.exe");
    folder.File("Acme\\tool.exe");
    ScratchShare share;
    share.File("agent.exe");
    const std::string f = folder.Path();
    std::string slashed = f;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    const std::string absent = std::string(1, AbsentDriveLetter()) + ":\\PortableApps\\";
    const std::string s = share.Path();
    const std::string noShare = "\\\\holvane-noserver\\share\\";

    struct Case {
        std::string line;
        bool found;
    };
    const Case cases[] = {
        {"\"" + f + "Acme, Inc\\app.exe\" /tray", true},
        {"\"" + f + "Acme, Inc\\gone.exe\" /tray", false},
        {f + "Acme, Inc\\app.exe", true},
        {f + "Acme, Inc\\app.exe -x", true},
        {f + "Acme, Inc\\app.exe,0", true},
        {"\"" + f + "Acme, Inc\\app.exe\",-3", true},
        {f + "Acme, Inc\\gone.exe", false},
        {f + "Acme, Inc\\gone.exe,0", false},
        {slashed + "Acme/tool.exe", true},
        {"\"" + slashed + "Acme/tool.exe\" /min", true},
        {slashed + "Acme/tool.exe /min", true},
        {slashed + "Acme/gone.exe", false},
        {"\"" + slashed + "Acme/gone.exe\" /min", false},
        {"\\\\?\\" + f + "Acme\\tool.exe", true},
        {"\\\\?\\" + f + "Acme\\gone.exe", false},
        {s + "agent.exe", true},
        {"\"" + s + "agent.exe\" -service", true},
        {s + "agent", true},
        {s + "gone.exe", false},
        {"\"" + s + "gone.exe\" -service", false},
        // Not there now: not judged.
        {absent + "tool.exe", true},
        {"\"" + absent + "tool.exe\" /portable", true},
        {noShare + "tool.exe", true},
        {"\"" + noShare + "tool.exe\" -x", true},
        {"C:\\Holvane-missing\\tool.exe", false},
        // Switches and argument lists are still cut off.
        {"MsiExec.exe /X{00000000-0000-0000-0000-000000000000}", true},
        {"notepad.exe /min", true},
        {"notepad.exe,0", true},
        {"holvane-no-such-program.exe /min", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Exists(c.line), c.found) << c.line;
}

// What a scan cannot reach it asks about once: a drive or share that isn't
// there is asked about once however many entries name it, and nothing on
// it is looked for.
TEST(CommandTargetExists, AScanAsksOnceAboutADriveOrShareThatIsNotThere) {
    const std::string absent = std::string(1, AbsentDriveLetter()) + ":\\PortableApps\\";
    FileLookupScope scope;
    uint64_t before = FileProbeCount();
    for (const char* name : {"one.exe", "two.exe /x", "three"}) {
        EXPECT_TRUE(Exists(absent + name));
        EXPECT_TRUE(Exists("\\\\holvane-noserver\\share\\" + std::string(name)));
    }
    EXPECT_EQ(FileProbeCount() - before, 2u);
}
