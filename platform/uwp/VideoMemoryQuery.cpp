#include "platform/uwp/VideoMemoryQuery.h"

#include "engine/core/Log.h"
#include "engine/text/Encoding.h"
#include "platform/linux/VideoAdapter.h"

#include <atomic>
#include <cstddef>

namespace Kest {

namespace {

VideoMemoryInfo g_info;
std::atomic<VideoAdapterSource*> g_source { nullptr };

StringT<char> Narrow(const std::u16string& text)
{
    return NarrowAscii(text.data(), static_cast<int32_t>(text.size()));
}

}

void SetVideoAdapterSource(VideoAdapterSource* source)
{
    g_source = source;
}

void EnumerateUsingAdapters(VideoAdapterSource& source, VideoMemoryInfo& info)
{
    VideoAdapterSource::AdapterDescription adapter;
    if (!source.HasAdapter(0) || !source.DescribeAdapter(0, adapter))
        return;
    if (source.HasOutput(0, 0)) {
        VideoAdapterSource::OutputDescription output;
        if (source.DescribeOutput(0, 0, output)) {
            Log("EnumerateUsingDXGI: Device Name: %s\n", Narrow(output.deviceName).c_str());
            info.DedicatedVideoMemory = adapter.dedicatedVideoMemory;
            info.DedicatedSystemMemory = adapter.dedicatedSystemMemory;
            info.SharedSystemMemory = adapter.sharedSystemMemory;
        }
    }
    Log("EnumerateUsingDXGI: %s\n", Narrow(adapter.description).c_str());
    const auto mib = [](uint64_t bytes) { return static_cast<size_t>(bytes >> 20); };
    Log("\tGetVideoMemoryViaDXGI\n\t\tDedicatedVideoMemory: %zu MB (%zu)\n\t\tDedicatedSystemMemory: %zu MB (%zu)\n\t\tSharedSystemMemory: %zu MB (%zu)\n",
        mib(adapter.dedicatedVideoMemory), static_cast<size_t>(adapter.dedicatedVideoMemory),
        mib(adapter.dedicatedSystemMemory), static_cast<size_t>(adapter.dedicatedSystemMemory),
        mib(adapter.sharedSystemMemory), static_cast<size_t>(adapter.sharedSystemMemory));
}

const VideoMemoryInfo& QueryVideoMemory(VideoAdapterSource* source)
{
    g_info = VideoMemoryInfo();
    DrmVideoAdapterSource drm;
    if (!source)
        source = g_source.load();
    if (!source)
        source = &drm;
    if (!source->Open())
        return g_info;
    EnumerateUsingAdapters(*source, g_info);
    return g_info;
}

}
