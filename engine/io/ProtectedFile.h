#pragma once

#include "engine/text/StringT.h"

#include <cstdint>
#include <memory>

namespace Kest {

class MemoryStream;

// Results of OpenProtectedArchiveStream.
enum ProtectedArchiveStatus : int32_t {
    ProtectedArchiveOk = 0,
    ProtectedArchiveNoApplication = 1,   // no application file opener (no application or no resource manager)
    ProtectedArchiveNotFound = 2,        // missing, or not a zip archive
    ProtectedArchiveCannotOpenEntry = 4, // wrong password, damaged data, CRC mismatch
    ProtectedArchiveCannotDescribe = 5,  // the first entry's directory record is unreadable
};

// The decrypted, inflated content of a protected archive's first entry,
// whatever that entry is called. The archive is found through the
// application's file opener (engine/io/AppFiles.h) and closed before
// returning; the status is written in every case.
std::unique_ptr<MemoryStream> OpenProtectedArchiveStream(
    const StringT<char>& archivePath, const StringT<char>& password, int32_t& status);

}
