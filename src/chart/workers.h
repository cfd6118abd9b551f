// Work shared out between the calling thread and Qt's global thread pool,
// for drawing that is worth a few threads: a full redraw in bands, the
// points of a line section's locus.
#pragma once

#include <functional>

namespace chart {

// Runs work(0) on the calling thread and work(1) .. work(count - 1) on pool
// threads, and returns once every one has returned. The workers usually
// take their parts of the job from a shared counter, so one that starts late
// finds less (or nothing) left to do.
void runWorkers(int count, const std::function<void(int worker)> &work);

// Calls body(begin, end) over 0 .. count in chunks of `grain` (the last may
// be shorter) on up to `maxWorkers` workers, fewer when there are fewer
// chunks. Chunks run in no particular order, so each must stand alone.
void forEachChunk(int count, int grain, int maxWorkers,
                  const std::function<void(int begin, int end)> &body);

} // namespace chart
