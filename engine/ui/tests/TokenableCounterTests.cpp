#include "engine/ui/TokenableCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Kest {
namespace {

TEST(TokenableCounter, RunsTheCallableOnEveryChangeWithTheNewCount)
{
    TokenableCounter counter;
    std::vector<std::pair<int, bool>> seen;
    counter.SetOnChanged([&] { seen.emplace_back(counter.GetCount(), counter.IsEmpty()); });
    auto first = counter.CreateToken();
    auto second = counter.CreateToken();
    EXPECT_FALSE(counter.IsEmpty());
    first.reset();
    EXPECT_FALSE(counter.IsEmpty());
    second.reset();
    EXPECT_TRUE(counter.IsEmpty());
    const std::vector<std::pair<int, bool>> expected { { 1, false }, { 2, false }, { 1, false }, { 0, true } };
    EXPECT_EQ(seen, expected);
}

TEST(TokenableCounter, WithoutACallableOnlyTheCountMoves)
{
    TokenableCounter counter;
    auto token = counter.CreateToken();
    EXPECT_EQ(counter.GetCount(), 1);
    token->Release(); // releasing early counts once; destroying it later does not
    EXPECT_EQ(counter.GetCount(), 0);
    token.reset();
    EXPECT_EQ(counter.GetCount(), 0);

    int calls = 0;
    counter.SetOnChanged([&] { ++calls; });
    counter.SetOnChanged(nullptr);
    auto again = counter.CreateToken();
    EXPECT_EQ(calls, 0);
}

TEST(TokenableCounter, DyingWithLiveTokensDetachesThemSilently)
{
    int calls = 0;
    TokenPtr<void> survivor;
    {
        TokenableCounter counter;
        counter.SetOnChanged([&] { ++calls; });
        survivor = counter.CreateToken();
    }
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(survivor->IsDetached());
    survivor.reset();
    EXPECT_EQ(calls, 1);
}

}
}
