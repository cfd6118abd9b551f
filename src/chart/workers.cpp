#include "chart/workers.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace chart {
namespace {

// What the caller and its helpers share. A helper that starts after the
// caller has finished its own part and closed the job does nothing: the
// caller does not wait for threads still waking up, and such a latecomer
// touches nothing of the caller's (the job outlives it through its pointer).
struct Job
{
    std::mutex mutex;
    std::condition_variable idle;
    int active = 0;
    bool closed = false;
};

} // namespace

void runWorkers(int count, const std::function<void(int worker)> &work)
{
    const auto job = std::make_shared<Job>();
    // Closed and waited for however the caller's part ends, an exception
    // included: helpers reach into the caller's frame through `work`.
    struct Close
    {
        Job &job;
        ~Close()
        {
            std::unique_lock lock(job.mutex);
            job.closed = true;
            job.idle.wait(lock, [this] { return job.active == 0; });
        }
    } close{*job};
    QThreadPool *pool = QThreadPool::globalInstance();
    for (int t = 1; t < count; ++t)
        pool->start([job, &work, t] {
            {
                const std::lock_guard lock(job->mutex);
                if (job->closed)
                    return;
                ++job->active;
            }
            work(t);
            const std::lock_guard lock(job->mutex);
            if (--job->active == 0)
                job->idle.notify_all();
        });
    work(0);
}

void forEachChunk(int count, int grain, int maxWorkers,
                  const std::function<void(int begin, int end)> &body)
{
    if (count <= 0)
        return;
    grain = std::max(1, grain);
    const int chunks = (count - 1) / grain + 1;
    const int workers = std::clamp(std::min(chunks, maxWorkers), 1, chunks);
    if (workers == 1) {
        body(0, count);
        return;
    }
    std::atomic<int> next{0};
    runWorkers(workers, [&](int) {
        for (int c = next.fetch_add(1); c < chunks; c = next.fetch_add(1)) {
            const int begin = c * grain; // below count, as c < chunks
            body(begin, count - begin > grain ? begin + grain : count);
        }
    });
}

} // namespace chart
