#pragma once

#include "engine/core/ICrashContextListener.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <span>

namespace Kest {

class PlatformError;
struct ErrorReportKey;

// The report of a caught platform failure: named texts, one value per key.
// Callers may hand in a report that already holds their own keys ("func":
// the method and the platform call, "Mobile::SetClipboard,RunAsync").
using ExceptionReport = CrashContextParams;

inline constexpr char ExceptionTypeKey[] = "exception.type";
inline constexpr char ExceptionHResultKey[] = "exception.hresult";
inline constexpr char ExceptionMessageKey[] = "exception.msg";
inline constexpr char ExceptionSenderKey[] = "exception.sender";

// The platform failures that are expected and never reported (72 HRESULTs).
std::span<const uint32_t> GetExpectedPlatformFailures();
bool IsExpectedPlatformFailure(int32_t hresult);

// The key finished reports go to the crash context under
// (CrashContext::ReportError, "TheVesker.PlatformException"), with the
// report as the parameters and its message (or its type) as the message.
const ErrorReportKey& GetExceptionReportKey();

// Hands a finished report to the crash context.
void DeliverExceptionReport(const ExceptionReport& report);

// Puts "exception.sender" into the report when the sender is not empty.
void AddExceptionSender(ExceptionReport& report, const StringT<char>& sender);

// A caught failure (null: none known). An expected failure reports nothing
// and leaves a handed-in report untouched; otherwise the report (the one
// handed in, or a new one) gets the HRESULT as signed decimal text, the
// message, "exception.type" = "Handled" and the sender, and goes to the crash
// context. Never throws out of its own work but for lack of memory.
void ReportHandledException(const PlatformError* error, ExceptionReport* report, const StringT<char>& sender);
// A failure nobody caught: "exception.type" = "Unhandled", with the HRESULT
// and message when known.
void ReportUnhandledException(const PlatformError* error);

}
