#include "platform/uwp/ExceptionReport.h"

#include "engine/core/CrashContext.h"
#include "engine/core/ErrorReportKey.h"
#include "engine/text/Format.h"
#include "platform/linux/PlatformError.h"

#include <algorithm>
#include <array>

namespace Kest {

namespace {

// Failures the platform raises in the normal course of things (network gone,
// access refused, a server's HTTP error, a store service busy): reporting them
// would drown the reports that matter. Grouped by facility.
constexpr std::array<uint32_t, 72> ExpectedFailures = {
    // general
    0x8000000B, 0x8000000E, 0x80004003, 0x80004005, 0x8000FFFF, 0x8001010A, 0x80040150, 0x80040154,
    0x800401D0, 0x800401D2, 0x800401FD, 0x80080005, 0x80131620, 0xC00CE558,
    // Win32 errors
    0x80070002, 0x80070005, 0x80070006, 0x80070008, 0x8007000D, 0x8007000E, 0x80070013, 0x80070057,
    0x80070070, 0x800700A1, 0x800700B6, 0x800700B7, 0x800700C1, 0x80070459, 0x8007045A, 0x80070490,
    0x80070570, 0x800705AA, 0x800705AF, 0x800706B5, 0x800706BA, 0x800706BE, 0x800706D9, 0x800706EF,
    0x800708CA, 0x8007139F,
    // internet transfer errors
    0x80072EE2, 0x80072EE4, 0x80072EE7, 0x80072EFD, 0x80072EFE, 0x80072EFF, 0x80072F05, 0x80072F06,
    0x80072F08, 0x80072F0D, 0x80072F78, 0x80072F7D,
    // HTTP status errors
    0x80190190, 0x80190191, 0x80190193, 0x80190194, 0x80190198, 0x801901F4, 0x801901F6, 0x801901F7,
    // other facilities
    0x803E0105, 0x803E0208, 0x83750007, 0x83750008, 0x87AF0001, 0x87AF0007, 0x87AF0008, 0x87AF000B,
    0x87AF000D, 0x87AF010A, 0x87AF030A, 0x87AF040A,
};

void SetErrorFields(ExceptionReport& report, const PlatformError& error)
{
    report[StringT<char>(ExceptionHResultKey)] = StringFormat("%d", error.GetHResult());
    report[StringT<char>(ExceptionMessageKey)] = StringT<char>(error.what());
}

}

void DeliverExceptionReport(const ExceptionReport& report)
{
    auto message = report.find(StringT<char>(ExceptionMessageKey));
    if (message == report.end())
        message = report.find(StringT<char>(ExceptionTypeKey));
    const StringT<char> text = message != report.end() ? message->second : StringT<char>();
    CrashContext::Instance().ReportError(GetExceptionReportKey(), text, report);
}

std::span<const uint32_t> GetExpectedPlatformFailures()
{
    return ExpectedFailures;
}

bool IsExpectedPlatformFailure(int32_t hresult)
{
    return std::find(ExpectedFailures.begin(), ExpectedFailures.end(), static_cast<uint32_t>(hresult)) != ExpectedFailures.end();
}

const ErrorReportKey& GetExceptionReportKey()
{
    static const ErrorReportKey key = MakeErrorReportKey(ErrorReportPrefix, "PlatformException", 0);
    return key;
}

void AddExceptionSender(ExceptionReport& report, const StringT<char>& sender)
{
    if (!sender.empty())
        report[StringT<char>(ExceptionSenderKey)] = sender;
}

void ReportHandledException(const PlatformError* error, ExceptionReport* report, const StringT<char>& sender)
{
    if (error && IsExpectedPlatformFailure(error->GetHResult()))
        return;
    ExceptionReport own;
    ExceptionReport& target = report ? *report : own;
    if (error)
        SetErrorFields(target, *error);
    target[StringT<char>(ExceptionTypeKey)] = StringT<char>("Handled");
    AddExceptionSender(target, sender);
    DeliverExceptionReport(target);
}

void ReportUnhandledException(const PlatformError* error)
{
    if (error && IsExpectedPlatformFailure(error->GetHResult()))
        return;
    ExceptionReport report;
    report[StringT<char>(ExceptionTypeKey)] = StringT<char>("Unhandled");
    if (error)
        SetErrorFields(report, *error);
    DeliverExceptionReport(report);
}

}
