#pragma once

#include <cstdint>

namespace Kest {

class ConstructionSite;
class LevelEntity;

// One square of a level's grid: where it lies, what stands on it and whether
// something may be placed there.
class IzmSquare {
public:
    IzmSquare() = default;
    IzmSquare(int32_t x, int32_t y) : m_x(x), m_y(y) { }

    int32_t GetX() const { return m_x; }
    int32_t GetY() const { return m_y; }

    // The entity standing on the square, or null.
    LevelEntity* GetOccupant() const { return m_occupant; }
    void SetOccupant(LevelEntity* occupant) { m_occupant = occupant; }
    // The building standing on the square, or null; a blocking one keeps
    // anything else from being placed there.
    ConstructionSite* GetConstruction() const { return m_construction; }
    void SetConstruction(ConstructionSite* construction, bool blocking)
    {
        m_construction = construction;
        m_blockingBuilding = construction && blocking;
    }

    bool IsPassable() const { return m_passable; }
    void SetPassable(bool passable) { m_passable = passable; }
    bool IsBlocked() const { return m_blocked; }
    void SetBlocked(bool blocked) { m_blocked = blocked; }

    // Unoccupied, passable, not blocked and without a blocking building.
    bool IsFreeForPlacement() const { return !m_occupant && m_passable && !m_blocked && !m_blockingBuilding; }

private:
    int32_t m_x { 0 };
    int32_t m_y { 0 };
    LevelEntity* m_occupant { nullptr };
    ConstructionSite* m_construction { nullptr };
    bool m_passable { true };
    bool m_blocked { false };
    bool m_blockingBuilding { false };
};

}
