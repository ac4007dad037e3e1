// The engine frame: the reporter, the result list, the progress rule and the
// scan driver's start, end and re-entry rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine.h"

namespace {

// Runs InitEngine once before the first test and ShutdownEngine once after the last, so every test
// in the program shares one initialized engine and its result list.
class EngineEnvironment : public testing::Environment {
public:
    void SetUp() override { InitEngine(); }
    void TearDown() override { ShutdownEngine(); }
};
// AddGlobalTestEnvironment takes ownership of the environment, and the constant only makes the
// registration run during static initialization, before any test starts.
const testing::Environment* const kEngine =
    testing::AddGlobalTestEnvironment(new EngineEnvironment);

// Holds a copy of each entry the monitor received, with null strings stored as empty;
// nullEntryName keeps whether the name was really absent.
struct Seen {
    uint32_t code;
    std::string title, keyPath, entryName, target;
    double percent;
    bool nullEntryName;
};

std::vector<Seen> g_seen;
int g_starts = 0;
int g_ends = 0;
uint32_t g_statusAtStart = 0;
// Starts at 99 and is reset to 99 between rounds, so a 0 shows that the nested TrkScan inside the
// start callback really ran and returned.
uint32_t g_nestedResult = 99;

int WINAPI RecordEntry(ScanEntry* entry, double percent) {
    // Null text fields become empty strings, so the comparisons below never construct a
    // std::string from a null pointer.
    auto text = [](const char* t) { return std::string(t ? t : ""); };
    g_seen.push_back({entry->code, text(entry->title), text(entry->keyPath), text(entry->entryName),
                      text(entry->target), percent, entry->entryName == nullptr});
    return 0;
}

void WINAPI CountStart() {
    ++g_starts;
    g_statusAtStart = TrkGetStatus();
    // Runs while the scan is in progress, so the status read above should hold StatusScanning; the
    // test expects this nested call to return 0.
    g_nestedResult = TrkScan(ScanFonts);  // refused: a scan is running
}

void WINAPI CountEnd() { ++g_ends; }

class EngineFrame : public testing::Test {
protected:
    void SetUp() override {
        g_seen.clear();
        g_starts = g_ends = 0;
        // Each test starts with no recorded entries and zeroed counters; TearDown removes the
        // monitor so later tests do not call these recorders.
        TrkSetMonitor(RecordEntry, CountStart, CountEnd);
    }
    void TearDown() override { TrkSetMonitor(nullptr, nullptr, nullptr); }
};

// Counts the kept results by following next from head; an empty list has a null head and gives 0.
size_t ResultCount() {
    size_t count = 0;
    for (ScanEntry* e = g_engine.results.head; e; e = e->next) ++count;
    return count;
}

}  // namespace

// Cases trace ProgressPercent as index*100/(count-1) capped at 100, e.g. 1/3 gives 1*100/2 = 50
// and 7/3 caps at 100, with 100 whenever count is 0 or 1; the file-types variant fits
// index*100/(count-8) capped, e.g. 3/12 gives 300/4 = 75, and 100 whenever count is 8 or less.
TEST(ProgressPercent, IndexOverCountLessOneCappedAtHundred) {
    struct Case {
        uint32_t index, count;
        double percent, fileTypes;
    };
    const Case cases[] = {
        {0, 0, 100, 100},  {0, 1, 100, 100},       {0, 2, 0, 100},          {1, 2, 100, 100},
        {1, 3, 50, 100},   {7, 3, 100, 100},       {0, 8, 0, 100},          {0, 9, 0, 0},
        {1, 9, 12.5, 100}, {1, 10, 100.0 / 9, 50}, {3, 12, 300.0 / 11, 75},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(ProgressPercent(c.index, c.count), c.percent) << c.index << "/" << c.count;
        EXPECT_DOUBLE_EQ(ProgressPercentFileTypes(c.index, c.count), c.fileTypes)
            << c.index << "/" << c.count;
    }
}

TEST_F(EngineFrame, ValidEntriesLoseTheirReasonAndAreNotKept) {
    // Starting a scan empties the result list, as the next test shows, so ResultCount only counts
    // entries this test reports.
    TrkScan(0);
    ASSERT_EQ(
        ReportEntry(L"title", L"HKEY_CLASSES_ROOT\\x", nullptr, L"C:\\t.dll", 0x1205, 42.5, 0), 0u);
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].code, 0x1200u);
    EXPECT_EQ(g_seen[0].title, "title");
    EXPECT_EQ(g_seen[0].target, "C:\\t.dll");
    EXPECT_TRUE(g_seen[0].nullEntryName);
    EXPECT_DOUBLE_EQ(g_seen[0].percent, 42.5);
    EXPECT_EQ(ResultCount(), 0u);
}

TEST_F(EngineFrame, InvalidEntriesKeepTheirReasonUntilTheNextScan) {
    TrkScan(0);
    // With a last argument of 1 the code reaches the monitor unchanged and the entry is kept,
    // appended at the tail in report order.
    ReportEntry(L"a", L"HKEY_CURRENT_USER\\a", L"v", nullptr, 0x8105, 0, 1);
    // An entry whose texts are all null is still reported and kept, and its null title stays null
    // in the kept entry.
    ReportEntry(nullptr, nullptr, nullptr, nullptr, 0x80204, 100, 1);
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0].code, 0x8105u);
    EXPECT_EQ(g_seen[0].entryName, "v");
    ASSERT_EQ(ResultCount(), 2u);
    EXPECT_STREQ(g_engine.results.head->title, "a");
    EXPECT_EQ(g_engine.results.tail->code, 0x80204u);
    EXPECT_EQ(g_engine.results.tail->title, nullptr);

    EXPECT_EQ(TrkScan(0), 0u);
    EXPECT_EQ(ResultCount(), 0u);
    EXPECT_EQ(g_engine.results.tail, nullptr);
}

// The interface names an entry by its key path and value name in the code
// page: an entry whose path or name the code page lacks a character of, or
// whose name would not fit the 520-byte buffers it is read back through, is
// not reported. Titles and targets are only shown: "?" stands in for what
// the code page lacks.
TEST_F(EngineFrame, OnlyEntriesTheInterfaceCanNameAreReported) {
    TrkScan(0);
    const std::wstring emoji = L"\U0001F600";  // in no code page
    // 519 characters plus the terminator fill exactly the 520 bytes the comment above names;
    // tooLong is one character over.
    const std::wstring fits(519, L'n');
    const std::wstring tooLong = fits + L"n";
    struct Case {
        std::wstring keyPath;
        const wchar_t* entryName;
        bool reported;
    };
    const Case cases[] = {
        {L"HKEY_CURRENT_USER\\plain", L"value", true},
        {L"HKEY_CURRENT_USER\\plain", nullptr, true},
        {L"HKEY_CURRENT_USER\\" + emoji, L"value", false},
        {L"HKEY_CURRENT_USER\\plain", emoji.c_str(), false},
        {L"HKEY_CURRENT_USER\\plain", fits.c_str(), true},
        {L"HKEY_CURRENT_USER\\plain", tooLong.c_str(), false},
    };
    for (const Case& c : cases) {
        g_seen.clear();
        EXPECT_EQ(ReportEntry(L"t", c.keyPath.c_str(), c.entryName, nullptr, 0x8105, 0, 1), 0u);
        EXPECT_EQ(g_seen.size(), c.reported ? 1u : 0u) << c.keyPath.size();
    }
    // Only the three reported cases are kept, so an entry the interface cannot name is dropped
    // from the result list as well.
    EXPECT_EQ(ResultCount(), 3u);

    g_seen.clear();
    ReportEntry((L"smile " + emoji).c_str(), L"HKEY_CURRENT_USER\\plain", L"v",
                (L"C:\\" + emoji + L"\\a.exe").c_str(), 0x8105, 0, 1);
    ASSERT_EQ(g_seen.size(), 1u);
    // Only a prefix and a suffix are compared because the emoji is two UTF-16 units, so the number
    // of '?' it becomes is left open.
    EXPECT_EQ(g_seen[0].title.substr(0, 7), "smile ?");
    EXPECT_EQ(g_seen[0].target.substr(0, 4), "C:\\?");
    EXPECT_EQ(g_seen[0].target.substr(g_seen[0].target.size() - 6), "\\a.exe");
}

TEST_F(EngineFrame, ScanWithoutScannersStartsEndsAndRefusesReentry) {
    // Each flag set must call the start and end callbacks exactly once, leave only StatusLoaded
    // afterwards, and report nothing.
    for (uint32_t flags :
         {0u, static_cast<uint32_t>(ScanApplicationPaths), static_cast<uint32_t>(ScanStartMenu)}) {
        g_starts = g_ends = 0;
        g_nestedResult = 99;
        EXPECT_EQ(TrkScan(flags), 0u);
        EXPECT_EQ(g_starts, 1);
        EXPECT_EQ(g_ends, 1);
        EXPECT_EQ(g_statusAtStart, static_cast<uint32_t>(StatusLoaded | StatusScanning));
        EXPECT_EQ(g_nestedResult, 0u);
        EXPECT_EQ(TrkGetStatus(), static_cast<uint32_t>(StatusLoaded));
    }
    EXPECT_TRUE(g_seen.empty());
}

TEST_F(EngineFrame, AStopAskedForBeforeTheScanIsForgotten) {
    // A stop asked for outside a scan is set at once but cleared when the next scan starts, so it
    // cannot end that scan.
    TrkStopScan();
    EXPECT_TRUE(StopRequested());
    TrkScan(0);
    EXPECT_FALSE(StopRequested());
}

TEST_F(EngineFrame, ScanWithoutMonitorStillWorks) {
    // Without a monitor, ReportEntry still returns 0 and still keeps the invalid entry, giving one
    // result from the two reports.
    TrkSetMonitor(nullptr, nullptr, nullptr);
    EXPECT_EQ(TrkScan(0), 0u);
    EXPECT_EQ(ReportEntry(L"x", L"y", L"z", L"w", 0x8105, 1, 1), 0u);
    EXPECT_EQ(ReportEntry(L"x", L"y", L"z", L"w", 0x8105, 1, 0), 0u);
    EXPECT_EQ(ResultCount(), 1u);
    EXPECT_TRUE(g_seen.empty());
}
