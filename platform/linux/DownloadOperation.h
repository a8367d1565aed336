#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace Kest {

// One transfer of a URL's body into a file, run by libcurl on a thread of its
// own: the background transfer the download helper drives. The body goes to
// the file as it arrives, so memory stays constant whatever the size.
class DownloadOperation {
public:
    struct Progress {
        uint64_t bytesReceived { 0 };
        // 0 while the size is not known (no Content-Length).
        uint64_t totalBytesToReceive { 0 };
    };
    struct ResponseInformation {
        int32_t statusCode { 0 };
        // The Content-Length sent, or -1.
        int64_t contentLength { -1 };
    };
    using ProgressHandler = std::function<void(const Progress&)>;

    // At most this many progress reports a second, besides the last one.
    static constexpr int ReportsPerSecond = 100;

    // The destination file is replaced by the body (created when missing).
    DownloadOperation(std::string url, std::string destinationPath);
    // Waits for a running transfer.
    ~DownloadOperation();
    DownloadOperation(const DownloadOperation&) = delete;
    DownloadOperation& operator=(const DownloadOperation&) = delete;

    // Starts the transfer; the handler (may be empty) runs on the transfer's
    // thread. Once per operation.
    void Start(ProgressHandler handler);
    // Blocks until the transfer has ended. True when the server answered in
    // full; false after a transport error (refused, reset, cut short, TLS,
    // time-out, the file not writable).
    bool Wait();
    // The reply's status line, when a complete reply was received.
    std::optional<ResponseInformation> GetResponseInformation() const;
    // libcurl's text for the transport error; empty after success.
    std::string GetError() const;

private:
    void Run();

    std::string m_url;
    std::string m_destination;
    ProgressHandler m_handler;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::optional<ResponseInformation> m_response;
    std::string m_error;
    bool m_completed { false };
};

}
