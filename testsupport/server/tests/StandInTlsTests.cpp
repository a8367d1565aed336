#include "testsupport/TempDir.h"
#include "testsupport/server/GameServerStandIn.h"
#include "testsupport/server/tests/CurlClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace Kest::Testing;
using StandInTests::Fetch;
using StandInTests::Request;

namespace {

// openssl s_client, bounded in time, with no input: it shakes hands, and its
// exit status says whether the certificate verified.
int HandshakeWithOpensslClient(const GameServerStandIn& server, const std::string& options)
{
    return RunCommand("timeout 30 openssl s_client -connect 127.0.0.1:" + std::to_string(server.Port())
        + " -verify_return_error " + options + " </dev/null >/dev/null 2>&1");
}

}

TEST(StandInTls, ClientTrustingTheTestCaCompletesTheExchange)
{
    GameServerStandIn server;
    server.Script("GET", "/probe", ScriptedReply::Json(203, R"({"probe":true})").WithHeader("X-Probe", "one"));

    const auto trusted = Fetch(Request(server.BaseUrl() + "/probe", server.CaFile()));
    ASSERT_TRUE(trusted.Ok()) << curl_easy_strerror(trusted.code);
    EXPECT_EQ(trusted.status, 203);
    EXPECT_EQ(trusted.Header("X-Probe"), "one");
    EXPECT_EQ(trusted.Header("Content-Type"), "application/json");
    EXPECT_EQ(trusted.body, R"({"probe":true})");

    // The system's trust store does not know the test CA: the handshake fails
    // and no request reaches the server.
    const auto untrusted = Fetch(Request(server.BaseUrl() + "/probe"));
    EXPECT_EQ(untrusted.code, CURLE_PEER_FAILED_VERIFICATION);
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST(StandInTls, CertificateNamesTheLoopbackAddressAndLocalhostOnly)
{
    GameServerStandIn server;
    const std::string ca = "-CAfile '" + server.CaFile() + "'";
    EXPECT_EQ(HandshakeWithOpensslClient(server, ca + " -verify_ip 127.0.0.1"), 0);
    EXPECT_EQ(HandshakeWithOpensslClient(server, ca + " -verify_hostname localhost"), 0);
    EXPECT_NE(HandshakeWithOpensslClient(server, ca + " -verify_hostname example.org"), 0);
    EXPECT_NE(HandshakeWithOpensslClient(server, "-verify_hostname localhost"), 0);

    const auto byName = Fetch(Request("https://localhost:" + std::to_string(server.Port()) + "/x", server.CaFile()));
    ASSERT_TRUE(byName.Ok()) << curl_easy_strerror(byName.code);
    EXPECT_EQ(byName.status, 404);
}

TEST(StandInTls, ServersOfOneRunShareItsAuthorityOthersAreNotTrusted)
{
    GameServerStandIn first;
    GameServerStandIn second;
    EXPECT_NE(first.Port(), second.Port());
    EXPECT_EQ(first.CaFile(), second.CaFile());
    EXPECT_EQ(first.CaFile(), TestCertificates::ForThisRun().caFile);
    EXPECT_NE(TestCertificates::ForThisRun().folder.find("kest-standin-ca-"), std::string::npos);

    TempDir elsewhere;
    GameServerStandIn::Options options;
    options.certificates = TestCertificates::MakeOrReuse(elsewhere.Path() / "ca");
    GameServerStandIn foreign(options);
    EXPECT_NE(foreign.CaFile(), first.CaFile());
    EXPECT_EQ(Fetch(Request(foreign.BaseUrl() + "/x", first.CaFile())).code, CURLE_PEER_FAILED_VERIFICATION);
    EXPECT_EQ(Fetch(Request(first.BaseUrl() + "/x", foreign.CaFile())).code, CURLE_PEER_FAILED_VERIFICATION);
    EXPECT_TRUE(Fetch(Request(foreign.BaseUrl() + "/x", foreign.CaFile())).Ok());
}

TEST(StandInTls, AFolderKeepsItsAuthorityUntilItsFilesNoLongerMatch)
{
    TempDir dir;
    const TestCertificates made = TestCertificates::MakeOrReuse(dir.Path());
    const std::string ca = TempDir::ReadFile(made.caFile);
    ASSERT_NE(ca.find("BEGIN CERTIFICATE"), std::string::npos);

    EXPECT_EQ(TempDir::ReadFile(TestCertificates::MakeOrReuse(dir.Path()).caFile), ca);

    // A server certificate that the authority did not sign makes both anew.
    dir.WriteFile("server.pem", TempDir::ReadFile(made.caFile));
    const TestCertificates remade = TestCertificates::MakeOrReuse(dir.Path());
    EXPECT_NE(TempDir::ReadFile(remade.caFile), ca);
    GameServerStandIn::Options options;
    options.certificates = remade;
    GameServerStandIn server(options);
    EXPECT_TRUE(Fetch(Request(server.BaseUrl() + "/x", remade.caFile)).Ok());
}
