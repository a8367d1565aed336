#include "engine/json/JsonError.h"

namespace Kest {

namespace {

// Indexed by the kind's value.
const char* const kJsonErrorNames[JsonErrorCount] = {
    "None",
    "SyntaxException",
    "UnsupportedFormatException",
    "FileNotFoundException",
    "FileEmptyException",
    "InsufficientStorageException",
    "FileWriteException",
    "FileReadException",
    "UnexpectedFileEnd",
    "UnexpectedStringIndex",
};

}

const char* GetJsonErrorName(JsonError error)
{
    const auto value = static_cast<int32_t>(error);
    if (value < 0 || value >= JsonErrorCount)
        return "UnknownException";
    return kJsonErrorNames[value];
}

}
