// IconLocation.cpp - reads an icon location (a DefaultIcon value) as the
// shell reads it.
//
// Most name a file and an icon index ("app.dll,3", "\"C:\...\app.exe\",1",
// "%1"), read as a command is. A location that begins with "@" is an
// indirect string: "@file,-N" is resource N of that file and stands or falls
// with it; "@{package?ms-resource://...}" is a resource of an installed
// package, the icon Windows 8 to 11 give every Store app's class. A package
// resource names no file, and the engine can't see packages: it is not
// judged, as a file on a drive that isn't there is not. Reporting it would
// cost the user the icons of every file type a Store app opens.
#include <cwchar>

#include "TargetLookups.h"

namespace {

bool StartsWithNoCase(const wchar_t* text, const wchar_t* start) {
    return _wcsnicmp(text, start, wcslen(start)) == 0;
}

}  // namespace

bool IconLocationExists(const wchar_t* location) {
    if (!location) return false;
    const wchar_t* text = location;
    while (*text == L' ') ++text;
    if (*text == L'@') {
        ++text;
        if (*text == L'{') return true;
    }
    if (StartsWithNoCase(text, L"ms-resource:")) return true;
    return CommandTargetExists(text, true, true);
}
