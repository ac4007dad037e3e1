// RegFixture.h - registry, file and environment fixtures for the engine
// tests: a key tree of the test's own, removed when the test ends, a key
// refused for a while, scratch folders, files read back whole or line by
// line, and environment variables set for one test.
#pragma once

#include <windows.h>
// After windows.h, which the platform headers below need.
#include <gtest/gtest.h>
#include <sddl.h>
#include <support/Files.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// A text of the code page as the platform's wide functions take it.
inline std::wstring Wide(const std::string& text) {
    if (text.empty()) return {};
    int size =
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

// The running test's name, safe for a key or file name.
inline std::string TestName() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/' || c == '\\') c = '_';
    return name;
}

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : FName(name) {
        char old[32767];
        DWORD length = GetEnvironmentVariableA(name, old, sizeof old);
        FHad = length > 0 && length < sizeof old;
        if (FHad) FOld.assign(old, length);
        SetEnvironmentVariableA(name, value.c_str());
    }
    ~ScopedVariable() { SetEnvironmentVariableA(FName, FHad ? FOld.c_str() : nullptr); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* FName;
    bool FHad = false;
    std::string FOld;
};

inline bool KeyPresent(HKEY root, const std::string& subkey) {
    HKEY key;
    if (RegOpenKeyExA(root, subkey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// A key a test works in, named by its root and subkey: its paths, and whether
// keys and values below it are there.
class TestKeyPlace {
public:
    TestKeyPlace(HKEY root, const char* rootName, std::string subkey)
        : FRoot(root), FSubkey(std::move(subkey)), FPath(std::string(rootName) + "\\" + FSubkey) {}

    // Full text path of the key or of one below it ("HKEY_...\...").
    std::string Path(const std::string& below = {}) const {
        return below.empty() ? FPath : FPath + "\\" + below;
    }
    std::string Subkey(const std::string& below = {}) const {
        return below.empty() ? FSubkey : FSubkey + "\\" + below;
    }
    HKEY Root() const { return FRoot; }

    bool Exists(const std::string& below = {}) const { return KeyPresent(FRoot, Subkey(below)); }
    bool HasValue(const std::string& below, const char* name) const {
        return RegGetValueA(FRoot, Subkey(below).c_str(), name, RRF_RT_ANY, nullptr, nullptr,
                            nullptr) == ERROR_SUCCESS;
    }

protected:
    HKEY FRoot;
    std::string FSubkey;
    std::string FPath;
};

// A key below a root, created for the test and deleted with everything below
// it when the fixture goes.
class ScratchKey : public TestKeyPlace {
public:
    ScratchKey(HKEY root, const char* rootName, const std::string& parent)
        : TestKeyPlace(root, rootName, parent + "\\Holvane-" + TestName()) {
        RegDeleteTreeA(FRoot, FSubkey.c_str());
    }
    ~ScratchKey() { RegDeleteTreeA(FRoot, FSubkey.c_str()); }
    ScratchKey(const ScratchKey&) = delete;
    ScratchKey& operator=(const ScratchKey&) = delete;

    void CreateKey(const std::string& below) const {
        HKEY key;
        ASSERT_EQ(RegCreateKeyExA(FRoot, Subkey(below).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    void SetString(const std::string& below, const char* name, const std::string& data,
                   DWORD type = REG_SZ) const {
        ASSERT_EQ(RegSetKeyValueA(FRoot, Subkey(below).c_str(), name, type, data.c_str(),
                                  static_cast<DWORD>(data.size() + 1)),
                  ERROR_SUCCESS);
    }
};

// The access list of a key its users may read but not change, as a user
// without administrator rights finds the keys under HKEY_LOCAL_MACHINE.
inline constexpr const char* ReadOnlyKeyAccess = "D:(A;;KR;;;WD)";

// An existing key not openable for full access until the object goes: by
// default the one access list refuses every access; ReadOnlyKeyAccess lets
// it be read. The handle is opened before the change, so it may put the
// key's own access list back.
class RefusedKey {
public:
    RefusedKey(HKEY root, const std::string& subkey,
               const char* access = "D:(D;;KA;;;WD)(A;;KR;;;WD)") {
        EXPECT_EQ(RegOpenKeyExA(root, subkey.c_str(), 0, READ_CONTROL | WRITE_DAC, &FKey),
                  ERROR_SUCCESS)
            << subkey;
        DWORD size = 0;
        RegGetKeySecurity(FKey, DACL_SECURITY_INFORMATION, nullptr, &size);
        FSaved.resize(size);
        EXPECT_EQ(RegGetKeySecurity(FKey, DACL_SECURITY_INFORMATION, FSaved.data(), &size),
                  ERROR_SUCCESS);
        PSECURITY_DESCRIPTOR refused = nullptr;
        EXPECT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorA(access, SDDL_REVISION_1,
                                                                         &refused, nullptr));
        EXPECT_EQ(RegSetKeySecurity(FKey, DACL_SECURITY_INFORMATION, refused), ERROR_SUCCESS);
        LocalFree(refused);
    }
    ~RefusedKey() {
        RegSetKeySecurity(FKey, DACL_SECURITY_INFORMATION, FSaved.data());
        RegCloseKey(FKey);
    }
    RefusedKey(const RefusedKey&) = delete;
    RefusedKey& operator=(const RefusedKey&) = delete;

private:
    HKEY FKey = nullptr;
    std::vector<BYTE> FSaved;
};

// A folder of the test's own in the temp folder, removed with its files.
class ScratchFolder {
public:
    ScratchFolder() {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        FPath = std::string(temp) + "holvane-" + TestName() + "\\";
        RemoveFolder(FPath);
        CreateDirectoryA(FPath.c_str(), nullptr);
    }
    ~ScratchFolder() { RemoveFolder(FPath); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return FPath; }
    std::string File(const std::string& name, const std::string& content = "x") const {
        std::string path = FPath + name;
        HANDLE file =
            CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
        CloseHandle(file);
        return path;
    }
    std::string Folder(const std::string& name) const {
        std::string path = FPath + name;
        CreateDirectoryA(path.c_str(), nullptr);
        return path;
    }
    // The same by the name the file system stores, which the code page may
    // not hold.
    std::wstring File(const std::wstring& name) const {
        std::wstring path = Wide(FPath) + name;
        HANDLE file =
            CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        EXPECT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
        return path;
    }
    std::wstring Folder(const std::wstring& name) const {
        std::wstring path = Wide(FPath) + name;
        EXPECT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
        return path;
    }

private:
    std::string FPath;
};

// A share that answers, for one test: Wine serves \\server\share from the
// prefix's dosdevices\unc\server\share folder, which is made here through
// the drive that shows the host's root, and removed with what it holds.
class ScratchShare {
public:
    ScratchShare() {
        FServer = "holvane-" + TestName();
        std::replace(FServer.begin(), FServer.end(), '.', '-');
        char prefix[MAX_PATH] = "";
        GetEnvironmentVariableA("WINEPREFIX", prefix, MAX_PATH);
        EXPECT_EQ(prefix[0], '/') << "the prefix's host folder is not known";
        std::string unc = std::string("Z:") + prefix + "\\dosdevices\\unc\\";
        std::replace(unc.begin(), unc.end(), '/', '\\');
        CreateDirectoryA(unc.c_str(), nullptr);
        FHostFolder = unc + FServer + "\\";
        RemoveFolder(FHostFolder);
        EXPECT_TRUE(CreateDirectoryA(FHostFolder.c_str(), nullptr));
        EXPECT_TRUE(CreateDirectoryA((FHostFolder + "share").c_str(), nullptr));
    }
    ~ScratchShare() { RemoveFolder(FHostFolder); }
    ScratchShare(const ScratchShare&) = delete;
    ScratchShare& operator=(const ScratchShare&) = delete;

    // "\\server\share\", as the programs name it.
    std::string Path() const { return "\\\\" + FServer + "\\share\\"; }
    std::string File(const std::string& name) const {
        std::string path = Path() + name;
        HANDLE file =
            CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        EXPECT_NE(file, INVALID_HANDLE_VALUE) << path;
        CloseHandle(file);
        return path;
    }

private:
    std::string FServer;
    std::string FHostFolder;
};

// A drive letter that isn't there now, as a USB stick not plugged in or a
// network drive not mapped: one with no drive behind it.
inline char AbsentDriveLetter() {
    for (char letter = 'Q'; letter <= 'Y'; ++letter)
        if (GetDriveTypeA((std::string(1, letter) + ":\\").c_str()) == DRIVE_NO_ROOT_DIR)
            return letter;
    ADD_FAILURE() << "every drive letter from Q to Y is in use";
    return 'Q';
}

// The whole content of a file, as bytes.
inline std::string ReadFileText(const std::string& path) { return ReadWholeFile(path); }

// The lines of an ini file's text (without line ends), in file order.
inline std::vector<std::string> FileLines(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream text(ReadFileText(path));
    for (std::string line; std::getline(text, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}
