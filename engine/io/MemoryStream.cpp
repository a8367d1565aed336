#include "engine/io/MemoryStream.h"

#include <algorithm>
#include <cstring>

namespace Kest {

MemoryStream::MemoryStream() = default;

MemoryStream::MemoryStream(Array<uint8_t>&& bytes)
    : m_own(std::move(bytes))
    , m_access(AccessRead)
{
}

MemoryStream::MemoryStream(Array<uint8_t>* borrowed, int32_t accessFlags)
    : m_buffer(borrowed)
    , m_access(accessFlags)
{
}

MemoryStream::MemoryStream(const void* bytes, int32_t length)
    : m_access(AccessRead)
{
    if (length > 0 && bytes != nullptr) {
        m_own.SetSize(length);
        std::memcpy(m_own.Data(), bytes, static_cast<size_t>(length));
    }
}

MemoryStream::~MemoryStream() = default;

bool MemoryStream::IsEndOfStream() const
{
    return m_position >= m_buffer->Count();
}

int32_t MemoryStream::GetSize()
{
    return m_buffer->Count();
}

bool MemoryStream::Seek(int32_t position)
{
    if (m_access == 0) {
        SetError("Stream closed.");
        return false;
    }
    // Seeking to exactly the size is allowed: it is the end of the stream.
    if (position < 0 || position > m_buffer->Count()) {
        SetError("Bad seek position.");
        return false;
    }
    m_position = position;
    return true;
}

Array<uint8_t> MemoryStream::TakeBuffer()
{
    return Array<uint8_t>(std::move(*m_buffer));
}

int32_t MemoryStream::DoRead(void* destination, int32_t count)
{
    if (!CanRead()) {
        SetError("MemoryStream is not readable.");
        return -1;
    }
    if (count < 0) {
        SetError("Bad maxSize.");
        return -1;
    }
    if (count == 0)
        return 0;
    const int32_t size = m_buffer->Count();
    if (m_position > size) {
        SetError("Invalid position for reading.");
        return -1;
    }
    const int32_t n = std::min(count, size - m_position);
    if (n > 0) {
        std::memcpy(destination, m_buffer->Data() + m_position, static_cast<size_t>(n));
        m_position += n;
    }
    return n;
}

int32_t MemoryStream::DoWrite(const void* source, int32_t count)
{
    if (!CanWrite()) {
        SetError("MemoryStream is not writeable.");
        return -1;
    }
    if (count < 0) {
        SetError("Bad maxSize.");
        return -1;
    }
    if (count == 0)
        return 0;
    if (m_position > m_buffer->Count()) {
        SetError("Invalid position for writing.");
        return -1;
    }
    // A first write reserves a page at once so that small appends of a fresh
    // writer do not reallocate on every step; later growth is exact (rounded
    // to the array's growth step).
    if (m_buffer->Capacity() == 0) {
        // Exactly one page, whatever growth step a borrowed array carries.
        const int32_t step = m_buffer->GrowStep();
        m_buffer->SetGrowStep(kFirstWriteCapacity);
        m_buffer->Reserve(kFirstWriteCapacity);
        m_buffer->SetGrowStep(step);
    }
    // 64-bit so that a count near the 32-bit limit cannot wrap the new size.
    const int64_t end = static_cast<int64_t>(m_position) + count;
    if (end > INT32_MAX) {
        SetError("Bad maxSize.");
        return -1;
    }
    if (end > m_buffer->Count())
        m_buffer->SetSize(static_cast<int32_t>(end));
    std::memcpy(m_buffer->Data() + m_position, source, static_cast<size_t>(count));
    m_position = static_cast<int32_t>(end);
    return count;
}

}
