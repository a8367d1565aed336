#pragma once

#include "engine/json/JsonHelper.h"

#include <cstdint>

namespace Kest {

// A random roll whose chance grows with every failure and falls back after a
// success, so that a rare reward cannot fail forever: base is the chance in
// units of 1/per, and after per - base failures in a row the next roll always
// succeeds. Owners keep one per reward and save it with their own state.
class ProgressiveChance {
public:
    explicit ProgressiveChance(int32_t base) : m_base(base) { }

    // Reads the "progChance" object of the handle (good, bad, per); nothing
    // changes without it.
    void Load(JsonHelper handle);
    // Writes "progChance" with good and bad, and per only when it is not 100.
    // False without a handle.
    bool Save(JsonHelper handle) const;

    // Draws with Kest::Rand: success when (base - good) / (per - good - bad) x 100
    // reaches the draw 1..100. A success clears the counts, a failure adds
    // one to bad, and a full cycle (good + bad >= per) starts a new one.
    bool Roll();
    // Some progress was made in this cycle.
    bool HasProgress() const;

    int32_t GetBase() const { return m_base; }
    int32_t GetGood() const { return m_good; }
    int32_t GetBad() const { return m_bad; }
    int32_t GetPer() const { return m_per; }

private:
    int32_t m_base { 0 };
    int32_t m_good { 0 };
    int32_t m_bad { 0 };
    int32_t m_per { 100 };
};

}
