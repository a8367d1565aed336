#include "game/app/ProgressiveChance.h"

#include "engine/core/Random.h"

namespace Kest {

namespace {

constexpr int32_t DefaultPer = 100;

}

void ProgressiveChance::Load(JsonHelper handle)
{
    JsonHelper saved(handle.GetObject("progChance"));
    if (saved.IsNull())
        return;
    m_good = saved.GetInt("good", 0);
    m_bad = saved.GetInt("bad", 0);
    m_per = saved.GetInt("per", DefaultPer);
}

bool ProgressiveChance::Save(JsonHelper handle) const
{
    if (handle.IsNull())
        return false;
    auto object = JsonObjectCollection::Create();
    JsonHelper saved(object.get());
    saved.SetInt("good", m_good);
    saved.SetInt("bad", m_bad);
    if (m_per != DefaultPer)
        saved.SetInt("per", m_per);
    handle.SetValue("progChance", std::move(object));
    return handle.GetObject("progChance") != nullptr;
}

bool ProgressiveChance::Roll()
{
    // Single precision, as the chances were tuned; a cycle with no rolls left
    // divides by zero and gives an infinite chance, which always succeeds.
    const float chance = static_cast<float>(m_base - m_good) / static_cast<float>(m_per - m_good - m_bad) * 100.0f;
    const int32_t draw = Rand() % 100 + 1;
    const bool success = chance >= static_cast<float>(draw);
    if (success) {
        m_good = 0;
        m_bad = 0;
    } else {
        ++m_bad;
    }
    if (m_good + m_bad >= m_per) {
        m_good = 0;
        m_bad = 0;
    }
    return success;
}

bool ProgressiveChance::HasProgress() const
{
    return (m_good != 0 || m_bad != 0) && m_per >= m_base;
}

}
