// RepairBench.cpp - times a repair (TrkClean) of many value entries by the
// engine as it is built, which pumps its caller's messages while it saves
// and deletes them, against the same engine built with a pump that does
// nothing (tresk_unpumped.dll, WithoutPumping.cpp): the same registry and
// file work, without the pumping. Both libraries are loaded side by side and
// take turns, each round in the other order; the fastest round of each counts,
// as other work on the machine only ever adds time. A window of this thread has a
// timer of the shortest period, so that every pump finds a message to
// dispatch, as the main window's painting and timer give it one.
//
//   repair_bench.exe [--entries N] [--runs N]
#include <support/Files.h>
#include <tresk.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchTiming.h"

namespace {

const char kKeySubkey[] = "Software\\HolvaneBench-Repair\\Run";
const char kKeyPath[] = "HKEY_CURRENT_USER\\Software\\HolvaneBench-Repair\\Run";
const char kBenchSubkey[] = "Software\\HolvaneBench-Repair";

std::string Folder() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    return std::string(temp) + "holvane-repair-bench\\";
}

std::string EntryName(unsigned i) {
    char name[32];
    snprintf(name, sizeof name, "Entry%05u", i);
    return name;
}

// The key with its entries: Run values naming programs that exist nowhere.
void FillKey(unsigned entries) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kKeySubkey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        throw std::runtime_error(std::string("cannot create ") + kKeyPath);
    for (unsigned i = 0; i < entries; ++i) {
        const std::string name = EntryName(i);
        const std::string target = "C:\\Holvane-bench-missing\\" + name + ".exe";
        RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(target.c_str()),
                       static_cast<DWORD>(target.size() + 1));
    }
    RegCloseKey(key);
}

// The selection a repair of every entry hands the engine.
class Selection {
public:
    explicit Selection(unsigned entries) : FNames(entries), FEntries(entries), FNodes(entries) {
        for (unsigned i = 0; i < entries; ++i) {
            FNames[i] = EntryName(i);
            FEntries[i] = {0,
                           uint32_t{ScanStartup} | EntryKindValue | ReasonFileMissing,
                           nullptr,
                           nullptr,
                           FPath.data(),
                           FNames[i].data(),
                           nullptr};
            FNodes[i] = {static_cast<int32_t>(i), &FEntries[i],
                         i + 1 < entries ? &FNodes[i + 1] : nullptr};
        }
    }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    SelectedEntry* First() { return FNodes.data(); }
    uint32_t Count() const { return static_cast<uint32_t>(FNodes.size()); }

private:
    std::string FPath = kKeyPath;
    std::vector<std::string> FNames;
    std::vector<ScanEntry> FEntries;
    std::vector<SelectedEntry> FNodes;
};

// One build of the engine, loaded from the benchmark's folder.
struct Engine {
    explicit Engine(const char* file) : Name(file) {
        Module = LoadLibraryA(file);
        if (!Module) throw std::runtime_error(std::string("cannot load ") + file);
        SetConfig = reinterpret_cast<decltype(SetConfig)>(
            reinterpret_cast<void*>(GetProcAddress(Module, "TrkSetConfig")));
        Clean = reinterpret_cast<decltype(Clean)>(
            reinterpret_cast<void*>(GetProcAddress(Module, "TrkClean")));
        if (!SetConfig || !Clean) throw std::runtime_error(std::string("no exports in ") + file);
        EngineConfig config{};
        const std::string folder = Folder();
        const std::string index = folder + "Rescue.dat";
        folder.copy(config.rescueFolder, EnginePathSize - 1);
        index.copy(config.rescueIndexPath, EnginePathSize - 1);
        SetConfig(&config);
    }
    const char* Name;
    HMODULE Module = nullptr;
    int32_t(WINAPI* SetConfig)(const EngineConfig*) = nullptr;
    uint32_t(WINAPI* Clean)(SelectedEntry*, uint32_t) = nullptr;
    std::vector<double> Times;
};

unsigned g_dispatched = 0;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        ++g_dispatched;
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

double Fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

// One repair of every entry; the key must be empty afterwards.
void Repair(Engine& engine, Selection& selection, unsigned* dispatched) {
    FillKey(selection.Count());
    Sleep(2 * USER_TIMER_MINIMUM);  // a timer message is due when the repair starts
    g_dispatched = 0;
    uint32_t result = 0;
    engine.Times.push_back(
        Seconds([&] { result = engine.Clean(selection.First(), selection.Count()); }));
    *dispatched = g_dispatched;
    if (result) throw std::runtime_error("TrkClean failed: " + std::to_string(result));
    HKEY left = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kKeySubkey, 0, KEY_READ, &left) == ERROR_SUCCESS) {
        RegCloseKey(left);
        throw std::runtime_error(std::string("the repair left ") + kKeyPath);
    }
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

bool ReadOption(int argc, char** argv, int* at, const char* name, unsigned* value) {
    if (strcmp(argv[*at], name) != 0 || *at + 1 >= argc) return false;
    *value = static_cast<unsigned>(strtoul(argv[++*at], nullptr, 10));
    return true;
}

void Run(unsigned entries, unsigned runs) {
    RemoveFolder(Folder());
    if (!CreateDirectoryA(Folder().c_str(), nullptr))
        throw std::runtime_error("cannot make " + Folder());
    Engine pumped("tresk.dll"), unpumped("tresk_unpumped.dll");
    Selection selection(entries);

    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "HolvaneRepairBench";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowA(windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                windowClass.hInstance, nullptr);
    SetTimer(window, 1, USER_TIMER_MINIMUM, nullptr);

    unsigned dispatched = 0, unpumpedDispatched = 0;
    for (unsigned round = 0; round < runs; ++round) {
        Engine* first = round % 2 ? &unpumped : &pumped;
        Engine* second = round % 2 ? &pumped : &unpumped;
        Repair(*first, selection, first == &pumped ? &dispatched : &unpumpedDispatched);
        Repair(*second, selection, second == &pumped ? &dispatched : &unpumpedDispatched);
    }
    KillTimer(window, 1);
    DestroyWindow(window);
    RegDeleteTreeA(HKEY_CURRENT_USER, kBenchSubkey);
    RemoveFolder(Folder());

    const double with = Fastest(pumped.Times), without = Fastest(unpumped.Times);
    printf("TrkClean of %u value entries under HKEY_CURRENT_USER\\%s, fastest of %u runs.\n",
           entries, kKeySubkey, runs);
    printf("%-46s %8.3f s   (%u timer messages dispatched in the last run)\n",
           "pumping the caller's messages", with, dispatched);
    printf("%-46s %8.3f s   (%u)\n", "the same engine with a pump that does nothing", without,
           unpumpedDispatched);
    printf("ratio %.3f   target at most 1.05: %s\n", with / without,
           with / without <= 1.05 ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv) {
    unsigned entries = 5000, runs = 5;
    for (int at = 1; at < argc; ++at) {
        if (!ReadOption(argc, argv, &at, "--entries", &entries) &&
            !ReadOption(argc, argv, &at, "--runs", &runs)) {
            fprintf(stderr, "unknown argument %s\n", argv[at]);
            return 2;
        }
    }
    try {
        Run(entries, runs < 1 ? 1 : runs);
    } catch (const std::exception& error) {
        RegDeleteTreeA(HKEY_CURRENT_USER, kBenchSubkey);
        fprintf(stderr, "repair_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
