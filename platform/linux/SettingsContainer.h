#pragma once

#include "platform/linux/UniversalTime.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kest {

class SettingsStore;

// The kinds of value a settings container holds.
enum class SettingKind { Int32, String, DateTime, Int32Array, DateTimeArray };

// One container of a settings file: named values of the kinds above, and
// named child containers. A container is a handle: copies name the same
// container (by its path of names), and a handle whose container was deleted
// reads as empty and refuses writes until a container of that name is made
// again.
//
// A read answers from memory. A read of a missing name, or of a name that
// holds another kind, gives nothing. A write changes memory and the file at
// once; it answers false when the file could not be written (the value is
// kept in memory all the same) or when the container no longer exists.
class SettingsContainer {
public:
    std::optional<int32_t> GetInt32(std::string_view name) const;
    std::optional<std::string> GetString(std::string_view name) const;
    std::optional<UniversalTime> GetDateTime(std::string_view name) const;
    std::optional<std::vector<int32_t>> GetInt32Array(std::string_view name) const;
    std::optional<std::vector<UniversalTime>> GetDateTimeArray(std::string_view name) const;
    // The kind a name holds, or nothing when it holds no value.
    std::optional<SettingKind> GetKind(std::string_view name) const;
    bool HasValue(std::string_view name) const;
    int32_t GetValueCount() const;

    // Insert or replace.
    bool SetInt32(std::string_view name, int32_t value);
    bool SetString(std::string_view name, std::string value);
    bool SetDateTime(std::string_view name, UniversalTime value);
    bool SetInt32Array(std::string_view name, std::vector<int32_t> values);
    bool SetDateTimeArray(std::string_view name, std::vector<UniversalTime> values);
    // False when the name held no value.
    bool Remove(std::string_view name);

    bool HasContainer(std::string_view name) const;
    // The child container, made when it does not exist yet.
    SettingsContainer CreateContainer(std::string_view name);
    // The child container when it exists.
    std::optional<SettingsContainer> OpenContainer(std::string_view name) const;
    // Removes the child with its values and its own children; false when
    // there was none.
    bool DeleteContainer(std::string_view name);
    // False once this container (or one above it) has been deleted.
    bool Exists() const;

protected:
    SettingsContainer(std::shared_ptr<SettingsStore> store, std::vector<std::string> path);

    SettingsStore& GetStore() const { return *m_store; }

private:
    template <typename T>
    std::optional<T> Get(std::string_view name) const;
    template <typename T>
    bool Set(std::string_view name, T value);

    std::shared_ptr<SettingsStore> m_store;
    std::vector<std::string> m_path;
};

}
