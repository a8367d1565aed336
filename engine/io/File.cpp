#include "engine/io/File.h"

#include "engine/io/PathUtils.h"
#include "engine/io/PlatformUtils.h"

namespace Kest {

File::File(const StringT<char>& path)
    : m_path(path)
{
    SetName(path);
}

File::~File()
{
    if (m_handle != nullptr)
        std::fclose(m_handle);
}

std::unique_ptr<File> File::OpenRead(const StringT<char>& path)
{
    auto file = std::make_unique<File>(path);
    if (!file->Open(ModeRead))
        return nullptr;
    return file;
}

std::unique_ptr<File> File::OpenWrite(const StringT<char>& path)
{
    auto file = std::make_unique<File>(path);
    if (!file->Open(ModeWrite))
        return nullptr;
    return file;
}

bool File::Open(int32_t mode)
{
    if (m_mode != ModeClosed) {
        SetError("Already open.");
        return false;
    }
    const char* cMode = nullptr;
    const char* purpose = nullptr;
    switch (mode) {
    case ModeRead:
        cMode = "rb";
        purpose = "reading";
        break;
    case ModeWrite:
        cMode = "wb";
        purpose = "writing";
        break;
    case ModeReadWrite:
        // An existing file keeps its contents; only a missing one is created.
        cMode = FileExists(m_path) ? "r + b" : "w + b";
        purpose = "reading and writing";
        break;
    default:
        SetError("Invalid open mode.");
        return false;
    }
    m_handle = OpenStdioFile(m_path, cMode);
    if (m_handle == nullptr) {
        StringT<char> error("Cannot open file '");
        error.Append(m_path);
        error.Append("' for ");
        error.Append(purpose);
        error.Append(".");
        SetError(error);
        return false;
    }
    m_mode = mode;
    return true;
}

void File::Close()
{
    if (m_handle != nullptr) {
        std::fclose(m_handle);
        m_handle = nullptr;
    }
    m_mode = ModeClosed;
}

bool File::IsEndOfStream() const
{
    return m_handle != nullptr && std::feof(m_handle) != 0;
}

int32_t File::GetSize()
{
    if (m_handle == nullptr) {
        SetError("File not open.");
        return -1;
    }
    const long current = std::ftell(m_handle);
    if (current < 0) {
        SetError("ftell() failed.");
        return -1;
    }
    std::fseek(m_handle, 0, SEEK_END);
    const long size = std::ftell(m_handle);
    std::fseek(m_handle, current, SEEK_SET);
    if (size < 0) {
        SetError("ftell() failed.");
        return -1;
    }
    return static_cast<int32_t>(size);
}

int32_t File::GetPosition()
{
    if (m_handle == nullptr) {
        SetError("File not open.");
        return -1;
    }
    return static_cast<int32_t>(std::ftell(m_handle));
}

bool File::Seek(int32_t position)
{
    if (m_handle == nullptr) {
        SetError("File not open.");
        return false;
    }
    if (std::fseek(m_handle, position, SEEK_SET) != 0) {
        SetError("fseek() error.");
        return false;
    }
    return true;
}

int32_t File::DoRead(void* destination, int32_t count)
{
    if (!CanRead() || m_handle == nullptr) {
        SetError("File not open for reading.");
        return -1;
    }
    // Callers never pass a negative count; treat one as a failed read rather
    // than a huge unsigned size.
    if (count < 0) {
        SetError("fread() error.");
        return -1;
    }
    const size_t read = std::fread(destination, 1, static_cast<size_t>(count), m_handle);
    if (read < static_cast<size_t>(count) && std::ferror(m_handle) != 0) {
        SetError("fread() error.");
        return -1;
    }
    return static_cast<int32_t>(read);
}

int32_t File::DoWrite(const void* source, int32_t count)
{
    if (!CanWrite() || m_handle == nullptr) {
        SetError("File not open for writing.");
        return -1;
    }
    if (count < 0) {
        SetError("fwrite() error.");
        return -1;
    }
    const size_t written = std::fwrite(source, 1, static_cast<size_t>(count), m_handle);
    if (written != static_cast<size_t>(count)) {
        SetError("fwrite() error.");
        return -1;
    }
    return count;
}

}
