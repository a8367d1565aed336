#include "platform/uwp/DownloadFile.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/io/FileDownloadListener.h"
#include "engine/net/HttpSettings.h"
#include "engine/text/StringHelpers.h"
#include "platform/linux/DownloadOperation.h"
#include "platform/uwp/BackgroundDownloaderHelper.h"
#include "platform/uwp/PlatformServices.h"

#include <cerrno>
#include <memory>
#include <sys/stat.h>

namespace Kest {

namespace {

// Passes the transfer's size, progress and status on and keeps the outcome
// for DownloadFile, which reports Started and the outcome itself, once each.
class TransferListener : public FileDownloadListener {
public:
    explicit TransferListener(FileDownloadListener* target) : m_target(target) {}

    void OnDownloadStatus(int32_t status) override
    {
        if (m_target)
            m_target->OnDownloadStatus(status);
    }
    void OnDownloadSize(int32_t value, int64_t totalBytes) override
    {
        if (m_target)
            m_target->OnDownloadSize(value, totalBytes);
    }
    void OnDownloadProgress(int32_t value, int64_t bytes) override
    {
        if (m_target)
            m_target->OnDownloadProgress(value, bytes);
    }

private:
    FileDownloadListener* m_target { nullptr };
};

bool StartsWithNoCase(const StringT<char>& text, const char* prefix)
{
    for (int32_t i = 0; prefix[i]; ++i)
        if (i >= text.size() || ToLower(text[i]) != prefix[i])
            return false;
    return true;
}

bool IsAllowedUrl(const StringT<char>& url)
{
    if (StartsWithNoCase(url, "https://"))
        return true;
    if (!HttpSettings::AllowsLoopbackHttp() || !StartsWithNoCase(url, "http://127.0.0.1"))
        return false;
    // The host must end there: "http://127.0.0.1.example" is another host.
    const char next = url.size() > 16 ? url[16] : '\0';
    return next == '\0' || next == ':' || next == '/';
}

bool MakeFolder(const StringT<char>& path)
{
    if (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }
    return false;
}

bool Refuse(FileDownloadListener* listener, const char* reason)
{
    Log("[Download]: %s\n", reason);
    if (listener)
        listener->OnDownloadFailed(0);
    return false;
}

}

bool DownloadFile(const StringT<char>& url, const StringT<char>& localPath, FileDownloadListener* listener)
{
    if (listener)
        listener->OnDownloadStarted(0);
    if (IsMainThread())
        return Refuse(listener, "A download cannot wait on the main thread.");
    if (!Mobile::IsInternetAvailable()) {
        if (listener)
            listener->OnDownloadFailed(0);
        return false;
    }
    // The address itself is not logged: it may carry a session.
    if (!IsAllowedUrl(url))
        return Refuse(listener, "Refused a download address that is not https.");

    const StringT<char> localFolder = Mobile::GetLocalFolderPath();
    StringT<char> relative = localPath;
    ReplaceAllInPlace(relative, localFolder, StringT<char>(" "));
    relative = relative.Trim();
    Array<StringT<char>> parts;
    SplitString(relative, "/", parts, false);
    if (parts.IsEmpty())
        return Refuse(listener, "Refused a download without a file name.");
    for (const StringT<char>& part : parts)
        if (part.empty() || part == "..")
            return Refuse(listener, "Refused a download path outside the local folder.");

    StringT<char> folder = localFolder;
    for (int32_t i = 0; i + 1 < parts.Count(); ++i) {
        folder += parts[i];
        if (!MakeFolder(folder))
            return Refuse(listener, "Could not create the download folder.");
        folder += "/";
    }
    const StringT<char> path = folder + parts.Last();

    auto operation = std::make_shared<DownloadOperation>(std::string(url.c_str()), std::string(path.c_str()));
    TransferListener transfer(listener);
    {
        TheVesker_WindowsStore::BackgroundDownloaderHelper helper(operation);
        helper.Download(&transfer);
    }
    const auto response = operation->GetResponseInformation();

    struct stat info {};
    const bool exists = ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    const int64_t size = exists ? static_cast<int64_t>(info.st_size) : 0;
    // Only a complete 200 reply counts: an error page or a cut transfer must
    // never replace the file the caller renames this one onto.
    const bool succeeded = response && response->statusCode == 200 && size > 0
        && (response->contentLength < 0 || response->contentLength == size);
    if (listener) {
        if (succeeded)
            listener->OnDownloadSucceeded(0);
        else
            listener->OnDownloadFailed(0);
    }
    return succeeded;
}

}
