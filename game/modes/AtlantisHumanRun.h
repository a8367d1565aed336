#pragma once

#include "engine/core/Array.h"
#include "engine/core/Geometry.h"

#include <cstdint>

namespace Kest {

class AtlantisHuman;

// The action of a walking person of the event island running along a path
// of level points.
class AtlantisHumanRun {
public:
    AtlantisHumanRun(AtlantisHuman* human, DynArray<PointF> path, int32_t flag)
        : m_human(human), m_path(std::move(path)), m_flag(flag)
    {
    }

    AtlantisHuman* GetHuman() const { return m_human; }
    const DynArray<PointF>& GetPath() const { return m_path; }
    // 1 along a found path, 0 for a direct run.
    int32_t GetFlag() const { return m_flag; }

private:
    AtlantisHuman* m_human { nullptr };
    DynArray<PointF> m_path;
    int32_t m_flag { 0 };
};

}
