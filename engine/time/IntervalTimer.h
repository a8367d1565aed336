#pragma once

namespace Kest {

// A work-time budget: a worker loop asks IsElapsed between work items and
// stops when it answers true.
class IntervalTimer {
public:
    virtual ~IntervalTimer() = default;
    virtual bool IsElapsed() const = 0;
};

// The budget that is always used up: a loop driven by it does one item per run.
class UnlimitedIntervalTimer : public IntervalTimer {
public:
    bool IsElapsed() const override { return true; }
};

}
