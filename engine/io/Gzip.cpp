#include "engine/io/Gzip.h"

#include "engine/io/Stream.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace Kest::Gzip {

namespace {

constexpr int32_t HeaderSize = 10;
constexpr int32_t TrailerSize = 8;
constexpr uint8_t Id1 = 0x1F;
constexpr uint8_t Id2 = 0x8B;
constexpr uint8_t MethodDeflate = 8;
constexpr uint8_t OsNtfs = 11;
// Raw deflate: negative window bits leave out the zlib header and checksum.
constexpr int RawWindowBits = -15;
constexpr int MemoryLevel = 8;
// The stored length sizes the first inflate buffer up to this many times the
// compressed size: a damaged length must not ask for a huge block, and past
// the limit the buffer still grows as it fills.
constexpr int64_t LengthHintRatio = 64;

// A working buffer grown with realloc: large blocks are remapped rather than
// copied, so growing in steps stays cheap for big saves.
class WorkBuffer {
public:
    ~WorkBuffer() { std::free(m_data); }

    bool Resize(size_t size, bool zeroed)
    {
        void* grown = std::realloc(m_data, size);
        if (!grown)
            return false;
        m_data = static_cast<uint8_t*>(grown);
        if (zeroed && size > m_size)
            std::memset(m_data + m_size, 0, size - m_size);
        m_size = size;
        return true;
    }
    uint8_t* Data() { return m_data; }
    size_t Size() const { return m_size; }

private:
    uint8_t* m_data { nullptr };
    size_t m_size { 0 };
};

bool CopyOut(const uint8_t* data, size_t count, Array<uint8_t>& output)
{
    if (count > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        return false;
    output.Reserve(static_cast<int32_t>(count));
    output.SetSize(static_cast<int32_t>(count));
    if (count > 0)
        std::memcpy(output.Data(), data, count);
    return true;
}

void PutLittleEndian32(uint8_t* out, uint32_t value)
{
    out[0] = static_cast<uint8_t>(value);
    out[1] = static_cast<uint8_t>(value >> 8);
    out[2] = static_cast<uint8_t>(value >> 16);
    out[3] = static_cast<uint8_t>(value >> 24);
}

uint32_t GetLittleEndian32(const uint8_t* in)
{
    return static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 | static_cast<uint32_t>(in[2]) << 16
        | static_cast<uint32_t>(in[3]) << 24;
}

uint32_t Crc32(const Array<uint8_t>& bytes)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    if (!bytes.IsEmpty())
        crc = crc32(crc, bytes.Data(), static_cast<uInt>(bytes.Count()));
    return static_cast<uint32_t>(crc);
}

bool WriteAll(Stream& stream, const void* data, int32_t count)
{
    return count == 0 || stream.Write(data, count) == count;
}

bool ReadAll(Stream& stream, void* data, int32_t count)
{
    return count == 0 || stream.Read(data, count) == count;
}

}

// Raw inflate straight into the output, which starts at the given size and
// grows by what it holds already (at least half the input): saves inflate to
// about ten times their size, so growing in fixed steps would copy a big save
// many times over.
bool InflateInto(const Array<uint8_t>& input, Array<uint8_t>& output, int32_t initialSize)
{
    output.Clear();
    if (input.IsEmpty())
        return true;

    z_stream zs {};
    if (inflateInit2(&zs, RawWindowBits) != Z_OK)
        return false;
    const int64_t minimumStep = std::max<int64_t>(input.Count() / 2, 1);
    constexpr int64_t MaxSize = std::numeric_limits<int32_t>::max();
    output.SetSize(std::max(initialSize, 1));
    zs.next_in = const_cast<Bytef*>(input.Data());
    zs.avail_in = static_cast<uInt>(input.Count());
    int64_t produced = 0;
    int result = Z_OK;
    while (result == Z_OK) {
        if (produced == output.Count()) {
            if (output.Count() == MaxSize)
                break;
            output.SetSize(static_cast<int32_t>(std::min(MaxSize, produced + std::max(minimumStep, produced))));
        }
        zs.next_out = output.Data() + produced;
        zs.avail_out = static_cast<uInt>(output.Count() - produced);
        result = inflate(&zs, Z_SYNC_FLUSH);
        produced = output.Count() - zs.avail_out;
    }
    output.SetSize(static_cast<int32_t>(produced));
    if (inflateEnd(&zs) != Z_OK) {
        output.Clear();
        return false;
    }
    return true;
}

bool Deflate(const Array<uint8_t>& input, Array<uint8_t>& output)
{
    output.Clear();
    if (input.IsEmpty())
        return true;

    z_stream zs {};
    if (deflateInit2(&zs, 9, Z_DEFLATED, RawWindowBits, MemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    WorkBuffer buffer;
    if (!buffer.Resize(static_cast<size_t>(input.Count()), true)) {
        deflateEnd(&zs);
        return false;
    }
    zs.next_in = const_cast<Bytef*>(input.Data());
    zs.avail_in = static_cast<uInt>(input.Count());
    size_t produced = 0;
    int result = Z_OK;
    while (result == Z_OK) {
        if (produced == buffer.Size() && !buffer.Resize(buffer.Size() * 2, true))
            break;
        zs.next_out = buffer.Data() + produced;
        zs.avail_out = static_cast<uInt>(buffer.Size() - produced);
        result = deflate(&zs, Z_FINISH);
        produced = buffer.Size() - zs.avail_out;
    }
    const bool finished = result == Z_STREAM_END;
    if (deflateEnd(&zs) != Z_OK || !finished)
        return false;
    return CopyOut(buffer.Data(), produced, output);
}

bool Inflate(const Array<uint8_t>& input, Array<uint8_t>& output)
{
    return InflateInto(input, output, input.Count());
}

bool Write(const Array<uint8_t>& input, Stream& stream)
{
    if (input.IsEmpty())
        return true;
    if (!stream.CanWrite())
        return false;
    Array<uint8_t> compressed;
    if (!Deflate(input, compressed))
        return false;

    const uint8_t header[HeaderSize] = { Id1, Id2, MethodDeflate, 0, 0, 0, 0, 0, 0, OsNtfs };
    uint8_t trailer[TrailerSize];
    PutLittleEndian32(trailer, Crc32(input));
    PutLittleEndian32(trailer + 4, static_cast<uint32_t>(input.Count()));

    stream.SetError(StringT<char>());
    const bool written = WriteAll(stream, header, HeaderSize) && WriteAll(stream, compressed.Data(), compressed.Count())
        && WriteAll(stream, trailer, TrailerSize);
    return written && stream.GetError().IsEmpty();
}

bool Read(Array<uint8_t>& output, Stream& stream)
{
    if (!stream.CanRead())
        return false;
    // The trailer sits at the end of the stream; a stream too short to hold a
    // header and a trailer has neither.
    const int32_t size = stream.GetSize();
    if (size < HeaderSize + TrailerSize || !stream.Seek(0))
        return false;
    const int32_t compressedSize = size - HeaderSize - TrailerSize;

    uint8_t header[HeaderSize];
    if (!ReadAll(stream, header, HeaderSize) || header[0] != Id1 || header[1] != Id2 || header[2] != MethodDeflate)
        return false;

    Array<uint8_t> compressed;
    compressed.Reserve(compressedSize);
    compressed.SetSize(compressedSize);
    uint8_t trailer[TrailerSize];
    if (!ReadAll(stream, compressed.Data(), compressedSize) || !ReadAll(stream, trailer, TrailerSize))
        return false;

    // The stored length is only a size hint here; the result is checked
    // against it afterwards.
    const uint32_t storedLength = GetLittleEndian32(trailer + 4);
    const int32_t initialSize = static_cast<int32_t>(std::min<int64_t>({ static_cast<int64_t>(storedLength) + 1,
                                                                         compressedSize * LengthHintRatio,
                                                                         std::numeric_limits<int32_t>::max() }));
    if (!InflateInto(compressed, output, initialSize))
        return false;
    return GetLittleEndian32(trailer) == Crc32(output) && storedLength == static_cast<uint32_t>(output.Count());
}

bool IsGzip(Stream& stream)
{
    const int32_t position = stream.GetPosition();
    uint8_t magic[3] = {};
    const bool read = stream.Read(magic, 3) == 3;
    if (position >= 0)
        stream.Seek(position);
    return read && magic[0] == Id1 && magic[1] == Id2 && magic[2] == MethodDeflate;
}

}
