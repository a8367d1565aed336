#pragma once

#include "engine/core/Array.h"
#include "engine/text/StringT.h"
#include "engine/core/CriticalSection.h"

#include <cstdint>
#include <memory>

namespace Kest {

class MemoryStream;
class Stream;

// A zip archive read from any readable stream. Entries are listed through a
// current-entry cursor and inflated one at a time, whole, into read-only memory
// streams. Every operation holds the archive's own recursive lock, so one
// archive may serve several threads, one operation at a time.
class ZipArchive {
public:
    // One entry as the central directory describes it.
    struct EntryInfo {
        StringT<char> name;          // exactly as stored
        int32_t size { 0 };          // uncompressed bytes; -1 beyond the 32-bit range
        uint32_t directoryOffset { 0 };
        uint32_t entryNumber { 0 };
        uint32_t crc { 0 };
        // Also from the central directory: what bounds an open and drives
        // decryption.
        uint32_t compressedSize { 0 };
        uint32_t method { 0 };
        uint32_t flag { 0 };
        uint32_t dosDate { 0 };
    };

    // The source is consumed in every case. Null source: null, no error text.
    // Errors: "Stream is not readable." and "Stream is not a valid zip-archive.".
    static std::unique_ptr<ZipArchive> Open(std::unique_ptr<Stream> source, StringT<char>* error = nullptr);

    virtual ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    int32_t GetEntryCount() const { return m_entryCount; }
    // The source's size; 0 when it has none.
    int32_t GetSourceSize() const { return m_sourceSize; }
    // The source stream's name when the archive was opened.
    const StringT<char>& GetName() const { return m_name; }

    void GoToFirstEntry();
    // False at the end; the last entry then stays current.
    bool GoToNextEntry();
    // Case-insensitive (ASCII letters) search from the first entry; on a miss
    // the current entry stays. Names of 256 bytes or more never match.
    bool LocateEntry(const StringT<char>& name);
    bool GetCurrentEntryInfo(EntryInfo& out);

    std::unique_ptr<MemoryStream> OpenCurrentEntry();
    // Inflates an unencrypted entry. Null on any failure, including a read that
    // comes up short, a CRC-32 mismatch and a size the archive cannot hold.
    std::unique_ptr<MemoryStream> OpenEntry(const EntryInfo& entry);
    // Decrypts (traditional zip encryption) and inflates an entry and checks its
    // CRC-32; a wrong password fails like damaged data. A size-0 entry gives an
    // empty stream without touching the archive.
    std::unique_ptr<MemoryStream> OpenEntryWithPassword(const EntryInfo& entry, const StringT<char>& password);

    // Identifies the central directory's exact bytes (its CRC-32 and size), so
    // that cached listings are never served for a different archive that only
    // shares the name and size. False when the directory cannot be found or
    // read (for example a 64-bit archive).
    bool GetDirectoryFingerprint(uint32_t& crc, uint32_t& size);

    // The zip library's reads and seeks over the source; private to the
    // archive's own code, declared here so its callbacks can name it.
    struct Bridge;

private:

    ZipArchive() = default;

    // Opening an entry moves the zip library's cursor; putting it back costs
    // a directory read, so it is put back only when a cursor operation
    // follows. Detach remembers the cursor before the first move, Restore puts
    // it back, Adopt makes the opened entry the current one (after a failure).
    void DetachCursor();
    void RestoreCursor();
    void AdoptCursor() { m_cursorDetached = false; }
    bool GoToEntry(const EntryInfo& entry);
    // True when an entry of that uncompressed size can come out of that many
    // stored bytes of this archive.
    bool IsPlausibleSize(const EntryInfo& entry, uint32_t dataBytes) const;
    // Reads exactly count bytes of the open entry and makes sure nothing
    // follows them.
    bool ReadWholeEntry(uint8_t* destination, int32_t count);
    std::unique_ptr<MemoryStream> MakeEntryStream(const EntryInfo& entry, Array<uint8_t>&& bytes) const;

    std::unique_ptr<Stream> m_source;
    void* m_reader { nullptr };
    std::unique_ptr<Bridge> m_bridge;
    int32_t m_entryCount { 0 };
    int32_t m_sourceSize { 0 };
    StringT<char> m_name;
    CriticalSection m_lock;
    bool m_cursorDetached { false };
    uint64_t m_cursorOffset { 0 };
    uint64_t m_cursorNumber { 0 };
};

}
