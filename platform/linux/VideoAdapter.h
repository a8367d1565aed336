#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Kest {

// The graphics adapters of the machine as the video-memory query reads them:
// adapters and their outputs by index, each with a description. Sizes are
// 64-bit byte counts (adapters with 4 GiB and more are common).
class VideoAdapterSource {
public:
    struct AdapterDescription {
        std::u16string description;
        uint64_t dedicatedVideoMemory { 0 };
        uint64_t dedicatedSystemMemory { 0 };
        uint64_t sharedSystemMemory { 0 };
    };
    struct OutputDescription {
        std::u16string deviceName;
    };

    virtual ~VideoAdapterSource() = default;

    // False when the adapters cannot be listed at all.
    virtual bool Open() = 0;
    // False when there is no adapter with that index or it cannot be described.
    virtual bool HasAdapter(int adapter) = 0;
    virtual bool DescribeAdapter(int adapter, AdapterDescription& description) = 0;
    virtual bool HasOutput(int adapter, int output) = 0;
    virtual bool DescribeOutput(int adapter, int output, OutputDescription& description) = 0;
};

// The adapters of the kernel's DRM devices (sys/class/drm/card<N>): the
// driver's name as the description, the video memory where the driver shows
// it (mem_info_vram_total; mem_info_gtt_total as shared system memory), and
// the connected connectors as outputs. A machine without DRM devices has none.
class DrmVideoAdapterSource : public VideoAdapterSource {
public:
    // sysfs root; "/sys" normally, a fake tree in tests.
    explicit DrmVideoAdapterSource(std::string sysRoot = "/sys");

    bool Open() override;
    bool HasAdapter(int adapter) override;
    bool DescribeAdapter(int adapter, AdapterDescription& description) override;
    bool HasOutput(int adapter, int output) override;
    bool DescribeOutput(int adapter, int output, OutputDescription& description) override;

private:
    std::string CardFolder(int adapter) const;
    // The connected connectors of the card, in name order.
    std::string OutputName(int adapter, int output) const;

    std::string m_sysRoot;
};

}
