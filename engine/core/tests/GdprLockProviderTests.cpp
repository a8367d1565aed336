#include "engine/core/GdprLockListener.h"
#include "engine/core/GdprLockProvider.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Kest;

namespace {

struct CountingListener : GdprLockListener {
    void OnGdprLockChanged() override
    {
        ++calls;
        if (onChange)
            onChange();
    }
    int calls { 0 };
    std::function<void()> onChange;
};

// The provider is process-wide: every test starts and ends without a verdict
// and without listeners of its own.
class GdprLockProviderTest : public ::testing::Test {
protected:
    void SetUp() override { GdprLockProvider::Instance().Reset(); }
    void TearDown() override
    {
        GdprLockProvider::Instance().RemoveListener(&first);
        GdprLockProvider::Instance().RemoveListener(&second);
        GdprLockProvider::Instance().Reset();
    }

    CountingListener first;
    CountingListener second;
};

}

TEST_F(GdprLockProviderTest, NoVerdictUntilTheFirstResult)
{
    GdprLockProvider& provider = GdprLockProvider::Instance();
    EXPECT_EQ(&provider, &GdprLockProvider::Instance());
    EXPECT_FALSE(provider.GetLockState().has_value());
    provider.SetLocked(false);
    ASSERT_TRUE(provider.GetLockState().has_value());
    EXPECT_FALSE(*provider.GetLockState());
    provider.Reset();
    EXPECT_FALSE(provider.GetLockState().has_value());
}

TEST_F(GdprLockProviderTest, EverySettingIsToldOnceToEachListener)
{
    GdprLockProvider& provider = GdprLockProvider::Instance();
    provider.AddListener(&first);
    provider.AddListener(&first); // a duplicate is ignored
    provider.AddListener(nullptr);
    provider.SetLocked(true);
    provider.SetLocked(true); // unchanged, still told
    EXPECT_EQ(first.calls, 2);
    provider.RemoveListener(&first);
    provider.RemoveListener(&second); // never added
    provider.SetLocked(false);
    EXPECT_EQ(first.calls, 2);
}

TEST_F(GdprLockProviderTest, AListenerMayRemoveAnotherWhileBeingTold)
{
    GdprLockProvider& provider = GdprLockProvider::Instance();
    first.onChange = [&] { provider.RemoveListener(&second); };
    provider.AddListener(&first);
    provider.AddListener(&second);
    provider.SetLocked(true);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0);
    provider.SetLocked(false);
    EXPECT_EQ(first.calls, 2);
    EXPECT_EQ(second.calls, 0);
}
