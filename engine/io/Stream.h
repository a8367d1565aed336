#pragma once

#include "engine/core/Object.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <vector>

namespace Kest {

// Every byte source and sink of the engine. Nothing here throws on ordinary
// failure: an operation answers -1 or false and leaves a readable error text,
// which stays until the next failure replaces it (a later success keeps it).
// Sizes, positions and counts are 32-bit; there is no 64-bit position.
class Stream : public Object {
    KEST_METAINFO(Stream, Object)
public:
    Stream() = default;
    ~Stream() override;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    virtual bool CanRead() const;
    virtual bool CanWrite() const;
    virtual bool IsOpen() const;
    virtual void Close() = 0;
    virtual bool IsEndOfStream() const = 0;

    virtual StringT<char> GetName() const;
    virtual StringT<char> GetError() const;

    // Byte count, or -1 (with an error text).
    virtual int32_t GetSize() = 0;
    // Offset of the next read or write, or -1 (with an error text).
    virtual int32_t GetPosition() = 0;
    // Absolute positioning from the start only.
    virtual bool Seek(int32_t position);

    virtual void SetError(const StringT<char>& text);
    virtual void SetName(const StringT<char>& name);

    // What callers use; they forward to the overridable DoRead/DoWrite.
    // Result: bytes moved, or -1 (with an error text).
    int32_t Read(void* destination, int32_t count) { return DoRead(destination, count); }
    int32_t Write(const void* source, int32_t count) { return DoWrite(source, count); }

    // The byte's value 0..255 when exactly one byte was read, else -1.
    int32_t ReadByte();
    int32_t WriteByte(char byte);
    // Writes the string's bytes without a terminator.
    int32_t WriteString(const StringT<char>& text);
    // The bytes from the position to the end; empty when there are none, when
    // the size or position cannot be had, or when the read comes back short.
    std::vector<uint8_t> ReadToEnd();

protected:
    virtual int32_t DoRead(void* destination, int32_t count);
    virtual int32_t DoWrite(const void* source, int32_t count);

private:
    StringT<char> m_error;
    StringT<char> m_name;
};

}
