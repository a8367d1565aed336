// The game servers' stand-in as a program of its own, for trying the game
// without the real servers. It serves the endpoints of the tests' stand-in
// from a data folder on 127.0.0.1 until it is interrupted.

#include "testsupport/server/GameServerStandIn.h"

#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <pthread.h>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using Kest::Testing::AuthFixture;
using Kest::Testing::GameServerStandIn;
using Kest::Testing::TestCertificates;

namespace {

constexpr const char* kUsage =
    "usage: vesker-standin [--data FOLDER] [--port N]\n"
    "\n"
    "Serves the game servers' api2, api3 and asset endpoints over HTTPS on 127.0.0.1.\n"
    "FOLDER (default: the current folder) holds:\n"
    "  auth_reply.json  optional template of the authorisation reply: a JSON object whose\n"
    "                   \"uid\", \"guid\", \"session\", \"installId\", \"account\" and\n"
    "                   \"assets_version\" set those members; its other members join the reply\n"
    "  packages/        package archives: <pak>.zip for any revision, <pak>/<myrev>.zip for one\n"
    "  ca/              the test CA and the server certificate, made on the first start\n"
    "N is the port (default: one the system picks). Stops on Ctrl+C (SIGINT) or SIGTERM.\n";

AuthFixture ReadAuthTemplate(const fs::path& path)
{
    AuthFixture auth;
    if (!fs::exists(path))
        return auth;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::ordered_json reply = nlohmann::ordered_json::parse(text.str());
    if (!reply.is_object())
        throw std::runtime_error(path.string() + " is not a JSON object");
    nlohmann::ordered_json rest = nlohmann::ordered_json::object();
    for (const auto& [name, value] : reply.items()) {
        if (name == "uid")
            auth.uid = value.get<std::string>();
        else if (name == "guid")
            auth.guid = value.get<std::string>();
        else if (name == "session")
            auth.session = value.get<std::string>();
        else if (name == "installId")
            auth.installId = value.get<int64_t>();
        else if (name == "assets_version")
            auth.assetsVersion = value.get<int>();
        else if (name == "account")
            auth.account = value.dump();
        else if (name != "status")
            rest[name] = value;
    }
    auth.extraMembers = rest.dump();
    return auth;
}

}

int main(int argc, char** argv)
{
    fs::path data = ".";
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--data" && i + 1 < argc) {
            data = argv[++i];
        } else if (argument == "--port" && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else {
            std::cerr << kUsage;
            return argument == "--help" || argument == "-h" ? 0 : 2;
        }
    }
    if (port < 0 || port > 65535) {
        std::cerr << "vesker-standin: the port must lie between 0 and 65535\n";
        return 2;
    }

    // Every thread the server starts inherits this mask, so only sigwait below
    // sees the interruption and the server stops in an orderly way.
    // A shell starts background programs with SIGINT ignored, and an ignored
    // signal never reaches sigwait.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        data = fs::absolute(data);
        GameServerStandIn::Options options;
        options.certificates = TestCertificates::MakeOrReuse(data / "ca");
        options.port = port;
        options.auth = ReadAuthTemplate(data / "auth_reply.json");
        options.packagesFolder = (data / "packages").string();
        options.recordRequests = false;
        GameServerStandIn server(std::move(options));

        std::cout << "Base URL: " << server.BaseUrl() << "\n"
                  << "CA file: " << server.CaFile() << "\n"
                  << "Serving " << data.string() << " until interrupted." << std::endl;

        int received = 0;
        sigwait(&stopSignals, &received);
        server.Stop();
        std::cout << "Stopped." << std::endl;
    } catch (const std::exception& error) {
        std::cerr << "vesker-standin: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
