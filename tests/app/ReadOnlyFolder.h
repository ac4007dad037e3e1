// ReadOnlyFolder.h - a folder that no program may change while the object
// lives, as a program folder under Program Files is for a user without
// administrator rights.
//
//   TReadOnlyFolder   the folder and everything in it flagged immutable in
//                     the host's file system, the flag taken off again when
//                     the object goes
//
// The tests run as root, whom file permissions do not stop; the immutable
// flag does. It is set by the host's chattr, started as a host program: Wine
// does not wait for one, so each change is waited for by its effect.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

#include "WindowFixture.h"

class TReadOnlyFolder {
public:
    // folder ends with "\".
    explicit TReadOnlyFolder(std::string folder) : FFolder(std::move(folder)) {
        Flag(FFolder, "+i");
        FFlagged = WaitUntil([this] { return !Writable(FFolder); }, 10000);
    }
    ~TReadOnlyFolder() { Release(FFolder); }
    TReadOnlyFolder(const TReadOnlyFolder&) = delete;
    TReadOnlyFolder& operator=(const TReadOnlyFolder&) = delete;

    // Whether the folder became read-only.
    bool Flagged() const { return FFlagged; }

    // Takes the flag off the folder and everything in it, also one that a
    // test ended early left flagged; true once the folder may be written.
    static bool Release(const std::string& folder) {
        Flag(folder, "-i");
        return WaitUntil([&] { return Writable(folder); }, 10000);
    }

private:
    static void Flag(const std::string& folder, const char* change) {
        using TUnixName = char*(CDECL*)(const WCHAR*);
        const auto unixName = reinterpret_cast<TUnixName>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
        if (!unixName) return;
        std::wstring wide(folder.size() + 1, L'\0');
        MultiByteToWideChar(CP_ACP, 0, folder.c_str(), -1, wide.data(),
                            static_cast<int>(wide.size()));
        char* path = unixName(wide.c_str());
        if (!path) return;
        std::string commandLine = std::string("/usr/bin/chattr -R ") + change + " \"" + path + "\"";
        HeapFree(GetProcessHeap(), 0, path);
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                           nullptr, nullptr, &startup, &process)) {
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
    }
    static bool Writable(const std::string& folder) {
        HANDLE probe = CreateFileA((folder + "write-probe").c_str(), GENERIC_WRITE, 0, nullptr,
                                   CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (probe == INVALID_HANDLE_VALUE) return false;
        CloseHandle(probe);
        return true;
    }

    std::string FFolder;
    bool FFlagged = false;
};
