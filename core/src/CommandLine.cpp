// CommandLine.cpp - decides whether the program or file a registry command
// line names exists, the way the shell would find it.
#include <algorithm>

#include "FileUtil.h"

namespace {

// The text cut before its first blank, before its second blank, ... and
// last the whole text.
std::vector<std::wstring> BlankCuts(const std::wstring& text) {
    std::vector<std::wstring> cuts;
    for (size_t at = text.find(L' '); at != std::wstring::npos; at = text.find(L' ', at + 1))
        cuts.emplace_back(text, 0, at);
    cuts.push_back(text);
    return cuts;
}

// The PATHEXT extensions in order, then the bare name.
std::vector<std::wstring> ExtensionsToTry(bool usePathExt) {
    std::vector<std::wstring> extensions;
    if (usePathExt) extensions = SplitEnvironmentList(L"PATHEXT");
    extensions.emplace_back();
    return extensions;
}

bool FindAtPath(const std::wstring& text, bool usePathExt) {
    std::vector<std::wstring> cuts = BlankCuts(text);
    for (const std::wstring& extension : ExtensionsToTry(usePathExt))
        for (const std::wstring& cut : cuts)
            if (FileExists((cut + extension).c_str(), false)) return true;
    return false;
}

bool FindOnSearchPath(const std::wstring& text, bool usePathExt) {
    std::vector<std::wstring> cuts = BlankCuts(text);
    std::vector<std::wstring> extensions = ExtensionsToTry(usePathExt);
    for (std::wstring folder : SplitEnvironmentList(L"PATH")) {
        AppendBackslash(folder);
        for (const std::wstring& extension : extensions)
            for (const std::wstring& cut : cuts)
                if (FileExists((folder + cut + extension).c_str(), false)) return true;
    }
    return false;
}

bool IsPlaceholder(const std::wstring& text) {
    return text.compare(0, 2, L"%1") == 0 && (text.size() == 2 || text[2] == L' ');
}

}  // namespace

bool CommandTargetExists(const wchar_t* commandLine, bool expandEnvironment, bool usePathExt) {
    if (!commandLine) return false;
    std::wstring text(commandLine);
    text.resize(std::min(text.find(L','), text.size()));  // an icon index
    text.resize(std::min(text.find(L'/'), text.size()));  // a switch
    TrimChar(text, L' ');
    if (!text.empty() && text[0] == L'"') {
        size_t closing = text.find(L'"', 1);
        if (closing == std::wstring::npos) return false;
        text.resize(closing);
        TrimChar(text, L'"');
    }
    if (IsPlaceholder(text)) return true;
    if (expandEnvironment) text = ExpandEnvironment(text.c_str());
    if (text.size() >= 2 && text[1] == L':') return FindAtPath(text, usePathExt);
    return FindOnSearchPath(text, usePathExt);
}
