#pragma once

#include "testsupport/server/AuthFixture.h"
#include "testsupport/server/RecordedRequest.h"
#include "testsupport/server/ScriptedReply.h"
#include "testsupport/server/TestCertificates.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace Kest::Testing {

// The game servers' stand-in: an HTTPS server on 127.0.0.1 that speaks the
// api2, api3 and asset endpoints on one base URL. Every request is recorded.
// A request is answered, in this order, by the authorisation check of its
// area, the queue of replies scripted for its method and path, the default
// scripted for them, and the built-in default:
// - POST api2/auth_v2 issues a session and answers "status" 0 with "uid",
//   "session", "guid" and what the AuthFixture adds; DELETE api2/auth_v2
//   answers {"status":0}. Neither needs a session.
// - Every other api2/ path needs the issued session in the "session"
//   parameter. POST api2/user_signed_in answers {"status":0} with "account"
//   when the fixture has one; any other POST {"status":0}.
// - GET api2/assets serves the package archive named by "pak" for the
//   revision "myrev" (AddPackage, or the packages folder), 404 when unknown.
// - api3/ paths starting with "clans", "players" or "admin/clans" need the
//   session parameter too and answer {} unless scripted.
// - Anything else answers 404.
// A missing or other session gets the area's authorisation failure: api2
// HTTP 200 with "status" 401, api3 and assets HTTP 401 (SetAuthFailure).
class GameServerStandIn {
public:
    enum class Area { Api2, Api3, Assets };

    struct Options {
        // ForThisRun() when empty.
        TestCertificates certificates;
        // 0: the system picks a free port.
        int port { 0 };
        AuthFixture auth;
        // Package archives: <pak>.zip answers any revision, <pak>/<myrev>.zip
        // answers that revision first.
        std::string packagesFolder;
        // A server that runs for hours keeps no history of its requests.
        bool recordRequests { true };
    };

    // Starts serving at once; throws std::runtime_error when it cannot.
    GameServerStandIn();
    explicit GameServerStandIn(Options options);
    // Stops.
    ~GameServerStandIn();
    GameServerStandIn(const GameServerStandIn&) = delete;
    GameServerStandIn& operator=(const GameServerStandIn&) = delete;

    // "https://127.0.0.1:<port>", without a trailing "/".
    std::string BaseUrl() const;
    int Port() const;
    const std::string& CaFile() const;

    // Paths are given without the query, with or without the leading "/"; a
    // trailing "*" matches every path that starts with the text before it.
    // An exact path wins over a prefix, a longer prefix over a shorter one.
    void Script(const std::string& method, const std::string& path, ScriptedReply reply);
    void ScriptDefault(const std::string& method, const std::string& path, ScriptedReply reply);
    void SetAuthFailure(Area area, ScriptedReply reply);
    // Every stall that is waiting now goes on; later stalls wait again.
    void ReleaseStalls();

    void SetAuth(AuthFixture auth);
    // Accepts the session as if an authorisation had issued it.
    void IssueSession(const std::string& session);
    // The session the last authorisation issued; empty before one.
    std::string Session() const;
    void AddPackage(const std::string& pak, const std::string& zipFile);
    void AddPackage(const std::string& pak, int fromRevision, const std::string& zipFile);

    std::vector<RecordedRequest> Requests() const;
    // Waits until at least that many requests arrived, at most the timeout.
    bool WaitForRequests(size_t count, std::chrono::milliseconds timeout) const;
    void ClearRequests();

    // Stops listening, ends stalls and delays at once and closes every
    // connection; returns when no handler runs any more. Idempotent.
    void Stop();

    // An https URL on 127.0.0.1 whose port was open and is closed again, so
    // a connection is refused.
    static std::string RefusedUrl();

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

}
