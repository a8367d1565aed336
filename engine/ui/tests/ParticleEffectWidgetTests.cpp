// The particle effect widget in a running widget tree.
#include "engine/render/ParticleEffect.h"
#include "engine/render/ParticleEffectDrawable.h"
#include "engine/render/ParticleEmitterInstance.h"
#include "engine/render/tests/ParticleFiles.h"
#include "engine/ui/ParticleEffectWidget.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetListener.h"
#include "engine/ui/WidgetManager.h"
#include "testsupport/RandomScope.h"
#include "testsupport/ui/FrameRunner.h"

#include <gtest/gtest.h>

#include <string>

using namespace Kest;
using Kest::Testing::CanvasCall;
using Kest::Testing::FrameRunner;
using Kest::Testing::ParticleFiles;
using Kest::Testing::RandomScope;

namespace {

class DestructionWatch : public WidgetListener {
public:
    void OnWidgetDetached(Widget*) override { detached = true; }
    void OnWidgetDestroyed(Widget*) override { destroyed = true; }
    bool detached { false };
    bool destroyed { false };
};

class ParticleWidget : public ::testing::Test {
protected:
    ParticleWidget()
    {
        files.Image("fx/dot.png", "-size 8x8 xc:yellow");
        files.Load("fx/widget.xml", R"(<particleEffects>
  <effect name="Stream">
    <emitters>
      <emitter_v2 name="dots" emission="10" lifetime="0.5" size="10" image="fx/dot.png"/>
    </emitters>
  </effect>
</particleEffects>
)");
        effect = ParticleEffect::Find("Stream");
        EXPECT_NE(effect, nullptr);
    }

    const ParticleEmitterInstance& Instance(const ParticleEffectWidget& widget) const
    {
        return static_cast<const ParticleEmitterInstance&>(*widget.GetDrawable().GetInstances()[0]);
    }

    ParticleFiles files;
    RandomScope random { 3 };
    ParticleEffect* effect { nullptr };
};

}

TEST_F(ParticleWidget, StopsAfterItsTimeAndGoesOnceItsParticlesEnd)
{
    FrameRunner runner;
    auto* widget = new ParticleEffectWidget(effect);
    DestructionWatch watch;
    TokenPtr<WidgetListener> subscription = widget->AddListener(&watch);
    runner.GetManager().AddChild(widget);
    widget->StopAfter(0.35f);

    runner.RunFrames(3, 0.1f);
    EXPECT_FALSE(Instance(*widget).IsStopped());
    runner.RunFrame(0.1f); // the first update that brings the countdown below 0
    EXPECT_TRUE(Instance(*widget).IsStopped());
    EXPECT_FALSE(Instance(*widget).GetParticles().IsEmpty());

    // The particles run out, then the widget leaves the tree and dies at the next frame.
    int frames = 0;
    while (!watch.detached && frames < 20) {
        runner.RunFrame(0.1f);
        ++frames;
    }
    EXPECT_TRUE(watch.detached);
    EXPECT_GE(frames, 4);
    EXPECT_LE(frames, 6);
    EXPECT_FALSE(watch.destroyed);
    runner.RunFrame(0.1f);
    EXPECT_TRUE(watch.destroyed);
}

TEST_F(ParticleWidget, KeptWhenStoppedWithoutRemoval)
{
    FrameRunner runner;
    auto* widget = new ParticleEffectWidget(effect);
    runner.GetManager().AddChild(widget);
    EXPECT_TRUE(widget->GetRemoveWhenFinished());
    runner.RunFrame(0.2f);
    widget->StopEmitting(false);
    runner.RunFrames(3, 0.5f);
    EXPECT_FALSE(widget->GetDrawable().IsAlive());
    EXPECT_EQ(widget->GetParent(), &runner.GetManager());
    widget->ResumeEmitting(); // also asks for removal again
    EXPECT_TRUE(widget->GetRemoveWhenFinished());
    runner.RunFrame(0.2f);
    EXPECT_TRUE(widget->GetDrawable().IsAlive());
    EXPECT_EQ(widget->GetEffect(), effect);
}

TEST_F(ParticleWidget, DrawsAtItsOriginWithItsAlpha)
{
    FrameRunner runner;
    auto* widget = new ParticleEffectWidget(effect);
    widget->SetPosition(100.0f, 50.0f);
    runner.GetManager().AddChild(widget);
    widget->SetAlpha(0.5f);
    EXPECT_EQ(widget->GetDrawable().GetAlpha(), 0.5f);
    runner.RunFrame(0.05f);
    files.Drawable("fx/dot.png");
    runner.RunFrame(0.0f);
    const std::vector<const CanvasCall*> quads = runner.GetRecording().OfKind(CanvasCall::Kind::Quad);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0]->texture, "fx/dot.png");
    EXPECT_NEAR(quads[0]->Destination().x, 95.0f, 1e-3f);
    EXPECT_NEAR(quads[0]->Destination().y, 45.0f, 1e-3f);
    EXPECT_EQ(quads[0]->color.a, 127); // opacity 1 at half the widget's alpha

    widget->Pause();
    EXPECT_TRUE(widget->IsPaused());
    runner.RunFrame(1.0f);
    EXPECT_EQ(runner.GetRecording().OfKind(CanvasCall::Kind::Quad).size(), 1u);
    widget->Unpause();
    EXPECT_FALSE(widget->IsPaused());
}

TEST_F(ParticleWidget, TrailsFollowTheWidgetOnScreen)
{
    ParticleEffectWidget loose(effect);
    loose.SetPosition(5.0f, 6.0f);
    EXPECT_EQ(loose.GetTrailPosition(), (PointF { 0.0f, 0.0f })); // no parent yet

    Widget parent;
    parent.SetPosition(20.0f, 30.0f);
    auto* child = new ParticleEffectWidget(effect);
    child->SetPosition(5.0f, 6.0f);
    parent.AddChild(child);
    EXPECT_EQ(child->GetTrailPosition(), (PointF { 5.0f, 6.0f })); // the parent is the root here
    Widget root;
    root.AddChild(&parent);
    EXPECT_EQ(child->GetTrailPosition(), (PointF { 25.0f, 36.0f }));
    root.RemoveChild(&parent);
    parent.RemoveChild(child);
    delete child;
    EXPECT_STREQ(loose.GetMetainfo()->name, "ParticleEffectWidget");
}
