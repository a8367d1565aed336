#include "engine/core/GdprLockProvider.h"
#include "engine/io/MemoryStream.h"
#include "engine/text/CharUtils.h"
#include "engine/text/Encoding.h"
#include "engine/xml/PlayerProfile.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Kest;
using Kest::Testing::TempDir;

namespace {

StringT<char> P(const std::string& path)
{
    return StringT<char>(path.c_str());
}

// The lock provider is process-wide: every test starts without a verdict.
class PlayerProfileTest : public ::testing::Test {
protected:
    void SetUp() override { GdprLockProvider::Instance().Reset(); }
    void TearDown() override { GdprLockProvider::Instance().Reset(); }
};

// Reads a profile from one element's source text.
std::unique_ptr<PlayerProfile> ReadElement(const std::string& element, bool* accepted = nullptr)
{
    MemoryStream stream(element.data(), static_cast<int32_t>(element.size()));
    XmlReader reader(stream);
    EXPECT_TRUE(reader.MoveToStartElement());
    auto profile = std::make_unique<PlayerProfile>();
    const bool result = profile->ReadXml(reader);
    if (accepted)
        *accepted = result;
    return profile;
}

std::string WrittenElement(const PlayerProfile& profile)
{
    TempDir dir;
    const std::string path = dir / "one.xml";
    {
        XmlWriter writer(P(path));
        writer.GetSettings().omitXmlDeclaration = true;
        writer.GetSettings().encoding = XmlEncoding::Windows1251; // no mark, no declaration
        profile.WriteXml(writer);
    }
    return TempDir::ReadFile(path);
}

// The profile provider's two halves: find "player" elements without case,
// and write the root with the current profile's id.
std::vector<std::unique_ptr<PlayerProfile>> LoadProfiles(const std::string& path, std::string& currentId)
{
    std::vector<std::unique_ptr<PlayerProfile>> profiles;
    XmlReader reader(P(path));
    while (reader.Read()) {
        if (reader.GetNodeType() != XmlNodeType::Element)
            continue;
        if (StrICmp(reader.GetName().c_str(), "profiles") == 0) {
            const int32_t index = reader.FindAttribute("currentID");
            if (index >= 0)
                currentId = reader.GetAttributeValue(index).c_str();
        } else if (StrICmp(reader.GetName().c_str(), "player") == 0) {
            auto profile = std::make_unique<PlayerProfile>();
            if (profile->ReadXml(reader))
                profiles.push_back(std::move(profile));
        }
    }
    EXPECT_FALSE(reader.HasError());
    return profiles;
}

bool SaveProfiles(const std::string& path, const std::vector<std::unique_ptr<PlayerProfile>>& profiles,
    const std::string& currentId)
{
    XmlWriter writer(P(path));
    writer.WriteStartElement(u"Profiles");
    writer.WriteAttribute(u"currentID", WidenAscii(StringViewT<char>(currentId.c_str())));
    for (const auto& profile : profiles)
        profile->WriteXml(writer);
    writer.WriteFullEndElement();
    return writer.Close();
}

}

TEST_F(PlayerProfileTest, AFreshRecordWritesItsDefaultsInOrder)
{
    PlayerProfile profile;
    EXPECT_EQ(WrittenElement(profile),
        "<Player name=\"\" isWindowed=\"false\" isNotificationEnable=\"true\" isStoreLoginShowed=\"false\" "
        "soundVolume=\"100\" musicVolume=\"100\" profileVersion=\"2\" gdprLock=\"false\" windowRect=\"0 0 0 0\" />");

    std::unique_ptr<PlayerProfile> back = ReadElement(WrittenElement(profile));
    EXPECT_EQ(back->uid, 0u);
    EXPECT_EQ(back->flags, 0u);
    EXPECT_TRUE(back->isNotificationEnable);
    EXPECT_EQ(back->musicVolume, 100);
}

TEST_F(PlayerProfileTest, WritesEveryAttributeInItsForm)
{
    PlayerProfile profile;
    profile.SetName(Utf8ToWide(StringViewT<char>("Анна & Co")));
    profile.SetUid(0x1A2B);
    profile.SetFlag(0, true);
    profile.SetWindowed(true);
    profile.SetSoundVolume(35);
    profile.musicVolume = -1;
    profile.windowRect[0] = 10;
    profile.windowRect[1] = 20;
    profile.windowRect[2] = 1034;
    profile.windowRect[3] = -788;
    profile.SetLevelVisitEvent("island_1");
    profile.ClearLevelVisitEvent("island_2");
    profile.SetGroupVisitEvent("north");
    const std::string element = WrittenElement(profile);
    EXPECT_EQ(element,
        "<Player name=\"\xC0\xED\xED\xE0 &amp; Co\" uid=\"00001A2B\" flags=\"4294967294\" isWindowed=\"true\" "
        "isNotificationEnable=\"true\" isStoreLoginShowed=\"false\" soundVolume=\"35\" musicVolume=\"-1\" "
        "profileVersion=\"2\" gdprLock=\"false\" windowRect=\"10 20 1034 -788\" "
        "levelVisitEvents=\"island_1,1,island_2,0\" groupVisitEvents=\"north,1\" />");
    EXPECT_EQ(profile.GetUidString(), "00001A2B");
}

TEST_F(PlayerProfileTest, ReadsAttributesWithoutCaseAndToleratesBadValues)
{
    std::unique_ptr<PlayerProfile> profile = ReadElement(
        "<player NAME='\xD0\x91\xD0\xBE\xD0\xB1' UID='1A2B' flags='4294967294' ISWINDOWED='TRUE' "
        "isNotificationEnable='1' soundVolume='x' musicVolume='+7' windowRect='1 2 3' "
        "levelVisitEvents='a,1,b,0,c' groupVisitEvents='g,true,,1' other='ignored'/>");
    EXPECT_EQ(profile->name, Utf8ToWide(StringViewT<char>("Боб")));
    EXPECT_EQ(profile->uid, 0u);                 // not eight characters
    EXPECT_EQ(profile->flags, 1u);               // exactly bit 0
    EXPECT_TRUE(profile->IsWindowed());
    EXPECT_FALSE(profile->IsNotificationEnable()); // only "true" is true
    EXPECT_EQ(profile->GetSoundVolume(), 0);
    EXPECT_EQ(profile->musicVolume, 7);
    EXPECT_EQ(profile->windowRect[2], 0);        // incomplete rectangle: unchanged
    ASSERT_EQ(profile->levelVisitEvents.Count(), 2);
    EXPECT_EQ(profile->levelVisitEvents[0].name, "a");
    EXPECT_TRUE(profile->levelVisitEvents[0].visited);
    EXPECT_FALSE(profile->levelVisitEvents[1].visited);
    ASSERT_EQ(profile->groupVisitEvents.Count(), 2);
    EXPECT_FALSE(profile->groupVisitEvents[0].visited); // "true" is not 1
    EXPECT_EQ(profile->groupVisitEvents[1].name, "");
    EXPECT_TRUE(profile->HasGroupVisitEvent(""));

    std::unique_ptr<PlayerProfile> hex = ReadElement("<Player uid='0000abCD' flags='-5'/>");
    EXPECT_EQ(hex->uid, 0xABCDu);
    EXPECT_EQ(hex->flags, 0xFFFFFFFFu); // a minus sign reads as 0, complemented
}

TEST_F(PlayerProfileTest, RefusesOtherProfileVersions)
{
    bool accepted = true;
    std::unique_ptr<PlayerProfile> profile
        = ReadElement("<Player soundVolume='5' PROFILEVERSION='3' musicVolume='9'/>", &accepted);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(profile->soundVolume, 5);   // applied before the version was seen
    EXPECT_EQ(profile->musicVolume, 100); // never reached
    ReadElement("<Player profileVersion='2'/>", &accepted);
    EXPECT_TRUE(accepted);
}

TEST_F(PlayerProfileTest, TheServersGdprVerdictOutranksTheStoredValue)
{
    EXPECT_FALSE(ReadElement("<Player gdprLock='false'/>")->gdprLock);
    EXPECT_TRUE(ReadElement("<Player gdprLock='True'/>")->gdprLock);
    GdprLockProvider::Instance().SetLocked(true);
    EXPECT_TRUE(ReadElement("<Player gdprLock='false'/>")->gdprLock);
    GdprLockProvider::Instance().SetLocked(false);
    EXPECT_FALSE(ReadElement("<Player gdprLock='true'/>")->gdprLock);
}

TEST_F(PlayerProfileTest, TracksVisitEvents)
{
    PlayerProfile profile;
    profile.SetGroupVisitEvent("");
    EXPECT_EQ(profile.groupVisitEvents.Count(), 0);
    profile.SetLevelVisitEvent("");
    ASSERT_EQ(profile.levelVisitEvents.Count(), 1);
    EXPECT_TRUE(profile.HasLevelVisitEvent(""));

    profile.ClearLevelVisitEvent("Home");
    EXPECT_FALSE(profile.HasLevelVisitEvent("Home"));
    profile.SetLevelVisitEvent("Home");
    EXPECT_TRUE(profile.HasLevelVisitEvent("Home"));
    EXPECT_FALSE(profile.HasLevelVisitEvent("home"));
    EXPECT_EQ(profile.levelVisitEvents.Count(), 2);

    bool locked = true;
    EXPECT_TRUE(profile.SetGdprLock(&locked));
    EXPECT_FALSE(profile.SetGdprLock(&locked));
    EXPECT_FALSE(profile.SetGdprLock(nullptr));
    profile.SetFlag(33, true); // bit 1
    EXPECT_EQ(profile.flags, 2u);
}

TEST_F(PlayerProfileTest, ARealProfilesFileRoundTripsByteForByte)
{
    TempDir dir;
    const std::string original = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                                 "<Profiles currentID=\"7F3A0001\">\r\n"
                                 "  <Player name=\"Ева\" uid=\"7F3A0001\" flags=\"4294967290\" isWindowed=\"true\" "
                                 "isNotificationEnable=\"false\" isStoreLoginShowed=\"true\" soundVolume=\"40\" "
                                 "musicVolume=\"0\" profileVersion=\"2\" gdprLock=\"false\" windowRect=\"8 31 1032 799\" "
                                 "levelVisitEvents=\"home,1,quarry,0\" groupVisitEvents=\"east,1\" />\r\n"
                                 "  <Player name=\"Guest &amp; &lt;friend&gt;\" uid=\"0000000B\" isWindowed=\"false\" "
                                 "isNotificationEnable=\"true\" isStoreLoginShowed=\"false\" soundVolume=\"100\" "
                                 "musicVolume=\"100\" profileVersion=\"2\" gdprLock=\"true\" windowRect=\"0 0 0 0\" />\r\n"
                                 "</Profiles>";
    const std::string path = dir.WriteFile("profiles.xml", original);
    std::string currentId;
    std::vector<std::unique_ptr<PlayerProfile>> profiles = LoadProfiles(path, currentId);
    ASSERT_EQ(profiles.size(), 2u);
    EXPECT_EQ(currentId, "7F3A0001");
    EXPECT_EQ(profiles[0]->flags, 5u);
    EXPECT_EQ(profiles[1]->name, u"Guest & <friend>");
    EXPECT_TRUE(profiles[1]->gdprLock);

    ASSERT_TRUE(SaveProfiles(path, profiles, currentId));
    EXPECT_EQ(TempDir::ReadFile(path), original);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);
}
