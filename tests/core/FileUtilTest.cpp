// File, path, text, time and ini helpers against the prefix's file system.
#include "FileUtil.h"
#include "RegFixture.h"
#include "TargetLookups.h"

TEST(FileChecks, FindFirstFileSemanticsAndTheAccessTest) {
    ScratchFolder folder;
    std::string file = folder.File("present.txt");
    std::string sub = folder.Folder("sub");
    // With false the lookup finds files but not folders; with true the access test also accepts a
    // folder; a null path gives false.
    EXPECT_TRUE(FileExists(Wide(file).c_str(), false));
    EXPECT_FALSE(FileExists(Wide(sub).c_str(), false));
    EXPECT_TRUE(FileExists(Wide(sub).c_str(), true));
    EXPECT_TRUE(FolderExists(Wide(sub).c_str()));
    EXPECT_FALSE(FolderExists(Wide(file).c_str()));
    EXPECT_FALSE(FileExists(Wide(folder.Path() + "absent.txt").c_str(), false));
    EXPECT_FALSE(FileExists(nullptr, true));
    // A trailing backslash or a drive root is not found by the lookup...
    EXPECT_FALSE(FolderExists(Wide(sub + "\\").c_str()));
    EXPECT_FALSE(FolderExists(L"C:\\"));
    // The access test does accept the drive root that the folder lookup above misses.
    EXPECT_TRUE(FileExists(L"C:\\", true));
    // ...and wildcards count as found when anything matches.
    EXPECT_TRUE(FileExists(Wide(folder.Path() + "pres*.txt").c_str(), false));
}

TEST(PathText, FileNameBackslashTrimDigits) {
    std::wstring path = L"C:\\a\\b.txt";
    // Keeps what follows the last backslash, and leaves a path without one as it is.
    FileNameOfPath(path);
    EXPECT_EQ(path, L"b.txt");
    path = L"plain";
    FileNameOfPath(path);
    EXPECT_EQ(path, L"plain");

    struct Case {
        const wchar_t* in;
        const wchar_t* out;
    };
    // A backslash is added only when missing, and an empty string stays empty.
    for (Case c : {Case{L"C:\\x", L"C:\\x\\"}, Case{L"C:\\x\\", L"C:\\x\\"}, Case{L"", L""}}) {
        std::wstring text = c.in;
        AppendBackslash(text);
        EXPECT_EQ(text, c.out);
    }

    std::wstring text = L"  both ends  ";
    // Passing L'\0' still trims the spaces at both ends, as this case shows.
    TrimChar(text, L'\0');
    EXPECT_EQ(text, L"both ends");
    text = L"    ";
    TrimChar(text, L' ');
    EXPECT_EQ(text, L"");
    text = L"\"\"quoted\"";
    // Every repeated quote at either end goes, so two leading quotes and one trailing quote leave
    // "quoted".
    TrimChar(text, L'"');
    EXPECT_EQ(text, L"quoted");

    EXPECT_TRUE(IsAllDigits(L"0123456789"));
    EXPECT_TRUE(IsAllDigits(L""));
    // Empty and null both count as all digits.
    EXPECT_TRUE(IsAllDigits(nullptr));
    EXPECT_FALSE(IsAllDigits(L"12a"));
}

TEST(EnvironmentList, SplitsAndSkipsEmptyPieces) {
    // Pieces are split at ';' with empty pieces dropped and inner spaces kept; deleting the
    // variable by passing nullptr gives an empty list.
    SetEnvironmentVariableA("HOLVANE_LIST", ";a;;b c;");
    EXPECT_EQ(SplitEnvironmentList(L"HOLVANE_LIST"), (std::vector<std::wstring>{L"a", L"b c"}));
    SetEnvironmentVariableA("HOLVANE_LIST", ";;");
    EXPECT_TRUE(SplitEnvironmentList(L"HOLVANE_LIST").empty());
    SetEnvironmentVariableA("HOLVANE_LIST", nullptr);
    EXPECT_TRUE(SplitEnvironmentList(L"HOLVANE_LIST").empty());
}

TEST(TimeText, RoundTripsToTheSecond) {
    SYSTEMTIME fields{};
    fields.wYear = 2007;
    fields.wMonth = 3;
    fields.wDay = 1;
    fields.wHour = 9;
    fields.wMinute = 5;
    fields.wSecond = 3;
    FILETIME time;
    // A time with no fraction of a second makes the exact FILETIME comparison after the round trip
    // valid.
    ASSERT_TRUE(SystemTimeToFileTime(&fields, &time));
    std::string text = FileTimeToText(&time);
    EXPECT_EQ(text, "2007-03-01 09:05:03");
    FILETIME back;
    EXPECT_EQ(TextToFileTime(text.c_str(), &back), 0);
    EXPECT_EQ(back.dwLowDateTime, time.dwLowDateTime);
    EXPECT_EQ(back.dwHighDateTime, time.dwHighDateTime);
    // A null time gives an empty text, and unparsable text still returns 0.
    EXPECT_EQ(FileTimeToText(nullptr), "");
    EXPECT_EQ(TextToFileTime("not a date", &back), 0);
}

TEST(IniReaders, GrowTheirBuffersToReadEverything) {
    ScratchFolder folder;
    std::string ini = folder.Path() + "many.ini";
    std::vector<std::string> expected;
    // Sixty long section names and a 5000-character value are large enough that the readers must
    // grow their buffers; names come back in the order they were written.
    for (int i = 0; i < 60; ++i) {
        std::string section = "Section number " + std::to_string(i);
        WritePrivateProfileStringA(section.c_str(), "k", "v", ini.c_str());
        expected.push_back(section);
    }
    std::string longValue(5000, 'x');
    WritePrivateProfileStringA("Section number 0", "long", longValue.c_str(), ini.c_str());

    EXPECT_EQ(ReadSectionNames(ini.c_str()), expected);
    EXPECT_EQ(ReadProfileString("Section number 0", "long", "", ini.c_str()), longValue);
    EXPECT_EQ(ReadProfileString("Section number 0", "absent", "dflt", ini.c_str()), "dflt");
    // A null key lists the key names, each closed by a zero.
    EXPECT_EQ(ReadProfileString("Section number 0", nullptr, "", ini.c_str()),
              std::string("k\0long\0", 7));
    EXPECT_TRUE(ReadSectionNames((folder.Path() + "absent.ini").c_str()).empty());
}

TEST(PumpMessages, DispatchesWaitingMessagesAndHandsTheQuitBack) {
    // The counter is static because the captureless lambda must convert to a plain window
    // procedure and so cannot capture.
    static int dispatched = 0;
    dispatched = 0;
    WNDCLASSA wc{};
    wc.lpfnWndProc = [](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
        if (msg == WM_APP) ++dispatched;
        return DefWindowProcA(hwnd, msg, wp, lp);
    };
    wc.lpszClassName = "HolvanePumpTest";
    RegisterClassA(&wc);
    // HWND_MESSAGE makes a message-only window that receives the posted messages without being
    // shown.
    HWND window = CreateWindowA("HolvanePumpTest", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    PostMessageA(window, WM_APP, 0, 0);
    PostMessageA(window, WM_APP, 0, 0);
    PostQuitMessage(7);
    // Both posted WM_APP messages are dispatched, and the pending quit is handed back to the queue
    // rather than consumed, so a second pump still returns.
    PumpMessages();
    EXPECT_EQ(dispatched, 2);
    PumpMessages();  // the quit waits again, and the pump still returns
    // The host's loop still gets its quit, with its exit code.
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 7u);
    DestroyWindow(window);
}
