// Large files for benchmarks: bytes that do not compress, as the packed images
// and sounds of a package, made quickly with an xorshift generator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace Kest::Bench {

inline void WriteIncompressibleFile(const std::filesystem::path& path, size_t size)
{
    std::ofstream out(path, std::ios::binary);
    std::string block(1 << 20, '\0');
    uint64_t state = 88172645463325252ull;
    for (size_t written = 0; written < size; written += block.size()) {
        for (char& byte : block) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            byte = static_cast<char>(state);
        }
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
}

} // namespace Kest::Bench
