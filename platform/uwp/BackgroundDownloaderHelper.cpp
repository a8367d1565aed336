#include "platform/uwp/BackgroundDownloaderHelper.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/io/FileDownloadListener.h"
#include "platform/linux/DownloadOperation.h"

namespace TheVesker_WindowsStore {

BackgroundDownloaderHelper::BackgroundDownloaderHelper(std::shared_ptr<Kest::DownloadOperation> operation)
    : m_operation(std::move(operation))
{
}

BackgroundDownloaderHelper::~BackgroundDownloaderHelper()
{
    Dispose();
}

void BackgroundDownloaderHelper::Dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_operation.reset();
}

void BackgroundDownloaderHelper::Download(Kest::FileDownloadListener* listener)
{
    m_listener = listener;
    if (m_listener)
        m_listener->OnDownloadStarted(0);
    if (Kest::IsMainThread() || !m_operation) {
        if (Kest::IsMainThread())
            Kest::Log("[Download]: A download cannot wait on the main thread.\n");
        if (m_listener)
            m_listener->OnDownloadFailed(0);
        m_listener = nullptr;
        return;
    }
    m_firstProgress = true;
    m_lastReceived = 0;
    // Progress reports are handled on the transfer's own thread, one at a
    // time; this thread only waits, so the fields need no lock.
    m_operation->Start([this](const Kest::DownloadOperation::Progress& progress) {
        OnProgress(progress.bytesReceived, progress.totalBytesToReceive);
    });
    const bool completed = m_operation->Wait();
    const auto response = m_operation->GetResponseInformation();
    if (m_listener) {
        if (completed && response) {
            m_listener->OnDownloadStatus(response->statusCode);
            if (response->statusCode == 200)
                m_listener->OnDownloadSucceeded(0);
            else
                m_listener->OnDownloadFailed(0);
        } else {
            m_listener->OnDownloadFailed(0);
        }
    }
    m_listener = nullptr;
}

void BackgroundDownloaderHelper::OnProgress(uint64_t bytesReceived, uint64_t totalBytes)
{
    if (totalBytes == 0)
        return;
    if (m_firstProgress) {
        if (m_listener)
            m_listener->OnDownloadSize(0, static_cast<int64_t>(totalBytes));
        m_firstProgress = false;
    }
    if (m_listener)
        m_listener->OnDownloadProgress(0, static_cast<int64_t>(bytesReceived - m_lastReceived));
    m_lastReceived = bytesReceived;
}

}
