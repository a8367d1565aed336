#include "game/app/Game.h"

#include "engine/ui/UIServices.h"
#include "game/app/GameComponent.h"
#include "game/app/UIAnimationsComponent.h"

#include <algorithm>

namespace Kest {

namespace {

Game* g_game = nullptr;

}

Game::Game() = default;

Game::~Game()
{
    if (g_game == this)
        SetInstance(nullptr);
    std::vector<GameComponent*> components;
    {
        std::lock_guard<std::recursive_mutex> lock(m_componentMutex);
        components.swap(m_components);
        m_lookupCache.clear();
    }
    for (auto it = components.rbegin(); it != components.rend(); ++it)
        delete *it;
}

Game* Game::GetInstance()
{
    return g_game;
}

void Game::SetInstance(Game* game)
{
    g_game = game;
    // The widgets reach the game root only through these hooks, so they are
    // live exactly while a game is the process's game.
    UIServices& services = UIServices::Get();
    if (!game) {
        services.screenLayer = nullptr;
        services.animations = nullptr;
        return;
    }
    services.screenLayer = [game](int index) { return game->GetWidgetLayer(index); };
    services.animations = [game]() -> const UIAnimationsManager* {
        const UIAnimationsComponent* component = game->GetComponent<UIAnimationsComponent>();
        return component ? &component->GetAnimations() : nullptr;
    };
}

GameComponent* Game::FindComponent(const Metainfo* key) const
{
    if (!key)
        return nullptr;
    std::lock_guard<std::recursive_mutex> lock(m_componentMutex);
    auto cached = m_lookupCache.find(key);
    if (cached != m_lookupCache.end())
        return cached->second;
    for (GameComponent* component : m_components) {
        if (component->IsKindOf(key)) {
            m_lookupCache.emplace(key, component);
            return component;
        }
    }
    return nullptr;
}

bool Game::AddComponent(GameComponent* component)
{
    if (!component)
        return false;
    std::lock_guard<std::recursive_mutex> lock(m_componentMutex);
    for (const GameComponent* registered : m_components) {
        if (registered->GetMetainfo() == component->GetMetainfo())
            return false;
    }
    m_components.push_back(component);
    return true;
}

void Game::RemoveComponent(GameComponent* component)
{
    if (!component)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_componentMutex);
    std::erase(m_components, component);
    std::erase_if(m_lookupCache, [component](const auto& entry) { return entry.second == component; });
}

int32_t Game::GetComponentCount() const
{
    std::lock_guard<std::recursive_mutex> lock(m_componentMutex);
    return static_cast<int32_t>(m_components.size());
}

Widget* Game::GetWidgetLayer(int index) const
{
    const auto it = m_widgetLayers.find(index);
    return it == m_widgetLayers.end() ? nullptr : it->second;
}

void Game::SetWidgetLayer(int index, Widget* layer)
{
    if (layer)
        m_widgetLayers[index] = layer;
    else
        m_widgetLayers.erase(index);
}

}
