#pragma once

#include "engine/core/Geometry.h"
#include "engine/time/Timer.h"
#include "game/world/LevelEntity.h"

#include <functional>
#include <memory>

namespace Kest {

class ParticleEffectDrawable;

// A level entity that plays one particle effect at a place on an island:
// level objects of class "ParticleEffect" and the effects the level plays on a
// named entity for some seconds. Quest scripts start, stop and move it.
class ParticleEffectEntity : public LevelEntity {
public:
    static constexpr int32_t EntityKind = 24;
    // Movements shorter than this are jumps.
    static constexpr float JumpDistance = 10.0f;

    class ArrivalListener {
    public:
        virtual ~ArrivalListener() = default;
        virtual void OnArrived(ParticleEffectEntity* entity) = 0;
    };

    ParticleEffectEntity();
    ~ParticleEffectEntity() override;

    // Loads the effect's images into "ISLAND" and builds a stopped drawable
    // for it, unless it is the effect already shown. An unknown name changes nothing.
    void SetEffect(const StringT<char>& name);
    void StartEmitting();
    void StopEmitting();
    void SetEmitTime(float seconds) { m_emitTimeLeft = seconds; }
    void SetRemoveWhenFinished(bool remove) { m_removeWhenFinished = remove; }
    void SetLayer(int32_t layer) { m_layer = layer; }
    // Eases in and out to the point over the time; a point closer than
    // JumpDistance is taken at once, without telling the listener.
    void MoveTo(const PointF& point, float seconds);
    void SetArrivalListener(ArrivalListener* listener) { m_arrivalListener = listener; }

    void OnUpdate(float dt) override;
    void PlaceInRenderLayers() override;
    void DrawEntity(Canvas& canvas) override;
    bool LoadFromPrefab(const JsonObjectCollection& prefab, const JsonObjectCollection& state) override;
    bool ShouldSave() const override;
    void Save(JsonObjectCollection& json) const override;

    ParticleEffectDrawable* GetDrawable() const { return m_drawable.get(); }
    bool IsEmitting() const { return m_emitting; }
    bool IsMoving() const { return m_moving; }
    float GetEmitTimeLeft() const { return m_emitTimeLeft; }
    int32_t GetLayer() const { return m_layer; }
    bool IsLoadedFromPrefab() const { return m_loadedFromPrefab; }

    // The quadratic ease-in-out curve between a and b at t in 0..1.
    static float EaseInOut(float a, float b, float t);

private:
    std::unique_ptr<ParticleEffectDrawable> m_drawable;
    float m_emitTimeLeft { 0.0f };
    bool m_emitting { false };
    bool m_emitForever { false };
    bool m_removeWhenFinished { false };
    int32_t m_layer { 0 };
    bool m_loadedFromPrefab { false };
    PointF m_moveTarget;
    std::function<PointF()> m_positionGetter;
    std::function<void(const PointF&)> m_positionSetter;
    std::function<PointF(const PointF&, const PointF&, float)> m_interpolator;
    PointF m_moveStart;
    PointF m_moveEnd;
    Timer m_moveTimer;
    bool m_moving { false };
    bool m_moveFinished { true };
    ArrivalListener* m_arrivalListener { nullptr };
};

}
