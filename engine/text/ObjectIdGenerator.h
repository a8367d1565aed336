#pragma once

#include "engine/text/ObjectId.h"

#include <atomic>
#include <cstdint>

namespace Kest {

// Makes ObjectIds. The machine and process values are random per generator
// (the process-wide one is made once per run) rather than derived from the
// device name, which is the same on every device of this platform: ids made
// on different devices, or by different runs that share a save, must not
// collide. The counter is atomic so that threads never receive the same id.
class ObjectIdGenerator {
public:
    // Random machine (24-bit), process (16-bit) and counter start values from
    // the operating system's entropy source.
    ObjectIdGenerator();
    // Fixed values, for reproducible ids.
    ObjectIdGenerator(uint32_t machine, uint16_t process, uint32_t counter);

    // The generator behind ObjectId::Generate.
    static ObjectIdGenerator& Shared();

    // A new id stamped with the current UNIX time.
    ObjectId Next();
    // A new id stamped with the given UNIX time; the counter advances by one
    // and its low 24 bits are used, so it wraps from 0xFFFFFF to 0.
    ObjectId Next(uint32_t unixSeconds);

    uint32_t GetMachine() const { return m_machine; }
    uint16_t GetProcess() const { return m_process; }

private:
    uint32_t m_machine { 0 };
    uint16_t m_process { 0 };
    std::atomic<uint32_t> m_counter { 0 };
};

}
