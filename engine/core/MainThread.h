#pragma once

#include <thread>

namespace Kest {

// Records the calling thread as the main (UI) thread, replacing any earlier one.
// The application constructor calls it; code that must run on the main thread
// compares against it.
void SetMainThread();

// The recorded main thread; a default (no-thread) id until SetMainThread runs.
std::thread::id GetMainThreadId();

// True when the calling thread is the recorded main thread (never before one is
// recorded).
bool IsMainThread();

}
