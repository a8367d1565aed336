#pragma once

#include "engine/core/Array.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/resources/Image.h"
#include "engine/ui/Widget.h"
#include "game/level/LevelEffect.h"

#include <cstdint>

namespace Kest {

class AnimationSequence;
class LevelEntity;
class LevelScreenBase;

// The code-defined sprite effects of the levels: sparkle rings around a
// building, rising glows, coins and stars, smiles over people, fireworks. One
// of nineteen preset kinds (0 to 18) is built; the level screen updates the
// effect through its effect list while the widget is attached, and the widget
// draws the sprites relative to its entity.
class ParticlesEffect : public Widget, public LevelEffect {
    KEST_METAINFO(ParticlesEffect, Widget)
public:
    static constexpr int32_t KindCount = 19;

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnParticlesEffectEnded(ParticlesEffect* effect) = 0;
    };

    // The art of a kind (images A to G of the shared effect images).
    enum class Art { Common, Sparkle, Glow, SoftGlow, Burst, Stars, Smile };
    // Where a kind's sprites start, over the common scatter.
    enum class Placement { Scatter, Ring, RingWide, Smile, SmileInWidget, Near10, Oval, Rise, Near5, HalfCircle, Column };

    // One row of the kinds' table.
    struct Preset {
        int32_t count;
        float speed;
        float speedScatter;
        float speedMid;
        float speedMidUntil;
        float speedEnd;
        float life;
        float duration; // negative: never ends
        float scale;
        float scaleScatter;
        float scaleEnd;
        float alphaStart;
        float alphaMid;
        float alphaMidAt;
        float alphaEnd;
        Color color;
        float colorJitter;
        bool repeat;
        bool additive;
        bool loopUntilAllDone;
        float spin;
        Art art;
        PointF acceleration;
        float swirl;
        int32_t fireworkVariant;
        float sparkLife;
        float sparkInterval;
        Placement placement;
    };

    // The row of a kind in 0..KindCount-1. Kinds 4 and 5 take their count,
    // speeds, life and duration from the balance when they are built.
    static const Preset& GetPreset(int32_t kind);

    struct Sprite {
        PointF position;
        float spin { 0.0f };
        float spinSign { 1.0f };
        float angle { 0.0f }; // degrees, the start direction
        float rotation { 0.0f };
        float life { 0.0f };
        float time { 0.0f }; // negative: waiting to start
        float opacity { 0.0f };
        float speed { 0.0f };
        float startSpeed { 0.0f };
        PointF startPosition;
        float startScale { 0.0f };
        float scale { 0.0f };
        PointF direction; // y points up
        PointF acceleration;
        Color color;
    };

    struct Spark {
        PointF position;
        float rotation { 0.0f };
        float opacity { 0.0f };
        float scale { 0.0f };
        float timeLeft { 0.0f };
        PointF direction;
    };

    // The entity may be null: the effect then works in level coordinates.
    ParticlesEffect(LevelEntity* entity, bool removeWhenDone);
    ~ParticlesEffect() override;

    // Rebuilds everything from the kind's preset, also on a running effect.
    // A kind outside 0..18 only resets.
    void Build(int32_t kind);
    // These three are ignored until the effect is built.
    void SetColor(Color color);
    void SetElapsed(float seconds);
    // How many more times a finished effect is rebuilt (above 51: for ever),
    // after a pause of between half and all of the delay.
    void SetRelaunch(int32_t count, float delay);
    void EnableZoomCompensation() { m_zoomCompensation = true; }
    void SetListener(Listener* listener) { m_listener = listener; }

    void UpdateEffect(float dt) override;
    void OnDraw(Canvas& canvas) override;
    void OnAttached() override;
    void OnDetached() override;

    bool IsBuilt() const { return m_built; }
    bool IsPaused() const { return m_paused; }
    int32_t GetKind() const { return m_kind; }
    float GetElapsed() const { return m_elapsed; }
    float GetDuration() const { return m_duration; }
    Color GetColor() const { return m_color; }
    int32_t GetRelaunchCount() const { return m_relaunchCount; }
    const Image& GetImage() const { return m_image; }
    const Array<Sprite>& GetSprites() const { return m_sprites; }
    const Array<Spark>& GetSparks() const { return m_sparks; }
    LevelEntity* GetEntity() const { return m_entity; }

protected:
    // The level screen shown now, or null.
    static LevelScreenBase* CurrentLevel();

private:
    void ApplyPreset(const Preset& preset);
    void ScatterSprite(Sprite& sprite);
    void PlaceSprite(Sprite& sprite, int32_t index);
    // Kind 4's rule: above the entity, 12 units right of the widget's middle.
    void PlaceAboveEntity(Sprite& sprite) const;
    void UpdateSprite(Sprite& sprite, float dt, float progress, bool emitSpark);
    void UpdateSparks(float dt);
    void Finish();
    Color DrawColor(Color color, float opacity) const;
    void DrawFlash(Canvas& canvas);

    LevelEntity* m_entity { nullptr };
    bool m_removeWhenDone { false };
    bool m_zoomCompensation { false };
    int32_t m_kind { 0 };
    bool m_built { false };
    float m_elapsed { 0.0f };
    float m_duration { 0.0f };
    float m_life { 0.0f };
    int32_t m_count { 0 };
    float m_speed { 0.0f };
    float m_speedScatter { 0.0f };
    float m_speedMid { 0.0f };
    float m_speedMidUntil { 0.0f };
    float m_speedEnd { 0.0f };
    float m_spin { 30.0f };
    float m_scale { 1.0f };
    float m_scaleScatter { 0.0f };
    float m_scaleEnd { 1.0f };
    float m_alphaStart { 255.0f };
    float m_alphaMid { 0.0f };
    float m_alphaMidAt { 0.0f };
    float m_alphaEnd { 255.0f };
    Color m_color { 255, 255, 255, 255 };
    float m_colorJitter { 0.0f };
    float m_swirl { 0.0f };
    PointF m_acceleration;
    PointF m_origin;
    float m_radius { 0.0f };
    bool m_repeat { false };
    bool m_additive { false };
    bool m_loopUntilAllDone { false };
    Image m_image;
    Array<Sprite> m_sprites;
    Array<Spark> m_sparks;
    float m_sparkLife { 0.0f };
    float m_sparkInterval { 0.09f };
    float m_sparkTimer { 0.0f };
    int32_t m_fireworkVariant { 0 };
    const AnimationSequence* m_flashAnimation { nullptr };
    int32_t m_relaunchCount { 0 };
    float m_relaunchDelay { 0.0f };
    bool m_paused { false };
    Listener* m_listener { nullptr };
};

}
