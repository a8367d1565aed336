#pragma once

#include "engine/io/Stream.h"

#include <cstdint>
#include <cstdio>
#include <memory>

namespace Kest {

// A file of the local file system through the C library's buffered files.
// Created closed; Open opens it, Close or destruction closes it, and it can be
// opened again after a close.
class File : public Stream {
    KEST_METAINFO(File, Stream)
public:
    // Open modes; read as bits like the memory stream's flags
    // (bit 0 readable, bit 1 writable).
    static constexpr int32_t ModeClosed = 0;
    static constexpr int32_t ModeRead = 1;
    static constexpr int32_t ModeWrite = 2;        // creates or truncates
    static constexpr int32_t ModeReadWrite = 3;    // keeps an existing file's contents

    // Stores the UTF-8 path (also the stream's name); does not open.
    explicit File(const StringT<char>& path);
    ~File() override;

    // Open for reading / writing; null when the file cannot be opened.
    static std::unique_ptr<File> OpenRead(const StringT<char>& path);
    static std::unique_ptr<File> OpenWrite(const StringT<char>& path);

    bool Open(int32_t mode);

    bool CanRead() const override { return (m_mode & ModeRead) != 0; }
    bool CanWrite() const override { return (m_mode & ModeWrite) != 0; }
    bool IsOpen() const override { return m_handle != nullptr; }
    void Close() override;
    bool IsEndOfStream() const override;

    int32_t GetSize() override;
    int32_t GetPosition() override;
    bool Seek(int32_t position) override;

    const StringT<char>& GetPath() const { return m_path; }
    int32_t GetMode() const { return m_mode; }

protected:
    int32_t DoRead(void* destination, int32_t count) override;
    int32_t DoWrite(const void* source, int32_t count) override;

private:
    StringT<char> m_path;
    int32_t m_mode { ModeClosed };
    FILE* m_handle { nullptr };
};

}
