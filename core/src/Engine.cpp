// Engine.cpp - load and unload, the monitor and configuration exports, the
// reporter and the result list.
#include "Engine.h"

#include <shlobj.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "FileUtil.h"
#include "Registry.h"
#include "RegistryText.h"

// Shared by every function and export below: InitEngine fills it, ShutdownEngine empties its
// folder strings and result list, and ReportEntry appends to that list.
EngineState g_engine;

namespace {

// The path of a shell folder with a trailing backslash; empty when the shell
// can't find it. A user's folders may be named in any script.
std::wstring ShellFolderPath(int csidl) {
    LPITEMIDLIST idList = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &idList)) || !idList) return {};
    wchar_t path[MAX_PATH] = {};
    std::wstring result;
    if (SHGetPathFromIDListW(idList, path)) result = path;
    // The ID list is freed whether or not it could be turned into a path, so a failed conversion
    // leaves an empty result without leaking it.
    CoTaskMemFree(idList);
    AppendBackslash(result);
    return result;
}

std::wstring WindowsFolder() {
    wchar_t buffer[EnginePathSize] = {};
    UINT length = GetWindowsDirectoryW(buffer, EnginePathSize);
    // A length of zero means the call failed; a length at or above the buffer size means the path
    // did not fit, so an empty string is returned rather than a cut-off path.
    if (length == 0 || length >= EnginePathSize) return {};
    return buffer;
}

// Copies a text field of the boundary record, never past its 520 bytes.
void CopyConfigText(char (&to)[EnginePathSize], const char (&from)[EnginePathSize]) {
    // The length is capped at 519, so even a source without a terminator copies at most 519 bytes
    // and still gets a terminating zero.
    size_t length = strnlen(from, EnginePathSize - 1);
    memcpy(to, from, length);
    to[length] = '\0';
}

void SetConfigText(char (&to)[EnginePathSize], const std::string& from) {
    // A text of 520 bytes or more is cut to its first 519, keeping room for the terminator.
    size_t length = from.size() < EnginePathSize ? from.size() : EnginePathSize - 1;
    memcpy(to, from.data(), length);
    to[length] = '\0';
}

char* CopyText(const char* text, bool* failed) {
    if (!text) return nullptr;
    char* copy = _strdup(text);
    // The flag is only ever set, never cleared, so one flag shared by several calls records
    // whether any copy failed; a null text yields null without counting as a failure.
    if (!copy) *failed = true;
    return copy;
}

// The interface's form of a text that names the entry: null when the code
// page cannot hold it exactly (*nameable cleared), as for a null text.
std::optional<std::string> NamingText(const wchar_t* stored, bool* nameable) {
    if (!stored) return std::nullopt;
    AnsiText ansi = ToAnsi(stored);
    // Like the flag in CopyText, nameable is only cleared, so path and name can share it and one
    // check covers both.
    if (!ansi.exact) *nameable = false;
    return std::move(ansi.text);
}

std::optional<std::string> ShownText(const wchar_t* stored) {
    if (!stored) return std::nullopt;
    return ToAnsi(stored).text;
}

const char* TextOrNull(const std::optional<std::string>& text) {
    return text ? text->c_str() : nullptr;
}

}  // namespace

void InitEngine() {
    g_engine.monitor = ScanMonitor{};
    g_engine.fontsFolder = ShellFolderPath(CSIDL_FONTS);
    g_engine.recentFolder = ShellFolderPath(CSIDL_RECENT);
    g_engine.mediaFolder = WindowsFolder();
    AppendBackslash(g_engine.mediaFolder);
    g_engine.mediaFolder += L"Media\\";
    std::string host = HostFolder();
    g_engine.historyConfigPath = host + "HistoryConfig.ini";
    SetConfigText(g_engine.config.rescueFolder, host + "Rescue\\");
    SetConfigText(g_engine.config.rescueIndexPath, host + "Rescue\\Rescue.dat");
    g_engine.status = StatusLoaded;
    g_engine.stopRequested = 0;
    g_engine.results = ScanResultList{};
}

void ShutdownEngine() {
    g_engine.fontsFolder.clear();
    g_engine.recentFolder.clear();
    g_engine.mediaFolder.clear();
    g_engine.historyConfigPath.clear();
    // This frees the whole chain and nulls head; tail must be cleared separately because
    // FreeScanEntries only touches the holder it is given.
    FreeScanEntries(&g_engine.results.head, true);
    g_engine.results.tail = nullptr;
}

void FreeScanEntries(ScanEntry** holder, bool followNext) {
    if (!holder) return;
    ScanEntry* entry = *holder;
    *holder = nullptr;
    while (entry) {
        ScanEntry* next = entry->next;
        free(entry->title);
        free(entry->target);
        free(entry->keyPath);
        free(entry->entryName);
        free(entry);
        // With followNext false only this record is freed and its next entry is left alone.
        if (!followNext) break;
        entry = next;
    }
}

DWORD ReportEntry(const wchar_t* title, const wchar_t* keyPath, const wchar_t* entryName,
                  const wchar_t* target, ScanEntryCode code, double percent, int invalid) {
    bool nameable = true;
    std::optional<std::string> path = NamingText(keyPath, &nameable);
    std::optional<std::string> name = NamingText(entryName, &nameable);
    // These checks run before any allocation, so a skipped entry costs nothing and still returns
    // 0.
    if (!nameable || (name && name->size() >= RegNameSize)) return 0;
    std::optional<std::string> shownTitle = ShownText(title);
    std::optional<std::string> shownTarget = ShownText(target);

    // calloc zeroes the record, so next and any text not yet copied are null, which lets
    // FreeScanEntries release a half-filled record.
    auto* entry = static_cast<ScanEntry*>(calloc(1, sizeof(ScanEntry)));
    if (!entry) return ERROR_OUTOFMEMORY;
    bool failed = false;
    entry->title = CopyText(TextOrNull(shownTitle), &failed);
    entry->keyPath = CopyText(TextOrNull(path), &failed);
    entry->entryName = CopyText(TextOrNull(name), &failed);
    entry->target = CopyText(TextOrNull(shownTarget), &failed);
    if (failed) {
        FreeScanEntries(&entry, false);
        return ERROR_OUTOFMEMORY;
    }
    entry->code = code;
    ScanEntryCallback onEntry = g_engine.monitor.onEntry;
    if (invalid) {
        ScanResultList& results = g_engine.results;
        // Appending at the tail keeps invalid entries in report order; the list owns them until
        // ShutdownEngine.
        if (results.tail)
            results.tail->next = entry;
        else
            results.head = entry;
        results.tail = entry;
        if (onEntry) onEntry(entry, percent);
    } else {
        // The reason bits are masked out, and the record is freed right after the callback, so the
        // callback must not keep the pointer.
        entry->code = code & ~EntryReasonMask;
        if (onEntry) onEntry(entry, percent);
        FreeScanEntries(&entry, false);
    }
    return 0;
}

static double PercentWithDivisor(uint32_t index, double divisor) {
    // For example, ProgressPercent(3, 5) divides by 4 and gives 75. A count of 1 gives a divisor
    // of 0 and a count of 0 gives -1, and both return 100.
    if (divisor <= 0) return 100.0;
    double percent = static_cast<double>(index) * 100.0 / divisor;
    return percent > 100.0 ? 100.0 : percent;
}

double ProgressPercent(uint32_t index, uint32_t count) {
    // The count becomes a double before the subtraction, so a count of 0 gives -1 rather than
    // wrapping around.
    return PercentWithDivisor(index, static_cast<double>(count) - 1.0);
}

double ProgressPercentFileTypes(uint32_t index, uint32_t count) {
    // With count 12 and index 10, the divisor is 4 and 250 is capped to 100.
    return PercentWithDivisor(index, static_cast<double>(count) - 8.0);
}

extern "C" {

void WINAPI TrkSetMonitor(ScanEntryCallback onEntry, ScanStartCallback onStart,
                          ScanEndCallback onEnd) {
    // All three callbacks are replaced together; a null onEntry makes ReportEntry skip its
    // callback.
    g_engine.monitor = ScanMonitor{onEntry, onStart, onEnd};
}

uint32_t WINAPI TrkGetStatus() { return g_engine.status; }

int32_t WINAPI TrkGetConfig(EngineConfig* config) {
    if (config) {
        CopyConfigText(config->rescueFolder, g_engine.config.rescueFolder);
        CopyConfigText(config->rescueIndexPath, g_engine.config.rescueIndexPath);
    }
    // A null config copies nothing; the result is whatever last error the thread holds, because
    // neither copy sets one.
    return static_cast<int32_t>(GetLastError());
}

int32_t WINAPI TrkSetConfig(const EngineConfig* config) {
    if (config) {
        CopyConfigText(g_engine.config.rescueFolder, config->rescueFolder);
        CopyConfigText(g_engine.config.rescueIndexPath, config->rescueIndexPath);
    }
    return static_cast<int32_t>(GetLastError());
}

// StopRequested reads this flag.
void WINAPI TrkStopScan() { InterlockedExchange(&g_engine.stopRequested, 1); }

}  // extern "C"
