#include "engine/io/Stream.h"

namespace Kest {

Stream::~Stream() = default;

bool Stream::CanRead() const { return false; }
bool Stream::CanWrite() const { return false; }
bool Stream::IsOpen() const { return false; }

StringT<char> Stream::GetName() const { return m_name; }
StringT<char> Stream::GetError() const { return m_error; }

bool Stream::Seek(int32_t position)
{
    SetError("Stream is not seekable.");
    return false;
}

void Stream::SetError(const StringT<char>& text) { m_error = text; }
void Stream::SetName(const StringT<char>& name) { m_name = name; }

int32_t Stream::DoRead(void* destination, int32_t count)
{
    SetError("Stream is not readable.");
    return -1;
}

int32_t Stream::DoWrite(const void* source, int32_t count)
{
    SetError("Stream is not writeable.");
    return -1;
}

int32_t Stream::ReadByte()
{
    uint8_t byte = 0;
    if (Read(&byte, 1) != 1)
        return -1;
    return byte;
}

int32_t Stream::WriteByte(char byte)
{
    return Write(&byte, 1);
}

int32_t Stream::WriteString(const StringT<char>& text)
{
    return Write(text.data(), text.size());
}

std::vector<uint8_t> Stream::ReadToEnd()
{
    // The position is asked first: a file's size query moves the offset and back.
    const int32_t position = GetPosition();
    const int32_t size = GetSize();
    if (position < 0 || size < 0)
        return {};
    const int64_t remaining = static_cast<int64_t>(size) - position;
    if (remaining <= 0)
        return {};
    std::vector<uint8_t> bytes(static_cast<size_t>(remaining));
    if (Read(bytes.data(), static_cast<int32_t>(remaining)) != remaining)
        return {};
    return bytes;
}

}
