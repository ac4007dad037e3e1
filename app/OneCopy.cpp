// OneCopy.cpp - the claim on the program folder, and the running copy's main
// window published beside it for later starts.
#include <app/OneCopy.h>

#include <cstdint>
#include <cwchar>

namespace {

// How long a second start waits for the running copy's main window: that
// copy may itself have started a moment before, and shows its window only
// once its settings, texts and skin are read.
constexpr ULONGLONG WindowWaitMs = 30000;
constexpr DWORD PollMs = 50;
constexpr const wchar_t* PublishedWindowSuffix = L".Window";

// The folder of the program file, with its closing backslash, in its long
// spelling: a start through the short (8.3) names is a start of the same folder.
std::wstring ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const DWORD needed = GetLongPathNameW(path.c_str(), nullptr, 0);
    if (needed > 0) {
        std::wstring longPath(needed, L'\0');
        const DWORD length = GetLongPathNameW(path.c_str(), longPath.data(), needed);
        if (length > 0 && length < needed) path = longPath.substr(0, length);
    }
    return path.substr(0, path.rfind(L'\\') + 1);
}

// The running copy's main window, once it has published one that still exists.
HWND PublishedWindow(const std::wstring& name) {
    HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, (name + PublishedWindowSuffix).c_str());
    if (!mapping) return nullptr;
    HWND window = nullptr;
    if (const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof(uint64_t))) {
        window = reinterpret_cast<HWND>(
            static_cast<uintptr_t>(*static_cast<const volatile uint64_t*>(view)));
        UnmapViewOfFile(view);
    }
    CloseHandle(mapping);
    return window && IsWindow(window) ? window : nullptr;
}

bool AskToComeForward(HWND window) {
    // The user started this process: the running copy may take the foreground.
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    AllowSetForegroundWindow(process);
    return PostMessageW(window, OneCopyComeForwardMessage(), 0, 0) != FALSE;
}

}  // namespace

std::wstring OneCopyName(const std::wstring& folder) {
    std::wstring folded = folder;
    if (!folded.empty()) CharUpperBuffW(folded.data(), static_cast<DWORD>(folded.size()));
    // A folder's path may be longer than an object's name may be: its hash
    // (64-bit FNV-1a over the UTF-16 units) stands for it.
    uint64_t hash = 14695981039346656037ull;
    for (const wchar_t unit : folded) {
        hash ^= static_cast<uint16_t>(unit);
        hash *= 1099511628211ull;
    }
    wchar_t digits[17];
    swprintf(digits, 17, L"%016llx", static_cast<unsigned long long>(hash));
    return std::wstring(L"Local\\Holvane-") + digits;
}

UINT OneCopyComeForwardMessage() {
    static const UINT message = RegisterWindowMessageW(L"Holvane.OneCopy.ComeForward");
    return message;
}

TOneCopy::TOneCopy() : FName(OneCopyName(ProgramFolder())) {
    FClaim = CreateMutexW(nullptr, TRUE, FName.c_str());
    // Without a claim to be had the program runs as it would without one.
    if (!FClaim) {
        FClaimed = true;
        return;
    }
    FClaimed = GetLastError() != ERROR_ALREADY_EXISTS || WaitForRunningCopy();
}

TOneCopy::~TOneCopy() {
    if (FPublished) CloseHandle(FPublished);
    if (!FClaim) return;
    if (FClaimed) ReleaseMutex(FClaim);
    CloseHandle(FClaim);
}

// Another copy holds the claim: it is asked to come forward as soon as its
// window is published. A copy that ends meanwhile leaves the claim to this one.
bool TOneCopy::WaitForRunningCopy() {
    const ULONGLONG deadline = GetTickCount64() + WindowWaitMs;
    for (;;) {
        HWND window = PublishedWindow(FName);
        if (window && AskToComeForward(window)) return false;
        const DWORD waited = WaitForSingleObject(FClaim, PollMs);
        if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) return true;
        if (GetTickCount64() >= deadline) return false;
    }
}

void TOneCopy::Publish(HWND window) {
    if (!FPublished)
        FPublished = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        sizeof(uint64_t), (FName + PublishedWindowSuffix).c_str());
    if (!FPublished) return;
    if (void* view = MapViewOfFile(FPublished, FILE_MAP_WRITE, 0, 0, sizeof(uint64_t))) {
        *static_cast<volatile uint64_t*>(view) = reinterpret_cast<uintptr_t>(window);
        UnmapViewOfFile(view);
    }
}
