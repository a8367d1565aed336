#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Kest {

// A failed platform call: the HRESULT the caller's code tests and the message
// for reports. The platform layers throw it where the original platform
// raised its exception, and catch it around each risky call.
class PlatformError : public std::runtime_error {
public:
    PlatformError(int32_t hresult, const std::string& message);

    int32_t GetHResult() const { return m_hresult; }
    std::string GetMessage() const { return what(); }

    // Thrown for a failed system call: the errno as an HRESULT (HResultFromErrno)
    // and the system's text for it after the operation's name.
    static PlatformError FromErrno(int error, const std::string& operation);

private:
    int32_t m_hresult { 0 };
};

// Well-known HRESULTs, as signed 32-bit values.
inline constexpr int32_t HResultFail = static_cast<int32_t>(0x80004005u);
inline constexpr int32_t HResultAccessDenied = static_cast<int32_t>(0x80070005u);
inline constexpr int32_t HResultFileNotFound = static_cast<int32_t>(0x80070002u);
inline constexpr int32_t HResultDiskFull = static_cast<int32_t>(0x80070070u);
inline constexpr int32_t HResultOutOfMemory = static_cast<int32_t>(0x8007000Eu);
inline constexpr int32_t HResultInvalidArgument = static_cast<int32_t>(0x80070057u);
inline constexpr int32_t HResultAlreadyExists = static_cast<int32_t>(0x800700B7u);
inline constexpr int32_t HResultInvalidHandle = static_cast<int32_t>(0x80070006u);
inline constexpr int32_t HResultPathNotFound = static_cast<int32_t>(0x80070003u);
inline constexpr int32_t HResultTimeout = static_cast<int32_t>(0x800705B4u);
inline constexpr int32_t HResultWriteProtected = static_cast<int32_t>(0x80070013u);
inline constexpr int32_t HResultQuotaExceeded = static_cast<int32_t>(0x8007050Fu);
inline constexpr int32_t HResultConnectionRefused = static_cast<int32_t>(0x800704C9u);

// The HRESULT of an errno value. Only errors that mean the same as a Windows
// error get its code: several of those codes (access denied, file not found,
// disk full) are expected failures that are never reported, so guessing
// would hide real faults. Every other errno gets a code of our own that no
// platform raises (severity and customer bits set, facility 0x0EE, the errno
// as its code), so it is always reported. errno 0 is no error and gives
// E_FAIL only for want of a better answer.
int32_t HResultFromErrno(int error);

}
