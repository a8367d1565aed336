#pragma once

#include "engine/text/StringT.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Kest {

class JsonObject;
class JsonArrayCollection;

namespace Json {
class Value;
}

// A named, typed parameter bag: settings and component parameters loaded from
// JSON (either family) and queried by name with a default, and the parameters
// of statistics and analytics events. Each value kind lives in its own map,
// created on the first value of its kind, so an empty list allocates nothing.
// The same name may be used in several kinds at once; nothing converts between
// kinds and nothing removes a single parameter.
class ParamList {
public:
    template <typename T>
    using Map = std::unordered_map<StringT<char>, T>;

    ParamList() = default;
    ParamList(const StringT<char>& name, const StringT<char>& value);
    ParamList(const ParamList& other);
    // Takes the maps; the source becomes empty.
    ParamList(ParamList&& other) noexcept;
    ParamList& operator=(const ParamList& other);
    ParamList& operator=(ParamList&& other) noexcept;
    ~ParamList();

    // An empty name does nothing; an existing value under the name is replaced.
    void SetString(const StringT<char>& name, const StringT<char>& value);
    void SetInt(const StringT<char>& name, int32_t value);
    void SetFloat(const StringT<char>& name, float value);
    void SetBool(const StringT<char>& name, bool value);
    void SetStringList(const StringT<char>& name, const std::vector<StringT<char>>& values);

    // An empty name, a missing kind and a missing name all give the default.
    // References and pointers stay valid until the list is assigned to or
    // destroyed; later setters on the same name show through them.
    const StringT<char>& GetString(const StringT<char>& name) const;
    const StringT<char>& GetString(const StringT<char>& name, const StringT<char>& defaultValue) const;
    int32_t GetInt(const StringT<char>& name, int32_t defaultValue = 0) const;
    float GetFloat(const StringT<char>& name, float defaultValue = 0.0f) const;
    bool GetBool(const StringT<char>& name, bool defaultValue) const;
    const ParamList* GetParamList(const StringT<char>& name) const;
    ParamList* GetParamList(const StringT<char>& name);
    const std::vector<StringT<char>>* GetList(const StringT<char>& name) const;
    const std::vector<int32_t>* GetIntList(const StringT<char>& name) const;
    const std::vector<float>* GetFloatList(const StringT<char>& name) const;
    const std::vector<ParamList>* GetParamLists(const StringT<char>& name) const;

    // True while no kind has a map.
    bool IsEmpty() const;

    // Loaders add to what the list holds. Null members and items of unusable
    // kinds are skipped; a nested object merges into an existing nested list
    // of the same name.
    void LoadFromJsonValue(const Json::Value& object);
    void LoadListFromJsonValue(const StringT<char>& name, const Json::Value& array);
    // Like LoadFromJsonValue, except that a nested object replaces an earlier
    // nested list of the same name, and an ObjectId member becomes its hex
    // text (ObjectId array items are skipped). Null does nothing.
    void LoadFromJsonObject(const JsonObject* object);
    void LoadListFromJsonObject(const StringT<char>& name, const JsonArrayCollection* array);

private:
    void CopyFrom(const ParamList& other);
    void TakeFrom(ParamList& other);
    ParamList& NestedList(const StringT<char>& name);

    std::unique_ptr<Map<StringT<char>>> m_strings;
    std::unique_ptr<Map<int32_t>> m_ints;
    std::unique_ptr<Map<float>> m_floats;
    std::unique_ptr<Map<bool>> m_bools;
    std::unique_ptr<Map<ParamList>> m_lists;
    std::unique_ptr<Map<std::vector<StringT<char>>>> m_stringLists;
    std::unique_ptr<Map<std::vector<int32_t>>> m_intLists;
    std::unique_ptr<Map<std::vector<float>>> m_floatLists;
    std::unique_ptr<Map<std::vector<ParamList>>> m_paramLists;
};

}
