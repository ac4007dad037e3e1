// globals.cpp - the settings store, the engine paths and the small shared
// helpers.
#include <app/ScanCategories.h>
#include <app/globals.h>
#include <classlib/SysUtils.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <variant>
#include <vector>

// These are the process's settings. LoadSettingsFrom resets and refills them.
TAppSettings AppSettings;
// This is the nesting depth of BeginBusyCursor and EndBusyCursor calls.
int32_t BusyCursorDepth = 0;

// This is a replaceable hook. The default shows a box with no owner window, so it needs no form;
// LoadSettingsFrom and LoadLanguage report through it.
TMessageBoxEvent OwnerlessMessageBox = [](const std::string& text, const std::string& caption,
                                          UINT flags) {
    return ::MessageBoxA(nullptr, text.c_str(), caption.c_str(), flags);
};

// OpenLink starts every link through this replaceable hook, and the default hands the info to
// ShellExecuteExA.
TShellExecuteEvent ShellExecuteLink = [](SHELLEXECUTEINFOA& info) {
    return ::ShellExecuteExA(&info);
};

namespace {

constexpr const char* SCannotSaveConfig = "Cann't save config to file %s !";
constexpr const char* CopyrightKey = "Copyright";
constexpr const char* VersionKey = "Version";
// This subfolder of the program folder holds the rescue files set up by InitEnginePaths.
constexpr const char* BackupFolderName = "backup";
constexpr const char* RescueIndexName = "Rescue.ini";

// --- Section "system" ------------------------------------------------------------------------

using TStateField =
    std::variant<bool TGlobalVars::*, int32_t TGlobalVars::*, std::string TGlobalVars::*>;

// Each entry pairs a key name with a pointer to a TGlobalVars member. The type the variant holds
// chooses between the bool, integer and string read and write.
struct TStateKey {
    std::string Name;
    TStateField Field;
};

// The state keys in the order they are read and written: the options, dates
// and counters, then the category boxes.
std::vector<TStateKey> MakeStateKeys() {
    // This order is both the reading and the writing order. One key per scan category is added
    // after these.
    std::vector<TStateKey> keys = {
        {"StartWhenSystemBoots", &TGlobalVars::StartWhenSystemBoots},
        {"StartScanWhenStarts", &TGlobalVars::StartScanWhenStarts},
        {"StartMin", &TGlobalVars::StartMin},
        {"ConfirmBackups", &TGlobalVars::ConfirmBackups},
        {"LastScanDateTime", &TGlobalVars::LastScanDateTime},
        {"LastScanResult", &TGlobalVars::LastScanResult},
        {"LastRegistryDefragDateTime", &TGlobalVars::LastRegistryDefragDateTime},
        {"LastRegistryBackupDateTime", &TGlobalVars::LastRegistryBackupDateTime},
        {"InvalidRegistryEntriesFoundToDate", &TGlobalVars::InvalidRegistryEntriesFoundToDate},
        {"RegistryErrorsFixedToDate", &TGlobalVars::RegistryErrorsFixedToDate},
    };
    for (const TScanCategoryInfo& category : ScanCategoryInfo)
        keys.push_back({category.SettingsKey(), category.Setting});
    return keys;
}

// This is built once, and both ReadStateSettings and WriteStateSettings walk it, so reading and
// writing cannot drift apart.
const std::vector<TStateKey> StateKeys = MakeStateKeys();

// This merges the lambdas into one visitor, so std::visit calls the one whose parameter matches
// the member pointer held.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

// Each key read with its field's current value as the default.
void ReadStateSettings(const TCustomIniFile& ini, TGlobalVars& vars) {
    for (const TStateKey& key : StateKeys) {
        std::visit(Overloaded{
                       [&](bool TGlobalVars::*field) {
                           // A key the file lacks keeps the field's current value, which after
                           // LoadSettingsFrom's reset is the TAppSettings default.
                           vars.*field = ini.ReadBool(SystemSection, key.Name, vars.*field);
                       },
                       [&](int32_t TGlobalVars::*field) {
                           vars.*field = ini.ReadInteger(SystemSection, key.Name, vars.*field);
                       },
                       [&](std::string TGlobalVars::*field) {
                           vars.*field = ini.ReadString(SystemSection, key.Name, vars.*field);
                       },
                   },
                   key.Field);
    }
}

void ReadSettings(const TCustomIniFile& ini, TAppSettings& settings) {
    settings.Copyright = ini.ReadString(SystemSection, CopyrightKey, DefaultCopyright);
    settings.Version = ini.ReadString(SystemSection, VersionKey, DefaultVersion);
    ReadStateSettings(ini, settings);
    ReadSettingsFolders(ini, settings);
}

// --- Section "Form" --------------------------------------------------------------------------

constexpr const char* LeftKey = "x";
constexpr const char* TopKey = "y";
constexpr const char* MaximizedKey = "maximized";

// A blank or whitespace-only name means the settings file, so "  " gives
// AppSettings.ConfigFilePath.
std::string FormPositionFileName(const std::string& fileName) {
    return Trim(fileName).empty() ? AppSettings.ConfigFilePath : fileName;
}

// --- Engine paths ----------------------------------------------------------------------------

// Copies path with its zero into field when both fit; the field stays as it is otherwise.
void CopyEnginePath(char (&field)[EnginePathSize], const std::string& path) {
    // The path's size must be below the field's size because the terminating zero takes one more
    // char. With a size of 8, a 7-character path fits and an 8-character one is skipped.
    if (path.size() < EnginePathSize) std::memcpy(field, path.c_str(), path.size() + 1);
}

}  // namespace

// --- Settings --------------------------------------------------------------------------------

bool LoadSettings() { return LoadSettingsFrom(ProgramFolder()); }

bool LoadSettingsFrom(const std::string& programFolder) {
    // Everything is reset first, so values from an earlier load do not survive a second one.
    AppSettings = TAppSettings{};
    AppSettings.Copyright = DefaultCopyright;
    AppSettings.Version = DefaultVersion;
    // The trailing backslash lets file names be appended directly, so "C:\Prog" becomes "C:\Prog\"
    // followed by SettingsFileName.
    AppSettings.ExePath = EnsureTrailingBackslash(programFolder);
    AppSettings.ConfigFilePath = AppSettings.ExePath + SettingsFileName;
    // The skin and the language file of the defaults are found also when the
    // settings file cannot be written or read: a folder the user may not
    // write looks as any other.
    static_cast<TSettingsPaths&>(AppSettings) = SettingsPaths(AppSettings.ExePath, AppSettings);
    // A missing file is first written with the defaults. If that fails, the defaults stay in
    // AppSettings and false is returned after the message.
    if (!FileExists(AppSettings.ConfigFilePath) && !WriteDefaultSettings()) {
        OwnerlessMessageBox(Format(SCannotSaveConfig, {AppSettings.ConfigFilePath}),
                            SWriteFileError, MB_ICONERROR);
        return false;
    }
    try {
        // Section "system" read from the file once, every key from memory.
        ReadSettings(TMemIniFile(AppSettings.ConfigFilePath), AppSettings);
        // The paths are worked out again because the file just read may name other folders or
        // another language file.
        static_cast<TSettingsPaths&>(AppSettings) = SettingsPaths(AppSettings.ExePath, AppSettings);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool WriteDefaultSettings() {
    try {
        TIniFile ini(AppSettings.ConfigFilePath);
        WriteStateSettings(ini);
        ini.WriteString(SystemSection, SkinsDirKey, DefaultSkinsDir);
        ini.WriteString(SystemSection, LanguagesDirKey, DefaultLanguagesDir);
        ini.WriteString(SystemSection, LanguageFileKey, DefaultLanguageFile);
        ini.WriteString(SystemSection, CopyrightKey, DefaultCopyright);
        ini.WriteString(SystemSection, VersionKey, DefaultVersion);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// Nothing is caught here, so a failing write throws to the caller; WriteDefaultSettings turns that
// into false.
void WriteStateSettings(const TIniFile& ini) {
    const TGlobalVars& vars = AppSettings;
    for (const TStateKey& key : StateKeys) {
        std::visit(Overloaded{
                       [&](bool TGlobalVars::*field) {
                           ini.WriteBool(SystemSection, key.Name, vars.*field);
                       },
                       [&](int32_t TGlobalVars::*field) {
                           ini.WriteInteger(SystemSection, key.Name, vars.*field);
                       },
                       [&](std::string TGlobalVars::*field) {
                           ini.WriteString(SystemSection, key.Name, vars.*field);
                       },
                   },
                   key.Field);
    }
}

// --- Window position -------------------------------------------------------------------------

void SaveFormPosition(const std::string& section, const TCustomForm& form,
                      const std::string& fileName) {
    // Only the position and the maximised flag are stored, not the size.
    TIniFile ini(FormPositionFileName(fileName));
    ini.WriteInteger(section, LeftKey, form.Left());
    ini.WriteInteger(section, TopKey, form.Top());
    ini.WriteBool(section, MaximizedKey, form.WindowState() == wsMaximized);
}

bool LoadFormPosition(const std::string& section, TCustomForm& form, const std::string& fileName) {
    TMemIniFile ini(FormPositionFileName(fileName));
    // A missing key leaves the form where it is, and an unstored flag means not maximised.
    bool maximized = ini.ReadBool(section, MaximizedKey, false);
    int left = ini.ReadInteger(section, LeftKey, form.Left());
    int top = ini.ReadInteger(section, TopKey, form.Top());
    // A maximised window stands a few pixels off the screen's corner.
    form.SetLeft(std::max(left, 0));
    form.SetTop(std::max(top, 0));
    form.SetWindowState(maximized ? wsMaximized : wsNormal);
    // This always returns true, even when no file or section exists.
    return true;
}

// --- Engine paths ----------------------------------------------------------------------------

void InitEnginePaths() {
    // Both are value-initialised again, so any field not set below starts out zeroed.
    ScanMonitor = TScanMonitor{};
    AppEngineConfig = EngineConfig{};
    // With an ExePath of "C:\Prog\", the folder is "C:\Prog\backup\" and the index is
    // "C:\Prog\backup\Rescue.ini".
    std::string folder = EnsureTrailingBackslash(AppSettings.ExePath + BackupFolderName);
    CopyEnginePath(AppEngineConfig.rescueFolder, folder);
    CopyEnginePath(AppEngineConfig.rescueIndexPath, folder + RescueIndexName);
    // The folder and any missing parents are created only when absent, and the result is not
    // checked.
    if (!DirectoryExists(folder)) ForceDirectories(folder);
}

// --- Small helpers ---------------------------------------------------------------------------

std::string CurrentDateTimeText() { return FormatDateTime(DateTimeTextFormat, Now()); }

void OpenLink(const std::string& link) {
    TBusyCursor busy;
    // A blank or whitespace-only link starts nothing.
    if (Trim(link).empty()) return;
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    // SEE_MASK_NOCLOSEPROCESS returns a process handle, which must then be closed.
    // SEE_MASK_FLAG_NO_UI keeps the shell from showing error dialogs.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_DDEWAIT | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = "Open";
    info.lpFile = link.c_str();
    info.nShow = SW_SHOWNORMAL;
    // The started program is not waited for; its process handle is let go at once.
    if (ShellExecuteLink(info) && info.hProcess) CloseHandle(info.hProcess);
}

// Unlike OwnerlessMessageBox, this goes through the Application object.
int32_t ShowMessageBox(const std::string& text, const std::string& caption, uint32_t flags) {
    return Application->MessageBox(text, caption, flags);
}

void BeginBusyCursor() {
    // Each call adds one level, and the hourglass is set every time.
    ++BusyCursorDepth;
    Screen->SetCursor(crHourGlass);
}

void EndBusyCursor() {
    // An unmatched End is ignored, so the depth never drops below zero. Begin, Begin, End leaves
    // depth 1 and keeps the hourglass; the next End reaches 0 and restores the default cursor.
    if (BusyCursorDepth <= 0) return;
    if (--BusyCursorDepth == 0) Screen->SetCursor(crDefault);
}
