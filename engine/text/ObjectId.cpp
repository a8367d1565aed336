#include "engine/text/ObjectId.h"

#include "engine/text/ObjectIdGenerator.h"

namespace Kest {

namespace {

void Store24(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 16);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v);
}

uint32_t Load24(const uint8_t* p)
{
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[2]);
}

}

const ObjectId& ObjectId::Null()
{
    static const ObjectId null;
    return null;
}

ObjectId ObjectId::FromBytes(const uint8_t bytes[ByteSize])
{
    uint32_t time = (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
    uint16_t process = uint16_t((bytes[7] << 8) | bytes[8]);
    return ObjectId(time, Load24(bytes + 4), process, Load24(bytes + 9));
}

void ObjectId::ToBytes(uint8_t bytes[ByteSize]) const
{
    bytes[0] = uint8_t(m_time >> 24);
    bytes[1] = uint8_t(m_time >> 16);
    bytes[2] = uint8_t(m_time >> 8);
    bytes[3] = uint8_t(m_time);
    Store24(bytes + 4, m_machine);
    bytes[7] = uint8_t(m_process >> 8);
    bytes[8] = uint8_t(m_process);
    Store24(bytes + 9, m_counter);
}

ObjectId ObjectId::FromString(const char* text, int32_t length)
{
    if (length != TextSize || !text)
        return ObjectId();
    uint8_t bytes[ByteSize];
    for (int i = 0; i < ByteSize; ++i)
        bytes[i] = uint8_t(HexDigitValue(text[2 * i]) * 16 + HexDigitValue(text[2 * i + 1]));
    return FromBytes(bytes);
}

StringT<char> ObjectId::ToString() const
{
    static const char digits[] = "0123456789abcdef";
    uint8_t bytes[ByteSize];
    ToBytes(bytes);
    char text[TextSize];
    for (int i = 0; i < ByteSize; ++i) {
        text[2 * i] = digits[bytes[i] >> 4];
        text[2 * i + 1] = digits[bytes[i] & 15];
    }
    return StringT<char>(text, TextSize);
}

ObjectId ObjectId::Generate()
{
    return ObjectIdGenerator::Shared().Next();
}

int HexDigitValue(char c)
{
    if (c >= '1' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

}
