#include "AssetFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace Kest::Testing {

void AssetFolder::Convert(const std::string& arguments, const std::string& name) const
{
    std::filesystem::create_directories(std::filesystem::path(m_dir / name).parent_path());
    const std::string command = "convert " + arguments + " '" + (m_dir / name) + "'";
    EXPECT_EQ(RunCommand(command), 0) << command;
}

void AssetFolder::Run(const std::string& command, const std::string& name) const
{
    std::filesystem::create_directories(std::filesystem::path(m_dir / name).parent_path());
    std::string line = command;
    const std::string quoted = "'" + (m_dir / name) + "'";
    for (size_t at = line.find("{}"); at != std::string::npos; at = line.find("{}", at + quoted.size()))
        line.replace(at, 2, quoted);
    EXPECT_EQ(RunCommand(line + " >/dev/null 2>&1"), 0) << line;
}

void AssetFolder::Mount()
{
    m_folder = std::make_unique<DirectoryFileSystem>(m_dir.Path().string().c_str(), true);
    m_root.Mount(m_folder.get(), m_scale);
}

void AssetFolder::Remount()
{
    m_root.UnmountAll();
    Mount();
}

std::string MakeKtxRgba(uint32_t width, uint32_t height, uint32_t levels, char fill)
{
    const auto word = [](uint32_t value) {
        std::string bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
        return bytes;
    };
    constexpr uint32_t kUnsignedByte = 0x1401;
    constexpr uint32_t kRgba = 0x1908;
    std::string file = std::string("\xABKTX 11\xBB\r\n\x1A\n", 12) + word(0x04030201) + word(kUnsignedByte) + word(1)
        + word(kRgba) + word(kRgba) + word(kRgba) + word(width) + word(height) + word(0) + word(0) + word(1)
        + word(levels) + word(0);
    for (uint32_t level = 0; level < levels; ++level) {
        const uint32_t w = std::max(1u, width >> level);
        const uint32_t h = std::max(1u, height >> level);
        file += word(w * h * 4) + std::string(static_cast<size_t>(w * h * 4), fill);
    }
    return file;
}

}
