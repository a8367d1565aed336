#pragma once

#include "engine/io/MemoryStream.h"
#include "engine/json/JsonObject.h"
#include "engine/text/ObjectId.h"
#include "testsupport/TempDir.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Kest::Testing {

// The checked-in fixtures of these tests.
inline std::filesystem::path JsonTestData()
{
    return TestDataDir();
}

// A read-only memory stream over a copy of the bytes, named for messages.
inline std::unique_ptr<MemoryStream> StreamOf(const std::string& bytes, const char* name = "memory")
{
    auto stream = std::make_unique<MemoryStream>(bytes.data(), static_cast<int32_t>(bytes.size()));
    stream->SetName(StringT<char>(name));
    return stream;
}

inline std::string BytesOf(const MemoryStream& stream)
{
    const Array<uint8_t>& buffer = stream.GetBuffer();
    if (buffer.Count() == 0)
        return {};
    return std::string(reinterpret_cast<const char*>(buffer.Data()), static_cast<size_t>(buffer.Count()));
}

inline std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char c : bytes) {
        if (!text.empty())
            text += ' ';
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text;
}

inline std::string FromHex(const std::string& hex)
{
    std::string bytes;
    std::istringstream in(hex);
    std::string pair;
    while (in >> pair)
        bytes += static_cast<char>(std::stoi(pair, nullptr, 16));
    return bytes;
}

inline std::string Str(StringViewT<char> text)
{
    return std::string(text.data(), static_cast<size_t>(text.size()));
}

// A readable dump of a tree for comparisons in failure messages. With
// widenInts, 32-bit integers print like 64-bit ones (the binary form turns
// every integer into a 64-bit node).
inline void Dump(const JsonObject* node, std::string& out, bool widenInts)
{
    if (!node) {
        out += "<absent>";
        return;
    }
    switch (node->GetType()) {
    case JsonType::Null: out += "null"; break;
    case JsonType::Bool: out += node->ToBool() ? "true" : "false"; break;
    case JsonType::Int: out += (widenInts ? "i64:" : "i32:") + std::to_string(node->ToInt()); break;
    case JsonType::Int64: out += "i64:" + std::to_string(node->ToInt64()); break;
    case JsonType::Float: {
        char text[64];
        std::snprintf(text, sizeof text, "f:%.9g", static_cast<double>(node->ToFloat()));
        out += text;
        break;
    }
    case JsonType::String: out += "\"" + Str(node->GetStringRef()) + "\""; break;
    case JsonType::ObjectId: out += "id:" + Str(node->ToObjectId().ToString()); break;
    case JsonType::Array: {
        out += "[";
        for (const auto& item : node->AsArray()->GetItems()) {
            Dump(item, out, widenInts);
            out += ",";
        }
        out += "]";
        break;
    }
    case JsonType::Object: {
        out += "{";
        for (const auto& member : node->AsObject()->GetMembers()) {
            out += "\"" + Str(*member.name) + "\":";
            Dump(member.value, out, widenInts);
            out += ",";
        }
        out += "}";
        break;
    }
    }
}

inline std::string Dump(const JsonObject* node, bool widenInts = false)
{
    std::string out;
    Dump(node, out, widenInts);
    return out;
}

// A save-like document: records with ids, repeated keys, every scalar kind,
// numbers of every width, nesting and shared texts.
inline std::unique_ptr<JsonObjectCollection> MakeSaveLikeTree(int32_t recordCount)
{
    auto root = JsonObjectCollection::Create();
    root->Insert("version", JsonObject::Create(int32_t(7)));
    root->Insert("player", JsonObject::Create("Ann \"the builder\" \xC3\xA9"));
    root->Insert("coins", JsonObject::Create(int64_t(5000000000LL)));
    root->Insert("_id", JsonObject::Create(ObjectId(0x5F5E1000u, 0x7F5204u, 0, 1)));
    auto* objects = root->Insert("objects", JsonArrayCollection::Create());
    static const char* const kinds[] = { "house", "farm", "mill", "well", "road" };
    for (int32_t i = 0; i < recordCount; ++i) {
        auto record = JsonObjectCollection::Create();
        record->Insert("_id", JsonObject::Create(ObjectId(0x60000000u + i, 0x123456u, 7, 100 + i)));
        record->Insert("type", JsonObject::Create(kinds[i % 5]));
        record->Insert("x", JsonObject::Create(int32_t(i * 37 % 300 - 150)));
        record->Insert("y", JsonObject::Create(int32_t(i * 1000 - 40000)));
        record->Insert("level", JsonObject::Create(int64_t(i) << (i % 40)));
        record->Insert("ratio", JsonObject::Create(float(i) / 8.0f));
        record->Insert("active", JsonObject::Create(i % 3 == 0));
        record->Insert("note", i % 4 == 0 ? JsonObject::Create() : JsonObject::Create(""));
        auto* stock = record->Insert("stock", JsonArrayCollection::Create());
        for (int32_t k = 0; k < i % 4; ++k)
            stock->Append(JsonObject::Create(kinds[(i + k) % 5]));
        auto* flags = record->Insert("flags", JsonObjectCollection::Create());
        flags->Insert("seen", JsonObject::Create(true));
        flags->Insert("tag", JsonObject::Create(("tag" + std::to_string(i % 7)).c_str()));
        objects->Append(std::move(record));
    }
    return root;
}

}
