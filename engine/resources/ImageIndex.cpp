#include "engine/resources/ImageIndex.h"

#include "engine/io/Stream.h"

#include <cstring>

namespace Kest {

namespace {

// Each name is at most 127 bytes, so a folder nesting this deep cannot come
// from a real asset tree; it bounds the recursion on damaged input.
constexpr int32_t MaxFolderDepth = 256;

// A hint above this cannot be reserved as records; such files are still read.
constexpr uint32_t MaxReservedHint = 268435455u;

uint32_t ReadLittleEndian32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8)
        | (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

}

bool ImageIndex::Load(Stream& stream)
{
    if (!stream.CanRead()) {
        SetLastError("Invalid stream.");
        return false;
    }
    uint8_t header[4] {};
    if (stream.Read(header, 4) != 4 || ReadLittleEndian32(header) != Signature) {
        SetLastError("Invalid file signature.");
        return false;
    }
    uint8_t value[4] {};
    stream.Read(value, 4); // not interpreted; a short read leaves it 0
    uint8_t hint[4] {};
    stream.Read(hint, 4);
    m_map.clear();
    m_records.clear();
    const uint32_t count = ReadLittleEndian32(hint);
    if (count <= MaxReservedHint)
        m_map.reserve(count < 65536 ? count : 65536);
    return ReadListing(stream, StringT<char>(), 0);
}

const ImageInfo* ImageIndex::Find(const StringT<char>& path) const
{
    auto found = m_map.find(path);
    return found == m_map.end() ? nullptr : found->second;
}

bool ImageIndex::ReadListing(Stream& stream, const StringT<char>& prefix, int32_t depth)
{
    if (depth > MaxFolderDepth) {
        SetLastError("Stream error: folders nested too deeply.");
        return false;
    }
    for (;;) {
        uint8_t headerByte = 0;
        if (stream.Read(&headerByte, 1) != 1)
            return StreamError(stream);
        if (headerByte == 0)
            return true;
        const int32_t length = headerByte & 0x7F;
        char name[128];
        if (length > 0 && stream.Read(name, length) != length)
            return StreamError(stream);
        StringT<char> path = prefix;
        path.Append(name, length);
        if (headerByte & 0x80) {
            if (!ReadListing(stream, path + "/", depth + 1))
                return false;
            continue;
        }
        ImageInfo& record = m_records.emplace_back();
        uint8_t bytes[16];
        if (stream.Read(bytes, 16) != 16)
            return StreamError(stream);
        record.width = static_cast<int32_t>(ReadLittleEndian32(bytes));
        record.height = static_cast<int32_t>(ReadLittleEndian32(bytes + 4));
        const uint32_t scaleBits = ReadLittleEndian32(bytes + 8);
        std::memcpy(&record.scale, &scaleBits, sizeof record.scale);
        record.format = static_cast<PixelFormat>(static_cast<int32_t>(ReadLittleEndian32(bytes + 12)));
        m_map[path] = &record;
    }
}

bool ImageIndex::StreamError(Stream& stream)
{
    SetLastError("Stream error: " + stream.GetError());
    return false;
}

}
