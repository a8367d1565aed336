#pragma once

#include "engine/core/Array.h"
#include "engine/core/Geometry.h"
#include "game/world/LevelEntity.h"

#include <cstdint>
#include <memory>

namespace Kest {

class AtlantisHumanRun;
class LevelScreenBase;

// A walking person of the event island.
class AtlantisHuman : public LevelEntity {
    KEST_METAINFO(AtlantisHuman, LevelEntity)
public:
    AtlantisHuman() = default;
    ~AtlantisHuman() override;

    // The level the person stands on, or null; not owned.
    LevelScreenBase* GetLevelScreen() const { return m_levelScreen; }
    void SetLevelScreen(LevelScreenBase* screen) { m_levelScreen = screen; }
    // A level point.
    const PointF& GetPosition() const { return m_position; }
    void SetPosition(const PointF& position) { m_position = position; }
    // The longest path, in squares, the person runs; longer ones are walked
    // some other way (StartAlternativeMove).
    float GetRunLimit() const { return m_runLimit; }
    void SetRunLimit(float limit) { m_runLimit = limit; }

    // Starts the person's own movement toward the target instead of a run.
    virtual void StartAlternativeMove(const PointF& target);

    // A run along the path, with the flag handed to it.
    static std::unique_ptr<AtlantisHumanRun> CreateRun(AtlantisHuman* human, DynArray<PointF> path, int32_t flag);
    // A run along the two-point path from the start to the target, flag 0.
    static std::unique_ptr<AtlantisHumanRun> CreateDirectRun(AtlantisHuman* human, const PointF& start,
                                                             const PointF& target);

private:
    LevelScreenBase* m_levelScreen { nullptr };
    PointF m_position;
    float m_runLimit { 0.0f };
};

}
