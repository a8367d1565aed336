#include "engine/core/ErrorReportKey.h"
#include "platform/linux/PlatformError.h"
#include "platform/uwp/ExceptionReport.h"
#include "platform/uwp/PlatformServices.h"
#include "testsupport/CrashContextRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <string>

using namespace Kest;

namespace {

using Entry = Testing::CrashContextEntry;

std::vector<Entry> Errors(const Testing::CrashContextRecorder& recorder)
{
    return recorder.Entries(Entry::Kind::Error);
}

std::map<std::string, std::string> Params(const Entry& entry)
{
    std::map<std::string, std::string> params;
    for (const auto& [key, value] : entry.params)
        params[key.c_str()] = value.c_str();
    return params;
}

int32_t H(uint32_t value) { return static_cast<int32_t>(value); }

}

TEST(ExceptionReport, ExpectedFailuresAreTheSeventyTwoListed)
{
    const auto table = GetExpectedPlatformFailures();
    std::vector<uint32_t> failures(table.begin(), table.end());
    EXPECT_EQ(failures.size(), 72u);
    std::sort(failures.begin(), failures.end());
    EXPECT_EQ(std::adjacent_find(failures.begin(), failures.end()), failures.end());
    for (uint32_t code : { 0x80070005u, 0x80190194u, 0x80004005u, 0xC00CE558u, 0x87AF040Au, 0x8000000Bu, 0x80072F7Du })
        EXPECT_TRUE(IsExpectedPlatformFailure(H(code))) << std::hex << code;
    for (uint32_t code : { 0x80004004u, 0x80070003u, 0x00000000u, 0x80190195u, 0xA0EE0001u })
        EXPECT_FALSE(IsExpectedPlatformFailure(H(code))) << std::hex << code;
}

TEST(ExceptionReport, ExpectedFailuresReportNothingAndLeaveTheReportAlone)
{
    Testing::CrashContextRecorder recorder;
    for (uint32_t code : GetExpectedPlatformFailures()) {
        const PlatformError error(H(code), "expected");
        ExceptionReport report { { "func", "Mobile::SetClipboard,RunAsync" } };
        ReportHandledException(&error, &report, "Win10Tiles::Produce");
        EXPECT_EQ(report.size(), 1u);
        ReportUnhandledException(&error);
    }
    EXPECT_TRUE(Errors(recorder).empty());
}

TEST(ExceptionReport, HandledReportCarriesTheFourKeys)
{
    Testing::CrashContextRecorder recorder;
    const PlatformError error(H(0x80004004u), "Operation aborted");
    ReportHandledException(&error, nullptr, "Win10Window::SizeChanged");
    const auto errors = Errors(recorder);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].errorKey, &GetExceptionReportKey());
    EXPECT_STREQ(errors[0].key.c_str(), "TheVesker.PlatformException");
    EXPECT_STREQ(errors[0].text.c_str(), "Operation aborted");
    EXPECT_EQ(Params(errors[0]), (std::map<std::string, std::string> {
        { "exception.type", "Handled" },
        { "exception.hresult", "-2147467260" },
        { "exception.msg", "Operation aborted" },
        { "exception.sender", "Win10Window::SizeChanged" },
    }));
}

TEST(ExceptionReport, HandedInReportKeepsFuncAndAnEmptySenderAddsNone)
{
    Testing::CrashContextRecorder recorder;
    const PlatformError error(H(0x80070003u), "path not found");
    ExceptionReport report { { "func", "AppIconProvider::PinIconToTaskBar,RequestPinCurrentAppAsync" } };
    ReportHandledException(&error, &report, "");
    EXPECT_EQ(report.count("exception.sender"), 0u);
    const auto errors = Errors(recorder);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(Params(errors[0]), (std::map<std::string, std::string> {
        { "func", "AppIconProvider::PinIconToTaskBar,RequestPinCurrentAppAsync" },
        { "exception.type", "Handled" },
        { "exception.hresult", "-2147024893" },
        { "exception.msg", "path not found" },
    }));
}

TEST(ExceptionReport, NullExceptionIsNeverFiltered)
{
    Testing::CrashContextRecorder recorder;
    ReportHandledException(nullptr, nullptr, "KestAudioInfo::UpdateInfo");
    ReportUnhandledException(nullptr);
    const auto errors = Errors(recorder);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(Params(errors[0]), (std::map<std::string, std::string> {
        { "exception.type", "Handled" }, { "exception.sender", "KestAudioInfo::UpdateInfo" } }));
    EXPECT_EQ(Params(errors[1]), (std::map<std::string, std::string> { { "exception.type", "Unhandled" } }));
}

TEST(ExceptionReport, UnhandledReportCarriesCodeAndMessage)
{
    Testing::CrashContextRecorder recorder;
    const PlatformError error(H(0x8007001Fu), "device failed");
    ReportUnhandledException(&error);
    const auto errors = Errors(recorder);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(Params(errors[0]), (std::map<std::string, std::string> {
        { "exception.type", "Unhandled" }, { "exception.hresult", "-2147024865" }, { "exception.msg", "device failed" } }));
}

TEST(ExceptionReport, ShellOverloadsReportPlatformErrorsByTheirCode)
{
    Testing::CrashContextRecorder recorder;
    ReportHandledException(PlatformError::FromErrno(EACCES, "open"), "App::InitializeArguments");  // access denied: expected
    ReportHandledException(PlatformError::FromErrno(EIO, "read"), "App::InitializeArguments");
    ReportHandledException(std::runtime_error("boom"), "OpenGLESPage::InitWindowSize");
    const auto errors = Errors(recorder);
    ASSERT_EQ(errors.size(), 2u);
    auto io = Params(errors[0]);
    EXPECT_EQ(io["exception.hresult"], std::to_string(H(0xA0EE0000u | EIO)));
    EXPECT_EQ(io["exception.sender"], "App::InitializeArguments");
    EXPECT_EQ(Params(errors[1]), (std::map<std::string, std::string> {
        { "exception.type", "Handled" }, { "exception.msg", "boom" }, { "exception.sender", "OpenGLESPage::InitWindowSize" } }));
}

TEST(PlatformError, ErrnoMapsOnlyToCodesOfTheSameMeaning)
{
    struct Case { int error; uint32_t hresult; bool expected; };
    const Case cases[] = {
        { EACCES, 0x80070005u, true },   // access denied
        { EPERM, 0x80070005u, true },
        { ENOENT, 0x80070002u, true },   // file not found
        { ENOSPC, 0x80070070u, true },   // disk full
        { ENOMEM, 0x8007000Eu, true },
        { EEXIST, 0x800700B7u, true },
        { ENOTDIR, 0x80070003u, false },
        { EDQUOT, 0x8007050Fu, false },
        { ETIMEDOUT, 0x800705B4u, false },
        { EIO, 0xA0EE0000u | EIO, false },     // no equivalent: our own, always reported
        { EPIPE, 0xA0EE0000u | EPIPE, false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<uint32_t>(HResultFromErrno(c.error)), c.hresult) << c.error;
        EXPECT_EQ(IsExpectedPlatformFailure(HResultFromErrno(c.error)), c.expected) << c.error;
    }
    const PlatformError error = PlatformError::FromErrno(ENOENT, "open settings.json");
    EXPECT_EQ(error.GetHResult(), HResultFileNotFound);
    EXPECT_EQ(error.GetMessage().rfind("open settings.json: ", 0), 0u);
}
