#include "engine/io/ProtectedFile.h"

#include "engine/io/AppFiles.h"
#include "engine/io/MemoryStream.h"
#include "engine/io/ZipArchive.h"
#include "engine/io/Stream.h"

namespace Kest {

std::unique_ptr<MemoryStream> OpenProtectedArchiveStream(
    const StringT<char>& archivePath, const StringT<char>& password, int32_t& status)
{
    if (!HasAppFileOpener()) {
        status = ProtectedArchiveNoApplication;
        return nullptr;
    }
    std::unique_ptr<ZipArchive> archive = ZipArchive::Open(OpenAppFile(archivePath));
    if (!archive) {
        status = ProtectedArchiveNotFound;
        return nullptr;
    }
    archive->GoToFirstEntry();
    ZipArchive::EntryInfo entry;
    if (!archive->GetCurrentEntryInfo(entry)) {
        status = ProtectedArchiveCannotDescribe;
        return nullptr;
    }
    std::unique_ptr<MemoryStream> content = archive->OpenEntryWithPassword(entry, password);
    if (!content) {
        status = ProtectedArchiveCannotOpenEntry;
        return nullptr;
    }
    status = ProtectedArchiveOk;
    return content;
}

}
