#include "platform/uwp/OggDecoder.h"

#include "engine/io/Stream.h"

#include <vorbis/vorbisfile.h>

#include <cerrno>
#include <cstdio>
#include <limits>

namespace Kest {

namespace {

// The most the decoder is asked for per call.
constexpr int ReadChunk = 4096;

}

size_t OggRead(void* buffer, size_t size, size_t count, void* stream)
{
    const size_t wanted = size * count;
    if (wanted == 0)
        return 0;
    const int32_t asked = wanted > size_t(std::numeric_limits<int32_t>::max())
        ? std::numeric_limits<int32_t>::max()
        : static_cast<int32_t>(wanted);
    const int32_t got = static_cast<Stream*>(stream)->Read(buffer, asked);
    // The decoder tells the end of the data from a read error by errno.
    if (got <= 0) {
        errno = got < 0 ? EIO : 0;
        return 0;
    }
    return static_cast<size_t>(got);
}

int OggSeek(void* stream, int64_t offset, int whence)
{
    Stream* source = static_cast<Stream*>(stream);
    int64_t target = offset;
    if (whence == SEEK_CUR) {
        const int32_t position = source->GetPosition();
        if (position < 0)
            return -1;
        target += position;
    } else if (whence == SEEK_END) {
        const int32_t size = source->GetSize();
        if (size < 0)
            return -1;
        target += size;
    } else if (whence != SEEK_SET) {
        return -1;
    }
    // Engine streams have 32-bit positions; a target beyond them is a failed
    // seek, never a wrapped one.
    if (target < 0 || target > std::numeric_limits<int32_t>::max())
        return -1;
    return source->Seek(static_cast<int32_t>(target)) ? 0 : -1;
}

int OggClose(void* stream)
{
    static_cast<Stream*>(stream)->Close();
    return 0;
}

long OggTell(void* stream)
{
    return static_cast<Stream*>(stream)->GetPosition();
}

WaveFormat MakePcm16Format(int channels, long rate)
{
    WaveFormat format;
    format.formatTag = WaveFormatPcm;
    format.channels = static_cast<uint16_t>(channels);
    format.samplesPerSec = static_cast<uint32_t>(rate);
    format.bitsPerSample = 16;
    format.blockAlign = static_cast<uint16_t>(channels * 2);
    format.avgBytesPerSec = static_cast<uint32_t>(rate) * format.blockAlign;
    format.extraSize = 0;
    return format;
}

OggDecodeResult DecodeOgg(Stream& stream, bool closeStream, DecodedPcm& out)
{
    out = DecodedPcm();
    ov_callbacks callbacks {};
    callbacks.read_func = OggRead;
    callbacks.seek_func = OggSeek;
    callbacks.close_func = closeStream ? OggClose : nullptr;
    callbacks.tell_func = OggTell;

    OggVorbis_File file;
    if (ov_open_callbacks(&stream, &file, nullptr, 0, callbacks) != 0)
        return OggDecodeResult::Unreadable;

    const vorbis_info* info = ov_info(&file, -1);
    const ogg_int64_t frames = ov_pcm_total(&file, -1);
    if (!info || info->channels <= 0 || frames < 0) {
        ov_clear(&file);
        return OggDecodeResult::Unreadable;
    }
    const uint64_t length = uint64_t(frames) * uint64_t(info->channels) * 2;
    if (length > std::numeric_limits<uint32_t>::max()) {
        ov_clear(&file);
        return OggDecodeResult::TooLarge;
    }
    // One byte at least, so an empty track still has a block to point at.
    PcmBlock block(static_cast<uint8_t*>(std::malloc(length ? length : 1)));
    if (!block) {
        ov_clear(&file);
        return OggDecodeResult::TooLarge;
    }

    out.format = MakePcm16Format(info->channels, info->rate);
    out.announcedBytes = static_cast<uint32_t>(length);
    // A freshly opened file already stands at its first sample; seeking there
    // again would only repeat the page search.
    if (ov_pcm_tell(&file) != 0)
        ov_pcm_seek(&file, 0);
    uint32_t done = 0;
    int bitstream = 0;
    while (done < length) {
        const uint32_t left = static_cast<uint32_t>(length) - done;
        const int asked = left < uint32_t(ReadChunk) ? static_cast<int>(left) : ReadChunk;
        // Little-endian, 16-bit, signed.
        const long got = ov_read(&file, reinterpret_cast<char*>(block.get()) + done, asked, 0, 2, 1, &bitstream);
        // 0 ends the data; a negative answer (a hole or damage) ends the
        // decoding, so what plays is what decoded, never stale memory.
        if (got <= 0)
            break;
        done += static_cast<uint32_t>(got);
    }
    ov_clear(&file);
    out.data = std::move(block);
    out.bytes = done;
    return OggDecodeResult::Decoded;
}

}
