#pragma once

#include <filesystem>
#include <string>

namespace Kest::Testing {

// A fresh folder below the system's temporary folder, removed with everything
// in it (read-only files included) when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // The folder's path joined with a relative name, as UTF-8 text.
    std::string operator/(const std::string& relative) const;

    // Writes a file below the folder, creating its parent folders.
    std::string WriteFile(const std::string& relative, const std::string& bytes) const;
    // Reads a whole file; empty when it cannot be read.
    static std::string ReadFile(const std::filesystem::path& path);

private:
    std::filesystem::path m_path;
};

// Runs a shell command (fixtures are made with real tools such as zip or iconv);
// returns its exit status.
int RunCommand(const std::string& command);

// Folder of the checked-in fixtures of the calling test program: the environment's
// KEST_TEST_DATA when set, else the tests/data folder beside the test sources.
std::filesystem::path TestDataDirOr(const char* builtIn);
#ifdef KEST_TEST_DATA_DIR
inline std::filesystem::path TestDataDir() { return TestDataDirOr(KEST_TEST_DATA_DIR); }
#endif

}
