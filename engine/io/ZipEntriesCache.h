#pragma once

#include "engine/core/Array.h"
#include "engine/io/ZipArchive.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace Kest {

// The process-wide memory of archive listings, so that an archive's central
// directory is walked once however many file systems are built over it.
//
// A listing is keyed on the archive's name and size and on the CRC-32 and size
// of its central directory: an archive replaced by another of the same name
// and size gets a listing of its own instead of the old archive's offsets.
// Archives whose directory cannot be fingerprinted are listed afresh each time.
class ZipEntriesCache {
public:
    using EntryList = Array<ZipArchive::EntryInfo>;

    static ZipEntriesCache& Instance();

    // The archive's records with a size above 0, in central-directory order.
    // Never null; the list stays valid for its holder even if the cache is
    // cleared meanwhile.
    std::shared_ptr<const EntryList> GetEntries(const StringT<char>& name, int32_t sourceSize, ZipArchive& archive);

    // Forgets every listing.
    void Clear();
    int32_t GetCount();

private:
    using Key = std::tuple<StringT<char>, int32_t, uint32_t, uint32_t>;

    static std::shared_ptr<const EntryList> BuildList(ZipArchive& archive);

    std::mutex m_mutex;
    std::map<Key, std::shared_ptr<const EntryList>> m_lists;
};

}
