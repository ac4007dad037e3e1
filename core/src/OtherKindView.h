// OtherKindView.h - how a program of the other kind sees the machine: a
// 32-bit program beside this x86_64 engine, a 64-bit one beside the i686
// engine on 64-bit Windows.
//
// On 64-bit Windows the two kinds share ProgIDs, extensions and type
// libraries, but each has its own copy of HKEY_CLASSES_ROOT\CLSID, its own
// system folder behind the name System32 (the file system redirector sends a
// 32-bit program to SysWOW64), and its own program folders behind
// %ProgramFiles% and %CommonProgramFiles%. An entry a program of the other
// kind wrote into a shared key means what that program sees. The file
// lookups (FileUtil.h) and the class lookup below ask here after this
// process's own view found nothing; no scanner maps a view itself.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

class OtherKindView {
public:
    enum class Build { x86_64, i686 };

    // The other kind of this engine's build; none on 32-bit Windows (an i686
    // engine outside WOW64), where every program sees one view.
    static const OtherKindView& OfThisEngine();
    // The other kind of an engine of the given build on 64-bit Windows, made
    // from this machine's folders.
    static OtherKindView Of(Build build);

    // Whether the other kind finds the path elsewhere, through its system
    // folder: System32 <-> SysWOW64 (and Sysnative, the 32-bit name of the
    // 64-bit System32), except the folders the redirector leaves alone; other
    // then holds the path it finds.
    bool Path(const wchar_t* path, std::wstring* other) const;
    // The text expanded as the other kind's environment expands it, when it
    // names a program folder variable that differs between the kinds.
    std::optional<std::wstring> Expand(const std::wstring& text) const;
    // The registry view flag that opens the other kind's copy of the classes
    // (KEY_WOW64_32KEY or KEY_WOW64_64KEY), or 0.
    REGSAM RegistryView() const { return FRegistryView; }

private:
    struct FolderMap {
        std::wstring from;  // with its trailing backslash
        std::wstring to;
    };
    std::vector<FolderMap> FFolders;
    // This kind's variable and the other kind's for the same folder.
    std::vector<std::pair<std::wstring, std::wstring>> FVariables;
    REGSAM FRegistryView = 0;
};

// A class id is registered when either kind's copy of HKEY_CLASSES_ROOT\CLSID
// has it (a key that exists but can't be opened counts, as for KeyExists).
bool ClassIdRegistered(const wchar_t* clsid);
