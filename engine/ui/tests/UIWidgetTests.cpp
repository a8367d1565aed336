#include "engine/render/Canvas.h"
#include "engine/ui/CanvasEffect.h"
#include "engine/ui/UIAligner.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIClipPanel.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UILayoutAnimation.h"
#include "engine/ui/UILayoutAnimationManager.h"
#include "engine/ui/WidgetManager.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIServices.h"
#include "engine/ui/UIWidgetImage.h"
#include "engine/ui/WidgetAlignmentController.h"
#include "engine/ui/WidgetDeletionManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Panels hand the widgets they own to deferred deletion, which a frame of the
// widget manager drains; these tests run no frames, so drain it after each.
class DrainDeferredDeletions : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { Kest::WidgetDeletionManager::FlushAll(); }
};

const bool g_drainRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new DrainDeferredDeletions);
    return true;
}();

}

using namespace Kest;

namespace {

// Records where its own origin lands on the canvas when drawn.
class ProbeWidget : public UIWidget {
public:
    void OnDraw(Canvas& canvas) override
    {
        origin = canvas.TransformPoint(0.0f, 0.0f);
        corner = canvas.TransformPoint(GetWidth(), 0.0f);
        ++draws;
    }
    PointF origin;
    PointF corner;
    int draws { 0 };
};

class CountingEffect : public CanvasEffect {
public:
    void Apply(Canvas&) override {}
    void Update(float) override {}
};

struct ServicesReset {
    ServicesReset() { UIServices::Reset(); }
    ~ServicesReset() { UIServices::Reset(); }
};

UIWidget* Named(UIWidget* widget, const char* name)
{
    widget->SetName(StringT<char>(name));
    return widget;
}

}

TEST(UIWidget, AlphaIsClampedAndPropagatedToChildren)
{
    UIWidget parent;
    UIWidget child;
    UIWidget grandchild;
    parent.SetAlpha(1.5f);
    EXPECT_EQ(parent.GetAlpha(), 1.0f);
    parent.SetAlpha(-0.2f);
    EXPECT_EQ(parent.GetAlpha(), 0.0f);

    parent.SetAlpha(0.5f);
    parent.SetInheritedAlpha(0.5f);
    float shared = 0.5f;
    parent.SetAlphaMultiplierSource(&shared);
    parent.AddChild(&child);
    EXPECT_FLOAT_EQ(child.GetInheritedAlpha(), 0.25f);
    EXPECT_EQ(child.GetAlphaMultiplierSource(), &shared);
    child.SetAlpha(0.5f);
    child.AddChild(&grandchild);
    EXPECT_FLOAT_EQ(grandchild.GetInheritedAlpha(), 0.125f);
    EXPECT_FLOAT_EQ(grandchild.GetEffectiveAlpha(), 0.125f * 0.5f);

    parent.SetAlpha(1.0f);
    EXPECT_FLOAT_EQ(child.GetInheritedAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(grandchild.GetInheritedAlpha(), 0.25f);
    child.RemoveChild(&grandchild);
    parent.RemoveChild(&child);
}

TEST(UIWidget, RotationMapsPointsBothWaysAndDrawsAboutTheCentre)
{
    UIWidget root;
    root.SetSize(200, 200);
    ProbeWidget widget;
    widget.SetRect(10, 20, 100, 50);
    root.AddChild(&widget);
    for (float angle : { 0.0f, 30.0f, 90.0f, -135.0f }) {
        widget.SetRotation(angle);
        const PointF parent = widget.LocalToParent(7.0f, 3.0f);
        const PointF back = widget.ParentToLocal(parent.x, parent.y);
        EXPECT_NEAR(back.x, 7.0f, 1e-3f) << angle;
        EXPECT_NEAR(back.y, 3.0f, 1e-3f) << angle;
    }
    widget.SetRotation(90.0f);
    // The centre stays; the top-left corner turns to the right of it.
    const PointF centre = widget.LocalToParent(50.0f, 25.0f);
    EXPECT_NEAR(centre.x, 60.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 45.0f, 1e-3f);
    const PointF corner = widget.LocalToParent(0.0f, 0.0f);
    EXPECT_NEAR(corner.x, 85.0f, 1e-3f);
    EXPECT_NEAR(corner.y, -5.0f, 1e-3f);

    Canvas canvas(nullptr, nullptr);
    canvas.Translate(10, 20);
    const CanvasTransform before = canvas.GetTransform();
    widget.Draw(canvas);
    EXPECT_NEAR(widget.origin.x, 10 + 75.0f, 1e-3f);
    EXPECT_NEAR(widget.origin.y, 20 - 25.0f, 1e-3f);
    // The drawn origin is where hit mapping puts the local origin.
    EXPECT_NEAR(widget.origin.x, corner.x, 1e-3f);
    EXPECT_EQ(canvas.GetTransform().hasMatrix, before.hasMatrix);
    EXPECT_EQ(canvas.GetTransform().translationX, before.translationX);
    root.RemoveChild(&widget);
}

TEST(UIWidget, HitMaskLimitsHits)
{
    UIWidget root;
    root.SetSize(500, 500);
    UIWidget mask;
    mask.SetRect(0, 0, 50, 50);
    root.AddChild(&mask);
    UIWidget widget;
    widget.SetRect(40, 40, 20, 20);
    root.AddChild(&widget);
    EXPECT_TRUE(widget.HitTest(15, 15));
    widget.SetHitMask(&mask);
    EXPECT_TRUE(widget.HitTest(5, 5));     // screen (45, 45): inside the mask
    EXPECT_FALSE(widget.HitTest(15, 15));  // screen (55, 55): outside the mask
    EXPECT_FALSE(widget.HitTest(-1, 5));

    UIWidget loose;
    loose.SetSize(30, 30);
    widget.SetHitMask(&loose);  // without a parent it sees the screen point
    EXPECT_TRUE(widget.HitTest(-15, -15) == false);
    EXPECT_FALSE(widget.HitTest(5, 5));  // screen (45, 45) is outside (0..30)
    root.RemoveChild(&mask);
    root.RemoveChild(&widget);
}

TEST(UIWidget, HoverHighlightOnlyWhenAskedAndAvailable)
{
    ServicesReset reset;
    UIWidget widget;
    widget.OnPointerEnter();
    EXPECT_FALSE(widget.HasHoverHighlight());
    widget.SetHighlightOnHover(true);
    widget.OnPointerEnter();  // no effect registered
    EXPECT_FALSE(widget.HasHoverHighlight());
    widget.OnPointerLeave();

    int made = 0;
    UIServices::Get().hoverHighlightFactory = [&made] {
        ++made;
        return std::make_unique<CountingEffect>();
    };
    widget.OnPointerEnter();
    EXPECT_TRUE(widget.HasHoverHighlight());
    EXPECT_EQ(widget.FindCanvasEffects()->GetCount(), 1u);
    widget.OnPointerLeave();
    EXPECT_FALSE(widget.HasHoverHighlight());
    EXPECT_EQ(widget.FindCanvasEffects()->GetCount(), 0u);

    UIServices::Get().hoverHighlight = false;
    widget.OnPointerEnter();
    EXPECT_FALSE(widget.HasHoverHighlight());
    EXPECT_EQ(made, 1);
}

TEST(FindChild, OuterNameShadowsDeeperPanels)
{
    UILayout layout;
    auto* image = new UIWidgetImage();
    layout.AddWidget(Named(image, "title"));
    auto* outer = new UIPanel();
    layout.AddWidget(Named(outer, "outer"));
    auto* inner = new UIPanel();
    outer->AddChild(Named(inner, "inner"));
    auto* deepButton = new UIButton();
    inner->AddChild(Named(deepButton, "ok"));
    auto* deepTitle = new UIButton();
    inner->AddChild(Named(deepTitle, "title"));
    auto* unnamed = new UIWidget();
    outer->AddChild(unnamed);

    EXPECT_EQ(layout.FindChild<UIButton>("ok"), deepButton);
    EXPECT_EQ(layout.FindChild<UIWidget>("ok"), deepButton);
    EXPECT_EQ(layout.FindChild<UIWidgetImage>("ok"), deepButton);  // a button is an image widget
    // "title" is an image at the outer level: the button inside is hidden.
    EXPECT_EQ(layout.FindChild<UIButton>("title"), nullptr);
    EXPECT_EQ(layout.FindChild<UIWidgetImage>("title"), image);
    EXPECT_EQ(outer->FindChild<UIButton>("title"), deepTitle);
    EXPECT_EQ(layout.FindChild<UIButton>("OK"), nullptr);
    EXPECT_EQ(layout.FindChild<UIWidget>(""), nullptr);
    EXPECT_EQ(unnamed->GetParent(), outer);
    EXPECT_TRUE(Kest::IsKindOf<UIPanel>(inner));
    EXPECT_FALSE(Kest::IsKindOf<UIPanel>(nullptr));
    delete deepTitle;  // a dying widget leaves no entry behind
    EXPECT_EQ(outer->FindChild<UIButton>("title"), nullptr);
}

TEST(WidgetAlignment, PlacesByTheRecord)
{
    struct Case {
        int32_t flags;
        WidgetAlignment margins;
        RectF expected;
    };
    const Case cases[] = {
        { 0x06, { 0, 10, 20, 0, 0 }, { 690, 530, 100, 50 } },
        { 0x90, { 0, 15, 0, 5, 0 }, { 5, 275, 780, 50 } },
        { 0x0A, { 0, 30, 0, 7, 0 }, { 7, 3, 100, 50 } },       // left wins over right
        { 0x21, { 4, 0, 6, 0, 0 }, { 1, 4, 100, 590 } },        // stretch wins over top
        { 0x00, { 9, 9, 9, 9, 0 }, { 1, 3, 100, 50 } },
    };
    UIWidget parent;
    parent.SetSize(800, 600);
    for (const Case& c : cases) {
        UIWidget child;
        child.SetRect(1, 3, 100, 50);
        parent.AddChild(&child);
        WidgetAlignmentController controller;
        WidgetAlignment record = c.margins;
        record.flags = c.flags;
        controller.Add(&child, record);
        EXPECT_EQ(child.GetRect(), c.expected) << c.flags;
        parent.RemoveChild(&child);
    }
}

TEST(WidgetAlignment, FirstRecordStaysAndDeathRemovesTheEntry)
{
    UIWidget parent;
    parent.SetSize(800, 600);
    WidgetAlignmentController controller;
    auto* child = new UIWidget();
    child->SetSize(100, 50);
    parent.AddChild(child);
    controller.Add(child, { 0, 0, 0, 10, WidgetAlignment::Left });
    EXPECT_EQ(child->GetX(), 10);
    child->SetPosition(0, 0);
    controller.Add(child, { 0, 0, 0, 99, WidgetAlignment::Left });
    EXPECT_EQ(child->GetX(), 0);  // not re-placed
    EXPECT_EQ(controller.GetAlignment(child).left, 10);
    UIWidget orphan;
    orphan.SetPosition(3, 3);
    controller.Add(&orphan, { 0, 0, 0, 10, WidgetAlignment::Left });
    EXPECT_EQ(orphan.GetX(), 3);
    delete child;
    EXPECT_EQ(controller.GetFlags(child), 0);
    EXPECT_FALSE(controller.Contains(child));
}

TEST(WidgetAlignment, ParsesWordsAndMargins)
{
    EXPECT_EQ(ParseAlignmentFlags(StringT<char>("Center, Stretch"), StringT<char>("")), 0x50);
    EXPECT_EQ(ParseAlignmentFlags(StringT<char>("Left,Right"), StringT<char>("None")), 0x0A);
    EXPECT_EQ(ParseAlignmentFlags(StringT<char>("Left"), StringT<char>("Bottom Center")), 0x08 | 0x04 | 0x80);
    EXPECT_EQ(ParseMargins(StringT<char>("10 20 30")), (WidgetAlignment {}));
    const WidgetAlignment m = ParseMargins(StringT<char>("10  20 30   40 50"));
    EXPECT_EQ(m.left, 10);
    EXPECT_EQ(m.top, 20);
    EXPECT_EQ(m.right, 30);
    EXPECT_EQ(m.bottom, 40);
}

namespace {

struct AlignerFixture {
    UIAligner aligner;
    std::vector<UIWidget*> children;

    AlignerFixture(float width, float height, std::initializer_list<PointF> sizes)
    {
        aligner.SetSize(width, height);
        for (const PointF& size : sizes) {
            auto* child = new UIWidget();
            child->SetSize(size.x, size.y);
            aligner.AddChild(child);
            children.push_back(child);
        }
    }
    void Apply(float sx, float sy, bool inRow, int32_t h, int32_t v, bool ignoreInvisible = false)
    {
        UIAligner::Settings settings;
        settings.spacingX = sx;
        settings.spacingY = sy;
        settings.inRow = inRow;
        settings.contentHorizontalAlignment = h;
        settings.contentVerticalAlignment = v;
        settings.ignoreInvisible = ignoreInvisible;
        aligner.ApplySettings(settings);
        aligner.Update(0.0f);
    }
};

}

TEST(UIAligner, FlowsIntoRowsAndAligns)
{
    struct Case {
        bool inRow;
        int32_t h;
        std::vector<PointF> expected;
    };
    const Case cases[] = {
        { false, UIAligner::AlignLeft, { { 0, 0 }, { 50, 0 }, { 0, 10 } } },
        { true, UIAligner::AlignLeft, { { 0, 0 }, { 50, 0 }, { 100, 0 } } },
        { false, UIAligner::AlignRight, { { 10, 0 }, { 60, 0 }, { 60, 10 } } },
        { false, UIAligner::AlignCenterH, { { 5, 0 }, { 55, 0 }, { 30, 10 } } },
    };
    for (const Case& c : cases) {
        AlignerFixture f(100, 100, { { 40, 10 }, { 40, 10 }, { 40, 10 } });
        f.Apply(10, 0, c.inRow, c.h, UIAligner::AlignTop);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(f.children[i]->GetX(), c.expected[i].x) << i;
            EXPECT_EQ(f.children[i]->GetY(), c.expected[i].y) << i;
        }
    }
}

TEST(UIAligner, BottomAlignmentStacksRows)
{
    AlignerFixture f(100, 100, { { 60, 20 }, { 80, 30 } });
    f.Apply(0, 5, false, UIAligner::AlignLeft, UIAligner::AlignBottom);
    EXPECT_EQ(f.children[0]->GetY(), 45);
    EXPECT_EQ(f.children[1]->GetY(), 70);
    EXPECT_EQ(f.aligner.GetContentSize().y, 55);
    EXPECT_EQ(f.aligner.GetContentSize().x, 80);
}

TEST(UIAligner, InvisibleChildrenAndRepeatedAdds)
{
    AlignerFixture f(200, 100, { { 40, 10 }, { 40, 10 }, { 40, 10 } });
    f.children[1]->SetVisible(false);
    f.Apply(10, 0, false, UIAligner::AlignLeft, UIAligner::AlignTop);
    EXPECT_EQ(f.children[2]->GetX(), 100);  // the invisible one took its place
    f.children[1]->SetPosition(-7, -7);
    f.Apply(10, 0, false, UIAligner::AlignLeft, UIAligner::AlignTop, true);
    EXPECT_EQ(f.children[2]->GetX(), 50);
    EXPECT_EQ(f.children[1]->GetX(), -7);  // skipped, left where it was

    EXPECT_FALSE(f.aligner.IsDirty());
    f.aligner.AddChild(f.children[0]);
    EXPECT_FALSE(f.aligner.IsDirty());
    EXPECT_EQ(f.aligner.GetChildCount(), 3);
}

TEST(UIPanel, DestructionSchedulesOwnedChildrenOnceAndNotRemovedOnes)
{
    WidgetDeletionManager::FlushAll();
    auto* panel = new UIAligner();
    auto* kept = new UIWidget();
    auto* moved = new UIWidget();
    panel->AddChild(kept);
    panel->AddChild(moved);
    panel->RemoveChild(moved);
    UIPanel other;
    other.AddChild(moved);
    EXPECT_FALSE(panel->Owns(moved));
    delete panel;
    EXPECT_EQ(WidgetDeletionManager::Instance().GetQueueLength(), 1u);
    // The moved widget still lives under its new parent.
    EXPECT_EQ(moved->GetParent(), &other);
    WidgetDeletionManager::FlushAll();
    EXPECT_TRUE(WidgetDeletionManager::Instance().IsEmpty());
    other.RemoveChild(moved);
    delete moved;
}

TEST(UILayout, RemoveWidgetAndCloseGap)
{
    UILayout layout;
    layout.SetSize(100, 300);
    auto* top = new UIWidget();
    top->SetRect(0, 0, 100, 40);
    auto* hidden = new UIWidget();
    hidden->SetRect(0, 40, 100, 30);
    auto* below = new UIWidget();
    below->SetRect(0, 70, 100, 30);
    auto* further = new UIWidget();
    further->SetRect(0, 200, 100, 30);
    layout.AddWidget(Named(top, "top"));
    layout.AddWidget(Named(hidden, "hidden"));
    layout.AddWidget(Named(below, "below"));
    layout.AddWidget(Named(further, "further"));
    layout.CloseGap(hidden);
    EXPECT_EQ(top->GetY(), 0);
    EXPECT_EQ(hidden->GetY(), 40);
    EXPECT_EQ(below->GetY(), 40);
    EXPECT_EQ(further->GetY(), 170);

    layout.RemoveWidget(hidden);
    EXPECT_EQ(layout.FindChild<UIWidget>("hidden"), nullptr);
    EXPECT_EQ(hidden->GetParent(), nullptr);
    delete hidden;
    EXPECT_EQ(layout.GetRegisteredCount(), 3u);
    delete below;
    EXPECT_EQ(layout.GetRegisteredCount(), 2u);
}

TEST(UILayout, AlignsItsWidgetsWhenResized)
{
    UILayout layout;
    layout.SetSize(200, 100);
    auto* corner = new UIWidget();
    corner->SetSize(20, 10);
    layout.AddWidget(Named(corner, "corner"), { 0, 5, 5, 0, WidgetAlignment::Right | WidgetAlignment::Bottom });
    EXPECT_EQ(corner->GetRect(), (RectF { 175, 85, 20, 10 }));
    layout.SetSize(400, 300);
    EXPECT_EQ(corner->GetRect(), (RectF { 375, 285, 20, 10 }));
}

TEST(UIAligner, DestructionSchedulesItsChildren)
{
    WidgetDeletionManager::FlushAll();
    auto* aligner = new UIAligner();
    aligner->AddChild(new UIWidget());
    aligner->AddChild(new UIWidget());
    delete aligner;
    EXPECT_EQ(WidgetDeletionManager::Instance().GetQueueLength(), 2u);
    WidgetDeletionManager::FlushAll();
}

TEST(UILayout, DefaultAppearPlaysOnEveryAttachOnceAnimationsExist)
{
    WidgetManager manager(nullptr);
    UILayout layout;
    manager.AddChild(&layout);
    manager.RemoveChild(&layout);
    EXPECT_EQ(layout.FindAnimationManager(), nullptr);
    struct Starts : UILayoutAnimationManagerListener {
        void OnLayoutAnimationStarted(UILayout*, const StringT<char>& name) override { names.push_back(name); }
        std::vector<StringT<char>> names;
    } starts;
    UILayoutAnimationManager* animations = layout.GetAnimationManager();
    animations->AddAnimation(StringT<char>("DefaultAppear"), std::make_unique<UILayoutAnimation>(&layout, UILayoutAnimation::Bindings {}));
    TokenPtr<UILayoutAnimationManagerListener> token = animations->AddListener(&starts);
    manager.AddChild(&layout);
    manager.RemoveChild(&layout);
    manager.AddChild(&layout);
    manager.RemoveChild(&layout);
    EXPECT_EQ(starts.names, (std::vector<StringT<char>> { StringT<char>("DefaultAppear"), StringT<char>("DefaultAppear") }));
}

TEST(UILayout, BindsEveryNamedButtonToTheScriptListener)
{
    struct Listener : ButtonListener {
        void OnClick(UIWidget* widget) override { clicked.push_back(widget); }
        std::vector<UIWidget*> clicked;
    } listener;
    UILayout layout;
    auto* first = new UIButton();
    auto* second = new UIButton();
    layout.AddWidget(Named(first, "first"));
    layout.AddWidget(Named(second, "second"));
    layout.BindScriptWidget(&listener);
    first->Click();
    second->Click();
    EXPECT_EQ(listener.clicked, (std::vector<UIWidget*> { first, second }));
}

TEST(UIClipPanel, ClipsDrawingAndHitsToItsRectangle)
{
    WidgetManager manager(nullptr);
    UIClipPanel panel;
    panel.SetSize(50, 50);
    manager.AddChild(&panel);
    auto* child = new ProbeWidget();
    child->SetRect(40, 40, 30, 30);
    child->SetHitTestable(true);
    panel.AddChild(child);
    EXPECT_EQ(panel.FindWidgetAt(45, 45), child);
    EXPECT_EQ(panel.FindWidgetAt(60, 60), nullptr);
    panel.SetClipping(true);

    Canvas canvas(nullptr, nullptr);
    canvas.SetClipRect(100, 100, 10, 10);  // no overlap with the panel
    panel.Draw(canvas);
    EXPECT_EQ(child->draws, 0);
    canvas.ResetClip();
    panel.Draw(canvas);
    EXPECT_EQ(child->draws, 1);
    EXPECT_EQ(canvas.GetStateDepth(), 0);
    panel.RemoveChild(child);
    delete child;
    manager.RemoveChild(&panel);
}
