// What the file system answered is kept while a scan runs, and only then;
// the kept answers are the ones the file system gives.
#include "FileLookups.h"
#include "ScanFixtures.h"
#include "TargetLookups.h"

namespace {

// The two answers the lookup gives for one path, compared as a pair.
struct Answers {
    bool file, folder;
};

// Asks both questions of the same path, so a cached answer to one cannot mask a wrong answer to
// the other.
Answers Ask(const std::string& path) {
    return {FileExists(Wide(path).c_str(), false), FolderExists(Wide(path).c_str())};
}

}  // namespace

TEST(FileLookupScope, KeepsAnswersForItsLifetimeOnly) {
    ScratchFolder folder;
    std::string file = folder.File("kept.dll");
    const std::wstring command = L"\"" + Wide(file) + L"\" /x";

    uint64_t before = FileProbeCount();
    EXPECT_TRUE(FileExists(Wide(file).c_str(), false));
    EXPECT_TRUE(FileExists(Wide(file).c_str(), false));
    // Outside a scope each call probes twice, so two calls cost 4.
    EXPECT_EQ(FileProbeCount() - before, 4u) << "without a scope every test asks, its drive too";
    {
        // While the scope lives, the first question probes the drive and lists the folder, and
        // later questions on the same folder are answered from what was kept.
        FileLookupScope scope;
        before = FileProbeCount();
        EXPECT_TRUE(FileExists(Wide(file).c_str(), false));
        // Passing true adds the one access test the probe count below allows for; the same
        // question asked again uses the kept answer.
        EXPECT_TRUE(FileExists(Wide(file).c_str(), true));
        // The quoted path is taken from the command before " /x" and answered from the same kept
        // listing.
        EXPECT_TRUE(CommandTargetExists(command.c_str(), true, true));
        // Deleting the file inside the scope makes no difference: the kept listing still says it
        // exists, which shows no new probe is made.
        ASSERT_TRUE(DeleteFileA(file.c_str()));
        EXPECT_TRUE(CommandTargetExists(command.c_str(), true, true));
        // What the file system said stands, in any spelling of the name.
        EXPECT_TRUE(FileExists(Wide(file).c_str(), false));
        EXPECT_FALSE(FolderExists(Wide(file).c_str()));
        EXPECT_TRUE(FileExists(Wide(file).c_str(), true));
        // The upper-case spelling is found in the kept listing too, so the kept answers do not
        // depend on letter case.
        EXPECT_TRUE(FileExists(Wide(folder.Path() + "KEPT.DLL").c_str(), false));
        EXPECT_EQ(FileProbeCount() - before, 3u)
            << "the drive, one folder listing, one access test";
    }
    // Once the scope ends the kept answers are gone and the file system is asked again, so the
    // deletion is seen.
    EXPECT_FALSE(FileExists(Wide(file).c_str(), false));
    EXPECT_FALSE(FileExists(Wide(file).c_str(), true));
    EXPECT_FALSE(CommandTargetExists(command.c_str(), true, true));
}

TEST(FileLookupScope, ListsAFolderOnceForAllItsNames) {
    ScratchFolder folder;
    folder.File("app.exe");
    FileLookupScope scope;
    uint64_t before = FileProbeCount();
    for (const char* extension : {".com", ".exe", ".bat", ".cmd", ".vbs", ".js", ""})
        FileExists(Wide(folder.Path() + "app" + extension).c_str(), false);
    // Seven names in one folder cost two probes in all, the drive and one listing, whichever
    // extension is tried.
    EXPECT_EQ(FileProbeCount() - before, 2u) << "the drive and the folder, once each";
}

// Inside a scope every question gets the answer the lookup gives outside
// one, whether the listing answers it or the file system does.
TEST(FileLookupScope, AnswersAreThoseOfTheLookup) {
    ScratchFolder folder;
    folder.File("app.exe");
    folder.File("Mixed Case.DLL");
    folder.File("readme.txt");
    folder.File("a long file name.library");
    folder.Folder("sub");
    folder.File("sub\\inner.dll");
    const std::string f = folder.Path();
    const std::string paths[] = {
        f + "app.exe",
        f + "APP.EXE",
        f + "app.exe.com",
        f + "app",
        f + "mixed case.dll",
        f + "MIXED CASE.DLL",
        f + "Mixed",
        f + "sub",
        f + "SUB",
        f + "sub\\",
        f + "sub\\INNER.dll",
        f + "sub\\..\\app.exe",
        f + "sub/inner.dll",
        f + "app.exe.",
        f + "app.exe ",
        f + "app.*",
        f + "a?p.exe",
        f + "*",
        f + "nul",
        f + "NUL.txt",
        f + "con.dll",
        f + "COM1.exe",
        f + "lpt1",
        f + "aux.h",
        f + "readme.txt:stream",
        f + "missing.dll",
        f + "ALONGF~1.LIB",
        f + "missing folder\\app.exe",
        f.substr(0, f.size() - 1),
        "C:\\",
        "C:",
        "C:\\windows\\notepad.exe",
        "C:\\WINDOWS\\SYSTEM32\\NOTEPAD.EXE",
        "C:\\windows\\system32\\notepad.exe.com",
        "Q:\\nothing\\x.dll",
        "\\\\?\\C:\\windows",
        "notepad.exe",
        "C:\\windows\\" + std::string(300, 'x'),
    };
    std::vector<Answers> lookedUp;
    // Answers are gathered before the scope opens, so they come straight from the file system;
    // inside it, round 0 fills the kept answers and round 1 reads them back.
    for (const std::string& path : paths) lookedUp.push_back(Ask(path));
    FileLookupScope scope;
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < std::size(paths); ++i) {
            Answers kept = Ask(paths[i]);
            EXPECT_EQ(kept.file, lookedUp[i].file) << paths[i];
            EXPECT_EQ(kept.folder, lookedUp[i].folder) << paths[i];
        }
    }
    // Paths 0 and 7 are the fixture's app.exe and sub; these checks stop a lookup that says false
    // to everything from passing the comparison.
    EXPECT_TRUE(lookedUp[0].file);
    EXPECT_TRUE(lookedUp[7].folder);
}

TEST(FileLookupScope, EachScanAsksAfresh) {
    ScratchFolder folder;
    std::string icon = folder.File("app.ico");
    ClassesKeys keys;
    std::string cls = keys.Own(OwnName("class"));
    keys.Set(cls + "\\DefaultIcon", nullptr, icon + ",0");
    std::string path = "HKEY_CLASSES_ROOT\\" + cls + "\\DefaultIcon";

    ScanRecorder recorder;
    // Each scan opens its own scope: the icon is deleted after the first scan and recreated before
    // the third, and the reports follow, 0x4200, then 0x4205, then 0x4200 again.
    TrkScan(ScanFileTypes);
    ASSERT_TRUE(DeleteFileA(icon.c_str()));
    TrkScan(ScanFileTypes);
    folder.File("app.ico");
    TrkScan(ScanFileTypes);

    std::vector<Report> seen = recorder.Below(path);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].code, 0x4200u);
    EXPECT_EQ(seen[1].code, 0x4205u);
    EXPECT_EQ(seen[2].code, 0x4200u);
}
