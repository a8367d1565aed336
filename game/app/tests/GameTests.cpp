#include "engine/json/JsonValue.h"
#include "engine/ui/Button.h"
#include "engine/ui/ToolTip.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UILayoutAnimation.h"
#include "engine/ui/UIServices.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/WidgetManager.h"
#include "game/app/Game.h"
#include "game/app/UIAnimationsComponent.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Kest;

namespace {

StringT<char> S(const char* text)
{
    return StringT<char>(text);
}

const char* const MoveDocument = R"([
  { "name": "move", "group": "g", "timelines": {
      "translate": [ { "time": 0, "x": 5, "y": 10 }, { "time": 1, "x": 15, "y": 20 } ] } }
])";

// Every test starts with no game and empty UI hooks.
class GameRoot : public ::testing::Test {
protected:
    GameRoot() { UIServices::Reset(); }
    ~GameRoot() override
    {
        Game::SetInstance(nullptr);
        UIServices::Reset();
    }
};

}

TEST_F(GameRoot, FindsComponentsByKind)
{
    Game game;
    EXPECT_EQ(game.FindComponent(GameComponent::StaticMetainfo()), nullptr);
    auto* first = new UIAnimationsComponent();
    EXPECT_TRUE(game.AddComponent(first));
    EXPECT_EQ(game.GetComponent<UIAnimationsComponent>(), first);
    EXPECT_EQ(game.FindComponent(GameComponent::StaticMetainfo()), first);
    auto* twin = new UIAnimationsComponent();
    EXPECT_FALSE(game.AddComponent(twin));   // one component per exact type
    delete twin;
    EXPECT_FALSE(game.AddComponent(nullptr));
    game.RemoveComponent(first);
    EXPECT_EQ(game.GetComponent<UIAnimationsComponent>(), nullptr);
    EXPECT_EQ(game.GetComponentCount(), 0);
    delete first;
}

TEST_F(GameRoot, ButtonTooltipsGoToTheGamesTooltipLayerWhileItIsTheProcesssGame)
{
    Widget layer;
    WidgetManager manager(nullptr);
    manager.OnScreenResized(400, 300);
    manager.AddChild(&layer);
    Button button(1);
    button.SetRect(100, 100, 60, 20);
    button.SetTooltip(std::make_unique<ToolTip>());
    manager.AddChild(&button);

    {
        Game game;
        game.SetWidgetLayer(Button::TooltipLayer, &layer);
        button.ShowTooltip(true); // not the process's game yet
        EXPECT_EQ(button.GetTooltip()->GetParent(), nullptr);

        Game::SetInstance(&game);
        button.ShowTooltip(true);
        EXPECT_EQ(button.GetTooltip()->GetParent(), &layer);
        button.ShowTooltip(false);
        EXPECT_TRUE(button.GetTooltip()->IsHidePending());
        button.GetTooltip()->HideAfter(0.0f);
    }
    EXPECT_EQ(Game::GetInstance(), nullptr);
    EXPECT_FALSE(UIServices::Get().screenLayer) << "a destroyed game takes its layers out";
    button.ShowTooltip(true);
    EXPECT_EQ(button.GetTooltip()->GetParent(), nullptr);
    manager.RemoveAllChildren(false, true);
}

TEST_F(GameRoot, LayoutAnimationsFindTheGamesAnimations)
{
    UILayout layout;
    auto* mover = new UIWidget();
    mover->SetName(S("mover"));
    layout.AddWidget(mover);
    UILayoutAnimation animation(&layout, { { S("mover"), S("test/g/move") } });
    {
        Game game;
        auto* animations = new UIAnimationsComponent();
        animations->GetAnimations().AddDocument(S("UI/test.anim"), Json::Value::Parse(S(MoveDocument)));
        game.AddComponent(animations);
        Game::SetInstance(&game);
        animation.Bind();
        EXPECT_EQ(animation.GetBoundCount(), 1);
        EXPECT_FLOAT_EQ(mover->GetOffset().x, 5.0f);
    }
    mover->SetOffset(1.0f, 1.0f);
    animation.Bind();   // no game now: nothing changes, nothing is applied
    EXPECT_EQ(animation.GetBoundCount(), 1);
    EXPECT_FLOAT_EQ(mover->GetOffset().x, 1.0f);
    {
        Game empty;
        Game::SetInstance(&empty);
        animation.Bind();   // a game without the animations component: the same
        Game::SetInstance(nullptr);
    }
    EXPECT_EQ(animation.GetBoundCount(), 1);
    EXPECT_FLOAT_EQ(mover->GetOffset().x, 1.0f);
}
