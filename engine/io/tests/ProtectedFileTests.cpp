#include "engine/io/AppFiles.h"
#include "engine/io/DirectoryFileSystem.h"
#include "engine/io/MemoryStream.h"
#include "engine/io/ProtectedFile.h"
#include "engine/io/ProtectedFileSettings.h"
#include "engine/io/RootFileSystem.h"
#include "engine/json/JsonUtils.h"
#include "engine/json/JsonValueTextReader.h"
#include "engine/io/Stream.h"

#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Kest;
using Kest::Testing::LogRecorder;
using Kest::Testing::RunCommand;
using Kest::Testing::TempDir;

namespace {

constexpr const char* kPassword = "Test4rchivePassw0rd";

std::string ReadAll(Stream& stream)
{
    const std::vector<uint8_t> bytes = stream.ReadToEnd();
    return std::string(bytes.begin(), bytes.end());
}

// An application file opener serving a data folder through the root, with the
// archive password set for the test and restored afterwards.
class ProtectedFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previousPassword = GetArchivePassword();
        SetArchivePassword(kPassword);
        SetAppFileOpener([this](const StringT<char>& path) { return m_root.OpenFile(path); });
    }
    void TearDown() override
    {
        ClearAppFileOpener();
        m_root.UnmountAllQuietly();
        SetArchivePassword(m_previousPassword);
    }

    // Writes the file into a work folder and zips it, encrypted, as the
    // archive path below the data folder.
    void MakeProtected(const std::string& archive, const std::string& entryName, const std::string& content,
        const std::string& password = kPassword)
    {
        m_dir.WriteFile("work/" + entryName, content);
        const std::string target = m_dir / ("data/" + archive);
        RunCommand("mkdir -p \"$(dirname '" + target + "')\"");
        ASSERT_EQ(RunCommand("cd '" + (m_dir / "work") + "' && zip -q -X -P '" + password + "' '" + target + "' '"
                      + entryName + "' && rm -f '" + entryName + "'"),
            0);
    }

    void Mount()
    {
        m_folder = std::make_unique<DirectoryFileSystem>(StringT<char>((m_dir / "data").c_str()), true);
        LogRecorder quiet;
        m_root.Mount(m_folder.get(), 1.0f);
    }

    std::unique_ptr<MemoryStream> Open(const char* archive, int32_t& status)
    {
        return OpenProtectedArchiveStream(archive, kPassword, status);
    }

    TempDir m_dir;
    RootFileSystem m_root;
    std::unique_ptr<DirectoryFileSystem> m_folder;

private:
    StringT<char> m_previousPassword;
};

}

TEST_F(ProtectedFiles, FirstEntryIsTheContentWhateverItsName)
{
    MakeProtected("Balance/units.pak", "data.json", "{\"units\": [1, 2, 3]}");
    MakeProtected("x.pak", "x", "plain bytes");
    MakeProtected("empty.pak", "empty.txt", "");
    Mount();

    struct Case { const char* archive; const char* content; };
    const Case cases[] = {
        { "Balance/units.pak", "{\"units\": [1, 2, 3]}" },
        { "x.pak", "plain bytes" },
        { "empty.pak", "" },
    };
    for (const Case& c : cases) {
        int32_t status = -1;
        std::unique_ptr<MemoryStream> stream = Open(c.archive, status);
        ASSERT_NE(stream, nullptr) << c.archive;
        EXPECT_EQ(status, ProtectedArchiveOk) << c.archive;
        EXPECT_EQ(ReadAll(*stream), c.content) << c.archive;
        EXPECT_TRUE(stream->CanRead());
    }
}

TEST_F(ProtectedFiles, FailuresHaveTheirStatusCodes)
{
    MakeProtected("other.pak", "a.json", "{}", "another password");
    m_dir.WriteFile("data/text.pak", "this is a text file, not an archive\n");
    // An archive without entries: some leading bytes, then only the
    // end-of-directory record.
    m_dir.WriteFile("data/none.pak", std::string("head") + std::string("PK\x05\x06", 4) + std::string(18, '\0'));
    Mount();

    struct Case { const char* archive; int32_t status; };
    const Case cases[] = {
        { "missing.pak", ProtectedArchiveNotFound },
        { "text.pak", ProtectedArchiveNotFound },
        { "other.pak", ProtectedArchiveCannotOpenEntry },
        { "none.pak", ProtectedArchiveCannotDescribe },
    };
    for (const Case& c : cases) {
        int32_t status = -1;
        EXPECT_EQ(Open(c.archive, status), nullptr) << c.archive;
        EXPECT_EQ(status, c.status) << c.archive;
    }
}

TEST_F(ProtectedFiles, JsonOpenersFindTheProtectedForm)
{
    MakeProtected("Balance/units.pak", "first.json", "{\"count\": 7}");
    Mount();

    std::unique_ptr<Stream> stream = JsonUtils::OpenProtectedFileAndPrepareStream("Balance/units");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(ReadAll(*stream), "{\"count\": 7}");

    std::unique_ptr<Json::TextReader> reader = JsonUtils::OpenProtectedFileAndPrepareReader("Balance/units");
    ASSERT_NE(reader, nullptr);
    Json::Value value = reader->Read();
    EXPECT_EQ(reader->GetError(), Json::Reader::ErrorNone);
    ASSERT_TRUE(value.IsObject());
    EXPECT_TRUE(value["count"].IsInt());
}

TEST_F(ProtectedFiles, MissingProtectedFileIsLoggedByName)
{
    m_dir.WriteFile("data/Balance/bad.pak", "not a zip");
    Mount();
    LogRecorder log;
    for (const char* name : { "Balance/absent", "Balance/bad" }) {
        EXPECT_EQ(JsonUtils::OpenProtectedFileAndPrepareStream(name), nullptr);
        EXPECT_EQ(JsonUtils::OpenProtectedFileAndPrepareReader(name), nullptr);
    }
    EXPECT_EQ(log.Lines(),
        (std::vector<std::string> {
            "JsonUtils::OpenProtectedFileAndPrepareStream - protected file not found - Balance/absent\n",
            "JsonUtils::OpenProtectedFileAndPrepareReader - protected file not found - Balance/absent\n",
            "JsonUtils::OpenProtectedFileAndPrepareStream - protected file not found - Balance/bad\n",
            "JsonUtils::OpenProtectedFileAndPrepareReader - protected file not found - Balance/bad\n",
        }));
}

TEST_F(ProtectedFiles, PlainFormsPreferBinaryThenText)
{
    m_dir.WriteFile("data/both.bjson", std::string("\x21\x01\x00\x00\x00\x05", 6));
    m_dir.WriteFile("data/both.json", "{\"form\": \"text\"}");
    m_dir.WriteFile("data/text.json", "{\"form\": \"text\"}");
    Mount();

    LogRecorder log;
    std::unique_ptr<Stream> both = JsonUtils::OpenJsonFile("both");
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->GetSize(), 6);
    std::unique_ptr<Stream> text = JsonUtils::OpenJsonFile("text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(ReadAll(*text), "{\"form\": \"text\"}");
    EXPECT_EQ(JsonUtils::OpenJsonFile("none"), nullptr);

    // The reader is a text reader even for the binary form, so it refuses it.
    std::unique_ptr<Json::TextReader> binaryReader = JsonUtils::OpenFileAndPrepareReader("both");
    ASSERT_NE(binaryReader, nullptr);
    EXPECT_TRUE(binaryReader->Read().IsNone());
    EXPECT_EQ(binaryReader->GetError(), Json::Reader::ErrorSyntax);

    std::unique_ptr<Json::TextReader> textReader = JsonUtils::OpenFileAndPrepareReader("text");
    ASSERT_NE(textReader, nullptr);
    EXPECT_TRUE(textReader->Read()["form"].IsString());
    EXPECT_EQ(JsonUtils::OpenFileAndPrepareReader("none"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ProtectedFiles, PasswordNeverReachesTheLog)
{
    MakeProtected("good.pak", "a.json", "{}");
    MakeProtected("other.pak", "a.json", "{}", "another password");
    LogRecorder log;
    Mount();
    JsonUtils::OpenProtectedFileAndPrepareStream("good");
    JsonUtils::OpenProtectedFileAndPrepareReader("other");
    JsonUtils::OpenProtectedFileAndPrepareStream("missing");
    EXPECT_FALSE(log.Lines().empty());
    EXPECT_FALSE(log.Contains(kPassword));
}

TEST(ProtectedFileOpeners, NeedAnApplicationFileOpener)
{
    ASSERT_FALSE(HasAppFileOpener());
    int32_t status = -1;
    EXPECT_EQ(OpenProtectedArchiveStream("a.pak", "pw", status), nullptr);
    EXPECT_EQ(status, ProtectedArchiveNoApplication);
    EXPECT_EQ(JsonUtils::OpenJsonFile("a"), nullptr);
    EXPECT_EQ(JsonUtils::OpenFileAndPrepareReader("a"), nullptr);

    // An opener that was removed again, as when the application loses its
    // resource manager.
    SetAppFileOpener([](const StringT<char>&) { return std::unique_ptr<Stream>(); });
    ClearAppFileOpener();
    status = -1;
    EXPECT_EQ(OpenProtectedArchiveStream("a.pak", "pw", status), nullptr);
    EXPECT_EQ(status, ProtectedArchiveNoApplication);
    EXPECT_EQ(JsonUtils::OpenJsonFile("a"), nullptr);
}

TEST(AppFiles, OpenerServesUntilCleared)
{
    std::vector<std::string> asked;
    SetAppFileOpener([&asked](const StringT<char>& path) {
        asked.emplace_back(path.c_str());
        return std::unique_ptr<Stream>(std::make_unique<MemoryStream>());
    });
    EXPECT_TRUE(HasAppFileOpener());
    EXPECT_NE(OpenAppFile("one"), nullptr);
    SetAppFileOpener({}); // an empty opener removes it
    EXPECT_FALSE(HasAppFileOpener());
    EXPECT_EQ(OpenAppFile("two"), nullptr);
    EXPECT_EQ(asked, std::vector<std::string> { "one" });
}

TEST(ProtectedFileSettings, SuffixAndDefaultPassword)
{
    EXPECT_STREQ(GetProtectedFileSuffix(), ".pak");
    const char* environment = std::getenv("KEST_ARCHIVE_PASSWORD");
    const std::string savedEnvironment = environment ? environment : "";
    const char* settings = std::getenv("KEST_SETTINGS_FILE");
    const std::string savedSettings = settings ? settings : "";
    TempDir dir;

    unsetenv("KEST_ARCHIVE_PASSWORD");
    setenv("KEST_SETTINGS_FILE", (dir / "absent.ini").c_str(), 1);
    const StringT<char> fallback = ReadArchivePasswordSetting();
    EXPECT_EQ(fallback.size(), 256);
    for (char c : fallback)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)));

    setenv("KEST_SETTINGS_FILE", dir.WriteFile("settings.ini", "# game\narchive_password = FromFile1\n").c_str(), 1);
    EXPECT_EQ(ReadArchivePasswordSetting(), "FromFile1");
    setenv("KEST_ARCHIVE_PASSWORD", "FromEnvironment2", 1);
    EXPECT_EQ(ReadArchivePasswordSetting(), "FromEnvironment2");

    if (environment)
        setenv("KEST_ARCHIVE_PASSWORD", savedEnvironment.c_str(), 1);
    else
        unsetenv("KEST_ARCHIVE_PASSWORD");
    if (settings)
        setenv("KEST_SETTINGS_FILE", savedSettings.c_str(), 1);
    else
        unsetenv("KEST_SETTINGS_FILE");
}

TEST(ProtectedFileSettings, ReadsKeyValueLines)
{
    TempDir dir;
    const std::string path = dir.WriteFile("s.ini",
        "# comment = no\n"
        "  spaced  =  value with blanks  \n"
        "empty=\n"
        "noequals\n"
        "last=final");
    struct Case { const char* key; bool found; const char* value; };
    const Case cases[] = {
        { "spaced", true, "value with blanks" },
        { "empty", true, "" },
        { "last", true, "final" },
        { "# comment", false, "" },
        { "noequals", false, "" },
        { "absent", false, "" },
    };
    for (const Case& c : cases) {
        StringT<char> value;
        EXPECT_EQ(ReadSettingsValue(path.c_str(), c.key, value), c.found) << c.key;
        if (c.found) {
            EXPECT_EQ(value, c.value) << c.key;
        }
    }
    StringT<char> value;
    EXPECT_FALSE(ReadSettingsValue((dir / "none.ini").c_str(), "last", value));
}
