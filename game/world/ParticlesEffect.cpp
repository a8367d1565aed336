#include "game/world/ParticlesEffect.h"

#include "engine/core/Random.h"
#include "engine/render/Canvas.h"
#include "engine/resources/AnimationFrame.h"
#include "engine/resources/AnimationSequence.h"
#include "engine/resources/BitmapReference.h"
#include "engine/ui/WidgetDeletionManager.h"
#include "game/app/Game.h"
#include "game/level/Balance.h"
#include "game/level/LevelScreenBase.h"
#include "game/preload/SharedEffectImages.h"
#include "game/world/ConstructionSite.h"
#include "game/world/LevelEntity.h"
#include "platform/uwp/SoundPlayer.h"

#include <algorithm>
#include <cmath>

namespace Kest {

namespace {

constexpr float Pi = 3.14159265f;
const Color Gold { 250, 236, 45, 255 };
const Color Pale { 250, 250, 100, 255 };
const Color White { 255, 255, 255, 255 };

float Rand01()
{
    return static_cast<float>(Rand()) / static_cast<float>(RandMax);
}

float Rnd()
{
    return 2.0f * Rand01() - 1.0f;
}

// Directions use whole degrees: the angle truncated and wrapped into 0..359.
float WholeDegreeRadians(float degrees)
{
    const float truncated = std::trunc(degrees);
    int32_t whole = std::fabs(truncated) < 2147483520.0f ? static_cast<int32_t>(truncated) % 360 : 0;
    if (whole < 0)
        whole += 360;
    return static_cast<float>(whole) * Pi / 180.0f;
}

float Cos(float degrees)
{
    return std::cos(WholeDegreeRadians(degrees));
}

float Sin(float degrees)
{
    return std::sin(WholeDegreeRadians(degrees));
}

float Lerp(float from, float to, float t)
{
    return from + (to - from) * t;
}

int32_t ClampByte(float value)
{
    if (!(value > 0.0f))
        return 0;
    return value >= 255.0f ? 255 : static_cast<int32_t>(value);
}

}

namespace {

using Art = ParticlesEffect::Art;

const ParticlesEffect::Preset* Presets()
{
    using P = ParticlesEffect::Placement;
    static const ParticlesEffect::Preset presets[ParticlesEffect::KindCount] = {
        /* 0 */ { 25, 75, 7.5f, 0, 0, 0, 1, 1, 0.2f, 0.1f, 0.1f, 255, 0, 0, 255, Gold, 30, false, true, false, 30, Art::Common, {}, 0, 0, 0, 0, P::Ring },
        /* 1 */ { 25, 75, 7.5f, 0, 0, 0, 1, 1, 0.2f, 0.1f, 0.1f, 255, 0, 0, 255, Gold, 30, false, true, true, 30, Art::Common, {}, 0, 0, 0, 0, P::Ring },
        /* 2 */ { 30, 150, 7.5f, 0, 0, 0, 0.5f, 0.5f, 0.2f, 0.1f, 0.1f, 255, 0, 0, 155, Gold, 30, false, true, false, 30, Art::Common, {}, 0, 0, 0, 0, P::Ring },
        /* 3 */ { 70, 85, 20, 0, 0, 0, 1.2f, 1.2f, 0.2f, 0.1f, 0.1f, 255, 0, 0, 255, Gold, 0, false, true, false, 30, Art::Common, {}, 0, 0, 0, 0, P::Scatter },
        /* 4 */ { 10, 70, 0, 0, 0, 70, 1, 5, 1, 0, 1, 255, 0, 0, 255, White, 0, false, false, false, 20, Art::Smile, {}, 0, 0, 0, 0, P::Smile },
        /* 5 */ { 10, 70, 0, 0, 0, 70, 1, 7, 1, 0, 1, 255, 0, 0, 255, White, 0, false, false, false, 20, Art::Smile, {}, 0, 0, 0, 0, P::SmileInWidget },
        /* 6 */ { 30, 300, 100, 100, 0.3f, 0, 2, 5, 0.7f, 0, 0.7f, 127.5f, 0, 0, 127.5f, White, 0, false, true, false, 0, Art::Burst, { 0, -1 }, 0, 2, 1, 0.03f, P::Scatter },
        /* 7 */ { 10, 80, 80, 0, 0, 0, 0.3f, 0.3f, 0.2f, 0, 0.1f, 255, 0, 0, 55, Gold, 0, false, true, false, 30, Art::Common, { 0, -5 }, 0, 0, 0, 0, P::Near10 },
        /* 8 */ { 50, 25, 10, 0, 0, 0, 1, 1, 0.3f, 0.1f, 0.1f, 255, 0, 0, 0, Gold, 0, false, true, false, 30, Art::Common, {}, 0, 0, 0, 0, P::Oval },
        /* 9 */ { 30, 55, 35, 0, 0, 0, 0.5f, 0.5f, 0.2f, 0, 0.4f, 255, 0, 0, 0, White, 0, false, true, false, 30, Art::Glow, { 0, 1 }, 0, 0, 0, 0, P::Near10 },
        /* 10 */ { 35, 85, 20, 0, 0, 0, 1, 1, 0.3f, 0.1f, 0.1f, 255, 0, 0, 255, Gold, 0, false, true, false, 30, Art::Sparkle, {}, 50, 0, 0, 0, P::Scatter },
        /* 11 */ { 30, 80, 15, 0, 0, 0, 0.75f, 0.75f, 0.3f, 0.1f, 0.1f, 0, 0, 0, 255, Gold, 0, false, true, false, 30, Art::Common, {}, 50, 0, 0, 0, P::Scatter },
        /* 12 */ { 150, 70, 10, 0, 0, 0, 2, 2, 0.6f, 0.1f, 0.1f, 255, 0, 0, 255, Gold, 0, false, true, false, 30, Art::Glow, {}, 0, 0, 0, 0, P::Scatter },
        /* 13 */ { 10, 10, 2, 0, 0, 0, 3, -1, 0.2f, 0, 0.2f, 0, 120, 0.5f, 0, White, 0, true, true, false, 30, Art::Glow, { 0, 2 }, 0, 0, 0, 0, P::Rise },
        /* 14 */ { 35, 100, 25, 0, 0, 0, 1, 1, 0.35f, 0.1f, 0.15f, 255, 0, 0, 0, Pale, 0, false, true, false, 30, Art::Common, {}, 50, 0, 0, 0, P::RingWide },
        /* 15 */ { 15, 50, 15, 0, 0, 0, 0.75f, 0.75f, 0.3f, 0.1f, 0.1f, 0, 0, 0, 255, Gold, 0, false, true, false, 30, Art::Common, {}, 50, 0, 0, 0, P::Near5 },
        /* 16 */ { 10, 25, 0, 0, 0, 0, 2, 2, 0.2f, 0, 0.2f, 0, 150, 0.5f, 0, White, 0, true, false, false, 30, Art::SoftGlow, { 0, 3 }, 0, 0, 0, 0, P::HalfCircle },
        /* 17 */ { 30, 300, 100, 100, 0.3f, 0, 2, 5, 0.7f, 0, 0.7f, 127.5f, 0, 0, 127.5f, White, 0, false, true, false, 0, Art::Stars, { 0, -1 }, 0, 1, 1, 0.03f, P::Scatter },
        /* 18 */ { 30, 2, 7.5f, 0, 0, 0, 1, -1, 0.15f, 0, 0.15f, 0, 255, 0.5f, 0, Gold, 30, true, true, false, 30, Art::Common, {}, 0, 0, 0, 0, P::Column },
    };
    return presets;
}

}

const ParticlesEffect::Preset& ParticlesEffect::GetPreset(int32_t kind)
{
    return Presets()[kind];
}

ParticlesEffect::ParticlesEffect(LevelEntity* entity, bool removeWhenDone)
    : m_entity(entity)
    , m_removeWhenDone(removeWhenDone)
{
}

ParticlesEffect::~ParticlesEffect()
{
    // Deleted while still in the level's list (never detached): leave it now.
    if (LevelScreenBase* level = CurrentLevel())
        level->RemoveEffect(this);
}

LevelScreenBase* ParticlesEffect::CurrentLevel()
{
    Game* game = Game::GetInstance();
    return game ? game->GetLevelScreen() : nullptr;
}

void ParticlesEffect::OnAttached()
{
    Widget::OnAttached();
    if (LevelScreenBase* level = CurrentLevel())
        level->AddEffect(this);
}

void ParticlesEffect::OnDetached()
{
    Widget::OnDetached();
    if (LevelScreenBase* level = CurrentLevel())
        level->RemoveEffect(this);
    // Already on its way out of the parent, so only queued.
    if (m_removeWhenDone)
        WidgetDeletionManager::Instance().Enqueue(this);
}

void ParticlesEffect::SetColor(Color color)
{
    if (m_built)
        m_color = color;
}

void ParticlesEffect::SetElapsed(float seconds)
{
    if (m_built)
        m_elapsed = seconds;
}

void ParticlesEffect::SetRelaunch(int32_t count, float delay)
{
    if (!m_built)
        return;
    m_relaunchCount = count;
    m_relaunchDelay = delay;
}

void ParticlesEffect::Build(int32_t kind)
{
    m_built = true;
    m_kind = kind;
    m_elapsed = 0.0f;
    m_speedMid = 0.0f;
    m_speedMidUntil = 0.0f;
    m_speedScatter = 0.0f;
    m_scaleScatter = 0.0f;
    m_repeat = false;
    m_loopUntilAllDone = false;
    m_swirl = 0.0f;
    m_acceleration = {};
    m_radius = 0.0f;
    m_sparkLife = 0.0f;
    m_colorJitter = 0.0f;
    m_alphaMid = 0.0f;
    m_origin = m_entity ? m_entity->GetOriginPosition() : PointF {};
    // The sprites of an earlier build go; a kind outside the table builds none.
    m_sprites.Clear();
    m_count = 0;
    if (kind < 0 || kind >= KindCount)
        return;
    ApplyPreset(Presets()[kind]);
    m_sprites.SetSize(m_count);
    for (int32_t i = 0; i < m_count; ++i) {
        Sprite& sprite = m_sprites[i];
        sprite = Sprite {};
        ScatterSprite(sprite);
        PlaceSprite(sprite, i);
    }
}

void ParticlesEffect::ApplyPreset(const Preset& preset)
{
    m_count = preset.count;
    m_speed = preset.speed;
    m_speedScatter = preset.speedScatter;
    m_speedMid = preset.speedMid;
    m_speedMidUntil = preset.speedMidUntil;
    m_speedEnd = preset.speedEnd;
    m_life = preset.life;
    m_duration = preset.duration;
    m_scale = preset.scale;
    m_scaleScatter = preset.scaleScatter;
    m_scaleEnd = preset.scaleEnd;
    m_alphaStart = preset.alphaStart;
    m_alphaMid = preset.alphaMid;
    m_alphaMidAt = preset.alphaMidAt;
    m_alphaEnd = preset.alphaEnd;
    m_color = preset.color;
    m_colorJitter = preset.colorJitter;
    m_repeat = preset.repeat;
    m_additive = preset.additive;
    m_loopUntilAllDone = preset.loopUntilAllDone;
    m_spin = preset.spin;
    m_acceleration = preset.acceleration;
    m_swirl = preset.swirl;
    m_fireworkVariant = preset.fireworkVariant;
    m_sparkLife = preset.sparkLife;
    if (preset.sparkInterval > 0.0f)
        m_sparkInterval = preset.sparkInterval;

    if (preset.placement == Placement::Smile || preset.placement == Placement::SmileInWidget) {
        // Read again at every build, so balance changes reach new effects.
        const Balance::HumanSmile& smile = Balance::GetHumanSmile();
        m_count = std::max(0, smile.frequency);
        m_speed = smile.speed;
        m_speedEnd = smile.speed;
        m_life = smile.particleTime;
        m_duration = smile.effectTime + (preset.placement == Placement::SmileInWidget ? 2.0f : 0.0f);
    }
    if (m_kind == 3 && m_entity && m_entity->IsKindOf(ConstructionSite::StaticMetainfo())) {
        const auto* building = static_cast<const ConstructionSite*>(m_entity);
        m_radius = std::min(building->GetSizeX(), building->GetSizeY()) / 2.0f;
    }

    const SharedEffectImages& art = SharedEffectImages::Get();
    m_flashAnimation = nullptr;
    switch (preset.art) {
    case Art::Common: m_image = art.common; break;
    case Art::Sparkle: m_image = art.sparkle; break;
    case Art::Glow: m_image = art.glow; break;
    case Art::SoftGlow: m_image = art.softGlow; break;
    case Art::Burst:
        m_image = art.fireworkBurst;
        m_flashAnimation = art.fireworkBurstFlash;
        break;
    case Art::Stars:
        m_image = art.fireworkStars;
        m_flashAnimation = art.fireworkStarsFlash;
        break;
    case Art::Smile: m_image = art.smiles.empty() ? Image() : art.smiles.front(); break;
    }
    // The fireworks wait a tenth of a second before their launch.
    if (m_fireworkVariant != 0) {
        m_paused = true;
        m_elapsed = -0.1f;
    }
}

void ParticlesEffect::ScatterSprite(Sprite& sprite)
{
    sprite.angle = static_cast<float>(Rand() % 360);
    sprite.startPosition = { m_origin.x + Cos(sprite.angle) * m_radius, m_origin.y - Sin(sprite.angle) * m_radius };
    sprite.rotation = static_cast<float>(Rand() % 360);
    sprite.time = 0.0f;
    sprite.life = m_life;
    sprite.spin = m_spin;
    sprite.startSpeed = m_speed + Rnd() * m_speedScatter;
    sprite.speed = sprite.startSpeed;
    sprite.startScale = m_scale + Rnd() * m_scaleScatter;
    sprite.scale = sprite.startScale;
    sprite.spinSign = (Rand() % 2) != 0 ? 1.0f : -1.0f;
    sprite.direction = { Cos(sprite.angle), Sin(sprite.angle) };
    sprite.acceleration = m_acceleration;
    sprite.color = m_color;
    if (m_colorJitter != 0.0f) {
        const float jitter = Rnd() * m_colorJitter;
        sprite.color = Color(ClampByte(m_color.r + jitter), ClampByte(m_color.g + jitter), ClampByte(m_color.b + jitter),
                             m_color.a);
    }
    sprite.opacity = m_alphaStart;
    sprite.position = sprite.startPosition;
}

void ParticlesEffect::PlaceAboveEntity(Sprite& sprite) const
{
    const PointF entity = m_entity ? m_entity->GetOriginPosition() : PointF {};
    const float center = entity.x + GetWidth() / 2.0f + 12.0f;
    sprite.startPosition = { center + Rnd() * 10.0f, entity.y + 3.0f };
    sprite.position = sprite.startPosition;
}

void ParticlesEffect::PlaceSprite(Sprite& sprite, int32_t index)
{
    auto turnTo = [&sprite](float angle) {
        sprite.angle = angle;
        sprite.direction = { Cos(angle), Sin(angle) };
    };
    auto startAt = [&sprite](float x, float y) {
        sprite.startPosition = { x, y };
        sprite.position = sprite.startPosition;
    };
    const float i = static_cast<float>(index);
    const float count = static_cast<float>(std::max(1, m_count));
    switch (Presets()[m_kind].placement) {
    case Placement::Scatter:
        break;
    case Placement::Ring:
        turnTo(i * 360.0f / count + Rnd() * 10.0f);
        startAt(m_origin.x + Cos(sprite.angle) * m_radius, m_origin.y - Sin(sprite.angle) * m_radius);
        break;
    case Placement::RingWide: {
        turnTo(i * 360.0f / count + Rnd() * 10.0f);
        const float distance = 20.0f + 15.0f * Rand01();
        startAt(Cos(sprite.angle) * distance, -Sin(sprite.angle) * distance);
        break;
    }
    case Placement::Smile:
        turnTo(static_cast<float>(80 + Rand() % 21));
        PlaceAboveEntity(sprite);
        sprite.time = -5.0f * i / count;
        break;
    case Placement::SmileInWidget:
        turnTo(static_cast<float>(80 + Rand() % 21));
        startAt(Rnd() * GetWidth() / 2.0f, 3.0f);
        sprite.time = -5.0f * i / count;
        break;
    case Placement::Near10:
        startAt(m_origin.x + Cos(sprite.angle) * 10.0f, m_origin.y - Sin(sprite.angle) * 10.0f);
        break;
    case Placement::Oval:
        startAt(Cos(sprite.angle) * 53.0f, -Sin(sprite.angle) * 40.0f);
        break;
    case Placement::Rise:
        turnTo(90.0f);
        startAt(Rnd() * 10.0f, 10.0f);
        sprite.time = -(0.1f + 0.2f * Rand01()) * i;
        break;
    case Placement::Near5:
        startAt(Cos(sprite.angle) * 5.0f, -Sin(sprite.angle) * 5.0f);
        break;
    case Placement::HalfCircle:
        turnTo(static_cast<float>(Rand() % 180));
        startAt(Cos(sprite.angle) * 5.0f, -Sin(sprite.angle) * 5.0f);
        break;
    case Placement::Column:
        turnTo(90.0f);
        startAt(m_origin.x, m_origin.y);
        sprite.time = -(0.75f + 0.5f * Rand01()) * i;
        break;
    }
}

void ParticlesEffect::UpdateEffect(float dt)
{
    if (!m_built)
        return;
    if (m_entity && (m_kind == 4 || m_kind == 18)) {
        for (Sprite& sprite : m_sprites) {
            if (sprite.time < 0.0f)
                PlaceAboveEntity(sprite);
        }
    }
    if (m_paused) {
        m_elapsed += dt;
        if (m_elapsed > 0.0f) {
            m_elapsed = 0.0f;
            m_paused = false;
            if (m_kind == 6 || m_kind == 17) {
                const SharedEffectImages& art = SharedEffectImages::Get();
                if (art.soundPlayer && art.launchSound)
                    art.soundPlayer->Play(art.launchSound);
            }
        }
    } else {
        m_elapsed += dt;
        m_sparkTimer += dt;
        const float progress = m_elapsed / m_duration;
        bool finished = false;
        if (m_loopUntilAllDone && progress > 1.0f) {
            finished = std::all_of(m_sprites.begin(), m_sprites.end(),
                                   [](const Sprite& sprite) { return !(sprite.time / sprite.life < 1.0f); });
        }
        if (!finished && m_elapsed > 0.0f) {
            const bool emitSparks = m_sparkLife > 0.0f && m_sparkTimer > m_sparkInterval;
            for (Sprite& sprite : m_sprites)
                UpdateSprite(sprite, dt, progress, emitSparks);
        }
        if (finished) {
            Finish();
            return;
        }
    }
    UpdateSparks(dt);
}

void ParticlesEffect::UpdateSprite(Sprite& sprite, float dt, float progress, bool emitSpark)
{
    sprite.time += dt;
    if (!(sprite.life > 0.0f))
        return;
    const float t = sprite.time / sprite.life;
    if (t <= 0.0f || t >= 1.0f) {
        if (m_repeat && t > 1.0f) {
            sprite.time -= sprite.life;
            if (m_kind == 18 && m_entity) {
                const RectF area = m_entity->GetRect();
                sprite.startPosition = { area.x + Rand01() * area.width, area.y + Rand01() * area.height };
            }
            sprite.position = sprite.startPosition;
        }
        return;
    }

    if (m_speedMid > 0.0f)
        sprite.speed = m_elapsed <= m_speedMidUntil ? Lerp(sprite.startSpeed, m_speedMid, t) : Lerp(m_speedMid, m_speedEnd, t);
    else
        sprite.speed = Lerp(sprite.startSpeed, m_speedEnd, t);
    sprite.direction.x += sprite.acceleration.x * dt;
    sprite.direction.y += sprite.acceleration.y * dt;
    const float length = std::sqrt(sprite.direction.x * sprite.direction.x + sprite.direction.y * sprite.direction.y);
    if (length > 0.0f) {
        sprite.direction.x /= length;
        sprite.direction.y /= length;
    }
    // The sideways drift turns about the coordinate origin; a sprite exactly
    // there has no sideways direction.
    PointF normal;
    const float distance = std::sqrt(sprite.position.x * sprite.position.x + sprite.position.y * sprite.position.y);
    if (distance > 0.0f)
        normal = { -sprite.position.y / distance, sprite.position.x / distance };
    sprite.position.x += dt * (sprite.speed * sprite.direction.x + m_swirl * normal.x);
    sprite.position.y -= dt * (sprite.speed * sprite.direction.y - m_swirl * normal.y);
    sprite.scale = Lerp(sprite.startScale, m_scaleEnd, t);
    sprite.rotation += sprite.spinSign * sprite.spin * dt;
    if (m_alphaMid > 0.0f)
        sprite.opacity = t <= m_alphaMidAt ? Lerp(m_alphaStart, m_alphaMid, t) : Lerp(m_alphaMid, m_alphaEnd, t);
    else
        sprite.opacity = Lerp(m_alphaStart, m_alphaEnd, t);
    if (t > 0.85f)
        sprite.opacity *= 1.0f - (t - 0.85f) / 0.15f;
    if ((m_kind == 4 || m_kind == 13 || m_kind == 15) && progress > 0.95f)
        sprite.opacity *= 1.0f - (progress - 0.95f) / 0.05f;

    if (emitSpark) {
        Spark spark;
        spark.position = sprite.position;
        spark.rotation = sprite.rotation;
        spark.opacity = sprite.opacity;
        spark.scale = sprite.scale / 2.0f;
        spark.timeLeft = m_sparkLife;
        spark.direction = sprite.direction;
        m_sparks.Add(spark);
    }
}

void ParticlesEffect::Finish()
{
    --m_relaunchCount;
    if (m_relaunchCount < 0) {
        m_built = false;
        if (m_removeWhenDone) {
            if (WidgetContainer* parent = GetParent())
                parent->RemoveChild(this);
            if (m_listener)
                m_listener->OnParticlesEffectEnded(this);
        }
        return;
    }
    if (m_relaunchCount > 50)
        m_relaunchCount = 100;
    m_paused = true;
    Build(m_kind);
    m_elapsed = -(m_relaunchDelay / 2.0f + Rand01() * m_relaunchDelay / 2.0f);
}

void ParticlesEffect::UpdateSparks(float dt)
{
    if (m_sparkTimer > m_sparkInterval)
        m_sparkTimer = 0.0f;
    int32_t i = 0;
    while (i < m_sparks.Count()) {
        Spark& spark = m_sparks[i];
        spark.timeLeft -= dt;
        if (spark.timeLeft < 0.0f) {
            // The last spark takes its place and is looked at next.
            spark = m_sparks.Last();
            m_sparks.RemoveLast();
            continue;
        }
        if (m_fireworkVariant == 1) {
            spark.position.x += Rnd();
            spark.position.y += Rnd();
            spark.opacity = (std::cos(2.0f * Pi * dt) + 1.0f) / 2.0f * 255.0f;
            spark.scale = std::max(0.0f, spark.scale - dt * 0.5f);
        } else if (m_fireworkVariant == 2) {
            spark.position.y += 20.0f * dt;
            spark.opacity = std::max(0.0f, spark.timeLeft / m_sparkLife * 255.0f);
        }
        ++i;
    }
}

Color ParticlesEffect::DrawColor(Color color, float opacity) const
{
    const int32_t alpha = ClampByte(opacity);
    if (!m_additive)
        return Color(color.r, color.g, color.b, alpha);
    // Additive blending ignores alpha: the opacity goes into the channels.
    const float factor = static_cast<float>(alpha) / 255.0f;
    return Color(ClampByte(color.r * factor), ClampByte(color.g * factor), ClampByte(color.b * factor), 255);
}

void ParticlesEffect::OnDraw(Canvas& canvas)
{
    if (!IsEffectVisible() || m_image.IsEmpty())
        return;
    BitmapLock lock = m_image.GetBitmapRef()->Lock();
    Bitmap* bitmap = lock.Get();
    canvas.PushState();
    canvas.SetBlendMode(m_additive ? 2 : 1);
    if (m_zoomCompensation) {
        LevelScreenBase* level = CurrentLevel();
        const float zoom = level ? level->GetZoom() : 1.0f;
        canvas.Translate(GetX() * zoom - GetX(), GetY() * zoom - GetY());
    }
    const PointF entity = m_entity ? m_entity->GetOriginPosition() : PointF {};
    const RectI textureRect = m_image.GetTextureRect();
    const RectF source { static_cast<float>(textureRect.x), static_cast<float>(textureRect.y),
                         static_cast<float>(textureRect.width), static_cast<float>(textureRect.height) };
    const float width = m_image.GetWidth();
    const float height = m_image.GetHeight();
    auto draw = [&](const PointF& position, float scale, float rotation, Color color) {
        const float w = width * scale;
        const float h = height * scale;
        canvas.DrawTextureRotated(bitmap, color, position.x - entity.x, position.y - entity.y, { -w / 2.0f, -h / 2.0f, w, h },
                                  source, rotation);
    };
    if (m_built && !m_paused) {
        for (const Sprite& sprite : m_sprites) {
            if (sprite.time > 0.0f && sprite.time < sprite.life)
                draw(sprite.position, sprite.scale, sprite.rotation, DrawColor(sprite.color, sprite.opacity));
        }
    }
    for (const Spark& spark : m_sparks)
        draw(spark.position, spark.scale, spark.rotation, DrawColor(m_color, spark.opacity));
    canvas.PopState();
    DrawFlash(canvas);
}

void ParticlesEffect::DrawFlash(Canvas& canvas)
{
    if ((m_kind != 6 && m_kind != 17) || !m_built || !m_flashAnimation)
        return;
    if (!(m_elapsed >= -0.1f && m_elapsed < 0.5f))
        return;
    const int32_t frameCount = m_flashAnimation->GetFrameCount();
    const auto index = static_cast<int32_t>((m_elapsed + 0.1f) / 0.6f * static_cast<float>(frameCount - 2) + 2.0f);
    if (index < 0 || index >= frameCount)
        return;
    const AnimationFrame& frame = m_flashAnimation->GetFrames()[static_cast<size_t>(index)];
    canvas.PushState();
    canvas.SetBlendMode(2);
    canvas.Transform(3.0f, 3.0f, 0.0f, 0.0f);
    const auto frameWidth = static_cast<float>(frame.rect.width);
    const auto frameHeight = static_cast<float>(frame.rect.height);
    canvas.DrawTexture(frame.page, Color(ClampByte(m_color.r * 0.75f), ClampByte(m_color.g * 0.75f), ClampByte(m_color.b * 0.75f), 255),
                       { frame.offsetX, frame.offsetY, frameWidth, frameHeight },
                       { static_cast<float>(frame.rect.x), static_cast<float>(frame.rect.y), frameWidth, frameHeight });
    canvas.PopState();
}

}
