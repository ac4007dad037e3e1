// OneCopy.h - one running Holvane per program folder and user session.
//
//   TOneCopy                   this process's claim on its program folder,
//                              taken first of all at start and held until
//                              the process ends
//   OneCopyName                the session-wide name of the claim on a folder
//   OneCopyComeForwardMessage  what a second start asks of the running copy
//
// Two copies of one folder would each keep their own counters, dates and
// settings and write them at their close, the last one winning. A second
// start therefore asks the running copy's main window to come forward and
// ends before it reads or writes anything. The claim is a mutex in the
// session's namespace, so two starts at the same moment end with one.
#pragma once

#include <windows.h>

#include <string>

// The name of the claim on a program folder: the same for every spelling of
// the folder that differs in case only.
std::wstring OneCopyName(const std::wstring& folder);

// The private message a second start posts to the running copy's main window.
UINT OneCopyComeForwardMessage();

class TOneCopy {
public:
    // Claims the folder of the program file. When another copy holds it,
    // waits for that copy's main window and asks it to come forward; a copy
    // that ends meanwhile leaves the claim to this one.
    TOneCopy();
    ~TOneCopy();
    TOneCopy(const TOneCopy&) = delete;
    TOneCopy& operator=(const TOneCopy&) = delete;

    // Whether this process is the one copy; when not, it is to end at once.
    bool Claimed() const { return FClaimed; }
    // Makes the window the one that later starts ask to come forward.
    void Publish(HWND window);

private:
    bool WaitForRunningCopy();

    std::wstring FName;
    HANDLE FClaim = nullptr;
    HANDLE FPublished = nullptr;
    bool FClaimed = false;
};
