#include "platform/linux/SettingsContainer.h"

#include "platform/linux/SettingsStore.h"

namespace Kest {

using Node = SettingsStore::Node;
using Effect = SettingsStore::Effect;

SettingsContainer::SettingsContainer(std::shared_ptr<SettingsStore> store, std::vector<std::string> path)
    : m_store(std::move(store))
    , m_path(std::move(path))
{
}

template <typename T>
std::optional<T> SettingsContainer::Get(std::string_view name) const
{
    return m_store->Inspect(m_path, [name](const Node* node) -> std::optional<T> {
        if (!node)
            return std::nullopt;
        const auto found = node->values.find(name);
        if (found == node->values.end())
            return std::nullopt;
        if (const T* value = std::get_if<T>(&found->second))
            return *value;
        return std::nullopt;
    });
}

template <typename T>
bool SettingsContainer::Set(std::string_view name, T value)
{
    return m_store->Change([&](Node& root) {
        Node* node = SettingsStore::Find(root, m_path);
        if (!node)
            return Effect::Missing;
        const auto found = node->values.find(name);
        if (found != node->values.end()) {
            if (const T* current = std::get_if<T>(&found->second); current && *current == value)
                return Effect::Same;
            found->second = std::move(value);
        } else {
            node->values.emplace(std::string(name), std::move(value));
        }
        return Effect::Changed;
    });
}

std::optional<int32_t> SettingsContainer::GetInt32(std::string_view name) const
{
    return Get<int32_t>(name);
}

std::optional<std::string> SettingsContainer::GetString(std::string_view name) const
{
    return Get<std::string>(name);
}

std::optional<UniversalTime> SettingsContainer::GetDateTime(std::string_view name) const
{
    return Get<UniversalTime>(name);
}

std::optional<std::vector<int32_t>> SettingsContainer::GetInt32Array(std::string_view name) const
{
    return Get<std::vector<int32_t>>(name);
}

std::optional<std::vector<UniversalTime>> SettingsContainer::GetDateTimeArray(std::string_view name) const
{
    return Get<std::vector<UniversalTime>>(name);
}

std::optional<SettingKind> SettingsContainer::GetKind(std::string_view name) const
{
    return m_store->Inspect(m_path, [name](const Node* node) -> std::optional<SettingKind> {
        if (!node)
            return std::nullopt;
        const auto found = node->values.find(name);
        if (found == node->values.end())
            return std::nullopt;
        return static_cast<SettingKind>(found->second.index());
    });
}

bool SettingsContainer::HasValue(std::string_view name) const
{
    return GetKind(name).has_value();
}

int32_t SettingsContainer::GetValueCount() const
{
    return m_store->Inspect(m_path, [](const Node* node) {
        return node ? static_cast<int32_t>(node->values.size()) : 0;
    });
}

bool SettingsContainer::SetInt32(std::string_view name, int32_t value)
{
    return Set(name, value);
}

bool SettingsContainer::SetString(std::string_view name, std::string value)
{
    return Set(name, std::move(value));
}

bool SettingsContainer::SetDateTime(std::string_view name, UniversalTime value)
{
    return Set(name, value);
}

bool SettingsContainer::SetInt32Array(std::string_view name, std::vector<int32_t> values)
{
    return Set(name, std::move(values));
}

bool SettingsContainer::SetDateTimeArray(std::string_view name, std::vector<UniversalTime> values)
{
    return Set(name, std::move(values));
}

bool SettingsContainer::Remove(std::string_view name)
{
    return m_store->Change([&](Node& root) {
        Node* node = SettingsStore::Find(root, m_path);
        if (!node)
            return Effect::Missing;
        const auto found = node->values.find(name);
        if (found == node->values.end())
            return Effect::Missing;
        node->values.erase(found);
        return Effect::Changed;
    });
}

bool SettingsContainer::HasContainer(std::string_view name) const
{
    return m_store->Inspect(m_path, [name](const Node* node) {
        return node && node->containers.find(name) != node->containers.end();
    });
}

SettingsContainer SettingsContainer::CreateContainer(std::string_view name)
{
    m_store->Change([&](Node& root) {
        Node* node = SettingsStore::Find(root, m_path);
        if (!node)
            return Effect::Missing;
        if (node->containers.find(name) != node->containers.end())
            return Effect::Same;
        node->containers.emplace(std::string(name), std::make_unique<Node>());
        return Effect::Changed;
    });
    std::vector<std::string> path = m_path;
    path.emplace_back(name);
    return SettingsContainer(m_store, std::move(path));
}

std::optional<SettingsContainer> SettingsContainer::OpenContainer(std::string_view name) const
{
    if (!HasContainer(name))
        return std::nullopt;
    std::vector<std::string> path = m_path;
    path.emplace_back(name);
    return SettingsContainer(m_store, std::move(path));
}

bool SettingsContainer::DeleteContainer(std::string_view name)
{
    return m_store->Change([&](Node& root) {
        Node* node = SettingsStore::Find(root, m_path);
        if (!node)
            return Effect::Missing;
        const auto found = node->containers.find(name);
        if (found == node->containers.end())
            return Effect::Missing;
        node->containers.erase(found);
        return Effect::Changed;
    });
}

bool SettingsContainer::Exists() const
{
    return m_store->Inspect(m_path, [](const Node* node) { return node != nullptr; });
}

}
