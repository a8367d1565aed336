#pragma once

#include "engine/text/StringT.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Kest {

// What came back for one request that reached an HTTP status.
struct NetworkServiceResponse {
    int32_t status { 0 };
    // Header names as the server sent them; a repeated name keeps its last value.
    std::map<StringT<char>, StringT<char>> headers;
    std::vector<uint8_t> body;
};

// The end of one request of the network services, called once on the main
// thread: OnResponse for any HTTP status, OnFailed when no exchange completed
// (transport error, refused connection, time-out). Both do nothing by default.
class NetworkServiceCallback {
public:
    virtual ~NetworkServiceCallback() = default;

    virtual void OnResponse(const NetworkServiceResponse& response) {}
    virtual void OnFailed() {}
};

}
