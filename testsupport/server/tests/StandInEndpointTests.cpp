#include "testsupport/TempDir.h"
#include "testsupport/server/GameServerStandIn.h"
#include "testsupport/server/tests/CurlClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace Kest::Testing;
using StandInTests::Fetch;
using StandInTests::Request;
using StandInTests::Transfer;

namespace {

Transfer Call(const GameServerStandIn& server, const char* method, const std::string& pathAndQuery, std::string body = "{}")
{
    return Fetch(Request(server.BaseUrl() + pathAndQuery, server.CaFile())
            .Method(method)
            .Body(std::move(body))
            .Headers({ "Content-Type: application/json" }));
}

nlohmann::json JsonOf(const Transfer& transfer)
{
    return nlohmann::json::parse(transfer.body, nullptr, false);
}

std::string Authorize(const GameServerStandIn& server)
{
    const Transfer reply = Call(server, "POST", "/api2/auth_v2?sku=vesker.uwpyr");
    return JsonOf(reply).value("session", "");
}

}

TEST(StandInEndpoints, AuthorisationAnswersTheFixtureAndIssuesANewSessionEachTime)
{
    GameServerStandIn server;
    AuthFixture auth;
    auth.uid = "4242";
    auth.guid = "g-4242";
    auth.installId = 9'000'000'000;
    auth.account = R"({"id":7,"level":12,"gems":30,"lastOnlineAt":1700000000})";
    auth.extraMembers = R"({"save_level":11,"save_gem":5,"save_migrations":["m1","m2"],"totalPurchased":1.5})";
    auth.assetsVersion = 310;
    server.SetAuth(auth);

    const Transfer first = Call(server, "POST", "/api2/auth_v2?sku=vesker.uwpyr");
    ASSERT_EQ(first.status, 200);
    const nlohmann::json reply = JsonOf(first);
    EXPECT_EQ(reply["status"], 0);
    EXPECT_EQ(reply["uid"], "4242");
    EXPECT_EQ(reply["session"], "session-1");
    EXPECT_EQ(reply["guid"], "g-4242");
    EXPECT_EQ(reply["installId"], 9'000'000'000);
    EXPECT_EQ(reply["account"]["level"], 12);
    EXPECT_EQ(reply["save_level"], 11);
    EXPECT_EQ(reply["save_migrations"][1], "m2");
    EXPECT_EQ(reply["totalPurchased"], 1.5);
    EXPECT_EQ(reply["assets_version"], 310);
    EXPECT_EQ(server.Session(), "session-1");

    // Members the fixture leaves out are not sent.
    server.SetAuth(AuthFixture {});
    const nlohmann::json plain = JsonOf(Call(server, "POST", "/api2/auth_v2?sku=vesker.uwpyr"));
    EXPECT_EQ(plain["session"], "session-2");
    for (const char* absent : { "installId", "account", "save_level", "assets_version" })
        EXPECT_FALSE(plain.contains(absent)) << absent;
    EXPECT_EQ(Call(server, "GET", "/api3/clans/1?session=session-1").status, 401);
    EXPECT_EQ(Call(server, "GET", "/api3/clans/1?session=session-2").status, 200);

    AuthFixture fixed;
    fixed.session = "always";
    server.SetAuth(fixed);
    EXPECT_EQ(Authorize(server), "always");
    EXPECT_EQ(Authorize(server), "always");

    fixed.account = "[1]";
    EXPECT_THROW(server.SetAuth(fixed), std::invalid_argument);
}

TEST(StandInEndpoints, TheIssuedSessionPassesOthersGetTheScriptedAuthFailure)
{
    GameServerStandIn server;
    AuthFixture auth;
    auth.account = R"({"level":3})";
    server.SetAuth(auth);
    struct Case { const char* method; const char* path; long status; const char* body; };

    // Nothing is accepted before an authorisation issued a session.
    const Case before[] = {
        { "GET", "/api3/clans/7", 401, "{}" },
        { "POST", "/api2/client_settings?uid=1001", 200, R"({"status":401})" },
    };
    for (const Case& c : before)
        EXPECT_EQ(Call(server, c.method, c.path).body, c.body) << c.path;

    const std::string session = Authorize(server);
    ASSERT_EQ(session, "session-1");
    const Case cases[] = {
        { "GET", "/api3/clans/7?session=session-1", 200, "{}" },
        { "GET", "/api3/clans/7?guid=guid-1001&session=session-1", 200, "{}" },
        { "POST", "/api3/clansearch?session=session-1", 200, "{}" },
        { "PUT", "/api3/players/5/info?session=session-1", 200, "{}" },
        { "DELETE", "/api3/admin/clans/5?session=session-1", 200, "{}" },
        { "GET", "/api3/clans/7?session=session-2", 401, "{}" },
        { "GET", "/api3/clans/7", 401, "{}" },
        { "GET", "/api3/clans/7?session=", 401, "{}" },
        { "GET", "/api3/admin/players/5?session=session-1", 404, R"({"error":"not found"})" },
        { "POST", "/api2/outbox_message?uid=1001&session=session-1&sku=vesker.uwpyr", 200, R"({"status":0})" },
        { "POST", "/api2/user_signed_in?uid=1001&session=session-1", 200, R"({"status":0,"account":{"level":3}})" },
        { "POST", "/api2/outbox_message?uid=1001&session=other", 200, R"({"status":401})" },
        { "GET", "/api2/assets?session=other&pak=distrib&myrev=0", 401, "{}" },
        { "DELETE", "/api2/auth_v2?sku=vesker.uwpyr", 200, R"({"status":0})" },
        { "GET", "/api2/unknown_get?session=session-1", 404, R"({"error":"not found"})" },
        { "GET", "/elsewhere", 404, R"({"error":"not found"})" },
    };
    for (const Case& c : cases) {
        const Transfer got = Call(server, c.method, c.path);
        EXPECT_EQ(got.status, c.status) << c.method << " " << c.path;
        EXPECT_EQ(got.body, c.body) << c.method << " " << c.path;
    }

    server.SetAuthFailure(GameServerStandIn::Area::Api2, ScriptedReply::Api2Status(401, "logout"));
    server.SetAuthFailure(GameServerStandIn::Area::Api3, ScriptedReply::Unauthorized("logout"));
    EXPECT_EQ(Call(server, "POST", "/api2/x?session=old").body, R"({"status":401,"reason":"logout"})");
    EXPECT_EQ(Call(server, "GET", "/api3/players/1?session=old").body, R"({"reason":"logout"})");

    // A scripted reply is served only to a request that passes the check.
    server.Script("GET", "/api3/clans/9", ScriptedReply::Json(200, R"({"clan":9})"));
    EXPECT_EQ(Call(server, "GET", "/api3/clans/9?session=old").status, 401);
    EXPECT_EQ(Call(server, "GET", "/api3/clans/9?session=session-1").body, R"({"clan":9})");

    server.IssueSession("handed-over");
    EXPECT_EQ(Call(server, "GET", "/api3/clans/9?session=handed-over").status, 200);
    EXPECT_EQ(Call(server, "GET", "/api3/clans/9?session=session-1").status, 401);
}

class StandInAssets : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir.WriteFile("full/Images/a.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(5000, '\x01'));
        m_dir.WriteFile("full/Layouts/deep/b.json", R"({"b":1})");
        m_dir.WriteFile("full/.fingerprint", R"({"num_files":3,"ignore":[".fingerprint"]})");
        m_dir.WriteFile("delta/Images/a.png", "changed");
        m_dir.WriteFile("delta/.remove", "/Layouts/deep/b.json\n");
        ASSERT_EQ(RunCommand("cd '" + (m_dir / "full") + "' && zip -q -r -X ../full.zip ."), 0);
        ASSERT_EQ(RunCommand("cd '" + (m_dir / "delta") + "' && zip -q -r -X ../delta.zip ."), 0);
        m_server.IssueSession("s");
    }

    // Downloads the package into a file and unpacks it with unzip.
    fs::path Unpacked(const Transfer& transfer, const std::string& name)
    {
        m_dir.WriteFile(name + ".zip", transfer.body);
        const std::string target = m_dir / (name + "-out");
        EXPECT_EQ(RunCommand("unzip -q '" + (m_dir / (name + ".zip")) + "' -d '" + target + "'"), 0);
        return target;
    }

    Transfer Download(const std::string& pak, const std::string& revision)
    {
        const std::string query = "?uid=1001&session=s&sku=vesker.uwpyr&version=1&build=2&pak=" + pak + "&myrev=" + revision;
        return Fetch(Request(m_server.BaseUrl() + "/api2/assets" + query, m_server.CaFile()));
    }

    TempDir m_dir;
    GameServerStandIn m_server;
};

TEST_F(StandInAssets, APackageUnpacksToTheFixturesFiles)
{
    m_server.AddPackage("distrib-tablet", m_dir / "full.zip");
    const Transfer got = Download("distrib-tablet", "0");
    ASSERT_EQ(got.status, 200);
    EXPECT_EQ(got.Header("Content-Type"), "application/zip");
    const fs::path out = Unpacked(got, "distrib");
    for (const char* file : { "Images/a.png", "Layouts/deep/b.json", ".fingerprint" })
        EXPECT_EQ(TempDir::ReadFile(out / file), TempDir::ReadFile(m_dir.Path() / "full" / file)) << file;
}

TEST_F(StandInAssets, TheRevisionPicksTheArchiveAndUnknownPackagesAreNotFound)
{
    m_server.AddPackage("snow", m_dir / "full.zip");
    m_server.AddPackage("snow", 3, m_dir / "delta.zip");
    const fs::path delta = Unpacked(Download("snow", "3"), "snow3");
    EXPECT_EQ(TempDir::ReadFile(delta / "Images/a.png"), "changed");
    EXPECT_EQ(TempDir::ReadFile(delta / ".remove"), "/Layouts/deep/b.json\n");
    const fs::path full = Unpacked(Download("snow", "2"), "snow2");
    EXPECT_TRUE(fs::exists(full / "Layouts/deep/b.json"));

    for (const char* pak : { "extra", "", "..%2Ffull", "snow%2F3" }) {
        const Transfer missing = Download(pak, "0");
        EXPECT_EQ(missing.status, 404) << pak;
        EXPECT_EQ(missing.body, R"({"error":"unknown package"})") << pak;
    }
}

TEST_F(StandInAssets, APackagesFolderServesByNameAndRevision)
{
    TempDir packages;
    fs::create_directories(packages.Path() / "extra");
    fs::copy_file(m_dir / "full.zip", packages.Path() / "extra.zip");
    fs::copy_file(m_dir / "delta.zip", packages.Path() / "extra" / "5.zip");
    GameServerStandIn::Options options;
    options.packagesFolder = packages.Path().string();
    GameServerStandIn server(options);
    server.IssueSession("s");
    const auto fetch = [&](const char* revision) {
        return Fetch(Request(server.BaseUrl() + "/api2/assets?session=s&pak=extra&myrev=" + revision, server.CaFile()));
    };
    EXPECT_EQ(fetch("5").body, TempDir::ReadFile(m_dir / "delta.zip"));
    EXPECT_EQ(fetch("4").body, TempDir::ReadFile(m_dir / "full.zip"));
    EXPECT_EQ(fetch("x").body, TempDir::ReadFile(m_dir / "full.zip"));
}

TEST_F(StandInAssets, FailureFormsApplyIncludingUnauthorisedOnceThenTheArchive)
{
    m_server.AddPackage("distrib", m_dir / "full.zip");
    m_server.Script("GET", "/api2/assets", ScriptedReply::Unauthorized());
    m_server.Script("GET", "/api2/assets", ScriptedReply::File(m_dir / "full.zip").ResetAfter(100));
    EXPECT_EQ(Download("distrib", "0").status, 401);
    const Transfer broken = Download("distrib", "0");
    EXPECT_FALSE(broken.Ok());
    EXPECT_EQ(broken.body.size(), 100u);
    const Transfer whole = Download("distrib", "0");
    EXPECT_EQ(whole.status, 200);
    EXPECT_TRUE(whole.body == TempDir::ReadFile(m_dir / "full.zip"));
}
