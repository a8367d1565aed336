#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace TheVesker_WindowsStore {

// Turns the platform's touch pointer ids into small engine touch indices
// (0, 1, 2 ...): a new touch takes the smallest index no live touch holds.
// It also drops moves that would repeat the last position handed on.
// Used on the UI thread only.
class TouchIdTable {
public:
    struct TouchRecord {
        int32_t index { 0 };
        int32_t x { 0 };
        int32_t y { 0 };
        bool moved { false };
    };

    void Begin(uint32_t pointerId, int32_t x, int32_t y);
    void Move(uint32_t pointerId, int32_t x, int32_t y);
    void End(uint32_t pointerId, int32_t x, int32_t y);

    size_t GetCount() const { return m_touches.size(); }
    const TouchRecord* Find(uint32_t pointerId) const;

private:
    std::unordered_map<uint32_t, TouchRecord> m_touches;
};

}
