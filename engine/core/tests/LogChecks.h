#pragma once

#include "engine/core/Log.h"
#include "testsupport/LogRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kest::Testing {

// What the log does while nothing takes its lines: no dispatcher is installed,
// as before an application exists. Checked once for the log alone and for the
// application that installs itself as the dispatcher.

// Without a dispatcher or a capture the line is lost: nothing reaches the debugger.
inline void ExpectAnUntakenLineIsLost()
{
    testing::internal::CaptureStderr();
    Log("[Test]: lost %d\n", 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// A capture sees the formatted line although nothing else takes it.
inline void ExpectTheCaptureSeesAnUndispatchedLine()
{
    LogRecorder recorder;
    Log("[Test]: %s %d\n", "seen", 2);
    EXPECT_EQ(recorder.Lines(), std::vector<std::string> { "[Test]: seen 2\n" });
}

// A logged text and what the debugger shows of it.
struct DebuggerText {
    const char* logged;
    const char* debugger;
};

inline constexpr DebuggerText DebuggerTexts[] = {
    { "[Test]: \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE2\x9C\x93\n",
      "[Test]: \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE2\x9C\x93\n" },
    { "emoji \xF0\x9F\x98\x80!", "emoji \xF0\x9F\x98\x80!" }, // through a surrogate pair and back
    { "ab\xC3(cd", "ab" },                                    // the conversion stops at a broken sequence
};

}
