#include "engine/json/JsonReader.h"

#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "engine/io/MemoryStream.h"
#include "engine/json/JsonBinaryReader.h"
#include "engine/json/JsonObject.h"
#include "engine/json/JsonTextReader.h"

namespace Kest {

JsonReader::~JsonReader() = default;

void JsonReader::Reset(int32_t flags)
{
    m_flags = flags;
    m_error = JsonError::None;
    m_encoding = EncodingUtf32;
}

std::unique_ptr<JsonObject> JsonReader::Read(Stream* stream, int32_t flags)
{
    Reset(flags);
    if (!stream || !stream->CanRead()) {
        m_error = JsonError::FileNotFoundException;
        Log("[JsonReader] Error: Failed opening an empty file.\n");
        return nullptr;
    }
    uint8_t first = 0;
    if (stream->Read(&first, 1) != 1) {
        m_error = JsonError::FileReadException;
        Log("[JsonReader] Error: Failed reading a file '%s'.\n", stream->GetName().c_str());
        return nullptr;
    }
    stream->Seek(0);

    // Documents this system writes in binary always have an array or object
    // root, whose tags are 0x20..0x27; text documents start with "{" or "[".
    std::unique_ptr<JsonReader> reader;
    if (first >= 0x20 && first <= 0x27)
        reader = std::make_unique<JsonBinaryReader>();
    else
        reader = std::make_unique<JsonTextReader>();
    std::unique_ptr<JsonObject> root = reader->Read(stream, 0);

    m_error = reader->m_error;
    m_encoding = reader->m_encoding;
    if (m_error != JsonError::None)
        Log("[JsonReader] File reading problem: '%s'.\n", GetJsonErrorName(m_error));
    return root;
}

std::unique_ptr<JsonObject> JsonReader::Read(StringViewT<char> path)
{
    std::unique_ptr<File> file = File::OpenRead(StringT<char>(path));
    if (!file) {
        Reset(0);
        m_error = JsonError::FileNotFoundException;
        return nullptr;
    }
    return Read(file.get(), 0);
}

std::unique_ptr<JsonObject> JsonReader::ReadStream(Stream* stream, JsonError* code)
{
    JsonReader reader;
    std::unique_ptr<JsonObject> root = reader.Read(stream, 0);
    if (code)
        *code = reader.GetError();
    return root;
}

std::unique_ptr<JsonObject> JsonReader::ReadFile(StringViewT<char> path, JsonError* code)
{
    JsonReader reader;
    std::unique_ptr<JsonObject> root = reader.Read(path);
    if (code)
        *code = reader.GetError();
    return root;
}

std::unique_ptr<JsonObject> JsonReader::ReadMemory(const void* bytes, int32_t length, JsonError* code)
{
    if (length <= 0)
        return nullptr;
    MemoryStream stream(bytes, length);
    return ReadStream(&stream, code);
}

std::unique_ptr<JsonObject> JsonReader::NewBool(bool value)
{
    return JsonObject::Create(value);
}

std::unique_ptr<JsonObject> JsonReader::NewInt(int32_t value)
{
    return JsonObject::Create(value);
}

std::unique_ptr<JsonObject> JsonReader::NewString(const StringT<char>& text)
{
    return JsonObject::Create(text);
}

}
