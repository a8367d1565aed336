#pragma once

#include "engine/core/Metainfo.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace Kest {

class GameComponent;
class LevelScreenBase;
class Widget;

// The game root. So far it holds the registry of game components (services
// found by type from anywhere, so the lookup is locked and cached) and the
// screen layers. The process's game answers the widgets' screen-layer and
// UI-animation hooks (UIServices).
class Game {
public:
    Game();
    // Destroys every registered component, the last registered first.
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The process's game, null before one exists; not owned. Setting one
    // installs its screen layers and its UIAnimationsComponent in the UI
    // services; null (or destroying the process's game) takes them out.
    static Game* GetInstance();
    static void SetInstance(Game* game);

    // The first registered component of that kind (the record or one derived
    // from it), or null. Safe from any thread.
    GameComponent* FindComponent(const Metainfo* key) const;
    template<class T>
    T* GetComponent() const { return static_cast<T*>(FindComponent(T::StaticMetainfo())); }

    // Takes ownership and returns true, unless the component is null or a
    // component of exactly its type is registered already: then the caller
    // keeps it and the result is false.
    bool AddComponent(GameComponent* component);
    // Unregisters without destroying: ownership goes back to the caller.
    void RemoveComponent(GameComponent* component);
    int32_t GetComponentCount() const;

    // The current level screen, or null when none is shown; not owned.
    LevelScreenBase* GetLevelScreen() const { return m_levelScreen; }
    void SetLevelScreen(LevelScreenBase* screen) { m_levelScreen = screen; }

    // The screen-layer widget of that index (tooltips of classic buttons go
    // to layer 14), or null when none is set; not owned.
    Widget* GetWidgetLayer(int index) const;
    void SetWidgetLayer(int index, Widget* layer);

private:
    mutable std::recursive_mutex m_componentMutex;
    std::vector<GameComponent*> m_components;
    // Misses are not remembered, and an entry made for a base record keeps
    // pointing at the component it found first.
    mutable std::unordered_map<const Metainfo*, GameComponent*> m_lookupCache;
    std::unordered_map<int, Widget*> m_widgetLayers;
    LevelScreenBase* m_levelScreen { nullptr };
};

}
