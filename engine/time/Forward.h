#pragma once

namespace Kest {

struct DateTime;
class DiscreteIntervalTimer;
class IntervalTimer;
class NullTimeSystem;
class TimeSpan;
class TimeSystem;
class Timer;
class UnlimitedIntervalTimer;

}
