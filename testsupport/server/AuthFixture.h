#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Kest::Testing {

// What the stand-in's authorisation (POST api2/auth_v2) answers besides
// "status" 0, and what user_signed_in adds.
struct AuthFixture {
    std::string uid { "1001" };
    std::string guid { "guid-1001" };
    // Empty: every authorisation issues a new session ("session-1", "session-2", ...).
    std::string session;
    std::optional<int64_t> installId;
    // JSON object text; when set, the authorisation and user_signed_in replies
    // carry it as "account".
    std::string account;
    // JSON object text whose members join the authorisation reply: the "save_"
    // members of the server save and anything else a test needs.
    std::string extraMembers;
    std::optional<int> assetsVersion;
};

}
