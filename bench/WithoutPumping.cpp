// WithoutPumping.cpp - the engine's pump of its caller's messages replaced by
// one that does nothing: the repair benchmark's baseline is the engine built
// with it, doing the same registry and file work without pumping.
#include "MessagePump.h"

void PumpMessages() {}

void PacedPump::Step() {}
