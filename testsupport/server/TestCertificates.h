#pragma once

#include <filesystem>
#include <string>

namespace Kest::Testing {

// A certificate authority made for tests and a server certificate it signed for
// 127.0.0.1 and localhost, as PEM files made by the openssl command. Clients
// trust the authority's file; verification stays on.
struct TestCertificates {
    std::string folder;
    std::string caFile;
    std::string serverCertificateFile;
    std::string serverKeyFile;

    bool Empty() const { return caFile.empty(); }

    // Makes a new authority and server certificate in the folder (created when
    // missing), or reuses the ones already there while they match and stay
    // valid for another day. Throws std::runtime_error when openssl fails.
    static TestCertificates MakeOrReuse(const std::filesystem::path& folder);

    // The authority of this process, made on first use in a fresh temporary
    // folder that goes when the process ends; parallel test processes each
    // get their own.
    static const TestCertificates& ForThisRun();
};

}
