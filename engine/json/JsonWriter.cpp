#include "engine/json/JsonWriter.h"

#include "engine/io/Stream.h"

namespace Kest {

JsonWriter::~JsonWriter() = default;

void JsonWriter::CheckStream()
{
    if (m_stream && !m_stream->GetError().empty())
        m_error = JsonError::FileWriteException;
}

}
