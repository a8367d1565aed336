#pragma once

#include "engine/graphics/PixelFormat.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace Kest {

class Stream;

// What a texture file holds: a line, a plane, a volume or the six faces of a cube.
enum class TextureKind : int32_t {
    None = 0,
    OneDimensional = 1,
    TwoDimensional = 3,
    ThreeDimensional = 5,
    CubeMap = 6,
};

// One mip level. A cube map's data holds the six faces one after another,
// each byteSize long.
struct TextureLevel {
    struct FreeDeleter {
        void operator()(uint8_t* block) const { std::free(block); }
    };

    // Reads count bytes from the stream into new data. Sizes come from files,
    // so the buffer never grows beyond what the stream really delivers: a
    // count the stream cannot hold fails without a large allocation. The data
    // is dropped on failure.
    bool ReadData(Stream& stream, int64_t count);

    int32_t width { 0 };
    int32_t height { 0 };
    int32_t byteSize { 0 };
    std::unique_ptr<uint8_t[], FreeDeleter> data;
};

// A texture file's header, read without its level data.
struct TextureInfo {
    TextureKind kind { TextureKind::None };
    PixelFormat format { PixelFormat::None };
    int32_t width { 0 };
    int32_t height { 0 };
    int32_t depth { 0 };
    int32_t levelCount { 0 };
};

// A texture read from a GPU-ready file (KTX or DDS), every mip level in
// memory, largest first, ready for upload.
struct TextureImage {
    // Sets every field to zero and drops the levels: the state before a read.
    void Zero();
    // Frees the data of every level and empties the list, keeping its storage.
    void Clear();
    // Frees the data of every level and the list's storage.
    void Release();
    // Frees every level and forgets the kind, before a new read fills it.
    void ReleaseLevels();

    int32_t GetLevelCount() const { return static_cast<int32_t>(levels.size()); }
    // No range check: callers stay below GetLevelCount.
    TextureLevel& GetLevel(int32_t index) { return levels[static_cast<size_t>(index)]; }
    const TextureLevel& GetLevel(int32_t index) const { return levels[static_cast<size_t>(index)]; }
    bool IsEmpty() const { return kind == TextureKind::None || format == PixelFormat::None || width == 0; }

    // Reads one KTX or DDS image from the stream's position; the kind is told
    // by the first bytes. The reader's text goes to the error when one is given.
    bool Read(Stream& stream, StringT<char>* error);
    // Reads the first of name, name + ".ktx" and name + ".dds" that opens
    // through the root file system and reads. A missing file is no error; the
    // last reader's text stays in the error.
    bool Open(const StringT<char>& name, StringT<char>* error);
    // The same search reading only the header.
    static bool ReadInfo(const StringT<char>& name, TextureInfo* info);

    int32_t width { 0 };
    int32_t height { 0 };
    int32_t depth { 0 };
    // Byte alignment of the rows of every level, passed on with each upload.
    int32_t rowAlignment { 0 };
    TextureKind kind { TextureKind::None };
    PixelFormat format { PixelFormat::None };
    std::vector<TextureLevel> levels;
};

// The format unchanged when it is one of the uncompressed layouts (codes 1
// to 11); None, meaning no uncompressed counterpart, for every other code.
PixelFormat GetUncompressedFormat(PixelFormat format);

// What a stream holds at its position, told by its first 24 bytes, after
// which the position is put back. A shorter stream is neither.
enum class TextureFileKind { Unknown, Ktx, Dds };
TextureFileKind RecogniseTextureFile(Stream& stream);

}
