#pragma once

#include "engine/core/Object.h"
#include "engine/time/DateTime.h"

#include <cstdint>

namespace Kest {

// The replaceable clock service. The first time system constructed becomes the
// installed one (the platform layer makes its own at start-up); while none is
// installed, Get answers a shared null system that reads zero everywhere.
class TimeSystem : public Object {
    KEST_METAINFO(TimeSystem, Object)
public:
    // Installs this instance unless another one is installed already.
    TimeSystem();
    // Uninstalls this instance if it is the installed one; none takes its place.
    ~TimeSystem() override;
    TimeSystem(const TimeSystem&) = delete;
    TimeSystem& operator=(const TimeSystem&) = delete;

    // The installed time system, else the shared null system.
    static TimeSystem& Get();
    static bool IsInstalled(const TimeSystem* system);

    // Monotonic milliseconds from an arbitrary origin. Callers keep the low 32
    // bits and compare readings by unsigned subtraction.
    virtual int64_t GetMilliseconds() = 0;
    virtual void GetLocalTime(DateTime& out) = 0;
    virtual void GetUtcTime(DateTime& out) = 0;
    // Seconds since 1970-01-01 00:00:00 UTC. Non-virtual so that a platform time
    // system may also offer a static function of this name.
    int64_t GetUnixTime() { return QueryUnixTime(); }
    // A high-resolution counter and its frequency per second.
    virtual uint64_t GetTicks() = 0;
    virtual uint64_t GetTicksPerSecond() = 0;

protected:
    struct NotInstalled {};
    // For the shared null system, which must never become the installed one.
    explicit TimeSystem(NotInstalled) {}

    virtual int64_t QueryUnixTime() = 0;
};

// Reads zero and leaves calendar records as they were.
class NullTimeSystem : public TimeSystem {
    KEST_METAINFO(NullTimeSystem, TimeSystem)
public:
    NullTimeSystem() = default;

    int64_t GetMilliseconds() override { return 0; }
    void GetLocalTime(DateTime&) override {}
    void GetUtcTime(DateTime&) override {}
    uint64_t GetTicks() override { return 0; }
    uint64_t GetTicksPerSecond() override { return 0; }

protected:
    int64_t QueryUnixTime() override { return 0; }

private:
    friend class TimeSystem;
    explicit NullTimeSystem(NotInstalled tag) : TimeSystem(tag) {}
};

// Fronts that ask the current time system.
int64_t GetTimeSystemMilliseconds();
void GetLocalDateTime(DateTime& out);
uint64_t GetTimeSystemTicks();
uint64_t GetTimeSystemTicksPerSecond();

}
