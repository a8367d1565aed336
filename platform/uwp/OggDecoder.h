#pragma once

#include "platform/linux/AudioTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace Kest {

class Stream;

// Decoded PCM lives in a malloc block: its size comes from the file, so a
// failed allocation must be answered, not thrown.
struct FreeDeleter {
    void operator()(void* block) const { std::free(block); }
};
using PcmBlock = std::unique_ptr<uint8_t[], FreeDeleter>;

// Ogg Vorbis data decoded whole into 16-bit signed little-endian interleaved
// PCM.
struct DecodedPcm {
    WaveFormat format;
    PcmBlock data;
    // Bytes actually decoded; may be fewer than the file announced.
    uint32_t bytes { 0 };
    // Bytes the file announced.
    uint32_t announcedBytes { 0 };
};

enum class OggDecodeResult {
    Decoded,
    // Not an Ogg Vorbis stream the decoder can open.
    Unreadable,
    // The announced length does not fit in memory (or in a 32-bit buffer).
    TooLarge,
};

// The decoder's callbacks over an engine stream (the data source argument).
// Read answers bytes read; Seek answers 0 on success and -1 on failure, which
// is what the decoder tests for; Close closes the stream; Tell answers the
// position.
size_t OggRead(void* buffer, size_t size, size_t count, void* stream);
int OggSeek(void* stream, int64_t offset, int whence);
int OggClose(void* stream);
long OggTell(void* stream);

// Decodes the whole stream. With closeStream the decoder closes the stream
// when it is done (music); otherwise the stream is left open (sounds). The
// stream stays the caller's to delete either way.
OggDecodeResult DecodeOgg(Stream& stream, bool closeStream, DecodedPcm& out);

// The format record of decoded data with this channel count and rate.
WaveFormat MakePcm16Format(int channels, long rate);

}
