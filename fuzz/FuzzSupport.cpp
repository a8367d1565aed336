#include "fuzz/FuzzSupport.h"

#include "engine/core/Log.h"
#include "engine/io/AppFiles.h"
#include "engine/io/MemoryStream.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace Kest::Fuzzing {

namespace {

class DiscardingCapture : public LogCapture {
public:
    void OnLogLine(const char*, size_t) override {}
};

void PutLittle(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}

void QuietLogs()
{
    static DiscardingCapture capture;
    if (!std::getenv("KEST_FUZZ_LOG"))
        SetLogCapture(&capture);
}

FuzzFiles::FuzzFiles(const std::vector<std::string>& names)
{
    for (const std::string& name : names)
        m_files[name];
    m_root.Mount(this, 1.0f);
    SetAppFileOpener([this](const StringT<char>& path) { return OpenFile(path); });
}

FuzzFiles::~FuzzFiles()
{
    ClearAppFileOpener();
    m_root.UnmountAllQuietly();
}

void FuzzFiles::Set(const std::string& name, const std::string& content)
{
    m_files[name] = content;
}

bool FuzzFiles::ListFiles(std::vector<StringT<char>>& out)
{
    for (const auto& [name, content] : m_files)
        out.push_back(StringT<char>(name.c_str()));
    return true;
}

FileStatus FuzzFiles::GetFileStatus(const StringT<char>& path)
{
    return m_files.count(path.c_str()) ? FileStatus::Present : FileStatus::Missing;
}

std::unique_ptr<Stream> FuzzFiles::OpenFile(const StringT<char>& path)
{
    auto found = m_files.find(path.c_str());
    if (found == m_files.end())
        return nullptr;
    auto stream = std::make_unique<MemoryStream>(found->second.data(), static_cast<int32_t>(found->second.size()));
    stream->SetName(path);
    return stream;
}

std::string StoredZip(const std::string& entryName, const std::string& content)
{
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size())));
    const uint32_t size = static_cast<uint32_t>(content.size());
    const uint32_t nameLength = static_cast<uint32_t>(entryName.size());
    std::string zip;
    PutLittle(zip, 0x04034B50, 4);   // local header
    PutLittle(zip, 10, 2);           // version needed
    PutLittle(zip, 0, 2);            // flags
    PutLittle(zip, 0, 2);            // stored
    PutLittle(zip, 0, 4);            // time and date
    PutLittle(zip, crc, 4);
    PutLittle(zip, size, 4);
    PutLittle(zip, size, 4);
    PutLittle(zip, nameLength, 2);
    PutLittle(zip, 0, 2);
    zip += entryName + content;
    const uint32_t directoryAt = static_cast<uint32_t>(zip.size());
    PutLittle(zip, 0x02014B50, 4);   // central directory record
    PutLittle(zip, 20, 2);
    PutLittle(zip, 10, 2);
    PutLittle(zip, 0, 2);
    PutLittle(zip, 0, 2);
    PutLittle(zip, 0, 4);
    PutLittle(zip, crc, 4);
    PutLittle(zip, size, 4);
    PutLittle(zip, size, 4);
    PutLittle(zip, nameLength, 2);
    PutLittle(zip, 0, 2);            // extra
    PutLittle(zip, 0, 2);            // comment
    PutLittle(zip, 0, 2);            // disk
    PutLittle(zip, 0, 2);            // internal attributes
    PutLittle(zip, 0, 4);            // external attributes
    PutLittle(zip, 0, 4);            // local header offset
    zip += entryName;
    const uint32_t directorySize = static_cast<uint32_t>(zip.size()) - directoryAt;
    PutLittle(zip, 0x06054B50, 4);   // end of central directory
    PutLittle(zip, 0, 2);
    PutLittle(zip, 0, 2);
    PutLittle(zip, 1, 2);
    PutLittle(zip, 1, 2);
    PutLittle(zip, directorySize, 4);
    PutLittle(zip, directoryAt, 4);
    PutLittle(zip, 0, 2);
    return zip;
}

std::string WriteTempFile(const std::string& name, const std::string& content)
{
    // Made on first use, removed when the process ends.
    struct Folder {
        Folder()
        {
            const char* base = std::getenv("TMPDIR");
            path = (std::filesystem::path(base && *base ? base : "/tmp") / ("kest-fuzz-" + std::to_string(getpid())))
                       .string();
            std::filesystem::create_directories(path);
        }
        ~Folder()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
        std::string path;
    };
    static const Folder folder;
    const std::string path = folder.path + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    return path;
}

}
