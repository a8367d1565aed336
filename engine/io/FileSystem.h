#pragma once

#include "engine/core/Object.h"
#include "engine/io/ErrorStringMixin.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kest {

class Stream;

// What a file system can say about one relative path.
enum class FileStatus : int32_t {
    Missing = 0,       // not served
    NeedsDownload = 1, // listed, but Download must bring it before it opens
    Present = 2,       // can be opened
};

// A source of files addressed by relative paths ("fonts/main.fnt"): a local
// folder or a zip archive. The root file system indexes what each source lists
// and hands every lookup to the source that serves the path.
class FileSystem : public Object, public ErrorStringMixin {
    KEST_METAINFO(FileSystem, Object)
public:
    FileSystem() = default;
    ~FileSystem() override;
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;

    // Two queries without a caller in this engine; they keep their places for
    // file systems that may answer them later.
    virtual bool IsReadOnlyQuery() const { return false; }
    virtual bool IsRemoteQuery() const { return false; }

    // Fetches content the file system lists but does not hold yet. None of the
    // engine's file systems can: the base stores why and fails.
    virtual bool Download();

    // Appends every relative path served (out is not cleared); false when the
    // file system cannot list.
    virtual bool ListFiles(std::vector<StringT<char>>& out) = 0;
    virtual FileStatus GetFileStatus(const StringT<char>& path) = 0;
    // A stream positioned at 0, or null.
    virtual std::unique_ptr<Stream> OpenFile(const StringT<char>& path) = 0;

    // The full local path for sources that are plain local files; the base
    // has none and leaves out untouched.
    virtual bool GetNativePath(const StringT<char>& path, StringT<char>* out) const;
    // The text naming the source in log lines.
    virtual StringT<char> GetDescription() const;
};

// Told when file systems come and go from the root. Both default to nothing.
class FileSystemListener {
public:
    virtual ~FileSystemListener() = default;
    virtual void OnFileSystemMounted(FileSystem* fileSystem) {}
    virtual void OnFileSystemUnmounted(FileSystem* fileSystem) {}
};

}
