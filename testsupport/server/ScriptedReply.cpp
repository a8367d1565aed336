#include "testsupport/server/ScriptedReply.h"

#include <nlohmann/json.hpp>

namespace Kest::Testing {

namespace {

// {"<name>":<value>} plus "reason" when one is given; the order is kept.
std::string WithReason(nlohmann::ordered_json object, const std::string& reason)
{
    if (!reason.empty())
        object["reason"] = reason;
    return object.dump();
}

}

ScriptedReply& ScriptedReply::WithHeader(std::string name, std::string value)
{
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

ScriptedReply& ScriptedReply::Chunked()
{
    framing = Framing::Chunked;
    return *this;
}

ScriptedReply& ScriptedReply::Delayed(std::chrono::milliseconds by)
{
    delay = by;
    return *this;
}

ScriptedReply& ScriptedReply::Stalled(size_t afterBodyBytes)
{
    interruption = Interruption::Stall;
    interruptAfter = afterBodyBytes;
    return *this;
}

ScriptedReply& ScriptedReply::ResetAfter(size_t bodyBytes)
{
    interruption = Interruption::Reset;
    interruptAfter = bodyBytes;
    return *this;
}

ScriptedReply ScriptedReply::Json(int status, std::string body)
{
    ScriptedReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

ScriptedReply ScriptedReply::Bytes(int status, std::string body, std::string contentType)
{
    ScriptedReply reply = Json(status, std::move(body));
    reply.contentType = std::move(contentType);
    return reply;
}

ScriptedReply ScriptedReply::File(std::string path, std::string contentType)
{
    ScriptedReply reply;
    reply.bodyFile = std::move(path);
    reply.contentType = std::move(contentType);
    return reply;
}

ScriptedReply ScriptedReply::Api2Status(int status, std::string reason)
{
    return Json(200, WithReason({ { "status", status } }, reason));
}

ScriptedReply ScriptedReply::Api3Error(std::string error, int httpStatus)
{
    return Json(httpStatus, nlohmann::ordered_json { { "error", std::move(error) } }.dump());
}

ScriptedReply ScriptedReply::Unauthorized(std::string reason)
{
    return Json(401, WithReason(nlohmann::ordered_json::object(), reason));
}

ScriptedReply ScriptedReply::Forbidden(std::string reason)
{
    return Json(403, WithReason(nlohmann::ordered_json::object(), reason));
}

ScriptedReply ScriptedReply::NotFound(std::string body)
{
    return Json(404, std::move(body));
}

ScriptedReply ScriptedReply::Conflict()
{
    return Json(409, R"({"error":"conflict"})");
}

ScriptedReply ScriptedReply::ServerError(std::string reason)
{
    return Json(500, WithReason(nlohmann::ordered_json::object(), reason));
}

ScriptedReply ScriptedReply::EmptyBody(int status)
{
    return Json(status, {});
}

ScriptedReply ScriptedReply::InvalidJson()
{
    return Json(200, R"({"status":0,"uid":)");
}

ScriptedReply ScriptedReply::NeverAnswers()
{
    ScriptedReply reply;
    reply.interruption = Interruption::NeverAnswer;
    return reply;
}

}
