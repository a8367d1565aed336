#pragma once

namespace Kest {

struct DateTime;
class DiscreteIntervalTimer;
class IntervalTimer;
class NullTimeSystem;
class SystemTimeZone;
class TimeSpan;
class TimeSystem;
class TimeZone;
class Timer;
class UnlimitedIntervalTimer;

}
