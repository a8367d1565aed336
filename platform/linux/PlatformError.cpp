#include "platform/linux/PlatformError.h"

#include <cerrno>
#include <cstring>

namespace Kest {

PlatformError::PlatformError(int32_t hresult, const std::string& message)
    : std::runtime_error(message)
    , m_hresult(hresult)
{
}

PlatformError PlatformError::FromErrno(int error, const std::string& operation)
{
    char buffer[256] = {};
    // The GNU form answers a pointer that may or may not be the buffer.
    const char* text = strerror_r(error, buffer, sizeof(buffer));
    return PlatformError(HResultFromErrno(error), operation + ": " + (text ? text : ""));
}

int32_t HResultFromErrno(int error)
{
    switch (error) {
    case 0:
        return HResultFail;
    case EACCES:
    case EPERM:
        return HResultAccessDenied;
    case EROFS:
        return HResultWriteProtected;
    case ENOENT:
        return HResultFileNotFound;
    case ENOTDIR:
        return HResultPathNotFound;
    case ENOSPC:
        return HResultDiskFull;
    case EDQUOT:
        return HResultQuotaExceeded;
    case ENOMEM:
        return HResultOutOfMemory;
    case EINVAL:
        return HResultInvalidArgument;
    case EEXIST:
        return HResultAlreadyExists;
    case EBADF:
        return HResultInvalidHandle;
    case ETIMEDOUT:
        return HResultTimeout;
    case ECONNREFUSED:
        return HResultConnectionRefused;
    default:
        return static_cast<int32_t>(0xA0EE0000u | (static_cast<uint32_t>(error) & 0xFFFFu));
    }
}

}
