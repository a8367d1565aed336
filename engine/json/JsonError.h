#pragma once

#include <cstdint>

namespace Kest {

// Result kind of every JsonObject tree reader and writer. The value names are
// also the texts the text reader logs, so they are spelled as the enumerators.
enum class JsonError : int32_t {
    None = 0,                          // success
    SyntaxException = 1,               // invalid tag, name tag of a non-string kind, bad string in a value,
                                       // text syntax error, empty member name in the text writer
    UnsupportedFormatException = 2,    // a text document in an encoding other than UTF-8
    FileNotFoundException = 3,         // stream unreadable, file not openable for reading, empty text stream
    FileEmptyException = 4,            // the binary reader's stream has no bytes
    InsufficientStorageException = 5,  // never produced; kept so the numbering stays stable
    FileWriteException = 6,            // stream unwritable, file not openable for writing, a failed write
    FileReadException = 7,             // document bytes read short or long, or the first byte unreadable
    UnexpectedFileEnd = 8,             // the document ends inside a value
    UnexpectedStringIndex = 9,         // a member name refers to a string-table index that does not exist
};

// Number of named kinds (None through UnexpectedStringIndex).
inline constexpr int32_t JsonErrorCount = 10;

// The kind's name ("None", "SyntaxException", ...); "UnknownException" for any
// value outside the table.
const char* GetJsonErrorName(JsonError error);

}
