#pragma once

#include <cstdint>

namespace Kest {

// Hears about one file download, from whatever thread the transfer runs on.
// The first argument of each call is 0 on every path of the program. Every
// operation does nothing by default.
class FileDownloadListener {
public:
    virtual ~FileDownloadListener() = default;

    virtual void OnDownloadStarted(int32_t value) {}
    virtual void OnDownloadSucceeded(int32_t value) {}
    virtual void OnDownloadFailed(int32_t value) {}
    // The HTTP status of the reply.
    virtual void OnDownloadStatus(int32_t status) {}
    // The total size, once, when it first becomes known.
    virtual void OnDownloadSize(int32_t value, int64_t totalBytes) {}
    // Bytes received since the previous call.
    virtual void OnDownloadProgress(int32_t value, int64_t bytes) {}
};

}
