#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Kest::Spine {

// The JSON document of a skeleton export, members kept in file order (the
// order of skins, slots and animations is the order the tool wrote).
class JsonNode {
public:
    enum class Type : int32_t { Null, Bool, Number, String, Array, Object };

    // Parses a whole document; on failure an empty node and a message that
    // says where.
    static bool Parse(const char* text, size_t length, JsonNode& out, std::string& error);

    Type GetType() const { return m_type; }
    bool IsNull() const { return m_type == Type::Null; }
    bool IsArray() const { return m_type == Type::Array; }
    bool IsObject() const { return m_type == Type::Object; }
    bool IsString() const { return m_type == Type::String; }
    bool IsNumber() const { return m_type == Type::Number; }

    // The member of an object, or a shared null node.
    const JsonNode& operator[](const char* name) const;
    bool Has(const char* name) const;
    const std::vector<std::pair<std::string, JsonNode>>& Members() const { return m_members; }
    const std::vector<JsonNode>& Elements() const { return m_elements; }
    size_t Size() const { return m_type == Type::Array ? m_elements.size() : m_members.size(); }

    float AsFloat(float fallback = 0.0f) const;
    int32_t AsInt(int32_t fallback = 0) const;
    bool AsBool(bool fallback = false) const;
    const std::string& AsString() const { return m_string; }
    // A member's value with a fallback for an absent or null member.
    float Float(const char* name, float fallback = 0.0f) const { return (*this)[name].AsFloat(fallback); }
    int32_t Int(const char* name, int32_t fallback = 0) const { return (*this)[name].AsInt(fallback); }
    bool Bool(const char* name, bool fallback = false) const { return (*this)[name].AsBool(fallback); }
    std::string String(const char* name, const std::string& fallback = std::string()) const;

private:
    friend class JsonParser;

    Type m_type { Type::Null };
    bool m_bool { false };
    double m_number { 0.0 };
    std::string m_string;
    std::vector<std::pair<std::string, JsonNode>> m_members;
    std::vector<JsonNode> m_elements;
};

}
