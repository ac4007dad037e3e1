// MessagePump.h - the engine's pump of its caller's messages inside its long
// loops (scans, backups, cleans, restores), so that the caller's window keeps
// painting and answering. One file of its own: the repair benchmark builds
// the engine a second time with a pump that does nothing.
#pragma once

#include <windows.h>

// Dispatches every waiting message of the calling thread. A quit message is
// posted again on the way out, so that it reaches the host's own loop.
void PumpMessages();

// PumpMessages for a loop over thousands of keys: at the loop's first step,
// then whenever a few milliseconds have passed since the last pump. The
// caller's window still answers within a few milliseconds (its Stop button
// too), and the loop does not pay a look into the queue for each key, which
// costs as much as a registry call.
class PacedPump {
public:
    void Step();

private:
    bool FStarted = false;
    ULONGLONG FLast = 0;
};
