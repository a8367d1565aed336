#pragma once

#include "engine/core/Array.h"
#include "engine/io/Stream.h"

#include <cstdint>

namespace Kest {

// A stream over bytes in a growable byte array, either its own or one that a
// caller owns (borrowed arrays let request and response bodies be read or
// written in place without copies).
class MemoryStream : public Stream {
    KEST_METAINFO(MemoryStream, Stream)
public:
    // Access flags: bit 0 readable, bit 1 writable; 0 means closed.
    static constexpr int32_t AccessRead = 1;
    static constexpr int32_t AccessWrite = 2;
    static constexpr int32_t AccessReadWrite = AccessRead | AccessWrite;

    // Empty own array, write only.
    MemoryStream();
    // Takes the bytes over; read only.
    explicit MemoryStream(Array<uint8_t>&& bytes);
    // Reads and writes the caller's array in place; the array must outlive
    // the stream and is never freed by it.
    MemoryStream(Array<uint8_t>* borrowed, int32_t accessFlags);
    // Own copy of the bytes (nothing copied for a length <= 0); read only.
    MemoryStream(const void* bytes, int32_t length);
    ~MemoryStream() override;

    bool CanRead() const override { return (m_access & AccessRead) != 0; }
    bool CanWrite() const override { return (m_access & AccessWrite) != 0; }
    bool IsOpen() const override { return m_access != 0; }
    // Only clears the access flags: the bytes stay.
    void Close() override { m_access = 0; }
    bool IsEndOfStream() const override;

    int32_t GetSize() override;
    int32_t GetPosition() override { return m_position; }
    bool Seek(int32_t position) override;

    // The array in use (own or borrowed).
    Array<uint8_t>& GetBuffer() { return *m_buffer; }
    const Array<uint8_t>& GetBuffer() const { return *m_buffer; }
    // Moves the array in use out, leaving it empty; the position stays.
    Array<uint8_t> TakeBuffer();

    int32_t GetAccessFlags() const { return m_access; }

protected:
    int32_t DoRead(void* destination, int32_t count) override;
    int32_t DoWrite(const void* source, int32_t count) override;

private:
    // Storage reserved on the first write into an array that has none.
    static constexpr int32_t kFirstWriteCapacity = 4096;

    Array<uint8_t>* m_buffer { &m_own };
    Array<uint8_t> m_own;
    int32_t m_position { 0 };
    int32_t m_access { AccessWrite };
};

}
