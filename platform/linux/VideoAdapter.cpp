#include "platform/linux/VideoAdapter.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace Kest {

namespace {

bool ReadLine(const std::filesystem::path& path, std::string& line)
{
    std::ifstream in(path);
    if (!in || !std::getline(in, line))
        return false;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return true;
}

uint64_t ReadSize(const std::filesystem::path& path)
{
    std::string line;
    return ReadLine(path, line) ? std::strtoull(line.c_str(), nullptr, 10) : 0;
}

std::u16string Widen(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

}

DrmVideoAdapterSource::DrmVideoAdapterSource(std::string sysRoot)
    : m_sysRoot(std::move(sysRoot))
{
}

std::string DrmVideoAdapterSource::CardFolder(int adapter) const
{
    return m_sysRoot + "/class/drm/card" + std::to_string(adapter);
}

bool DrmVideoAdapterSource::Open()
{
    std::error_code error;
    return std::filesystem::is_directory(m_sysRoot + "/class/drm", error);
}

bool DrmVideoAdapterSource::HasAdapter(int adapter)
{
    std::error_code error;
    return adapter >= 0 && std::filesystem::is_directory(CardFolder(adapter) + "/device", error);
}

bool DrmVideoAdapterSource::DescribeAdapter(int adapter, AdapterDescription& description)
{
    if (!HasAdapter(adapter))
        return false;
    const std::filesystem::path device = CardFolder(adapter) + "/device";
    std::string name;
    std::ifstream uevent(device / "uevent");
    for (std::string line; std::getline(uevent, line);)
        if (line.compare(0, 7, "DRIVER=") == 0)
            name = line.substr(7);
    description.description = Widen(name);
    description.dedicatedVideoMemory = ReadSize(device / "mem_info_vram_total");
    description.dedicatedSystemMemory = 0;
    description.sharedSystemMemory = ReadSize(device / "mem_info_gtt_total");
    return true;
}

std::string DrmVideoAdapterSource::OutputName(int adapter, int output) const
{
    if (output < 0)
        return std::string();
    const std::string prefix = "card" + std::to_string(adapter) + "-";
    std::vector<std::string> connected;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(m_sysRoot + "/class/drm", error)) {
        const std::string name = entry.path().filename().string();
        std::string status;
        if (name.compare(0, prefix.size(), prefix) == 0 && ReadLine(entry.path() / "status", status) && status == "connected")
            connected.push_back(name);
    }
    std::sort(connected.begin(), connected.end());
    return static_cast<size_t>(output) < connected.size() ? connected[static_cast<size_t>(output)] : std::string();
}

bool DrmVideoAdapterSource::HasOutput(int adapter, int output)
{
    return !OutputName(adapter, output).empty();
}

bool DrmVideoAdapterSource::DescribeOutput(int adapter, int output, OutputDescription& description)
{
    const std::string name = OutputName(adapter, output);
    if (name.empty())
        return false;
    description.deviceName = Widen(name.substr(name.find('-') + 1));
    return true;
}

}
