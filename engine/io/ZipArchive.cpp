#include "engine/io/ZipArchive.h"

#include "engine/io/MemoryStream.h"
#include "engine/io/Stream.h"
#include "engine/io/ZipCrypto.h"

#include <unzip.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>
#include <vector>

namespace Kest {

namespace {

// Deflate cannot expand data by more than about 1032 to 1; a size beyond that
// ratio is a damaged or hostile directory record, never something to allocate.
constexpr uint64_t kMaxDeflateRatio = 1032;
constexpr uint64_t kDeflateSlack = 1024;

constexpr int kMaxLocateName = 256;
constexpr uLong kNameBuffer = 512;

uint32_t ReadLe32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8)
        | (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

bool ReadExactly(Stream& source, int32_t position, uint8_t* destination, int32_t count)
{
    return source.Seek(position) && source.Read(destination, count) == count;
}

// Inflates raw deflate data into exactly `size` bytes; false unless the data
// ends exactly there.
bool InflateRaw(const uint8_t* data, uint32_t length, uint8_t* out, int32_t size)
{
    z_stream stream {};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = length;
    stream.next_out = out;
    stream.avail_out = static_cast<uInt>(size);
    const int result = inflate(&stream, Z_FINISH);
    const bool complete = result == Z_STREAM_END && stream.total_out == static_cast<uLong>(size);
    inflateEnd(&stream);
    return complete;
}

}

// minizip's I/O over the source stream. The zip library reads a directory
// record, then a local header, then the data, each after a seek; through a
// plain stream every one of those small reads becomes a system call. The
// bridge keeps two recently read windows of the (read-only, owned) source, so
// neighbouring records and an entry's header and data come from memory.
struct ZipArchive::Bridge {
    static constexpr int32_t kWindowSize = 8 * 1024;
    // Windows start on block boundaries: a buffered file reads whole blocks,
    // so an unaligned window would cost two reads instead of one.
    static constexpr int64_t kWindowAlignment = 4 * 1024;

    struct Window {
        int64_t start { -1 };
        int32_t length { 0 };
        uint64_t lastUse { 0 };
        std::unique_ptr<uint8_t[]> bytes;
    };

    zlib_filefunc_def functions {};
    Stream* source { nullptr };
    int64_t size { 0 };
    int64_t position { 0 };
    uint64_t clock { 0 };
    Window windows[2];

    uLong Read(uint8_t* destination, uLong count);
    long Seek(uLong offset, int origin);
};

uLong ZipArchive::Bridge::Read(uint8_t* destination, uLong count)
{
    uLong done = 0;
    while (done < count && position < size) {
        Window* hit = nullptr;
        for (Window& window : windows) {
            if (window.start >= 0 && position >= window.start && position < window.start + window.length)
                hit = &window;
        }
        if (hit) {
            const uLong offset = static_cast<uLong>(position - hit->start);
            const uLong n = std::min<uLong>(count - done, static_cast<uLong>(hit->length) - offset);
            std::memcpy(destination + done, hit->bytes.get() + offset, n);
            hit->lastUse = ++clock;
            position += static_cast<int64_t>(n);
            done += n;
            continue;
        }
        const uLong remaining = count - done;
        if (remaining >= static_cast<uLong>(kWindowSize)) {
            // Large reads (entry data) go straight to the caller.
            const int32_t wanted = static_cast<int32_t>(std::min<uLong>(remaining, INT32_MAX));
            if (!source->Seek(static_cast<int32_t>(position)))
                break;
            const int32_t read = source->Read(destination + done, wanted);
            if (read <= 0)
                break;
            position += read;
            done += static_cast<uLong>(read);
            continue;
        }
        Window& slot = windows[0].lastUse <= windows[1].lastUse ? windows[0] : windows[1];
        if (!slot.bytes)
            slot.bytes = std::make_unique<uint8_t[]>(kWindowSize);
        slot.start = -1;
        const int64_t start = position - position % kWindowAlignment;
        const int32_t wanted = static_cast<int32_t>(std::min<int64_t>(kWindowSize, size - start));
        if (!source->Seek(static_cast<int32_t>(start)))
            break;
        const int32_t read = source->Read(slot.bytes.get(), wanted);
        if (read <= position - start)
            break;
        slot.start = start;
        slot.length = read;
        slot.lastUse = ++clock;
    }
    return done;
}

long ZipArchive::Bridge::Seek(uLong offset, int origin)
{
    int64_t base = 0;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
        break;
    case ZLIB_FILEFUNC_SEEK_CUR:
        base = position;
        break;
    case ZLIB_FILEFUNC_SEEK_END:
        base = size;
        break;
    default:
        return 1;
    }
    const int64_t target = base + static_cast<int64_t>(offset);
    if (target < 0 || target > size)
        return 1;
    position = target;
    return 0;
}

namespace {

// The opaque value of every callback is the bridge.
voidpf ZCALLBACK BridgeOpen(voidpf opaque, const char*, int)
{
    return opaque;
}

uLong ZCALLBACK BridgeRead(voidpf, voidpf stream, void* buffer, uLong size)
{
    return static_cast<ZipArchive::Bridge*>(stream)->Read(static_cast<uint8_t*>(buffer), size);
}

uLong ZCALLBACK BridgeWrite(voidpf, voidpf, const void*, uLong)
{
    return 0;
}

long ZCALLBACK BridgeTell(voidpf, voidpf stream)
{
    return static_cast<long>(static_cast<ZipArchive::Bridge*>(stream)->position);
}

long ZCALLBACK BridgeSeek(voidpf, voidpf stream, uLong offset, int origin)
{
    return static_cast<ZipArchive::Bridge*>(stream)->Seek(offset, origin);
}

// The archive owns and destroys the source itself; there is nothing to close
// and no error state apart from short reads.
int ZCALLBACK BridgeClose(voidpf, voidpf)
{
    return 0;
}

int ZCALLBACK BridgeError(voidpf, voidpf)
{
    return 0;
}

}

std::unique_ptr<ZipArchive> ZipArchive::Open(std::unique_ptr<Stream> source, StringT<char>* error)
{
    if (!source)
        return nullptr;
    if (!source->IsOpen() || !source->CanRead()) {
        if (error)
            *error = "Stream is not readable.";
        return nullptr;
    }

    std::unique_ptr<ZipArchive> archive(new ZipArchive());
    archive->m_name = source->GetName();
    const int32_t size = source->GetSize();
    archive->m_sourceSize = size > 0 ? size : 0;
    archive->m_source = std::move(source);
    archive->m_bridge = std::make_unique<Bridge>();
    zlib_filefunc_def& functions = archive->m_bridge->functions;
    functions.zopen_file = BridgeOpen;
    functions.zread_file = BridgeRead;
    functions.zwrite_file = BridgeWrite;
    functions.ztell_file = BridgeTell;
    functions.zseek_file = BridgeSeek;
    functions.zclose_file = BridgeClose;
    functions.zerror_file = BridgeError;
    functions.opaque = archive->m_bridge.get();
    archive->m_bridge->source = archive->m_source.get();
    archive->m_bridge->size = archive->m_sourceSize;

    archive->m_reader = unzOpen2("<filename>", &functions);
    if (!archive->m_reader) {
        if (error)
            *error = "Stream is not a valid zip-archive.";
        return nullptr;
    }
    unz_global_info global {};
    if (unzGetGlobalInfo(archive->m_reader, &global) == UNZ_OK)
        archive->m_entryCount = static_cast<int32_t>(std::min<uLong>(global.number_entry, INT32_MAX));
    return archive;
}

ZipArchive::~ZipArchive()
{
    if (m_reader)
        unzClose(m_reader);
}

void ZipArchive::GoToFirstEntry()
{
    std::lock_guard<CriticalSection> guard(m_lock);
    m_cursorDetached = false;
    unzGoToFirstFile(m_reader);
}

bool ZipArchive::GoToNextEntry()
{
    std::lock_guard<CriticalSection> guard(m_lock);
    RestoreCursor();
    return unzGoToNextFile(m_reader) == UNZ_OK;
}

bool ZipArchive::LocateEntry(const StringT<char>& name)
{
    if (name.size() >= kMaxLocateName)
        return false;
    std::lock_guard<CriticalSection> guard(m_lock);
    // A miss keeps the current entry, so the cursor must be back first.
    RestoreCursor();
    return unzLocateFile(m_reader, name.c_str(), 2) == UNZ_OK;
}

bool ZipArchive::GetCurrentEntryInfo(EntryInfo& out)
{
    std::lock_guard<CriticalSection> guard(m_lock);
    RestoreCursor();
    unz_file_info info {};
    char name[kNameBuffer];
    if (unzGetCurrentFileInfo(m_reader, &info, name, kNameBuffer, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    if (info.size_filename < kNameBuffer) {
        out.name = StringT<char>(name, static_cast<int32_t>(info.size_filename));
    } else {
        std::vector<char> longName(info.size_filename + 1);
        if (unzGetCurrentFileInfo(m_reader, &info, longName.data(), static_cast<uLong>(longName.size()), nullptr, 0,
                nullptr, 0)
            != UNZ_OK)
            return false;
        out.name = StringT<char>(longName.data(), static_cast<int32_t>(info.size_filename));
    }
    unz_file_pos position {};
    if (unzGetFilePos(m_reader, &position) != UNZ_OK)
        return false;
    out.size = info.uncompressed_size <= static_cast<uLong>(INT32_MAX) ? static_cast<int32_t>(info.uncompressed_size) : -1;
    out.crc = static_cast<uint32_t>(info.crc);
    out.directoryOffset = static_cast<uint32_t>(position.pos_in_zip_directory);
    out.entryNumber = static_cast<uint32_t>(position.num_of_file);
    out.compressedSize = static_cast<uint32_t>(std::min<uLong>(info.compressed_size, UINT32_MAX));
    out.method = static_cast<uint32_t>(info.compression_method);
    out.flag = static_cast<uint32_t>(info.flag);
    out.dosDate = static_cast<uint32_t>(info.dosDate);
    return true;
}

std::unique_ptr<MemoryStream> ZipArchive::OpenCurrentEntry()
{
    std::lock_guard<CriticalSection> guard(m_lock);
    EntryInfo entry;
    if (!GetCurrentEntryInfo(entry))
        return nullptr;
    return OpenEntry(entry);
}

void ZipArchive::DetachCursor()
{
    if (m_cursorDetached)
        return;
    unz_file_pos position {};
    if (unzGetFilePos(m_reader, &position) != UNZ_OK)
        return;
    m_cursorOffset = position.pos_in_zip_directory;
    m_cursorNumber = position.num_of_file;
    m_cursorDetached = true;
}

void ZipArchive::RestoreCursor()
{
    if (!m_cursorDetached)
        return;
    m_cursorDetached = false;
    unz_file_pos position {};
    position.pos_in_zip_directory = static_cast<uLong>(m_cursorOffset);
    position.num_of_file = static_cast<uLong>(m_cursorNumber);
    unzGoToFilePos(m_reader, &position);
}

bool ZipArchive::GoToEntry(const EntryInfo& entry)
{
    DetachCursor();
    unz_file_pos position {};
    position.pos_in_zip_directory = entry.directoryOffset;
    position.num_of_file = entry.entryNumber;
    if (unzGoToFilePos(m_reader, &position) != UNZ_OK) {
        AdoptCursor();
        return false;
    }
    return true;
}

bool ZipArchive::IsPlausibleSize(const EntryInfo& entry, uint32_t dataBytes) const
{
    if (entry.size < 0 || dataBytes > static_cast<uint32_t>(m_sourceSize))
        return false;
    if (entry.method == 0)
        return static_cast<uint32_t>(entry.size) == dataBytes;
    if (entry.method == Z_DEFLATED)
        return static_cast<uint64_t>(entry.size) <= static_cast<uint64_t>(dataBytes) * kMaxDeflateRatio + kDeflateSlack;
    return false;
}

bool ZipArchive::ReadWholeEntry(uint8_t* destination, int32_t count)
{
    int32_t got = 0;
    while (got < count) {
        const int read = unzReadCurrentFile(m_reader, destination + got, static_cast<unsigned>(count - got));
        if (read <= 0)
            return false;
        got += read;
    }
    // The record may not describe the entry the library holds (a record of
    // another archive): more bytes than promised are as wrong as fewer.
    uint8_t extra = 0;
    return unzReadCurrentFile(m_reader, &extra, 1) == 0;
}

std::unique_ptr<MemoryStream> ZipArchive::MakeEntryStream(const EntryInfo& entry, Array<uint8_t>&& bytes) const
{
    auto stream = std::make_unique<MemoryStream>(std::move(bytes));
    stream->SetName(m_name + ": " + entry.name);
    return stream;
}

std::unique_ptr<MemoryStream> ZipArchive::OpenEntry(const EntryInfo& entry)
{
    std::lock_guard<CriticalSection> guard(m_lock);
    // Sizes come from the file: they are checked against what the archive can
    // hold before anything is allocated.
    if ((entry.flag & 1u) != 0 || !IsPlausibleSize(entry, entry.compressedSize))
        return nullptr;
    if (!GoToEntry(entry))
        return nullptr;
    if (unzOpenCurrentFile(m_reader) != UNZ_OK) {
        AdoptCursor();
        return nullptr;
    }
    Array<uint8_t> bytes;
    bytes.SetSize(entry.size);
    const bool whole = ReadWholeEntry(bytes.Data(), entry.size);
    // Closing verifies the CRC-32 once every byte was read; a short read or a
    // mismatch must never pass as a stream padded with zeros.
    const bool verified = unzCloseCurrentFile(m_reader) == UNZ_OK;
    if (!whole || !verified)
        return nullptr;
    return MakeEntryStream(entry, std::move(bytes));
}

std::unique_ptr<MemoryStream> ZipArchive::OpenEntryWithPassword(const EntryInfo& entry, const StringT<char>& password)
{
    std::lock_guard<CriticalSection> guard(m_lock);
    if (entry.size == 0)
        return MakeEntryStream(entry, Array<uint8_t>());
    // Not encrypted: the password plays no part; OpenEntry checks the CRC.
    if ((entry.flag & 1u) == 0)
        return OpenEntry(entry);
    if (entry.compressedSize < static_cast<uint32_t>(ZipCrypto::HeaderSize)
        || !IsPlausibleSize(entry, entry.compressedSize - ZipCrypto::HeaderSize))
        return nullptr;
    if (!GoToEntry(entry))
        return nullptr;

    // The system's zip library cannot decrypt, so the stored bytes are read raw
    // and decrypted here.
    int method = 0;
    int level = 0;
    if (unzOpenCurrentFile2(m_reader, &method, &level, 1) != UNZ_OK) {
        AdoptCursor();
        return nullptr;
    }
    Array<uint8_t> raw;
    raw.SetSize(static_cast<int32_t>(entry.compressedSize));
    const bool whole = ReadWholeEntry(raw.Data(), raw.Count());
    unzCloseCurrentFile(m_reader);
    if (!whole || static_cast<uint32_t>(method) != entry.method) {
        AdoptCursor();
        return nullptr;
    }

    ZipCrypto crypto(password.c_str());
    if (!crypto.DecryptHeader(raw.Data(), ZipCrypto::CheckByte(entry.flag, entry.crc, entry.dosDate))) {
        AdoptCursor();
        return nullptr;
    }
    uint8_t* data = raw.Data() + ZipCrypto::HeaderSize;
    const uint32_t dataLength = entry.compressedSize - ZipCrypto::HeaderSize;
    crypto.Decrypt(data, static_cast<int32_t>(dataLength));

    Array<uint8_t> bytes;
    bytes.SetSize(entry.size);
    if (entry.method == 0)
        std::memcpy(bytes.Data(), data, static_cast<size_t>(entry.size));
    else if (!InflateRaw(data, dataLength, bytes.Data(), entry.size)) {
        AdoptCursor();
        return nullptr;
    }
    // A wrong password that slipped past the one-byte check ends here.
    if (static_cast<uint32_t>(crc32(0L, bytes.Data(), static_cast<uInt>(bytes.Count()))) != entry.crc) {
        AdoptCursor();
        return nullptr;
    }
    return MakeEntryStream(entry, std::move(bytes));
}

bool ZipArchive::GetDirectoryFingerprint(uint32_t& crc, uint32_t& size)
{
    std::lock_guard<CriticalSection> guard(m_lock);
    if (!m_source || m_sourceSize < 22)
        return false;
    // The end record is in the last 22 bytes plus at most a 65535-byte comment.
    const int32_t tailSize = std::min<int32_t>(m_sourceSize, 22 + 65535);
    const int32_t tailStart = m_sourceSize - tailSize;
    std::vector<uint8_t> tail(static_cast<size_t>(tailSize));
    if (!ReadExactly(*m_source, tailStart, tail.data(), tailSize))
        return false;
    int32_t endRecord = -1;
    for (int32_t i = tailSize - 22; i >= 0; --i) {
        if (tail[i] == 0x50 && tail[i + 1] == 0x4B && tail[i + 2] == 0x05 && tail[i + 3] == 0x06) {
            endRecord = i;
            break;
        }
    }
    if (endRecord < 0)
        return false;
    const uint32_t directorySize = ReadLe32(&tail[endRecord + 12]);
    const int64_t endPosition = static_cast<int64_t>(tailStart) + endRecord;
    if (directorySize == UINT32_MAX || directorySize > endPosition)
        return false;

    uLong running = crc32(0L, Z_NULL, 0);
    std::vector<uint8_t> chunk(64 * 1024);
    int64_t position = endPosition - directorySize;
    while (position < endPosition) {
        const int32_t count = static_cast<int32_t>(std::min<int64_t>(endPosition - position, chunk.size()));
        if (!ReadExactly(*m_source, static_cast<int32_t>(position), chunk.data(), count))
            return false;
        running = crc32(running, chunk.data(), static_cast<uInt>(count));
        position += count;
    }
    crc = static_cast<uint32_t>(running);
    size = directorySize;
    return true;
}

}
