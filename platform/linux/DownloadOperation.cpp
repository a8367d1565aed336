#include "platform/linux/DownloadOperation.h"

#include "engine/core/MonotonicClock.h"
#include "engine/net/HttpSettings.h"

#include <curl/curl.h>

#include <cstdio>

namespace Kest {

namespace {

struct TransferState {
    std::FILE* file { nullptr };
    const DownloadOperation::ProgressHandler* handler { nullptr };
    int64_t lastReportNs { 0 };
    bool reported { false };
    DownloadOperation::Progress last;
};

size_t WriteToFile(char* data, size_t size, size_t count, void* user)
{
    auto* state = static_cast<TransferState*>(user);
    return std::fwrite(data, size, count, state->file) * size;
}

void Report(TransferState& state, const DownloadOperation::Progress& progress)
{
    state.last = progress;
    state.reported = true;
    if (*state.handler)
        (*state.handler)(progress);
}

int OnTransferInfo(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t)
{
    auto* state = static_cast<TransferState*>(user);
    // libcurl calls this many times a second even while nothing arrives.
    const int64_t now = MonotonicClock::Now();
    const int64_t interval = 1'000'000'000 / DownloadOperation::ReportsPerSecond;
    if (state->reported && now - state->lastReportNs < interval)
        return 0;
    DownloadOperation::Progress progress;
    progress.bytesReceived = static_cast<uint64_t>(received);
    progress.totalBytesToReceive = static_cast<uint64_t>(total);
    if (state->reported && progress.bytesReceived == state->last.bytesReceived
        && progress.totalBytesToReceive == state->last.totalBytesToReceive)
        return 0;
    state->lastReportNs = now;
    Report(*state, progress);
    return 0;
}

}

DownloadOperation::DownloadOperation(std::string url, std::string destinationPath)
    : m_url(std::move(url))
    , m_destination(std::move(destinationPath))
{
}

DownloadOperation::~DownloadOperation()
{
    if (m_thread.joinable())
        m_thread.join();
}

void DownloadOperation::Start(ProgressHandler handler)
{
    m_handler = std::move(handler);
    m_thread = std::thread([this] { Run(); });
}

bool DownloadOperation::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_completed;
}

std::optional<DownloadOperation::ResponseInformation> DownloadOperation::GetResponseInformation() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_response;
}

std::string DownloadOperation::GetError() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_error;
}

void DownloadOperation::Run()
{
    TransferState state;
    state.handler = &m_handler;
    state.file = std::fopen(m_destination.c_str(), "wb");
    if (!state.file) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_error = "cannot write the destination file";
        return;
    }
    CURL* curl = curl_easy_init();
    CURLcode result = CURLE_FAILED_INIT;
    long status = 0;
    curl_off_t contentLength = -1;
    if (curl) {
        HttpSettings::Apply(curl);
        curl_easy_setopt(curl, CURLOPT_URL, m_url.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteToFile);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnTransferInfo);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
        // A stalled server must not hold the worker for ever: a minute below
        // one byte a second ends the transfer.
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 60L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
        result = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &contentLength);
        // The last figures, which the rate limit may have held back.
        if (result == CURLE_OK) {
            curl_off_t received = 0;
            curl_easy_getinfo(curl, CURLINFO_SIZE_DOWNLOAD_T, &received);
            Progress progress;
            progress.bytesReceived = static_cast<uint64_t>(received);
            progress.totalBytesToReceive = contentLength > 0 ? static_cast<uint64_t>(contentLength) : 0;
            if (!state.reported || progress.bytesReceived != state.last.bytesReceived
                || progress.totalBytesToReceive != state.last.totalBytesToReceive)
                Report(state, progress);
        }
        curl_easy_cleanup(curl);
    }
    const bool closed = std::fclose(state.file) == 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (result == CURLE_OK && closed && status > 0) {
        m_completed = true;
        m_response = ResponseInformation { static_cast<int32_t>(status), static_cast<int64_t>(contentLength) };
    } else {
        m_error = result != CURLE_OK ? curl_easy_strerror(result) : "the destination file could not be written";
    }
}

}
