#include "engine/time/Timer.h"
#include "engine/ui/FadeState.h"
#include "engine/ui/PulseTween.h"

#include <gtest/gtest.h>

#include <vector>

using Kest::FadeState;
using Kest::PulseTween;
using Kest::Timer;

namespace {

// Fades and tweens read the application's millisecond counter; this stands in for it.
class FadePulseTest : public testing::Test {
protected:
    void SetUp() override { Timer::SetClockSource(&m_now); }
    void TearDown() override { Timer::SetClockSource(nullptr); }

    void AdvanceMs(uint32_t ms) { m_now += ms; }

    uint32_t m_now { 70000 };
};

// One millisecond of a half-second fade, the resolution of the clock.
constexpr float OneMsOfDefault = 0.002f;

}

TEST_F(FadePulseTest, NewFadeIsHidden)
{
    FadeState fade;
    EXPECT_FALSE(fade.IsShown());
    EXPECT_EQ(fade.GetState(), FadeState::Hidden);
    EXPECT_FLOAT_EQ(fade.GetDuration(), 0.5f);
    AdvanceMs(5000);
    EXPECT_FLOAT_EQ(fade.GetAlpha(), 0.0f);
    fade.Hide(); // already hidden
    EXPECT_EQ(fade.GetState(), FadeState::Hidden);
    EXPECT_EQ(fade.GetAlphaByte(), 0);
}

TEST_F(FadePulseTest, ShowFadesInOverTheDuration)
{
    FadeState fade;
    fade.Show();
    EXPECT_EQ(fade.GetState(), FadeState::FadingIn);
    EXPECT_FLOAT_EQ(fade.GetAlpha(), 0.0f);
    AdvanceMs(250);
    EXPECT_NEAR(fade.GetAlpha(), 0.5f, 1e-6f);
    AdvanceMs(250);
    EXPECT_FALSE(fade.IsShown()); // settles only when the level is asked for
    EXPECT_FLOAT_EQ(fade.GetAlpha(), 1.0f);
    EXPECT_TRUE(fade.IsShown());
    AdvanceMs(10000);
    EXPECT_FLOAT_EQ(fade.GetAlpha(), 1.0f);
    EXPECT_EQ(fade.GetAlphaByte(), 255);
}

TEST_F(FadePulseTest, AlphaByteRoundsToNearest)
{
    // Fade-in levels after a number of milliseconds of the default 500.
    struct Case { uint32_t ms; int expected; };
    const Case cases[] = {
        { 0, 0 },
        { 1, 1 },     // 0.51 rounds up
        { 250, 128 }, // 127.5: halves go away from zero
        { 499, 254 }, // 254.49
        { 500, 255 },
    };
    for (const auto& c : cases) {
        FadeState fade;
        fade.Show();
        AdvanceMs(c.ms);
        EXPECT_EQ(fade.GetAlphaByte(), c.expected) << c.ms;
    }
}

TEST_F(FadePulseTest, HideHalfWayContinuesFromTheLevelReached)
{
    FadeState fade;
    fade.Show();
    AdvanceMs(100);
    EXPECT_NEAR(fade.GetAlpha(), 0.2f, 1e-6f);
    fade.Hide();
    EXPECT_EQ(fade.GetState(), FadeState::FadingOut);
    EXPECT_NEAR(fade.GetAlpha(), 0.2f, OneMsOfDefault);
    AdvanceMs(50);
    EXPECT_NEAR(fade.GetAlpha(), 0.1f, OneMsOfDefault);
    AdvanceMs(50);
    EXPECT_FLOAT_EQ(fade.GetAlpha(), 0.0f);
    EXPECT_EQ(fade.GetState(), FadeState::Hidden);

    // And back again: a fade-out that got 30 % of the way becomes a fade-in at 70 %.
    fade.Show();
    AdvanceMs(500);
    ASSERT_FLOAT_EQ(fade.GetAlpha(), 1.0f);
    fade.Hide();
    AdvanceMs(150);
    fade.Show();
    EXPECT_NEAR(fade.GetAlpha(), 0.7f, OneMsOfDefault);
}

TEST_F(FadePulseTest, ShowWhileFadingInChangesNothing)
{
    FadeState fade;
    fade.Show();
    AdvanceMs(200);
    fade.Show();
    EXPECT_NEAR(fade.GetAlpha(), 0.4f, 1e-6f);
    fade.Hide();
    AdvanceMs(100);
    const float level = fade.GetAlpha();
    fade.Hide();
    EXPECT_FLOAT_EQ(fade.GetAlpha(), level);
    EXPECT_EQ(fade.GetState(), FadeState::FadingOut);
}

TEST_F(FadePulseTest, TurningARunOutFadeStartsOver)
{
    // The fade-in has run out but nobody asked for the level yet: the fade-out
    // starts from full, not mirrored past its end.
    FadeState fade;
    fade.Show();
    AdvanceMs(800);
    EXPECT_EQ(fade.GetState(), FadeState::FadingIn);
    fade.Hide();
    EXPECT_FLOAT_EQ(fade.GetAlpha(), 1.0f);
    AdvanceMs(250);
    EXPECT_NEAR(fade.GetAlpha(), 0.5f, 1e-6f);
}

TEST_F(FadePulseTest, SetDurationKeepsTheLevel)
{
    FadeState fade;
    fade.Show();
    AdvanceMs(250);
    fade.SetDuration(1.0f);
    EXPECT_FLOAT_EQ(fade.GetDuration(), 1.0f);
    EXPECT_NEAR(fade.GetAlpha(), 0.5f, 1e-3f);
    AdvanceMs(250);
    EXPECT_NEAR(fade.GetAlpha(), 0.75f, 1e-3f);
    AdvanceMs(250);
    EXPECT_FLOAT_EQ(fade.GetAlpha(), 1.0f);
    EXPECT_TRUE(fade.IsShown());

    // While not fading only the length changes; the next fade uses it.
    fade.SetDuration(0.2f);
    fade.Hide();
    AdvanceMs(100);
    EXPECT_NEAR(fade.GetAlpha(), 0.5f, 1e-3f);
}

TEST_F(FadePulseTest, ZeroDurationFadesAtOnce)
{
    FadeState fade;
    fade.SetDuration(0.0f);
    fade.Show();
    EXPECT_FLOAT_EQ(fade.GetAlpha(), 1.0f);
    EXPECT_TRUE(fade.IsShown());
    fade.Hide();
    EXPECT_FLOAT_EQ(fade.GetAlpha(), 0.0f);
    fade.SetDuration(-3.0f); // not positive: no length
    EXPECT_FLOAT_EQ(fade.GetDuration(), 0.0f);
}

namespace {

// A value the pulse drives, with every value the setter received.
struct PulsedValue {
    void Bind(PulseTween& pulse)
    {
        pulse.Bind([this] { return value; }, [this](float v) { value = v; written.push_back(v); });
    }
    float value { 1.0f };
    std::vector<float> written;
};

}

TEST_F(FadePulseTest, PulseRisesThenFallsLinearly)
{
    PulseTween pulse;
    PulsedValue v;
    v.value = 1.2f;
    v.Bind(pulse);
    EXPECT_FALSE(pulse.IsRunning());
    pulse.Start();
    EXPECT_TRUE(pulse.IsRunning());

    // Milliseconds since the previous frame -> the value after that frame's Update.
    struct Step { uint32_t ms; float value; };
    const Step steps[] = {
        { 0, 1.2f },
        { 50, 1.35f },
        { 50, 1.5f },  // the rise's last moment: the end is reached, still rising
        { 1, 1.5f },   // the rise is over: the fall starts from the peak
        { 50, 1.25f },
        { 50, 1.0f },
        { 1, 1.0f },   // the fall is over
    };
    int frame = 0;
    for (const auto& s : steps) {
        AdvanceMs(s.ms);
        pulse.Update();
        EXPECT_NEAR(v.value, s.value, 1e-5f) << "frame " << frame;
        ++frame;
    }
    EXPECT_FALSE(pulse.IsRunning());

    const size_t writes = v.written.size();
    AdvanceMs(100);
    pulse.Update();
    EXPECT_EQ(v.written.size(), writes); // an idle pulse writes nothing
    EXPECT_FLOAT_EQ(v.value, 1.0f);
}

TEST_F(FadePulseTest, PulseRestartsFromTheCurrentValue)
{
    PulseTween pulse;
    PulsedValue v;
    v.Bind(pulse);
    pulse.Start();
    AdvanceMs(101);
    pulse.Update(); // into the fall
    AdvanceMs(50);
    pulse.Update();
    ASSERT_NEAR(v.value, 1.25f, 1e-5f);

    pulse.Start(); // during the fall: a fresh rise from 1.25
    pulse.Update();
    EXPECT_NEAR(v.value, 1.25f, 1e-5f);
    AdvanceMs(50);
    pulse.Update();
    EXPECT_NEAR(v.value, 1.375f, 1e-5f);
    AdvanceMs(51);
    pulse.Update();
    EXPECT_NEAR(v.value, 1.5f, 1e-5f);
    AdvanceMs(101);
    pulse.Update();
    EXPECT_NEAR(v.value, 1.0f, 1e-5f);
    EXPECT_FALSE(pulse.IsRunning());
}
