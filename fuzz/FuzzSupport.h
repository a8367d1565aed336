#pragma once

#include "engine/io/FileSystem.h"
#include "engine/io/RootFileSystem.h"
#include "engine/text/StringT.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kest::Fuzzing {

// The harness's input as a string (the readers take text and bytes alike).
inline std::string InputOf(const uint8_t* data, size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Called first by every harness: log lines go nowhere unless KEST_FUZZ_LOG is
// set, since writing thousands of them per second would slow the search down
// and hide the sanitizers' reports.
void QuietLogs();

// Files in memory, served through the process-wide root file system and the
// application's file opener, as the game's own files are. The names are
// fixed when it is made, so the root's index stays right while the contents
// change from one input to the next.
class FuzzFiles : public FileSystem {
public:
    explicit FuzzFiles(const std::vector<std::string>& names);
    ~FuzzFiles() override;

    void Set(const std::string& name, const std::string& content);

    bool ListFiles(std::vector<StringT<char>>& out) override;
    FileStatus GetFileStatus(const StringT<char>& path) override;
    std::unique_ptr<Stream> OpenFile(const StringT<char>& path) override;

private:
    std::map<std::string, std::string> m_files;
    RootFileSystem m_root;
};

// A zip archive holding the content as its one stored (neither compressed nor
// encrypted) entry: the protected openers read such entries without their
// password, so a harness reaches what lies behind them directly.
std::string StoredZip(const std::string& entryName, const std::string& content);

// Writes the content to a file of that name in a folder of this process and
// returns its path, for readers that only take paths.
std::string WriteTempFile(const std::string& name, const std::string& content);

}
