#pragma once

#include "engine/core/Geometry.h"
#include "engine/ui/BaseNamedObjectProxy.h"
#include "engine/ui/Widget.h"
#include "game/level/LevelEffect.h"

#include <cstdint>

namespace Kest {

class Canvas;
class JsonObjectCollection;
class LevelScreenBase;

// Something placed on a level: buildings, people, props. The level screen
// registers it under its type key. Its level position is its origin; the
// widget's rectangle lies at the origin minus the anchor point.
class LevelEntity : public NamedWidget<Widget, void>, public LevelEffect {
    KEST_METAINFO(LevelEntity, Widget)
public:
    // What the entity hands its rendering for an effect floating over it.
    struct FloatingPlacement {
        PointF square;
        float width { 0.0f };
        float height { 0.0f };
        int32_t layer { 0 };
    };

    LevelEntity() = default;
    explicit LevelEntity(int32_t kind) : m_kind(kind) { }
    ~LevelEntity() override = default;

    int32_t GetEntityKind() const { return m_kind; }
    LevelScreenBase* GetLevel() const { return m_level; }
    void SetLevel(LevelScreenBase* level) { m_level = level; }

    PointF GetOriginPosition() const { return m_origin; }
    // Moves the entity: the origin, and the widget with it.
    virtual void SetOriginPosition(float x, float y);
    void SetOriginPosition(const PointF& position) { SetOriginPosition(position.x, position.y); }
    PointF GetAnchorPoint() const { return m_anchor; }
    void SetAnchorPoint(float x, float y);

    // Places the entity in the level's rendering layers.
    virtual void PlaceInRenderLayers() { }
    // Drawn by the rendering layers, in the entity's own coordinates.
    virtual void DrawEntity(Canvas& canvas) { }
    // The prefab's settings with the entity's saved state; true when loaded.
    virtual bool LoadFromPrefab(const JsonObjectCollection& prefab, const JsonObjectCollection& state);
    virtual bool ShouldSave() const { return false; }
    virtual void Save(JsonObjectCollection& json) const { }

    // Hands the placement to the rendering while the entity is on a level.
    void ShowFloatingEffect(float squareX, float squareY, float width, float height, int32_t layer);
    // The last placement handed over, or null.
    const FloatingPlacement* GetFloatingPlacement() const { return m_hasFloating ? &m_floating : nullptr; }

protected:
    // The level position; subclasses may move it without moving the widget.
    PointF m_origin;

private:
    int32_t m_kind { 0 };
    LevelScreenBase* m_level { nullptr };
    PointF m_anchor;
    FloatingPlacement m_floating;
    bool m_hasFloating { false };
};

}
