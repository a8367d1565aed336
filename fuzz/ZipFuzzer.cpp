// Zip archives (downloaded packages): every entry opened plain and with a
// password, the directory fingerprint, and the archive as a file system.
#include "engine/io/MemoryStream.h"
#include "engine/io/ZipArchive.h"
#include "engine/io/ZipArchiveFileSystem.h"
#include "fuzz/FuzzSupport.h"

#include <vector>

using namespace Kest;

namespace {

std::unique_ptr<ZipArchive> Open(const uint8_t* data, size_t size)
{
    return ZipArchive::Open(std::make_unique<MemoryStream>(data, static_cast<int32_t>(size)));
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzzing::QuietLogs();
    if (size > INT32_MAX)
        return 0;
    if (std::unique_ptr<ZipArchive> archive = Open(data, size)) {
        uint32_t crc = 0;
        uint32_t bytes = 0;
        archive->GetDirectoryFingerprint(crc, bytes);
        archive->GoToFirstEntry();
        for (int32_t i = 0; i < 256; ++i) {
            ZipArchive::EntryInfo entry;
            if (archive->GetCurrentEntryInfo(entry)) {
                archive->OpenCurrentEntry();
                archive->OpenEntryWithPassword(entry, StringT<char>("password"));
                archive->LocateEntry(entry.name);
            }
            if (!archive->GoToNextEntry())
                break;
        }
    }
    if (std::unique_ptr<ZipArchive> archive = Open(data, size)) {
        ZipArchiveFileSystem files(std::move(archive), StringT<char>());
        std::vector<StringT<char>> names;
        files.ListFiles(names);
        for (size_t i = 0; i < names.size() && i < 256; ++i) {
            files.GetFileStatus(names[i]);
            files.OpenFile(names[i]);
        }
    }
    return 0;
}
