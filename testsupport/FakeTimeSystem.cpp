#include "testsupport/FakeTimeSystem.h"

#include "engine/core/Clock.h"
#include "testsupport/FakeTimeZone.h"

#include <gtest/gtest.h>

namespace Kest::Testing {

namespace {

int64_t FloorDiv(int64_t value, int64_t divisor)
{
    int64_t quotient = value / divisor;
    if (value % divisor != 0 && value < 0)
        --quotient;
    return quotient;
}

}

FakeTimeSystem::FakeTimeSystem(int64_t unixMs, std::unique_ptr<TimeZone> zone)
    : m_unixMs(unixMs)
    , m_monotonicOrigin(unixMs - StartMonotonicMs)
    , m_zone(zone ? std::move(zone) : FakeTimeZone::FixedOffset(0))
{
    // One that is not installed leaves the clocks to the one that is.
    m_active = TimeSystem::IsInstalled(this);
    if (!m_active) {
        ADD_FAILURE() << "FakeTimeSystem: another time system is installed; readings will not follow this one";
        return;
    }
    m_previousZone = TimeZone::SetCurrent(m_zone.get());
    SetMonotonicClockOverride([this] { return GetMilliseconds(); });
    SetWallClockOverride([this] { return m_unixMs.load(); });
}

FakeTimeSystem::~FakeTimeSystem()
{
    if (!m_active)
        return;
    SetWallClockOverride({});
    SetMonotonicClockOverride({});
    TimeZone::SetCurrent(m_previousZone);
}

void FakeTimeSystem::SetZone(std::unique_ptr<TimeZone> zone)
{
    m_zone = zone ? std::move(zone) : FakeTimeZone::FixedOffset(0);
    if (m_active)
        TimeZone::SetCurrent(m_zone.get());
}

int64_t FakeTimeSystem::GetMilliseconds()
{
    return m_unixMs.load() - m_monotonicOrigin;
}

void FakeTimeSystem::GetLocalTime(DateTime& out)
{
    out = m_zone->GetLocalTime(m_unixMs.load());
}

void FakeTimeSystem::GetUtcTime(DateTime& out)
{
    out = DateTime::FromUnixMs(m_unixMs.load());
}

uint64_t FakeTimeSystem::GetTicks()
{
    return static_cast<uint64_t>(GetMilliseconds()) * 1000000u;
}

int64_t FakeTimeSystem::QueryUnixTime()
{
    return FloorDiv(m_unixMs.load(), 1000);
}

}
