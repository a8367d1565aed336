#pragma once

#include "engine/text/StringT.h"

#include <cstdint>

namespace Kest {

// 12-byte object identifier: time, machine, process and counter, stored
// big-endian in that order; its text form is 24 lowercase hexadecimal digits.
class ObjectId {
public:
    static constexpr int ByteSize = 12;
    static constexpr int TextSize = 24;

    // The null id: all fields zero.
    constexpr ObjectId() = default;
    constexpr ObjectId(uint32_t time, uint32_t machine, uint16_t process, uint32_t counter)
        : m_time(time)
        , m_machine(machine)
        , m_process(process)
        , m_counter(counter)
    {
    }

    // A shared id that is always null, for callers that must hand out a reference.
    static const ObjectId& Null();

    static ObjectId FromBytes(const uint8_t bytes[ByteSize]);
    void ToBytes(uint8_t bytes[ByteSize]) const;

    // A length other than 24 gives the null id; characters that are not
    // hexadecimal digits read as 0.
    static ObjectId FromString(const char* text, int32_t length);
    static ObjectId FromString(StringViewT<char> text) { return FromString(text.data(), text.size()); }
    StringT<char> ToString() const;

    // A new id from the process-wide generator (see ObjectIdGenerator).
    static ObjectId Generate();

    bool IsNull() const { return m_time == 0 && m_machine == 0 && m_process == 0 && m_counter == 0; }

    uint32_t GetTime() const { return m_time; }
    uint32_t GetMachine() const { return m_machine; }
    uint16_t GetProcess() const { return m_process; }
    uint32_t GetCounter() const { return m_counter; }

    // Bucket of the 256-bucket id index of saved object arrays:
    // (counter + 1 + 89 * machine + 37 * process - 35 * time) modulo 256.
    uint32_t GetBucket() const
    {
        return (m_counter + 1u + 89u * m_machine + 37u * uint32_t(m_process) - 35u * m_time) & 0xFFu;
    }

    bool operator==(const ObjectId& other) const
    {
        return m_time == other.m_time && m_machine == other.m_machine && m_process == other.m_process
            && m_counter == other.m_counter;
    }
    bool operator!=(const ObjectId& other) const { return !(*this == other); }

private:
    // UNIX seconds when the id was made.
    uint32_t m_time { 0 };
    // 24-bit value.
    uint32_t m_machine { 0 };
    uint16_t m_process { 0 };
    // 24-bit value.
    uint32_t m_counter { 0 };
};

// Value of one hexadecimal digit of an id's text: 1 to 15 for 1-9, A-F and
// a-f, 0 for anything else (the digit 0 included).
int HexDigitValue(char c);

}
