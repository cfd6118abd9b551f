// Work shared out between the calling thread and a few helper threads of
// the chart's own, for drawing that is worth a few threads: a full redraw
// in bands, and the points of its sweeps.
#pragma once

#include <functional>

namespace chart {

// Runs work(0) on the calling thread and offers work(1) .. work(count - 1)
// to helper threads; returns once work(0) and every offered worker that
// began before it ended have returned. An offer taken up later does nothing.
// So the workers must take their parts of the job from a shared counter,
// the calling thread doing whatever the others did not get to.
//
// The calling thread wakes one helper, and the first helper up wakes the
// others: waking a thread costs the waker some ten microseconds, which the
// caller would otherwise pay for every helper before its own part.
void runWorkers(int count, const std::function<void(int worker)> &work);

// Wakes up to `count` helpers now for a job soon to come (a full redraw
// that has begun gathering its figures): they wait for it awake a little
// while, so that it does not wait the tens of microseconds a sleeping
// thread takes to wake. Nothing else changes; without a job they sleep
// again.
void wakeWorkersAhead(int count);

} // namespace chart
