// The registry helpers against the real registry of the test prefix.
#include "RegFixture.h"
#include "Registry.h"

// Checks the registry helpers against the prefix's real registry: splitting a root name off a text
// path, key existence, key sizes, value reads, caseless compares and deletes that prune emptied
// parents. Tests that need keys make a ScratchKey named after the running test below
// HKEY_CURRENT_USER\Software, cleared before use and deleted with everything below it afterwards.
// The root-prune test is the exception: it uses a fixed key and clears that key itself.
TEST(SplitRootKey, NamesRootsWithoutCaseAndCopiesTheRest) {
    struct Case {
        const char* path;
        HKEY root;
        const char* rest;  // null: rest left as it was
    };
    // Root names match whole and without case, so an abbreviation or a longer word gives null. A
    // bare root name sets no rest, while a trailing backslash gives an empty one.
    const Case cases[] = {
        {"hkey_local_machine\\SOFTWARE\\x", HKEY_LOCAL_MACHINE, "SOFTWARE\\x"},
        {"HKEY_CLASSES_ROOT\\CLSID", HKEY_CLASSES_ROOT, "CLSID"},
        {"HKEY_CURRENT_USER\\", HKEY_CURRENT_USER, ""},
        {"HKEY_USERS", HKEY_USERS, nullptr},
        {"HKEY_CURRENT_CONFIG\\a\\b", HKEY_CURRENT_CONFIG, "a\\b"},
        {"HKLM\\SOFTWARE", nullptr, nullptr},
        {"HKEY_LOCAL_MACHINEX\\a", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        std::string rest = "untouched";
        EXPECT_EQ(SplitRootKey(c.path, &rest), c.root) << c.path;
        EXPECT_EQ(rest, c.rest ? c.rest : "untouched") << c.path;
    }
    // A null path gives null, and rest may be null when only the root is wanted.
    EXPECT_EQ(SplitRootKey(nullptr, nullptr), nullptr);
    EXPECT_EQ(SplitRootKey("HKEY_USERS\\x", nullptr), HKEY_USERS);
}

TEST(KeyExists, OpensBothLevelsAndCountsUnopenableKeysAsExisting) {
    ScratchKey scratch(HKEY_CURRENT_USER, "HKEY_CURRENT_USER", "Software");
    scratch.CreateKey("Inner");
    std::string sub = scratch.Subkey();
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, Wide(sub).c_str(), L"Inner"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Wide(sub).c_str(), L"Missing"));
    // An empty or null name counts as absent even though the parent exists.
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Wide(sub).c_str(), L""));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Wide(sub).c_str(), nullptr));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Wide(sub + "\\Missing").c_str(), L"Inner"));
    // With a null parent, the name may be a whole path below the root.
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, nullptr, Wide(sub + "\\Inner").c_str()));

    // Readable but not writable: the full-access open fails with 5, and the key
    // still counts as existing.
    RefusedKey refused(HKEY_CURRENT_USER, scratch.Subkey("Inner"));
    RegKey denied;
    EXPECT_EQ(denied.Open(HKEY_CURRENT_USER, Wide(scratch.Subkey("Inner")).c_str()),
              ERROR_ACCESS_DENIED);
    // RefusedKey's default access list denies full access but allows reading, so KeyExists still
    // finds the key although the full-access open above fails.
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, Wide(sub).c_str(), L"Inner"));
}

TEST(QueryKeyInfo, CountsAndSizesWithRoomForTheZero) {
    ScratchKey scratch(HKEY_CURRENT_USER, "HKEY_CURRENT_USER", "Software");
    scratch.CreateKey("Empty");
    KeyInfo info;
    ASSERT_EQ(QueryKeyInfo(HKEY_CURRENT_USER, Wide(scratch.Subkey("Empty")).c_str(), &info), 0);
    EXPECT_EQ(info.valueCount, 0u);
    EXPECT_EQ(info.subkeyCount, 0u);
    // Sizes leave room for the terminating zero: an empty key reports name sizes of 1, "Empty" (5
    // characters) later gives 6 and "Seven77" (7) gives 8.
    EXPECT_EQ(info.subkeyNameSize, 1u);
    EXPECT_EQ(info.valueNameSize, 1u);

    scratch.SetString("", "Seven77", "data");
    scratch.SetString("", nullptr, "default");
    ASSERT_EQ(QueryKeyInfo(HKEY_CURRENT_USER, Wide(scratch.Subkey()).c_str(), &info), 0);
    EXPECT_EQ(info.subkeyCount, 1u);
    EXPECT_EQ(info.subkeyNameSize, 6u);
    // The default value, set through a null name, counts as one of the two values.
    EXPECT_EQ(info.valueCount, 2u);
    EXPECT_EQ(info.valueNameSize, 8u);
    EXPECT_GE(info.valueDataSize, 8u);  // Wine counts the wide-character size

    // A null info pointer is refused with a nonzero result, and a missing key gives 2, the
    // platform's not-found code.
    EXPECT_EQ(QueryKeyInfo(HKEY_CURRENT_USER, Wide(scratch.Subkey()).c_str(), nullptr), 29);
    EXPECT_EQ(QueryKeyInfo(HKEY_CURRENT_USER, Wide(scratch.Subkey("Missing")).c_str(), &info), 2);
}

// Values are read as stored: sizes count the bytes of the wide text.
TEST(QueryValue, ReadsHereOrBelowAndReportsTheNeededSize) {
    ScratchKey scratch(HKEY_CURRENT_USER, "HKEY_CURRENT_USER", "Software");
    scratch.SetString("Below", "Name", "0123456789");
    RegKey key;
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, Wide(scratch.Subkey()).c_str()), 0);
    DWORD type = 0, size = 0;
    EXPECT_EQ(QueryValue(key.Get(), L"Below", L"Name", &type, nullptr, &size), 0);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    // Ten characters plus the zero, as wide text, make 11 times 2 = 22 bytes; a null buffer only
    // asks for that size.
    EXPECT_EQ(size, 22u);
    BYTE small[4];
    size = sizeof small;
    // A four-byte buffer fails with ERROR_MORE_DATA yet still reports the full 22 bytes needed.
    EXPECT_EQ(QueryValue(key.Get(), L"Below", L"Name", &type, small, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 22u);
    EXPECT_EQ(QueryValue(key.Get(), L"Missing", L"Name", &type, nullptr, &size), 2);

    RegKey below;
    ASSERT_EQ(below.Open(key.Get(), L"Below"), 0);
    wchar_t data[32] = {};
    size = sizeof data;
    // An empty subkey name reads the value from the given key itself.
    EXPECT_EQ(QueryValue(below.Get(), L"", L"Name", &type, reinterpret_cast<BYTE*>(data), &size),
              0);
    EXPECT_STREQ(data, L"0123456789");
}

TEST(CompareNoCase, IgnoresCaseAndLimitsLength) {
    EXPECT_EQ(CompareNoCase("Software\\Classes", "SOFTWARE\\classes"), 0);
    EXPECT_NE(CompareNoCase("abc", "abd"), 0);
    // 17 is the length of HKEY_CLASSES_ROOT, so the limited compare stops before the differing x
    // and Y; at 18 it reaches them.
    EXPECT_EQ(CompareNoCaseN("HKEY_CLASSES_ROOTx", "hkey_classes_rootY", 17), 0);
    EXPECT_NE(CompareNoCaseN("HKEY_CLASSES_ROOTx", "hkey_classes_rootY", 18), 0);
    // Stored names, as the registry compares them.
    EXPECT_EQ(CompareNoCase(L"InterFace", L"INTERFACE"), 0);
    // The wide overload folds case beyond ASCII, here for a Cyrillic capital and small letter.
    EXPECT_EQ(CompareNoCase(L"\u0416\u0436", L"\u0436\u0416"), 0);
    EXPECT_LT(CompareNoCase(L"abc", L"abd"), 0);
    EXPECT_GT(CompareNoCase(L"abd", L"ABC"), 0);
}

// Pruning walks upward one level at a time and stops below the root.
TEST(DeletePruned, ValueDeleteRemovesEveryParentLeftEmpty) {
    ScratchKey scratch(HKEY_CURRENT_USER, "HKEY_CURRENT_USER", "Software");
    // A holds B and a value; B holds only C; C holds one value.
    scratch.SetString("A", "Keep", "1");
    scratch.SetString("A\\B\\C", "Last", "1");
    // Deleting Last empties C, and B then holds nothing, so both go; A ends the walk because it
    // still holds Keep. Paths are full text paths that start with the root name.
    EXPECT_EQ(DeleteValuePruned(scratch.Path("A\\B\\C").c_str(), "Last", false), 0);
    EXPECT_FALSE(scratch.Exists("A\\B"));
    EXPECT_TRUE(scratch.Exists("A"));
    EXPECT_TRUE(scratch.HasValue("A", "Keep"));
}

TEST(DeletePruned, ValueDeleteKeepsKeysThatStillHoldSomething) {
    ScratchKey scratch(HKEY_CURRENT_USER, "HKEY_CURRENT_USER", "Software");
    scratch.SetString("Two", "Gone", "1");
    scratch.SetString("Two", "Stays", "1");
    scratch.SetString("Parent", "Only", "1");
    scratch.CreateKey("Parent\\Child");
    EXPECT_EQ(DeleteValuePruned(scratch.Path("Two").c_str(), "Gone", false), 0);
    EXPECT_TRUE(scratch.HasValue("Two", "Stays"));
    // Parent loses its only value but keeps its subkey, so it is not pruned.
    DeleteValuePruned(scratch.Path("Parent").c_str(), "Only", false);
    EXPECT_FALSE(scratch.HasValue("Parent", "Only"));
    EXPECT_TRUE(scratch.Exists("Parent\\Child"));

    // With noPrune the emptied key stays.
    scratch.SetString("Lone", "V", "1");
    EXPECT_EQ(DeleteValuePruned(scratch.Path("Lone").c_str(), "V", true), 0);
    EXPECT_TRUE(scratch.Exists("Lone"));
}

TEST(DeletePruned, DefaultValueIsNamedByNull) {
    ScratchKey scratch(HKEY_CURRENT_USER, "HKEY_CURRENT_USER", "Software");
    scratch.SetString("D", nullptr, "default");
    scratch.SetString("D", "Named", "1");
    EXPECT_EQ(DeleteValuePruned(scratch.Path("D").c_str(), nullptr, false), 0);
    EXPECT_FALSE(scratch.HasValue("D", nullptr));
    EXPECT_TRUE(scratch.HasValue("D", "Named"));
}

TEST(DeletePruned, KeyDeleteStopsAtTheFirstParentThatHoldsSomething) {
    ScratchKey scratch(HKEY_CURRENT_USER, "HKEY_CURRENT_USER", "Software");
    scratch.CreateKey("P\\Q\\R");
    scratch.SetString("P", "Keep", "1");
    // R goes, the emptied Q goes with it, and P stays because it holds a value.
    EXPECT_EQ(DeleteKeyPruned(scratch.Path("P\\Q\\R").c_str(), false), 0);
    EXPECT_FALSE(scratch.Exists("P\\Q"));
    EXPECT_TRUE(scratch.Exists("P"));

    // A key with subkeys is not deleted, and that is the result.
    scratch.CreateKey("S\\T");
    EXPECT_NE(DeleteKeyPruned(scratch.Path("S").c_str(), false), 0);
    EXPECT_TRUE(scratch.Exists("S\\T"));

    scratch.CreateKey("U\\V");
    // With noPrune only V goes, and the emptied U stays.
    EXPECT_EQ(DeleteKeyPruned(scratch.Path("U\\V").c_str(), true), 0);
    EXPECT_TRUE(scratch.Exists("U"));
}

TEST(DeletePruned, NeverOpensOrDeletesARootKey) {
    // An empty key straight below the root: the key goes, the root is not
    // touched, and the key just below the root is never pruned.
    const char* name = "Software\\Holvane-RootPrune";
    // The key has a fixed name, so any leftover from an earlier run is removed first.
    RegDeleteTreeA(HKEY_CURRENT_USER, name);
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              0);
    RegCloseKey(key);
    EXPECT_EQ(DeleteKeyPruned("HKEY_CURRENT_USER\\Software\\Holvane-RootPrune", false), 0);
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, nullptr, L"Software"));

    const char* bad[] = {
        nullptr, "", "HKEY_CURRENT_USER", "HKEY_CURRENT_USER\\", "HKCU\\Software", "NOSUCHROOT\\x"};
    for (const char* path : bad) {
        // Null, empty, a bare root with or without a backslash, an abbreviated root and an unknown
        // root all give ERROR_INVALID_PARAMETER from both functions.
        EXPECT_EQ(DeleteKeyPruned(path, false), ERROR_INVALID_PARAMETER) << (path ? path : "null");
        EXPECT_EQ(DeleteValuePruned(path, "v", false), ERROR_INVALID_PARAMETER);
    }
}
