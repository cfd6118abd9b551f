#include "chart/workers.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

namespace chart {
namespace {

// Counts helpers home. Each reports under the lock, so the waiter cannot
// return (and take the counter with it) while a helper still touches it.
class Helpers
{
public:
    explicit Helpers(int count) : left_(count) {}
    void done()
    {
        const std::lock_guard lock(mutex_);
        if (--left_ == 0)
            allDone_.notify_all();
    }
    void wait()
    {
        std::unique_lock lock(mutex_);
        allDone_.wait(lock, [this] { return left_ <= 0; });
    }

private:
    std::mutex mutex_;
    std::condition_variable allDone_;
    int left_;
};

} // namespace

void runWorkers(int count, const std::function<void(int worker)> &work)
{
    const int helpers = std::max(0, count - 1);
    Helpers done(helpers);
    QThreadPool *pool = QThreadPool::globalInstance();
    for (int t = 1; t <= helpers; ++t)
        pool->start([&work, &done, t] {
            work(t);
            done.done();
        });
    work(0);
    done.wait();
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
        for (int c = next.fetch_add(1); c < chunks; c = next.fetch_add(1))
            body(c * grain, std::min(count, (c + 1) * grain));
    });
}

} // namespace chart
