#pragma once

// Real input files for the resource manager tests: images drawn by
// ImageMagick, archives packed by zip, and images index files.

#include "engine/graphics/ImageDecoder.h"
#include "testsupport/TempDir.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Kest::Testing {

// Draws an image file with ImageMagick; arguments go before the output name,
// which may carry a format prefix ("PNG32:").
inline bool MakeImage(const TempDir& dir, const std::string& relative, const std::string& arguments,
                      const std::string& prefix = "")
{
    const std::string path = dir / relative;
    RunCommand("mkdir -p \"$(dirname '" + path + "')\"");
    return RunCommand("convert " + arguments + " " + prefix + "'" + path + "'") == 0;
}

// Packs the given files of a folder (relative to it) into an archive.
inline bool MakeZip(const TempDir& dir, const std::string& folder, const std::string& archive,
                    const std::string& files = ".")
{
    const std::string target = dir / archive;
    RunCommand("mkdir -p \"$(dirname '" + target + "')\" && rm -f '" + target + "'");
    return RunCommand("cd '" + (dir / folder) + "' && zip -q -X -r '" + target + "' " + files) == 0;
}

inline void AppendLittleEndian32(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

inline std::string ImageRecordBytes(const ImageInfo& info)
{
    std::string out;
    AppendLittleEndian32(out, static_cast<uint32_t>(info.width));
    AppendLittleEndian32(out, static_cast<uint32_t>(info.height));
    uint32_t scaleBits = 0;
    std::memcpy(&scaleBits, &info.scale, 4);
    AppendLittleEndian32(out, scaleBits);
    AppendLittleEndian32(out, static_cast<uint32_t>(info.format));
    return out;
}

// An images index file listing the given full paths ("Images/a.png"); folders
// are written as nested listings.
inline std::string ImageIndexBytes(const std::vector<std::pair<std::string, ImageInfo>>& entries)
{
    struct Node {
        std::map<std::string, Node> folders;
        std::vector<std::pair<std::string, ImageInfo>> images;
    };
    Node root;
    for (const auto& [path, info] : entries) {
        Node* node = &root;
        size_t start = 0;
        for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', start)) {
            node = &node->folders[path.substr(start, slash - start)];
            start = slash + 1;
        }
        node->images.emplace_back(path.substr(start), info);
    }
    std::string out = "imgx";
    AppendLittleEndian32(out, 0);
    AppendLittleEndian32(out, static_cast<uint32_t>(entries.size()));
    auto write = [&](auto& self, const Node& node) -> void {
        for (const auto& [name, info] : node.images) {
            out.push_back(static_cast<char>(name.size()));
            out += name;
            out += ImageRecordBytes(info);
        }
        for (const auto& [name, child] : node.folders) {
            out.push_back(static_cast<char>(0x80 | name.size()));
            out += name;
            self(self, child);
        }
        out.push_back('\0');
    };
    write(write, root);
    return out;
}

}
