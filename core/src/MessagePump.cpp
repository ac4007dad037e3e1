// MessagePump.cpp - the caller's messages dispatched inside the engine's loops.
#include "MessagePump.h"

void PumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The host's own loop must see the quit; hand it back and stop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void PacedPump::Step() {
    // Well under the time between two frames of a window.
    constexpr ULONGLONG kInterval = 10;
    ULONGLONG now = GetTickCount64();
    if (FStarted && now - FLast < kInterval) return;
    FStarted = true;
    FLast = now;
    PumpMessages();
}
