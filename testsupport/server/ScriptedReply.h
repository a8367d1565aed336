#pragma once

#include <chrono>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace Kest::Testing {

// One answer of the stand-in server: a status, headers and a body, sent after
// an optional delay, or a failure of the connection itself.
struct ScriptedReply {
    enum class Framing { ContentLength, Chunked };
    // What goes wrong: nothing; the reply stops until released or the server
    // stops; the connection is reset; nothing is ever sent.
    enum class Interruption { None, Stall, Reset, NeverAnswer };
    static constexpr size_t BeforeHeaders = std::numeric_limits<size_t>::max();

    int status { 200 };
    // Sent in this order; a "Content-Type" here replaces the default type.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // When set, the body is this file's bytes, read while they are sent.
    std::string bodyFile;
    std::string contentType { "application/json" };
    Framing framing { Framing::ContentLength };
    std::chrono::milliseconds delay { 0 };
    Interruption interruption { Interruption::None };
    // Body bytes sent before a stall or reset; BeforeHeaders sends nothing.
    // At or past the body's end nothing goes wrong: the whole reply is sent.
    size_t interruptAfter { BeforeHeaders };

    ScriptedReply& WithHeader(std::string name, std::string value);
    ScriptedReply& Chunked();
    ScriptedReply& Delayed(std::chrono::milliseconds by);
    // Stops after that many body bytes (or before anything) until
    // GameServerStandIn::ReleaseStalls, then sends the rest; stopping the
    // server drops the connection instead.
    ScriptedReply& Stalled(size_t afterBodyBytes = BeforeHeaders);
    // Resets the connection (TCP RST) after that many body bytes, or before anything.
    ScriptedReply& ResetAfter(size_t bodyBytes);

    // A JSON body with the given HTTP status.
    static ScriptedReply Json(int status, std::string body);
    // Bytes of any type.
    static ScriptedReply Bytes(int status, std::string body, std::string contentType = "application/octet-stream");
    // A file's bytes with status 200.
    static ScriptedReply File(std::string path, std::string contentType = "application/zip");

    // Canned forms of the game servers' failures.
    // api2: HTTP 200 whose "status" is not 0, with an optional "reason".
    static ScriptedReply Api2Status(int status, std::string reason = {});
    // api3: a 2xx reply with an "error" member.
    static ScriptedReply Api3Error(std::string error, int httpStatus = 200);
    // HTTP 401, with an optional "reason".
    static ScriptedReply Unauthorized(std::string reason = {});
    // HTTP 403 with a "reason" such as "gdpr" or "deleted".
    static ScriptedReply Forbidden(std::string reason);
    static ScriptedReply NotFound(std::string body = R"({"error":"not found"})");
    static ScriptedReply Conflict();
    // HTTP 500, with an optional "reason" such as "SessionStartedOtherDevice".
    static ScriptedReply ServerError(std::string reason = {});
    // The status with a body of zero bytes.
    static ScriptedReply EmptyBody(int status = 200);
    // HTTP 200 whose body is not JSON.
    static ScriptedReply InvalidJson();
    // Accepts the request and never sends anything; only stopping the server ends it.
    static ScriptedReply NeverAnswers();
};

}
