// Work shared out between the calling thread and Qt's global thread pool,
// for drawing that is worth a few threads: a full redraw in bands, the
// points of a line section's locus.
#pragma once

#include <functional>

namespace chart {

// Runs work(0) on the calling thread and offers work(1) .. work(count - 1)
// to pool threads; returns once work(0) and every offered worker that began
// before it ended have returned. An offer taken up later does nothing. So
// the workers must take their parts of the job from a shared counter, the
// calling thread doing whatever the others did not get to.
void runWorkers(int count, const std::function<void(int worker)> &work);

// Calls body(begin, end) over 0 .. count in chunks of `grain` (the last may
// be shorter) on up to `maxWorkers` workers, fewer when there are fewer
// chunks. Chunks run in no particular order, so each must stand alone.
void forEachChunk(int count, int grain, int maxWorkers,
                  const std::function<void(int begin, int end)> &body);

} // namespace chart
