#include "engine/time/TimeSystem.h"

#include <gtest/gtest.h>

using Kest::DateTime;
using Kest::TimeSystem;

namespace {

// A clock with fixed readings.
class FixedTimeSystem : public TimeSystem {
public:
    explicit FixedTimeSystem(int64_t ms) : m_ms(ms) {}

    int64_t GetMilliseconds() override { return m_ms; }
    void GetLocalTime(DateTime& out) override { out.year = 2020; out.hour = 13; }
    void GetUtcTime(DateTime& out) override { out.year = 2020; out.hour = 12; }
    uint64_t GetTicks() override { return static_cast<uint64_t>(m_ms) * 10; }
    uint64_t GetTicksPerSecond() override { return 10000; }

protected:
    int64_t QueryUnixTime() override { return 1600000000; }

private:
    int64_t m_ms;
};

}

TEST(TimeSystem, FirstConstructedStaysInstalledUntilItGoes)
{
    ASSERT_EQ(TimeSystem::Get().GetMetainfo(), Kest::NullTimeSystem::StaticMetainfo());

    auto first = std::make_unique<FixedTimeSystem>(111);
    auto second = std::make_unique<FixedTimeSystem>(222);
    EXPECT_TRUE(TimeSystem::IsInstalled(first.get()));
    EXPECT_EQ(Kest::GetTimeSystemMilliseconds(), 111);

    second.reset(); // not installed: changes nothing
    EXPECT_EQ(&TimeSystem::Get(), first.get());

    first.reset(); // nobody takes its place
    EXPECT_EQ(TimeSystem::Get().GetMetainfo(), Kest::NullTimeSystem::StaticMetainfo());
    EXPECT_EQ(Kest::GetTimeSystemMilliseconds(), 0);

    // A system constructed after the first is gone is installed.
    FixedTimeSystem third(333);
    EXPECT_EQ(Kest::GetTimeSystemMilliseconds(), 333);
}

TEST(TimeSystem, NullSystemReadsZeroAndLeavesRecordsAlone)
{
    TimeSystem& null = TimeSystem::Get();
    ASSERT_FALSE(TimeSystem::IsInstalled(&null)); // the shared fallback is never installed
    DateTime date;
    date.year = 1999;
    date.minute = 42;
    const DateTime before = date;
    Kest::GetLocalDateTime(date);
    null.GetUtcTime(date);
    EXPECT_EQ(date, before);
    EXPECT_EQ(null.GetMilliseconds(), 0);
    EXPECT_EQ(null.GetUnixTime(), 0);
    EXPECT_EQ(Kest::GetTimeSystemTicks(), 0u);
    EXPECT_EQ(Kest::GetTimeSystemTicksPerSecond(), 0u);
}

TEST(TimeSystem, FrontsAskTheInstalledSystem)
{
    FixedTimeSystem system(5000);
    DateTime date;
    Kest::GetLocalDateTime(date);
    EXPECT_EQ(date.year, 2020);
    EXPECT_EQ(date.hour, 13);
    EXPECT_EQ(Kest::GetTimeSystemTicks(), 50000u);
    EXPECT_EQ(Kest::GetTimeSystemTicksPerSecond(), 10000u);
    EXPECT_EQ(TimeSystem::Get().GetUnixTime(), 1600000000);
}

TEST(TimeSystem, TypeRecordsHangBelowTimeSystem)
{
    const Kest::NullTimeSystem null;
    EXPECT_STREQ(TimeSystem::StaticMetainfo()->name, "TimeSystem");
    EXPECT_EQ(TimeSystem::StaticMetainfo()->parent, Kest::Object::StaticMetainfo());
    EXPECT_STREQ(null.GetMetainfo()->name, "NullTimeSystem");
    EXPECT_TRUE(null.IsKindOf(TimeSystem::StaticMetainfo()));
    EXPECT_TRUE(null.IsKindOf(Kest::Object::StaticMetainfo()));
}
