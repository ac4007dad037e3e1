// The rescue file writers and reader against the real registry and files of
// the test prefix, checked byte for byte against the layout.
#include <support/Files.h>
#include <support/RescueBytes.h>

#include <cstdlib>

#include "Registry.h"
#include "RescueFile.h"
#include "RescueTestSupport.h"

namespace {

// The scratch key (key) and the folder come from RescueFixture; every test here writes at most the
// one rescue file named below.
class RescueFileTest : public RescueFixture {
protected:
    // The rescue file under test, inside the fixture folder; tests delete or overwrite it whenever
    // they need a known starting state.
    std::string file = folder.Path() + "test.rrs";

    // Reads the file afresh on every call, so each comparison sees what the last writer left on
    // disk.
    std::string Bytes() const { return ReadWholeFile(file); }
};

// The 9 data bytes of the REG_SZ value C:\a.txt: its 8 characters and the closing zero, which the
// layout keeps as part of the data.
const std::string kTextData("C:\\a.txt\0", 9);

// Three writers must give one byte sequence for the same key: BackupValue appending to a missing
// file, BackupKeyTree starting anew without subkeys, and WriteKeyRecord given an open key and an
// empty file handle.
TEST_F(RescueFileTest, WorkedExampleIsTheSameFromEveryWriter) {
    key.SetString("", "Path", "C:\\a.txt");
    const std::string path = key.Path();
    const uint32_t n = static_cast<uint32_t>(path.size());
    // cbEntry 12 + 5 + 9 = 26; cbKeyItem 4 + 4 + (n + 1) + 4 + 26.
    const std::string expected = HeaderBytes(1) + Le32(n + 39) + Le32(1) + Le32(n) + path + '\0' +
                                 Le32(26) + Le32(4) + Le32(REG_SZ) + Le32(9) + "Path" + '\0' +
                                 kTextData;
    // For a 31-character path such as HKEY_CURRENT_USER\Software\Test: 82 bytes.
    EXPECT_EQ(expected.size(), n + 51);

    ASSERT_EQ(BackupValue(path.c_str(), "Path", file.c_str(), RescueAppend), 0u);
    EXPECT_EQ(Bytes(), expected);

    // RescueCreateNew discards the record just appended, and false keeps subkeys out, so the file
    // again holds one record and a counter of 1.
    ASSERT_EQ(BackupKeyTree(path.c_str(), file.c_str(), RescueCreateNew, false), 0u);
    EXPECT_EQ(Bytes(), expected);

    // The file is deleted and recreated with CREATE_NEW so WriteKeyRecord starts from a
    // zero-length file; it writes the header as well, as the appending cases below expect for
    // files of 8 bytes or less.
    DeleteFileA(file.c_str());
    HANDLE handle =
        CreateFileA(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    RegKey opened;
    ASSERT_EQ(opened.Open(HKEY_CURRENT_USER, Wide(key.Subkey()).c_str()), 0);
    // WriteKeyRecord reads the values from the opened handle; the path argument is only the text
    // stored in the record.
    EXPECT_EQ(WriteKeyRecord(path.c_str(), opened.Get(), handle, RescueAppend), 0u);
    CloseHandle(handle);
    EXPECT_EQ(Bytes(), expected);
}

// A key with no values is written with an entry count of 0 followed by the one 16-byte empty
// entry, and restoring it recreates the key with no values.
TEST_F(RescueFileTest, KeyWithoutValuesGetsTheEmptyEntryAndRestoresEmpty) {
    key.CreateKey("Empty");
    const std::string path = key.Path("Empty");
    const uint32_t n = static_cast<uint32_t>(path.size());
    ASSERT_EQ(BackupKeyTree(path.c_str(), file.c_str(), RescueAppend, true), 0u);
    // cbKeyItem 4 + 4 + (n + 1) + 16: 56 for a 31-character path.
    EXPECT_EQ(Bytes(), HeaderBytes(1) + Le32(n + 25) + Le32(0) + Le32(n) + path + '\0' +
                           EmptyKeyEntryBytes());

    // Deleting the key makes the restore create it rather than find it.
    RegDeleteKeyA(HKEY_CURRENT_USER, key.Subkey("Empty").c_str());
    ASSERT_FALSE(key.Exists("Empty"));
    // A null prefix with mode 1 restores every record in the file.
    EXPECT_EQ(RestoreRescueFile(nullptr, file.c_str(), 1), 0u);
    EXPECT_TRUE(key.Exists("Empty"));
    EXPECT_EQ(ValueCount(key, "Empty"), 0u);
}

// A null name addresses the key's default value; its entry keeps the name length field but carries
// no name bytes.
TEST_F(RescueFileTest, DefaultValueIsStoredWithoutANameAndRestoredAsTheDefault) {
    key.SetString("K", nullptr, "the default");
    const std::string path = key.Path("K");
    ASSERT_EQ(BackupValue(path.c_str(), nullptr, file.c_str(), RescueAppend), 0u);
    std::vector<ParsedRecord> records = ParseRecords(Bytes());
    ASSERT_EQ(records.size(), 1u);
    // cbEntry 12 + data: no name bytes at all.
    EXPECT_EQ(ReadLe32(Bytes(), records[0].offset + 13 + path.size()), 12u + 12u);
    EXPECT_EQ(records[0].entries[0].name, "");
    EXPECT_EQ(records[0].entries[0].data, std::string("the default\0", 12));

    // Only the default value is deleted, so the restore writes into a key that still exists.
    RegDeleteKeyValueA(key.Root(), key.Subkey("K").c_str(), nullptr);
    ASSERT_EQ(ValueText(key, "K", nullptr), "(missing)");
    EXPECT_EQ(RestoreRescueFile(nullptr, file.c_str(), 1), 0u);
    EXPECT_EQ(ValueText(key, "K", nullptr), std::string("the default\0", 12));
    // One value only: the restore put the data back as the default and added nothing beside it.
    EXPECT_EQ(ValueCount(key, "K"), 1u);
}

// Appending: a file of 8 bytes or less gets its record at 8, a longer one at
// its old end; the counter rises by one per record.
TEST_F(RescueFileTest, AppendsBehindTheHeaderOrAtTheOldEnd) {
    key.SetString("", "V", "x");
    const std::string path = key.Path();
    // The expected record for V; every case below must end with it after whatever header the case
    // expects.
    const std::string record = RecordBytes(path, {EntryBytes("V", REG_SZ, std::string("x\0", 2))});
    // A valueless record of another key, with count 0, for the file to hold before the append.
    const std::string earlier = RecordBytes("HKEY_CURRENT_USER\\Other", {EmptyKeyEntryBytes()}, 0);
    struct Case {
        const char* what;
        bool exists;
        std::string before;
        std::string after;
    };
    // three bytes: a short file is not kept, its bytes are overwritten by a new header with
    // counter 1. header only: counter 5 becomes 6 and the record goes to offset 8. counter off:
    // the counter is read and raised by one, not recounted, so 7 becomes 8 though the file holds
    // one record.
    const Case cases[] = {
        {"missing file", false, "", HeaderBytes(1) + record},
        {"empty file", true, "", HeaderBytes(1) + record},
        {"three bytes", true, "abc", HeaderBytes(1) + record},
        {"header only", true, HeaderBytes(5), HeaderBytes(6) + record},
        {"one record", true, HeaderBytes(1) + earlier, HeaderBytes(2) + earlier + record},
        {"counter off", true, HeaderBytes(7) + earlier, HeaderBytes(8) + earlier + record},
    };
    for (const Case& c : cases) {
        // Each case starts from no file and writes its before bytes only when the case has a file
        // at all.
        DeleteFileA(file.c_str());
        if (c.exists) {
            ASSERT_TRUE(WriteWholeFile(file, c.before));
        }
        EXPECT_EQ(BackupValue(path.c_str(), "V", file.c_str(), RescueAppend), 0u) << c.what;
        EXPECT_EQ(Bytes(), c.after) << c.what;
    }

    // Mode 1 starts the file anew; other modes are refused.
    ASSERT_TRUE(WriteWholeFile(file, HeaderBytes(3) + earlier + earlier));
    // RescueCreateNew drops both earlier records and the counter of 3, leaving header 1 and the
    // one record.
    EXPECT_EQ(BackupValue(path.c_str(), "V", file.c_str(), RescueCreateNew), 0u);
    EXPECT_EQ(Bytes(), HeaderBytes(1) + record);
    for (int mode : {0, 3, -1}) {
        EXPECT_EQ(BackupValue(path.c_str(), "V", file.c_str(), mode), 87u) << mode;
        EXPECT_EQ(BackupKeyTree(path.c_str(), file.c_str(), mode, false), 87u) << mode;
    }
    // The refused calls of both writers left the file as RescueCreateNew wrote it.
    EXPECT_EQ(Bytes(), HeaderBytes(1) + record);
}

// The record of a key as the registry itself gives its values, in
// enumeration order: what the layout asks the writers to produce.
std::string RecordFromRegistry(const ScratchKey& key, const std::string& below) {
    std::vector<std::string> entries;
    HKEY opened;
    // A key that cannot be opened gives an empty string, which then fails the comparison with the
    // writer's bytes.
    if (RegOpenKeyExA(key.Root(), key.Subkey(below).c_str(), 0, KEY_READ, &opened)) return {};
    char name[RegNameSize];
    // Indices run from 0 until RegEnumValueA returns nonzero, which ends the loop at
    // ERROR_NO_MORE_ITEMS and also at any other error.
    for (DWORD index = 0;; ++index) {
        // Reset each round because RegEnumValueA overwrites length with the length of the name it
        // returned.
        DWORD length = RegNameSize;
        if (RegEnumValueA(opened, index, name, &length, nullptr, nullptr, nullptr, nullptr)) break;
        DWORD type = 0;
        std::string data;
        EXPECT_TRUE(ReadValue(key, below, name, &type, &data)) << name;
        entries.push_back(EntryBytes(name, type, data));
    }
    RegCloseKey(opened);
    // With no values the record gets the empty entry and count 0, as the writers produce for an
    // empty key.
    if (entries.empty()) return RecordBytes(key.Path(below), {EmptyKeyEntryBytes()}, 0);
    return RecordBytes(key.Path(below), entries);
}

// The keys of a tree depth first, each before its subkeys in enumeration
// order.
void TreeKeys(const ScratchKey& key, const std::string& below, std::vector<std::string>* keys) {
    // The key is pushed before its subkeys, giving depth-first order with each parent first.
    keys->push_back(below);
    HKEY opened;
    if (RegOpenKeyExA(key.Root(), key.Subkey(below).c_str(), 0, KEY_READ, &opened)) return;
    // All subkey names are gathered and the handle closed before recursing, so no handle stays
    // open while the subtrees are walked.
    std::vector<std::string> names;
    char name[RegNameSize];
    for (DWORD index = 0;; ++index) {
        DWORD length = RegNameSize;
        if (RegEnumKeyExA(opened, index, name, &length, nullptr, nullptr, nullptr, nullptr)) break;
        names.push_back(name);
    }
    RegCloseKey(opened);
    // Subkey paths stay relative to the scratch key, for example T\Big\K0, so they feed Subkey and
    // Path directly.
    for (const std::string& subkey : names) TreeKeys(key, below + "\\" + subkey, keys);
}

// A tree of every value type, and enough big values to take the records
// past one piece of the writer and of the reader: the file is the layout's
// to the byte, and it writes the tree back as it was.
TEST_F(RescueFileTest, LargeTreeOfEveryTypeIsTheLayoutToTheByteAndRestores) {
    // Bytes 0 to 255 in order, so every byte value passes through the writer and the reader.
    std::string binary;
    for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
    SetValue(key, "T", nullptr, REG_SZ, std::string("default\0", 8));
    // A byte above 127 in ANSI string data.
    SetValue(key, "T", "Text", REG_SZ, std::string("Caf\xE9\0", 5));
    // REG_SZ data without its closing zero, stored exactly as given.
    SetValue(key, "T", "Unterminated", REG_SZ, "abc");
    SetValue(key, "T", "Expand", REG_EXPAND_SZ, std::string("%TEMP%\\x\0", 9));
    SetValue(key, "T", "Multi", REG_MULTI_SZ, std::string("a\0bc\0\0", 6));
    SetValue(key, "T", "Binary", REG_BINARY, binary);
    // Zero-length data.
    SetValue(key, "T", "EmptyBinary", REG_BINARY, "");
    SetValue(key, "T", "Dword", REG_DWORD, Le32(7));
    SetValue(key, "T", "BigEndian", REG_DWORD_BIG_ENDIAN, Le32(0x01020304));
    SetValue(key, "T", "Qword", REG_QWORD, Le32(1) + Le32(2));
    SetValue(key, "T", "None", REG_NONE, "\x01");
    // A type number outside the named constants, which must be stored and restored as given.
    SetValue(key, "T", "OwnType", 0x4711, "xyz");
    key.CreateKey("T\\Empty");
    SetValue(key, "T\\Big", "b", REG_SZ, std::string("big\0", 4));
    // 300 subkeys of 4000 bytes each: 1,200,000 data bytes, which keeps the file above the 1 MiB
    // checked below.
    for (int i = 0; i < 300; ++i)
        SetValue(key, "T\\Big\\K" + std::to_string(i), "v", REG_BINARY,
                 std::string(4000, static_cast<char>(i)));
    std::vector<std::string> keys;
    TreeKeys(key, "T", &keys);
    // 303 keys: T, T\Empty, T\Big and the 300 K keys below T\Big.
    ASSERT_EQ(keys.size(), 303u);
    std::vector<std::string> records;
    // Records follow TreeKeys order; FileBytes joins them behind a header, so the writer must walk
    // the tree in this same order.
    for (const std::string& below : keys) records.push_back(RecordFromRegistry(key, below));
    const std::string expected = FileBytes(records);
    ASSERT_GT(expected.size(), 1u << 20);

    BackupOutcome outcome;
    // true takes in the subkeys; outcome.saved stays true only if every entry was written.
    ASSERT_EQ(BackupKeyTree(key.Path("T").c_str(), file.c_str(), RescueAppend, true, &outcome), 0u);
    EXPECT_TRUE(outcome.saved);
    // The comparison goes through EXPECT_TRUE so a failure prints only the two sizes, not megabyte
    // strings.
    EXPECT_TRUE(Bytes() == expected)
        << Bytes().size() << " bytes, " << expected.size() << " expected";

    // The whole tree is deleted so the restore has to create every key.
    ASSERT_EQ(RegDeleteTreeA(key.Root(), key.Subkey("T").c_str()), ERROR_SUCCESS);
    EXPECT_EQ(RestoreRescueFile(nullptr, file.c_str(), 1), 0u);
    // Each key is read back through RecordFromRegistry, so types, data and value order are
    // compared byte for byte with the records saved before the deletion.
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(RecordFromRegistry(key, keys[i]), records[i]) << keys[i];
}

// The tree: A with v, A\B, A\B\D without values, and A\C with a default value.
TEST_F(RescueFileTest, TreeComesDepthFirstEachKeyWithItsFullPath) {
    key.SetString("A", "v", "1");
    key.CreateKey("A\\B\\D");
    key.SetString("A\\C", nullptr, "c");
    const std::string a = key.Path("A");
    BackupOutcome outcome;
    ASSERT_EQ(BackupKeyTree(a.c_str(), file.c_str(), RescueAppend, true, &outcome), 0u);
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.fileError, 0u);
    // Every record carries its full path from the root name, not a path relative to A.
    EXPECT_EQ(RecordPaths(Bytes()),
              (std::vector<std::string>{a, a + "\\B", a + "\\B\\D", a + "\\C"}));
    // Four records, so the counter at offset 4 of the header reads 4.
    EXPECT_EQ(ReadLe32(Bytes(), 4), 4u);

    // The file is closed once the outermost call returns.
    HANDLE exclusive =
        CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(exclusive, INVALID_HANDLE_VALUE);
    CloseHandle(exclusive);

    // RescueCreateNew with false: the file starts over and only A is written, without its subkeys.
    ASSERT_EQ(BackupKeyTree(a.c_str(), file.c_str(), RescueCreateNew, false), 0u);
    EXPECT_EQ(RecordPaths(Bytes()), std::vector<std::string>{a});
}

// BackupKeyTree on a missing key creates it, returns 0 and saves it as an empty record.
TEST_F(RescueFileTest, MissingKeyIsCreatedEmptyBeforeItIsSaved) {
    const std::string gone = key.Path("Gone");
    ASSERT_EQ(BackupKeyTree(gone.c_str(), file.c_str(), RescueAppend, true), 0u);
    EXPECT_TRUE(key.Exists("Gone"));
    EXPECT_EQ(Bytes(), HeaderBytes(1) + RecordBytes(gone, {EmptyKeyEntryBytes()}, 0));

    // A value of a missing key: the key is created, the value is not there,
    // and nothing is appended.
    const std::string alsoGone = key.Path("AlsoGone");
    BackupOutcome outcome;
    // The result is 2 while fileError stays 0, so the 2 comes from the registry side and not from
    // the file.
    EXPECT_EQ(BackupValue(alsoGone.c_str(), "v", file.c_str(), RescueAppend, &outcome), 2u);
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.fileError, 0u);
    EXPECT_TRUE(key.Exists("AlsoGone"));
    EXPECT_EQ(RecordPaths(Bytes()), std::vector<std::string>{gone});
}

TEST_F(RescueFileTest, BadArgumentsAreRefused) {
    const std::string path = key.Path();
    key.SetString("", "v", "1");
    EXPECT_EQ(BackupValue(nullptr, "v", file.c_str(), RescueAppend), 87u);
    EXPECT_EQ(BackupValue("", "v", file.c_str(), RescueAppend), 87u);
    EXPECT_EQ(BackupValue(path.c_str(), "v", nullptr, RescueAppend), 87u);
    EXPECT_EQ(BackupValue(path.c_str(), "v", "", RescueAppend), 87u);
    // The root name must be written in full: HKCU is refused with 87, as is the unknown root
    // below.
    EXPECT_EQ(BackupValue("HKCU\\Software", "v", file.c_str(), RescueAppend), 87u);
    EXPECT_EQ(BackupKeyTree(nullptr, file.c_str(), RescueAppend, true), 87u);
    EXPECT_EQ(BackupKeyTree("NOSUCHROOT\\x", file.c_str(), RescueAppend, true), 87u);
    RegKey opened;
    ASSERT_EQ(opened.Open(HKEY_CURRENT_USER, Wide(key.Subkey()).c_str()), 0);
    // WriteKeyRecord refuses a null handle, a null key and an empty path; the last two get 87 even
    // though the handle is INVALID_HANDLE_VALUE.
    EXPECT_EQ(WriteKeyRecord(path.c_str(), opened.Get(), nullptr, RescueAppend), 87u);
    EXPECT_EQ(WriteKeyRecord(path.c_str(), nullptr, INVALID_HANDLE_VALUE, RescueAppend), 87u);
    EXPECT_EQ(WriteKeyRecord("", opened.Get(), INVALID_HANDLE_VALUE, RescueAppend), 87u);
    // None of the refused calls created the file.
    EXPECT_FALSE(FileExistsAt(file));

    // A folder that does not exist: the file error is reported as such.
    std::string nowhere = folder.Path() + "missing\\x.rrs";
    BackupOutcome outcome;
    EXPECT_EQ(BackupValue(path.c_str(), "v", nowhere.c_str(), RescueAppend, &outcome),
              static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(outcome.fileError, static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(BackupKeyTree(path.c_str(), nowhere.c_str(), RescueAppend, true, &outcome),
              static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(outcome.fileError, static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(outcome.saved);
}

// A first-level key with a one-letter name is saved as that key, never as the
// whole root.
TEST_F(RescueFileTest, OneLetterKeyBelowTheRootIsThatKey) {
    // A first-level key under HKEY_CURRENT_USER; any copy left by an earlier run is deleted first.
    const char* letter = "~";
    RegDeleteTreeA(HKEY_CURRENT_USER, letter);
    HKEY created;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "~\\Sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &created, nullptr),
              0);
    RegCloseKey(created);
    // Size 2 covers "1" and its closing zero.
    RegSetKeyValueA(HKEY_CURRENT_USER, letter, "v", REG_SZ, "1", 2);

    // Results are not checked here; the records in the file show the outcome.
    BackupKeyTree("HKEY_CURRENT_USER\\~", file.c_str(), RescueAppend, true);
    BackupValue("HKEY_CURRENT_USER\\~", "v", file.c_str(), RescueAppend);
    std::vector<ParsedRecord> records = ParseRecords(Bytes());
    // The tree is deleted before the assertions, since a failing ASSERT returns at once and would
    // leave the key at the top of HKEY_CURRENT_USER.
    RegDeleteTreeA(HKEY_CURRENT_USER, letter);
    // Three records: ~ and ~\Sub from the tree, then ~ again from BackupValue.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].path, "HKEY_CURRENT_USER\\~");
    ASSERT_EQ(records[0].entries.size(), 1u);
    EXPECT_EQ(records[0].entries[0].name, "v");
    EXPECT_EQ(records[1].path, "HKEY_CURRENT_USER\\~\\Sub");
    EXPECT_EQ(records[2].path, "HKEY_CURRENT_USER\\~");
}

// Paths and names that could not be read back are not written: the entry is
// reported as not wholly saved.
TEST_F(RescueFileTest, PathsAndNamesOf520OrMoreAreLeftOut) {
    // 600 characters, past the 520 at which the test name says names are left out.
    const std::string longName(600, 'n');
    key.SetString("Leaf", longName.c_str(), "lost if deleted");
    key.SetString("Leaf", "short", "kept");
    const std::string leaf = key.Path("Leaf");

    BackupOutcome outcome;
    // The tree backup still returns 0, but saved is false for the value left out; only short is
    // written.
    EXPECT_EQ(BackupKeyTree(leaf.c_str(), file.c_str(), RescueAppend, true, &outcome), 0u);
    EXPECT_FALSE(outcome.saved);
    std::vector<ParsedRecord> records = ParseRecords(Bytes());
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0].entries.size(), 1u);
    EXPECT_EQ(records[0].entries[0].name, "short");

    // Asking for the long name by itself is refused with 87.
    EXPECT_EQ(BackupValue(leaf.c_str(), longName.c_str(), file.c_str(), RescueAppend, &outcome),
              87u);
    EXPECT_FALSE(outcome.saved);

    // Key paths: 519 characters are written, 520 refused before anything is
    // opened or created.
    RegKey opened;
    ASSERT_EQ(opened.Open(HKEY_CURRENT_USER, Wide(key.Subkey("Leaf")).c_str()), 0);
    // 18 is the length of HKEY_CURRENT_USER and its backslash, so path519 has 519 characters and
    // path520 one more.
    const std::string path519 = "HKEY_CURRENT_USER\\" + std::string(519 - 18, 'p');
    const std::string path520 = path519 + "q";
    DeleteFileA(file.c_str());
    // A fresh empty file, so afterwards it holds path519's record and nothing else.
    HANDLE handle =
        CreateFileA(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    EXPECT_EQ(WriteKeyRecord(path520.c_str(), opened.Get(), handle, RescueAppend), 87u);
    // path519 need not exist as a key: the record is filled from the Leaf handle and only carries
    // this path.
    EXPECT_EQ(WriteKeyRecord(path519.c_str(), opened.Get(), handle, RescueAppend), 0u);
    CloseHandle(handle);
    EXPECT_EQ(RecordPaths(Bytes()), std::vector<std::string>{path519});
    // The other writers refuse path520 as well, with 87.
    EXPECT_EQ(BackupKeyTree(path520.c_str(), file.c_str(), RescueAppend, true, &outcome), 87u);
    EXPECT_EQ(BackupValue(path520.c_str(), nullptr, file.c_str(), RescueAppend, &outcome), 87u);
    EXPECT_FALSE(outcome.saved);
}

TEST_F(RescueFileTest, SubkeyThatCannotBeOpenedIsMissingFromItsTree) {
    key.SetString("T", "v", "1");
    key.CreateKey("T\\Open");
    // DeniedKey sets up T\Closed, which the test expects the backup cannot open.
    DeniedKey denied(key, "T\\Closed");
    const std::string tree = key.Path("T");
    BackupOutcome outcome;
    // An unopenable subkey does not fail the tree: the result is 0, saved is false and T\Closed is
    // simply absent.
    EXPECT_EQ(BackupKeyTree(tree.c_str(), file.c_str(), RescueAppend, true, &outcome), 0u);
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(RecordPaths(Bytes()), (std::vector<std::string>{tree, tree + "\\Open"}));
}

TEST_F(RescueFileTest, FileThatCannotBeWrittenIsLeftAsItWas) {
    key.SetString("", "v", "1");
    // A header and a valueless record for X with count 0; the file must still hold exactly these
    // bytes after each failed write.
    const std::string before = HeaderBytes(1) + RecordBytes(key.Path("X"), {}, 0);
    ASSERT_TRUE(WriteWholeFile(file, before));
    // A handle opened for reading only: WriteKeyRecord's write fails with ERROR_ACCESS_DENIED and
    // the file is unchanged.
    HANDLE readOnly = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
    RegKey opened;
    ASSERT_EQ(opened.Open(HKEY_CURRENT_USER, Wide(key.Subkey()).c_str()), 0);
    EXPECT_EQ(WriteKeyRecord(key.Path().c_str(), opened.Get(), readOnly, RescueAppend),
              static_cast<DWORD>(ERROR_ACCESS_DENIED));
    CloseHandle(readOnly);
    EXPECT_EQ(Bytes(), before);

    // Another program holds the file without letting it be written.
    HANDLE held = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    BackupOutcome outcome;
    EXPECT_EQ(BackupValue(key.Path().c_str(), "v", file.c_str(), RescueAppend, &outcome),
              static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(outcome.fileError, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    // Restoring only reads, so it still works.
    EXPECT_EQ(RestoreRescueFile(nullptr, file.c_str(), 1), 0u);
    CloseHandle(held);
    EXPECT_EQ(Bytes(), before);
}

// ---- The reader.

TEST_F(RescueFileTest, PrefixSelectsKeysBelowItOrTheKeyItself) {
    const std::string p = key.Path();
    // One REG_SZ entry holding "1" and its zero under the given name.
    auto one = [](const char* name) {
        return std::vector<std::string>{EntryBytes(name, REG_SZ, std::string("1\0", 2))};
    };
    // Records for A, A\B, AB and a\c: AB starts with the letters of A without being below it, and
    // a\c differs from A only in case.
    ASSERT_TRUE(WriteWholeFile(
        file,
        FileBytes({RecordBytes(p + "\\A", one("a")), RecordBytes(p + "\\A\\B", one("b")),
                   RecordBytes(p + "\\AB", one("ab")), RecordBytes(p + "\\a\\c", one("c"))})));
    struct Case {
        const char* prefix;  // below the scratch key; null: no prefix
        int mode;
        std::vector<std::string> restored;  // "key:value"
    };
    // Mode 1 restores keys strictly below the prefix, matched without case and only at a
    // backslash, so AB is left out; mode 7 acts as 1 here. Mode 0 restores only the key equal to
    // the prefix, again without case. Nothing lies below A\B, and a null prefix restores all.
    const Case cases[] = {
        {"A", 1, {"A\\B:b", "A\\c:c"}},
        {"a", 7, {"A\\B:b", "A\\c:c"}},
        {"A", 0, {"A:a"}},
        {"a\\b", 0, {"A\\B:b"}},
        {"A\\B", 1, {}},
        {nullptr, 1, {"A:a", "A\\B:b", "AB:ab", "A\\c:c"}},
    };
    const std::vector<std::string> all = {"A:a", "A\\B:b", "AB:ab", "A\\c:c"};
    for (const Case& c : cases) {
        // The whole scratch key goes each round; the restore recreates whatever it writes.
        RegDeleteTreeA(key.Root(), key.Subkey().c_str());
        std::string prefix = c.prefix ? p + "\\" + c.prefix : "";
        EXPECT_EQ(RestoreRescueFile(c.prefix ? prefix.c_str() : nullptr, file.c_str(), c.mode), 0u);
        std::vector<std::string> restored;
        for (const std::string& item : all) {
            size_t colon = item.find(':');
            // HasValue on A\c finds the value restored from record a\c, since registry key names
            // ignore case.
            if (key.HasValue(item.substr(0, colon), item.substr(colon + 1).c_str()))
                restored.push_back(item);
        }
        EXPECT_EQ(restored, c.restored) << (c.prefix ? c.prefix : "no prefix") << " " << c.mode;
    }
}

// Records the registry refuses are skipped and the rest written; the result
// is the first refusal, so that the caller keeps the item.
TEST_F(RescueFileTest, LaterRecordsWinAndUnwritableKeysAreSkippedAndReported) {
    const std::string p = key.Path();
    DeniedKey denied(key, "Denied");
    const std::string unknownRoot =
        RecordBytes("HKEY_NOWHERE\\K", {EntryBytes("v", REG_DWORD, Le32(1))});
    const std::string deniedKey =
        RecordBytes(p + "\\Denied", {EntryBytes("v", REG_DWORD, Le32(1))});
    struct Case {
        const char* what;
        std::string refused;
        DWORD result;
    };
    // The result is the first refusal met: an unknown root first gives ERROR_INVALID_PARAMETER, a
    // denied key first gives ERROR_ACCESS_DENIED.
    const Case cases[] = {
        {"no known root, then a denied key", unknownRoot + deniedKey, ERROR_INVALID_PARAMETER},
        {"a denied key, then no known root", deniedKey + unknownRoot, ERROR_ACCESS_DENIED},
        {"a denied key", deniedKey, ERROR_ACCESS_DENIED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only K is removed; Denied stays in place for every case.
        RegDeleteTreeA(key.Root(), key.Subkey("K").c_str());
        // The first K record sets v to old and w to 7; after the refused records, a second K
        // record sets v to new.
        ASSERT_TRUE(WriteWholeFile(
            file,
            FileBytes(
                {RecordBytes(p + "\\K", {EntryBytes("v", REG_SZ, std::string("old\0", 4)),
                                         EntryBytes("w", REG_DWORD, Le32(7))}),
                 c.refused,
                 RecordBytes(p + "\\K", {EntryBytes("v", REG_SZ, std::string("new\0", 4))})})));
        EXPECT_EQ(RestoreRescueFile(nullptr, file.c_str(), 1), c.result);
        // The later record wins for v while w from the first survives, so a record adds its values
        // to the key instead of replacing the key.
        EXPECT_EQ(ValueText(key, "K", "v"), std::string("new\0", 4));
        EXPECT_EQ(ValueText(key, "K", "w"), Le32(7));
        EXPECT_FALSE(key.HasValue("Denied", "v"));
    }
}

// String data saved without its closing zero comes back without one,
// whatever stands behind it in the file: a zero byte (here the low byte of
// the next entry's size, 256), or the end of the file.
TEST_F(RescueFileTest, StringsWithoutTheirZeroComeBackWithout) {
    const std::string path = key.Path();
    ASSERT_TRUE(WriteWholeFile(
        file, FileBytes({RecordBytes(path, {EntryBytes("a", REG_SZ, "abc"),
                                            EntryBytes("b", REG_BINARY, std::string(242, 'b'))}),
                         RecordBytes(path, {EntryBytes("z", REG_MULTI_SZ, "xyz")})})));
    // The offset of entry b's size: header 8, record size, count and path length 12, path and
    // zero, a's size 4, its other three fields 12, name a and zero 2, data abc 3. b's size is 12 +
    // 2 + 242 = 256, whose low byte 0 follows abc directly.
    ASSERT_EQ(ReadLe32(Bytes(), 8 + 4 + 4 + 4 + path.size() + 1 + 4 + 12 + 2 + 3), 256u);
    EXPECT_EQ(RestoreRescueFile(nullptr, file.c_str(), 1), 0u);
    EXPECT_EQ(ValueText(key, "", "a"), "abc");
    // xyz is the last three bytes of the file, with nothing behind it.
    EXPECT_EQ(ValueText(key, "", "z"), "xyz");
}

TEST_F(RescueFileTest, ShortOrMissingFiles) {
    // A null or empty file name gives 87, a missing file 2.
    EXPECT_EQ(RestoreRescueFile(nullptr, nullptr, 1), 87u);
    EXPECT_EQ(RestoreRescueFile(nullptr, "", 1), 87u);
    EXPECT_EQ(RestoreRescueFile(nullptr, file.c_str(), 1), 2u);
    // 7 bytes, shorter than the header, give 13.
    ASSERT_TRUE(WriteWholeFile(file, HeaderBytes(0).substr(0, 7)));
    EXPECT_EQ(RestoreRescueFile(nullptr, file.c_str(), 1), 13u);
    // A bare 8-byte header with no records restores nothing and returns 0.
    ASSERT_TRUE(WriteWholeFile(file, HeaderBytes(0)));
    EXPECT_EQ(RestoreRescueFile(nullptr, file.c_str(), 1), 0u);
    // The header is not examined.
    ASSERT_TRUE(WriteWholeFile(file, std::string(8, 'z')));
    EXPECT_EQ(RestoreRescueFile(nullptr, file.c_str(), 1), 0u);
}

// Damaged files: the reader restores what it can read, passes over what it
// cannot, never reads past a record or the file, and reports 13.
TEST_F(RescueFileTest, DamagedRecordsArePassedOver) {
    const std::string p = key.Path();
    // good is expected to be restored in every case; fine only when its own record is intact.
    const std::string good = RecordBytes(p + "\\Good", {EntryBytes("g", REG_DWORD, Le32(1))});
    const std::string valueEntry = EntryBytes("v", REG_DWORD, Le32(2));
    const std::string fine = RecordBytes(p + "\\Fine", {valueEntry});
    // A record whose size field is replaced, keeping everything else.
    auto withSize = [](std::string record, uint32_t size) { return Le32(size) + record.substr(4); };
    // Drops cut bytes from the end and sets the size to the new length minus its own 4 bytes, so
    // the record's size agrees with the file but its last entry runs past it.
    auto cutShort = [&](std::string record, size_t cut) {
        record.resize(record.size() - cut);
        return withSize(record, static_cast<uint32_t>(record.size() - 4));
    };
    // Replaces the entry count, which sits at offset 4 of a record.
    auto withCount = [](std::string record, uint32_t count) {
        return record.substr(0, 4) + Le32(count) + record.substr(8);
    };
    std::string embeddedZero = RecordBytes(p + "\\Zero", {valueEntry});
    // The path starts at offset 12 of a record; 12 + p.size() is the backslash, and 2 further is
    // the e of Zero, now a zero byte.
    embeddedZero[12 + p.size() + 2] = '\0';
    std::string unterminated = RecordBytes(p + "\\NoEnd", {valueEntry});
    // \NoEnd is 6 characters, so 12 + p.size() + 6 is the path's closing zero, overwritten by x.
    unterminated[12 + p.size() + 6] = 'x';
    const std::string longName(520, 'n');
    std::string badEntrySize = valueEntry;
    // valueEntry's size is 12 + 2 + 4 = 18; 40 claims more bytes than remain in the record after
    // it.
    badEntrySize[0] = 40;

    struct Case {
        const char* what;
        std::string bytes;  // after the header
        bool fineRestored;
        bool goodRestored;
    };
    // The first path has p.size() + 1 + (519 - p.size()) = 520 characters. Where the damage is in
    // fine's record, good placed after it shows the reader skipping by the size field; sizes 0, 5
    // and 0xFFFFFFFF stop the reading, so the fine behind them stays unrestored. Stray bytes still
    // report 13 with both records restored.
    const Case cases[] = {
        {"path of 520",
         RecordBytes(p + "\\" + std::string(519 - p.size(), 'x'), {valueEntry}) + good, false,
         true},
        {"path without its zero", unterminated + good, false, true},
        {"path with a zero inside", embeddedZero + good, false, true},
        {"name of 520 beside a good entry",
         RecordBytes(p + "\\Fine", {EntryBytes(longName, REG_DWORD, Le32(9)), valueEntry}) + good,
         true, true},
        {"entry data past its record",
         cutShort(RecordBytes(p + "\\Fine", {valueEntry, EntryBytes("x", REG_BINARY, "abcdef")}),
                  3) +
             good,
         true, true},
        {"entry size disagreeing", RecordBytes(p + "\\Fine", {valueEntry, badEntrySize}) + good,
         true, true},
        {"entry count far too high", withCount(fine, 0xFFFFFFFF) + good, true, true},
        {"record past the end of the file", good + withSize(fine, 1000), false, true},
        {"size of zero stops the reading", good + withSize(fine, 0) + fine, false, true},
        {"size below its own fields", good + withSize(fine, 5) + fine, false, true},
        {"size of 0xFFFFFFFF", good + withSize(fine, 0xFFFFFFFF) + fine, false, true},
        {"three stray bytes at the end", good + fine + "abc", true, true},
    };
    for (const Case& c : cases) {
        RegDeleteTreeA(key.Root(), key.Subkey().c_str());
        // The header's counter is 2 in every case, whatever the records say.
        ASSERT_TRUE(WriteWholeFile(file, HeaderBytes(2) + c.bytes)) << c.what;
        EXPECT_EQ(RestoreRescueFile(nullptr, file.c_str(), 1), 13u) << c.what;
        EXPECT_EQ(key.HasValue("Fine", "v"), c.fineRestored) << c.what;
        EXPECT_EQ(key.HasValue("Good", "g"), c.goodRestored) << c.what;
    }
}

}  // namespace
