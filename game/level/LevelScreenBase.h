#pragma once

#include "engine/core/Geometry.h"
#include "engine/ui/Widget.h"
#include "game/level/IzmSquare.h"
#include "game/level/LevelScreenComponent.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace Kest {

class LevelEffect;
class LevelEntity;
struct Metainfo;

// A point of the level the view follows while it is active (a figure the
// camera is locked on).
class LevelViewAnchor {
public:
    virtual ~LevelViewAnchor() = default;
    virtual bool IsActive() const = 0;
    // In level coordinates.
    virtual PointF GetPoint() const = 0;
};

// The base of the level screens. So far: the grid of squares with the
// mapping between squares and level coordinates, the screen's components,
// the entities registered under their type keys, the effect list updated
// once a frame, and the zoom.
class LevelScreenBase : public Widget {
    KEST_METAINFO(LevelScreenBase, Widget)
public:
    LevelScreenBase();
    ~LevelScreenBase() override;

    // ---- Grid ----
    // A fresh grid of width x height squares.
    void CreateGrid(int32_t width, int32_t height);
    int32_t GetGridWidth() const { return m_gridWidth; }
    int32_t GetGridHeight() const { return m_gridHeight; }
    // A square below row 0 that the level adds to its grid.
    IzmSquare& AddExtraSquare(int32_t x, int32_t y);
    // The square at (x, y). Negative rows are the extra squares; positions
    // outside the grid, and extra squares that do not exist, give the square
    // at (0, 0). Null without a grid.
    IzmSquare* GetSquare(int32_t x, int32_t y);
    // Level coordinates of a square (u, v): x = a·u + c·v + originX,
    // y = b·u + d·v + originY.
    void SetSquareMapping(float a, float b, float c, float d, float originX, float originY);
    // Level coordinates to fractional square coordinates, the inverse mapping.
    virtual PointF ScreenToGrid(float x, float y) const;
    PointF GridToScreen(float u, float v) const;

    // ---- Components ----
    LevelScreenComponent* AddComponent(std::unique_ptr<LevelScreenComponent> component);
    // The first component of that kind (or one derived from it), or null.
    LevelScreenComponent* FindComponent(const Metainfo* kind) const;

    // ---- Entities ----
    void RegisterEntity(uint32_t typeKey, LevelEntity* entity);
    LevelEntity* FindFirstEntityOfType(uint32_t typeKey) const;
    // Takes the entity off the level. The screens that own their entities'
    // lifetime destroy it when asked; this base only forgets it.
    virtual void RemoveEntity(LevelEntity* entity, bool destroy);

    // ---- Effects ----
    // An effect is added once; removal during UpdateEffects is safe.
    void AddEffect(LevelEffect* effect);
    void RemoveEffect(LevelEffect* effect);
    bool HasEffect(const LevelEffect* effect) const;
    int32_t GetEffectCount() const;
    // Every registered effect's per-frame update, in the order added.
    void UpdateEffects(float dt);

    float GetZoom() const { return m_zoom; }
    void SetZoom(float zoom) { m_zoom = zoom; }

    // ---- View ----
    // The view shows the level scrolled by (x, y) view pixels, zoomed.
    void SetScroll(float x, float y) { m_scroll = { x, y }; }
    // (-scroll x / zoom, -scroll y / zoom, width / zoom, height / zoom).
    RectF GetVisibleLevelRect() const;
    PointF LevelToView(PointF level) const { return { level.x * m_zoom + m_scroll.x, level.y * m_zoom + m_scroll.y }; }
    // Not owned; null for none.
    void SetViewAnchor(const LevelViewAnchor* anchor) { m_viewAnchor = anchor; }
    const LevelViewAnchor* GetViewAnchor() const { return m_viewAnchor; }
    bool HasActiveViewAnchor() const { return m_viewAnchor && m_viewAnchor->IsActive(); }
    void SetViewOffset(PointF offset) { m_viewOffset = offset; }
    // (x - view offset x, y - view offset y, z).
    void SubtractViewOffset(float& x, float& y, float& z) const
    {
        x -= m_viewOffset.x;
        y -= m_viewOffset.y;
        (void)z;
    }

private:
    struct EntityEntry {
        uint32_t typeKey { 0 };
        LevelEntity* entity { nullptr };
    };

    std::vector<IzmSquare> m_squares;
    int32_t m_gridWidth { 0 };
    int32_t m_gridHeight { 0 };
    // Stable addresses: callers keep the references AddExtraSquare returns.
    std::deque<IzmSquare> m_extraSquares;
    float m_a { 1.0f };
    float m_b { 0.0f };
    float m_c { 0.0f };
    float m_d { 1.0f };
    PointF m_origin;
    std::vector<std::unique_ptr<LevelScreenComponent>> m_components;
    std::vector<EntityEntry> m_entities;
    // Removed effects are nulled while the list is walked, and dropped after.
    std::vector<LevelEffect*> m_effects;
    int32_t m_walkingEffects { 0 };
    float m_zoom { 1.0f };
    PointF m_scroll;
    PointF m_viewOffset;
    const LevelViewAnchor* m_viewAnchor { nullptr };
};

}
