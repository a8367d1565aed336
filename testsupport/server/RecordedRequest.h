#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kest::Testing {

// One request as the stand-in server received it.
struct RecordedRequest {
    std::string method;
    // The path and the query exactly as the request line carried them:
    // percent-encoding, order and repeated parameters are kept.
    std::string path;
    std::string query;
    // The header lines, in the server library's order (sorted by name).
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The first header of that name, compared without case; empty when absent.
    std::string Header(std::string_view name) const;
    bool HasHeader(std::string_view name) const;
    // The first query parameter of that name, decoded ("+" is a space); empty when absent.
    std::string Param(std::string_view name) const;
    bool HasParam(std::string_view name) const;
};

}
