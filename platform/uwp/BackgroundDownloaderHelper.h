#pragma once

#include <cstdint>
#include <memory>

namespace Kest {
class DownloadOperation;
class FileDownloadListener;
}

namespace TheVesker_WindowsStore {

// Turns one background transfer into a single blocking call that tells a
// listener what happens: Started; Size once, at the first report with a known
// total; Progress (bytes since the previous report) for every report with a
// known total; then, for a complete reply, Status and Succeeded for 200 or
// Failed for any other status; after a transport error Failed alone. The
// size, progress and outcome calls come from the transfer's thread.
class BackgroundDownloaderHelper {
public:
    explicit BackgroundDownloaderHelper(std::shared_ptr<Kest::DownloadOperation> operation);
    ~BackgroundDownloaderHelper();
    BackgroundDownloaderHelper(const BackgroundDownloaderHelper&) = delete;
    BackgroundDownloaderHelper& operator=(const BackgroundDownloaderHelper&) = delete;

    // Starts the transfer and returns once its outcome has been told to the
    // listener (may be null). Once per helper; never on the main thread,
    // which must not wait for a transfer (refused there: Failed and nothing
    // started).
    void Download(Kest::FileDownloadListener* listener);

    // Releases the transfer; later calls do nothing.
    void Dispose();

private:
    void OnProgress(uint64_t bytesReceived, uint64_t totalBytes);

    std::shared_ptr<Kest::DownloadOperation> m_operation;
    Kest::FileDownloadListener* m_listener { nullptr };
    bool m_firstProgress { false };
    uint64_t m_lastReceived { 0 };
    bool m_disposed { false };
};

}
