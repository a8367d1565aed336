#include "game/level/ActivityPriority.h"
#include "game/level/ActivityPriorityNames.h"

#include "testsupport/LogRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Kest;
using Kest::Testing::LogRecorder;

namespace {

const char* const BuiltInNames[] = {
    "None", "Script", "QuestScript", "QuestScriptBackground", "Dialog", "OfferDialog", "SystemDialog",
    "AppearingDialog", "DeveloperDialog", "DeveloperLayoutDemonstration", "DialogsQueueLock", "ActionPanel",
    "Purchase", "MapTool",
};

}

TEST(ActivityPriority, StartUpCreatesTheFourteenKindsInOrderAndLogsEach)
{
    LogRecorder log;
    const ActivityPriorityNames names;
    std::vector<std::string> expected;
    for (int32_t code = 0; code < 14; ++code)
        expected.push_back("[ActivityPriority]: New priority added: " + std::string(BuiltInNames[code]) + " (with code '"
                           + std::to_string(code) + "')\n");
    EXPECT_EQ(log.Lines(), expected);
    ASSERT_EQ(names.GetCount(), 14);
}

TEST(ActivityPriority, TheNamedConstantsHoldCodesZeroToThirteen)
{
    const auto& constants = ActivityPriority::GetNamedConstants();
    ASSERT_EQ(constants.size(), 14u);
    for (int32_t code = 0; code < 14; ++code) {
        EXPECT_EQ(std::string(constants[static_cast<size_t>(code)].first.c_str()), BuiltInNames[code]);
        EXPECT_EQ(constants[static_cast<size_t>(code)].second.GetCode(), code);
        EXPECT_EQ(std::string(ActivityPriorityNames::Instance().GetName(code).c_str()), BuiltInNames[code]);
    }
    struct Row {
        const ActivityPriority& constant;
        int32_t code;
    };
    const Row rows[] = {
        { ActivityPriority::None(), 0 }, { ActivityPriority::Dialog(), 4 },
        { ActivityPriority::DeveloperLayoutDemonstration(), 9 }, { ActivityPriority::MapTool(), 13 },
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.constant.GetCode(), row.code);
    EXPECT_EQ(ActivityPriority().GetCode(), 0);
}

TEST(ActivityPriority, KnownNamesAddNothingNewNamesComeAfterTheBuiltIns)
{
    LogRecorder log;
    EXPECT_EQ(ActivityPriority("Dialog").GetCode(), 4);
    EXPECT_TRUE(log.Lines().empty());

    ActivityPriorityNames& names = ActivityPriorityNames::Instance();
    const int32_t next = names.GetCount();
    ASSERT_GE(next, 14);
    const ActivityPriority lower("dialog");  // case matters
    EXPECT_EQ(lower.GetCode(), next);
    EXPECT_EQ(std::string(lower.GetName().c_str()), "dialog");
    EXPECT_EQ(log.Lines(), std::vector<std::string> {
        "[ActivityPriority]: New priority added: dialog (with code '" + std::to_string(next) + "')\n" });
    EXPECT_EQ(ActivityPriority("dialog"), lower);
    EXPECT_NE(ActivityPriority("dialog"), ActivityPriority::Dialog());
    EXPECT_EQ(ActivityPriority("SettingsOnlyKind").GetCode(), next + 1);
    // Looking a name up makes no named constant.
    EXPECT_EQ(ActivityPriority::GetNamedConstants().size(), 14u);
}
