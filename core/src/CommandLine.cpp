// CommandLine.cpp - decides whether the program or file that a registry
// command line names exists, reading the command as Windows reads it.
//
// A text that begins with a double quote names the path up to the closing
// quote; what follows are arguments. An unquoted text ends before its first
// switch (a "/" after a blank). The path itself may end before any blank,
// comma or "/" in it, or at the end: each of these candidates is looked for,
// shortest first, and the command is found when one is. So an argument list
// ("rundll32.exe shell32.dll,Control_RunDLL") or a switch stuck to the
// program ("app.exe/x") is cut off where the program is found, and an icon
// index ("app.dll,0") is never part of the path, while a folder whose name
// holds a blank or a comma, or a path written with "/", is read whole where
// the shorter candidates name nothing.
#include <algorithm>

#include "FileLookups.h"
#include "FileUtil.h"
#include "TargetLookups.h"

namespace {

// Whether the text ends with an icon index: a comma, maybe a minus sign,
// and digits.
bool EndsWithIconIndex(const std::wstring& text) {
    size_t comma = text.rfind(L',');
    if (comma == std::wstring::npos) return false;
    size_t digits = comma + 1 + (comma + 1 < text.size() && text[comma + 1] == L'-');
    return digits < text.size() &&
           text.find_first_not_of(L"0123456789", digits) == std::wstring::npos;
}

// The places the path may end: before each blank, comma and "/", and at the
// end of the text unless an icon index ends it. One that ends with a blank
// names what the candidate before its blanks does, and one that ends with a
// colon or a separator is a drive or folder, never a file: they are not
// looked for.
std::vector<std::wstring> PathCandidates(const std::wstring& text) {
    std::vector<std::wstring> candidates;
    for (size_t at = text.find_first_of(L" ,/"); at != std::wstring::npos;
         at = text.find_first_of(L" ,/", at + 1)) {
        if (at == 0) continue;
        wchar_t last = text[at - 1];
        if (last == L' ' || last == L':' || IsPathSeparator(last)) continue;
        candidates.emplace_back(text, 0, at);
    }
    if (!EndsWithIconIndex(text)) candidates.push_back(text);
    return candidates;
}

// The PATHEXT extensions in order, then the bare name.
std::vector<std::wstring> ExtensionsToTry(bool usePathExt) {
    std::vector<std::wstring> extensions;
    if (usePathExt) extensions = SplitEnvironmentList(L"PATHEXT");
    extensions.emplace_back();
    return extensions;
}

// Each candidate in folder (empty: as it stands), with each extension; the
// one text holds every path asked about.
bool FindInFolder(const std::wstring& folder, const std::vector<std::wstring>& candidates,
                  const std::vector<std::wstring>& extensions) {
    std::wstring path;
    for (const std::wstring& extension : extensions)
        for (const std::wstring& candidate : candidates) {
            path.assign(folder).append(candidate).append(extension);
            if (FileExists(path.c_str(), false)) return true;
        }
    return false;
}

bool FindAtPath(const std::wstring& text, bool usePathExt) {
    return FindInFolder({}, PathCandidates(text), ExtensionsToTry(usePathExt));
}

bool FindOnSearchPath(const std::wstring& text, bool usePathExt) {
    std::vector<std::wstring> candidates = PathCandidates(text);
    std::vector<std::wstring> extensions = ExtensionsToTry(usePathExt);
    for (std::wstring folder : SplitEnvironmentList(L"PATH")) {
        AppendBackslash(folder);
        if (FindInFolder(folder, candidates, extensions)) return true;
    }
    return false;
}

// A drive path, a share (\\server\share\...) or a \\?\ path is looked for
// where it points; anything else is a name for the PATH folders.
bool PointsAtAPlace(const std::wstring& text) {
    return text.size() >= 2 &&
           (text[1] == L':' || (IsPathSeparator(text[0]) && IsPathSeparator(text[1])));
}

bool IsPlaceholder(const std::wstring& text) {
    return text.compare(0, 2, L"%1") == 0 && (text.size() == 2 || text[2] == L' ');
}

bool JudgeCommand(const wchar_t* commandLine, bool expandEnvironment, bool usePathExt) {
    std::wstring text(commandLine);
    TrimChar(text, L' ');
    if (!text.empty() && text[0] == L'"') {
        size_t closing = text.find(L'"', 1);
        if (closing == std::wstring::npos) return false;
        text = text.substr(1, closing - 1);
    } else {
        text.resize(std::min(text.find(L" /"), text.size()));
        TrimChar(text, L' ');
    }
    if (IsPlaceholder(text)) return true;
    auto search = [usePathExt](const std::wstring& path) {
        return PointsAtAPlace(path) ? FindAtPath(path, usePathExt)
                                    : FindOnSearchPath(path, usePathExt);
    };
    return expandEnvironment ? FoundExpanded(text, search) : search(text);
}

}  // namespace

bool CommandTargetExists(const wchar_t* commandLine, bool expandEnvironment, bool usePathExt) {
    if (!commandLine) return false;
    std::wstring key{expandEnvironment ? L'e' : L'-', usePathExt ? L'x' : L'-'};
    key += commandLine;
    return KeptOrJudged(key,
                        [&] { return JudgeCommand(commandLine, expandEnvironment, usePathExt); });
}
