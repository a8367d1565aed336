#pragma once

#include "engine/core/Array.h"

#include <cstdint>

namespace Kest {

class Stream;

// A whole byte buffer as one gzip member on a stream, as the save system
// stores its documents. Only the member these functions write is understood:
// the fixed 10-byte header (no name, time, extra field or comment), raw
// deflate data, then the CRC-32 and the length of the uncompressed bytes. A
// member with optional header fields is not read. Failures answer false
// without a log line; the caller decides what to report.
namespace Gzip {

// Raw deflate (no zlib header) of the whole input at level 9. An empty input
// gives an empty output.
bool Deflate(const Array<uint8_t>& input, Array<uint8_t>& output);
// Raw inflate of the whole input. A damaged input may give a partial output
// and still succeed: Read catches that with the trailer.
bool Inflate(const Array<uint8_t>& input, Array<uint8_t>& output);

// Writes one member at the stream's position. An empty input writes nothing
// and succeeds.
bool Write(const Array<uint8_t>& input, Stream& stream);
// Reads the whole stream, from its start, as one member and checks its
// length and checksum.
bool Read(Array<uint8_t>& output, Stream& stream);
// Whether the next three bytes are the gzip magic with the deflate method;
// the stream's position is left where it was.
bool IsGzip(Stream& stream);

}

}
