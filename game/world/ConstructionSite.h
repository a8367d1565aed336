#pragma once

#include "game/world/LevelEntity.h"

#include <cstdint>

namespace Kest {

// The auxiliary record of a building; it starts with the footprint in squares.
struct ConstructionAuxRecord {
    int32_t width { 1 };
    int32_t height { 1 };
};

// The base of every building.
class ConstructionSite : public LevelEntity {
    KEST_METAINFO(ConstructionSite, LevelEntity)
public:
    ConstructionSite() = default;
    ~ConstructionSite() override = default;

    const ConstructionAuxRecord& GetAuxRecord() const { return m_auxRecord; }
    void SetFootprint(int32_t width, int32_t height) { m_auxRecord = { width, height }; }

    // Switched on by the action that owns the building (the feeder of the
    // limited-time action); the action reads it back.
    bool IsActivated() const { return m_activated; }
    void SetActivated(bool activated) { m_activated = activated; }

    // The building's two size values; effects around it take half the
    // smaller one as the radius of their ring.
    float GetSizeX() const { return m_sizeX; }
    float GetSizeY() const { return m_sizeY; }
    void SetSizeValues(float sizeX, float sizeY)
    {
        m_sizeX = sizeX;
        m_sizeY = sizeY;
    }

private:
    ConstructionAuxRecord m_auxRecord;
    bool m_activated { false };
    float m_sizeX { 0.0f };
    float m_sizeY { 0.0f };
};

}
