// Icon locations and type library paths in the forms real Windows machines
// hold and no plain file path shows: a Store app's icon as a resource of its
// package, an icon as a resource of a file, a type library inside the
// program or library it describes. Run through the File Types and COM scans.
#include "ScanFixtures.h"

namespace {

const std::string kRoot = "HKEY_CLASSES_ROOT\\";

std::string SystemFolder() {
    char folder[MAX_PATH];
    UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    EXPECT_TRUE(length > 0 && length < MAX_PATH);
    return folder;
}

}  // namespace

TEST(ResourceTargets, WhatWindowsFindsIsNeverReportedAndWhatIsMissingStillIs) {
    ScratchFolder folder;
    folder.Folder("Acme App");
    const std::string program = folder.File("Acme App\\App.exe");
    const std::string engine = folder.File("SyncEngine.dll");
    const std::string icons = folder.File("icons.dll");
    const std::string library = folder.File("acme.tlb");
    const std::string lookalike = folder.Folder("Lookalike.exe");
    const std::string gone = folder.Path() + "gone.dll";

    // Each location is the DefaultIcon of a class of the file types and of a
    // class id; written as Windows writes them, by their stored text.
    struct Icon {
        std::wstring location;
        bool valid;
    };
    const Icon iconCases[] = {
        {L"@{Microsoft.Windows.Photos_2018.18022.15810.0_x64__8wekyb3d8bbwe?ms-resource://"
         L"Microsoft.Windows.Photos/Files/Assets/PhotosAppList.png}",
         true},
        {L"@{Microsoft.ZuneVideo_10.18011.12011.0_x64__8wekyb3d8bbwe?ms-resource://"
         L"Microsoft.ZuneVideo/Files/Assets/Video.png}",
         true},
        {L"ms-resource://Microsoft.Windows.Photos/Files/Assets/Photos.png", true},
        {L"@%SystemRoot%\\system32\\shell32.dll,-21", true},
        {Wide("@" + icons + ",-5"), true},
        {Wide("@" + gone + ",-5"), false},
        {Wide(folder.Path() + "gone.ico"), false},
        // The icon locations of old: a placeholder, an index, a quoted path.
        {L"%1", true},
        {Wide(icons + ",0"), true},
        {Wide("\"" + program + "\",1"), true},
    };
    // Each path is the win32 file of one locale of a type library.
    struct Library {
        std::string path;
        bool valid;
    };
    const Library libraryCases[] = {
        {program + "\\1", true},    {engine + "\\2", true},          {library, true},
        {gone + "\\1", false},      {SystemFolder() + "\\1", false},  // a folder, then digits
        {lookalike + "\\1", false},  // a folder named like a program
    };

    ClassesKeys keys;
    std::vector<std::pair<std::string, uint32_t>> expected;  // key path, last code
    for (size_t i = 0; i < std::size(iconCases); ++i) {
        const Icon& icon = iconCases[i];
        const std::string name = OwnName("icon" + std::to_string(i));
        const std::string progId = keys.Own(name);
        const std::string clsid = keys.Own("CLSID\\{" + name + "}");
        keys.Set(progId, nullptr, "Acme document");
        keys.SetText(progId + "\\DefaultIcon", icon.location, REG_EXPAND_SZ);
        keys.SetText(clsid + "\\DefaultIcon", icon.location, REG_EXPAND_SZ);
        expected.emplace_back(kRoot + progId + "\\DefaultIcon", icon.valid ? 0x4200 : 0x4205);
        expected.emplace_back(kRoot + clsid + "\\DefaultIcon", icon.valid ? 0x1200 : 0x1205);
    }
    const std::string version = keys.Own("TypeLib\\{" + OwnName("lib") + "}") + "\\1.0";
    for (size_t i = 0; i < std::size(libraryCases); ++i) {
        const std::string win32 = version + "\\" + std::to_string(i) + "\\win32";
        keys.SetText(win32, Wide(libraryCases[i].path));
        expected.emplace_back(kRoot + win32, libraryCases[i].valid ? 0x1200 : 0x1205);
    }

    ScanRecorder recorder;
    TrkScan(ScanFileTypes);
    TrkScan(ScanCOM);

    for (const auto& [keyPath, code] : expected)
        EXPECT_EQ(recorder.LastCode(keyPath), code) << keyPath;
}
