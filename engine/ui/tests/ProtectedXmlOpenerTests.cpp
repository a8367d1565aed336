#include "engine/io/AppFiles.h"
#include "engine/io/ProtectedFileSettings.h"
#include "engine/json/JsonObject.h"
#include "engine/json/JsonReader.h"
#include "engine/resources/tests/ApplicationResources.h"
#include "engine/ui/OtherUserInfo.h"
#include "engine/ui/XmlUtils.h"
#include "engine/xml/XmlReader.h"

#include "testsupport/LogRecorder.h"
#include "testsupport/MountedFolder.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Kest;
using Kest::Testing::LogRecorder;
using Kest::Testing::MountedFolder;
using Kest::Testing::RunCommand;
using Kest::Testing::TempDir;

namespace {

constexpr const char* kPassword = "Xml4rchivePassw0rd";

// Application resources serving a data folder of protected archives made by
// the zip tool, with the archive password set for the test.
class ProtectedXmlOpener : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previousPassword = GetArchivePassword();
        SetArchivePassword(kPassword);
    }
    void TearDown() override { SetArchivePassword(m_previousPassword); }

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
        RunCommand("mkdir -p '" + (m_dir / "data") + "'");
        LogRecorder quiet;
        m_mounted = std::make_unique<MountedFolder>(m_dir / "data");
    }

    TempDir m_dir;
    std::unique_ptr<MountedFolder> m_mounted;
    Kest::Testing::ApplicationResources m_app;

private:
    StringT<char> m_previousPassword;
};

std::string Std(const StringT<char>& text)
{
    return std::string(text.data(), static_cast<size_t>(text.size()));
}

}

TEST_F(ProtectedXmlOpener, ReadsTheArchivedDocument)
{
    MakeProtected("Data/levels.pak", "levels.xml",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Levels><Level name=\"1\" water=\"true\"/></Levels>\n");
    Mount();

    std::unique_ptr<XmlReader> reader = XmlUtils::OpenProtectedFileAndPrepareReader("Data/levels");
    ASSERT_NE(reader, nullptr);
    ASSERT_TRUE(reader->MoveToStartElement());
    EXPECT_EQ(Std(reader->GetName()), "Levels");
    reader->Read();
    ASSERT_TRUE(reader->MoveToStartElement());
    EXPECT_EQ(Std(reader->GetName()), "Level");
    ASSERT_EQ(reader->GetAttributeCount(), 2);
    EXPECT_EQ(Std(reader->GetAttributeValue(reader->FindAttribute("water"))), "true");
    EXPECT_FALSE(reader->HasError());
}

TEST_F(ProtectedXmlOpener, MissingOrUnreadableArchiveIsLoggedWithoutTheSuffix)
{
    MakeProtected("wrong.pak", "a.xml", "<a/>", "another password");
    m_dir.WriteFile("data/plain.pak", "<a/> is not an archive");
    // The suffix is the opener's: a plain XML file of the bare name is not taken.
    m_dir.WriteFile("data/bare", "<a/>");
    Mount();

    LogRecorder log;
    for (const char* name : { "absent", "wrong", "plain", "bare" })
        EXPECT_EQ(XmlUtils::OpenProtectedFileAndPrepareReader(name), nullptr) << name;
    EXPECT_EQ(log.Lines(),
        (std::vector<std::string> {
            "XmlUtils::OpenProtectedFileAndPrepareReader - protected file not found - absent\n",
            "XmlUtils::OpenProtectedFileAndPrepareReader - protected file not found - wrong\n",
            "XmlUtils::OpenProtectedFileAndPrepareReader - protected file not found - plain\n",
            "XmlUtils::OpenProtectedFileAndPrepareReader - protected file not found - bare\n",
        }));
    EXPECT_FALSE(log.Contains(kPassword));
}

TEST(ProtectedXmlOpenerWithoutApplication, GivesNullAndLogs)
{
    ASSERT_FALSE(HasAppFileOpener());
    LogRecorder log;
    EXPECT_EQ(XmlUtils::OpenProtectedFileAndPrepareReader("Levels"), nullptr);
    EXPECT_TRUE(log.Contains("protected file not found - Levels\n"));
}

namespace {

std::unique_ptr<JsonObject> ParseJson(const std::string& text)
{
    return JsonReader::ReadMemory(text.data(), static_cast<int32_t>(text.size()));
}

}

TEST(OtherUserInfo, ReadsEveryMember)
{
    // "Zoë Åsa" in UTF-8, as the server sends it.
    const std::unique_ptr<JsonObject> json = ParseJson(
        "{\"uid\": \"u-17\", \"user_id\": \"4711\", \"guid\": \"0a1b\", \"name\": \"Zo\xC3\xAB \xC3\x85sa\","
        " \"save_created_time\": 1700000000, \"level\": 42, \"reputation\": \"15\"}");
    OtherUserInfo info;
    info.Read(json.get());
    EXPECT_EQ(Std(info.uid), "u-17");
    EXPECT_EQ(Std(info.userId), "4711");
    EXPECT_EQ(Std(info.guid), "0a1b");
    EXPECT_EQ(info.name, StringT<char16_t>(u"Zo\u00EB \u00C5sa"));
    EXPECT_EQ(info.name.size(), 7);   // decoded, not one unit per byte
    EXPECT_EQ(info.saveCreatedTime, 1700000000);
    EXPECT_EQ(info.level, 42);
    EXPECT_EQ(info.reputation, 15);   // mistyped numbers are converted
}

TEST(OtherUserInfo, ReadingAgainForgetsThePreviousPlayer)
{
    const std::unique_ptr<JsonObject> full = ParseJson(
        "{\"uid\": \"a\", \"user_id\": \"b\", \"guid\": \"c\", \"name\": \"Ann\", \"save_created_time\": 5,"
        " \"level\": 6, \"reputation\": 7}");
    OtherUserInfo info;
    info.Read(full.get());

    const std::unique_ptr<JsonObject> sparse = ParseJson("{\"level\": 3}");
    const std::unique_ptr<JsonObject> notAnObject = ParseJson("[1, 2]");
    for (JsonObject* json : { sparse.get(), notAnObject.get(), static_cast<JsonObject*>(nullptr) }) {
        info.Read(full.get());
        info.Read(json);
        EXPECT_TRUE(info.uid.empty());
        EXPECT_TRUE(info.userId.empty());
        EXPECT_TRUE(info.guid.empty());
        EXPECT_TRUE(info.name.empty());
        EXPECT_EQ(info.saveCreatedTime, 0);
        EXPECT_EQ(info.reputation, 0);
    }
    info.Read(sparse.get());
    EXPECT_EQ(info.level, 3);

    const OtherUserInfo fresh;
    EXPECT_TRUE(fresh.uid.empty() && fresh.name.empty());
    EXPECT_EQ(fresh.level, 0);
}
