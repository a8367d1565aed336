#pragma once

#include <cstdint>

namespace Kest {

class VideoAdapterSource;

// The memory sizes of the first graphics adapter, in bytes (64-bit: a 32-bit
// count truncates adapters of 4 GiB and more).
struct VideoMemoryInfo {
    uint64_t DedicatedVideoMemory { 0 };
    uint64_t DedicatedSystemMemory { 0 };
    uint64_t SharedSystemMemory { 0 };
};

// Zeroes the process-wide record, reads the first adapter of the source (the
// installed one when null) into it and logs what it found; answers the record.
// Not guarded: Mobile::GetTotalVideoMemory and GetDedicatedVideoMemory run it
// once under a one-time guard.
const VideoMemoryInfo& QueryVideoMemory(VideoAdapterSource* source = nullptr);
// Fills the record from the first adapter once it has a first output with a
// readable description; logs the adapter and its sizes whenever the adapter
// was described.
void EnumerateUsingAdapters(VideoAdapterSource& source, VideoMemoryInfo& info);

// The source the query reads (the kernel's DRM devices unless a test installs
// another before the first query; null restores them). Not owned.
void SetVideoAdapterSource(VideoAdapterSource* source);

}
