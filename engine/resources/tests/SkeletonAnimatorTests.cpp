// The skeleton animator's queue, clock and notifications.
#include "engine/resources/Model.h"
#include "engine/resources/SkeletalAnimation.h"
#include "engine/resources/Skeleton.h"
#include "engine/resources/SkeletonAnimator.h"
#include "engine/text/NameHash.h"
#include "engine/time/Timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Kest;

namespace {

std::shared_ptr<SkeletalAnimation> MakeAnimation(const char* name, int frames, std::vector<SkeletalEvent> events = {})
{
    auto animation = std::make_shared<SkeletalAnimation>();
    animation->SetName(name);
    std::vector<SkeletalKey> keys(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        keys[static_cast<size_t>(i)].translation[0] = static_cast<float>(i);
    SkeletalAnimation::TrackMap tracks;
    tracks[HashName("J")] = keys;
    animation->SetTracks(std::move(tracks));
    animation->SetEvents(std::move(events));
    animation->SetFramesPerSecond(10);
    return animation;
}

struct Recorder : SkeletonAnimatorListener {
    void OnAnimationStarted(const SkeletalAnimation& a) override { lines.push_back("start " + Name(a)); }
    void OnAnimationFinished(const SkeletalAnimation& a) override { lines.push_back("finish " + Name(a)); }
    void OnAnimationEvent(const SkeletalAnimation& a, const SkeletalEvent& e) override
    {
        lines.push_back("event " + Name(a) + " " + e.name.c_str());
    }
    static std::string Name(const SkeletalAnimation& a) { return a.GetName().c_str(); }
    std::vector<std::string> lines;
};

class SkeletonAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override { Timer::SetClockSource(&m_now); }
    void TearDown() override { Timer::SetClockSource(nullptr); }
    void At(float seconds) { m_now = static_cast<uint32_t>(seconds * 1000.0f + 0.5f); }

    std::shared_ptr<Model> MakeModel()
    {
        auto model = std::make_shared<Model>();
        model->SetBones({ Bone { "J" } });
        model->SetState(ResourceState::Loaded);
        return model;
    }

    uint32_t m_now { 1000 };
};

}

TEST_F(SkeletonAnimatorTest, PlayReportsTheOldEndBeforeTheNewStart)
{
    Skeleton skeleton(MakeModel());
    SkeletonAnimator animator(&skeleton);
    Recorder recorder;
    auto token = animator.AddListener(&recorder);
    animator.Play(MakeAnimation("a", 11), true);
    animator.Play(nullptr, true);   // changes nothing
    At(1.5f);
    animator.Play(MakeAnimation("b", 11), false);
    EXPECT_EQ(recorder.lines, (std::vector<std::string> { "start a", "finish a", "start b" }));
    ASSERT_EQ(animator.GetQueue().size(), 1u);
    // The new one starts at clock 0.
    At(1.7f);
    animator.Update();
    EXPECT_NEAR(skeleton.GetJoints()[0].translation[0], 2.0f, 1e-3);
}

TEST_F(SkeletonAnimatorTest, NonLoopingEntryEndsOnItsLastFrameOnce)
{
    Skeleton skeleton(MakeModel());
    SkeletonAnimator animator(&skeleton);
    Recorder recorder;
    auto token = animator.AddListener(&recorder);
    animator.Play(MakeAnimation("a", 6, { { "Start", 0 } }), false);   // 0.5 s
    At(1.2f);
    animator.Update();
    At(1.7f);
    animator.Update();
    At(2.0f);
    animator.Update();
    EXPECT_TRUE(animator.GetQueue().empty());
    EXPECT_FLOAT_EQ(skeleton.GetJoints()[0].translation[0], 5.0f);
    EXPECT_EQ(recorder.lines, (std::vector<std::string> { "start a", "event a Start", "finish a" }));
}

TEST_F(SkeletonAnimatorTest, SetTimeBackwardsCountsAsAWrap)
{
    Skeleton skeleton(MakeModel());
    SkeletonAnimator animator(&skeleton);
    Recorder recorder;
    auto token = animator.AddListener(&recorder);
    animator.Play(MakeAnimation("a", 11, { { "Two", 2 }, { "Five", 5 }, { "Eight", 8 }, { "Start", 0 } }), true);
    At(1.6f);
    animator.Update();   // 0 -> 6 frames
    recorder.lines.clear();
    animator.SetTime(0.3f);
    animator.Update();   // 6 -> 3: at or after 6, at or before 3
    EXPECT_EQ(recorder.lines, (std::vector<std::string> { "event a Two", "event a Eight", "event a Start" }));
    EXPECT_NEAR(skeleton.GetJoints()[0].translation[0], 3.0f, 1e-3);
}

TEST_F(SkeletonAnimatorTest, QueuedEntriesTakeOverAfterTheirDelay)
{
    Skeleton skeleton(MakeModel());
    SkeletonAnimator animator(&skeleton);
    Recorder recorder;
    auto token = animator.AddListener(&recorder);
    animator.Play(MakeAnimation("a", 6), false);      // 0.5 s
    animator.Enqueue(MakeAnimation("b", 6), false, 0.25f);
    At(1.6f);
    animator.Update();   // a ends; b waits for its delay
    EXPECT_EQ(recorder.lines, (std::vector<std::string> { "start a", "finish a" }));
    ASSERT_EQ(animator.GetQueue().size(), 1u);
    At(1.7f);
    animator.Update();   // 0.1 s of the delay passed
    EXPECT_EQ(recorder.lines.size(), 2u);
    At(1.9f);
    animator.Update();
    EXPECT_EQ(recorder.lines.back(), "start b");
    EXPECT_EQ(animator.GetQueue().size(), 1u);

    // A looping head hands over once the next entry's delay has run down.
    animator.Play(MakeAnimation("c", 6), true);
    animator.Enqueue(MakeAnimation("d", 6), true, 0.2f);
    recorder.lines.clear();
    At(2.0f);
    animator.Update();
    EXPECT_TRUE(recorder.lines.empty());
    At(2.2f);
    animator.Update();
    EXPECT_EQ(recorder.lines, (std::vector<std::string> { "start d", "finish c" }));
}

TEST_F(SkeletonAnimatorTest, WithoutSkeletonTheQueueStillRuns)
{
    SkeletonAnimator animator(nullptr);
    Recorder recorder;
    auto token = animator.AddListener(&recorder);
    animator.Play(MakeAnimation("a", 3), false);
    At(2.0f);
    animator.Update();
    EXPECT_EQ(recorder.lines, (std::vector<std::string> { "start a", "finish a" }));
}
