#include "chart/workers.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace chart {
namespace {

constexpr int kMaxHelpers = 15;
// After a job a helper looks for the next one this long before it sleeps:
// the jobs of one full redraw come in quick succession (the bands before
// and after a text), and a helper still awake starts at once.
constexpr auto kLinger = std::chrono::microseconds(50);
// Woken ahead of a job, a helper waits for it this long: about what a full
// redraw takes to gather its figures before it is drawn.
constexpr auto kAheadLinger = std::chrono::microseconds(400);

// What the caller and its helpers share. A helper that starts after the
// caller has finished its own part and closed the job does nothing: the
// caller does not wait for threads still waking up, and such a latecomer
// touches nothing of the caller's (the job outlives it through its pointer).
struct Job
{
    const std::function<void(int)> *work = nullptr;
    int helpers = 0; // offered
    std::atomic<int> seats{0};
    std::mutex mutex;
    std::condition_variable idle;
    int active = 0;
    bool closed = false;
};

class Helpers
{
public:
    static Helpers &instance()
    {
        static Helpers helpers;
        return helpers;
    }

    void offer(const std::shared_ptr<Job> &job)
    {
        {
            const std::lock_guard lock(mutex_);
            current_ = job;
            grow(job->helpers);
        }
        wake(job->helpers);
    }

    void wakeAhead(int count)
    {
        count = std::min(count, kMaxHelpers);
        if (count <= 0)
            return;
        {
            const std::lock_guard lock(mutex_);
            grow(count);
        }
        const auto until = std::chrono::steady_clock::now() + kAheadLinger;
        aheadUntil_.store(until.time_since_epoch().count(), std::memory_order_relaxed);
        wake(count);
    }

    ~Helpers()
    {
        stop_.store(true);
        generation_.fetch_add(1);
        generation_.notify_all();
        for (std::thread &t : threads_)
            t.join();
    }

private:
    Helpers() = default;

    // Under mutex_.
    void grow(int count)
    {
        const std::uint32_t before = generation_.load();
        while (int(threads_.size()) < std::min(count, kMaxHelpers))
            threads_.emplace_back([this, before] { serve(before); });
    }

    // Waking a sleeping thread costs the waker some ten microseconds here,
    // and the woken one takes tens more to run: the caller wakes one
    // helper, and the first helper up wakes the others, so the caller pays
    // for one wake-up only.
    void wake(int count)
    {
        toWake_.store(count, std::memory_order_relaxed);
        generation_.fetch_add(1, std::memory_order_release);
        generation_.notify_one();
    }

    void wakeTheOthers()
    {
        const int count = toWake_.exchange(0, std::memory_order_relaxed);
        if (count <= 1)
            return;
        if (2 * count >= kMaxHelpers) {
            generation_.notify_all();
            return;
        }
        for (int k = 1; k < count; ++k)
            generation_.notify_one();
    }

    void awaitChange(std::uint32_t seen)
    {
        const auto ahead = std::chrono::steady_clock::time_point(
            std::chrono::steady_clock::duration(aheadUntil_.load(std::memory_order_relaxed)));
        const auto until = std::max(std::chrono::steady_clock::now() + kLinger, ahead);
        for (int k = 0; generation_.load(std::memory_order_acquire) == seen; ++k) {
            if (k % 64 == 0 && std::chrono::steady_clock::now() > until) {
                generation_.wait(seen, std::memory_order_acquire);
                return;
            }
#if defined(__SSE2__)
            _mm_pause();
#endif
        }
    }

    void serve(std::uint32_t seen)
    {
        for (;;) {
            awaitChange(seen);
            if (stop_.load())
                return;
            seen = generation_.load(std::memory_order_acquire);
            wakeTheOthers();
            std::shared_ptr<Job> job;
            {
                const std::lock_guard lock(mutex_);
                job = current_;
            }
            if (!job)
                continue;
            const int seat = job->seats.fetch_add(1);
            if (seat >= job->helpers)
                continue;
            {
                const std::lock_guard lock(job->mutex);
                if (job->closed)
                    continue;
                ++job->active;
            }
            (*job->work)(seat + 1);
            const std::lock_guard lock(job->mutex);
            if (--job->active == 0)
                job->idle.notify_all();
        }
    }

    std::mutex mutex_;
    std::shared_ptr<Job> current_;
    std::vector<std::thread> threads_;
    std::atomic<std::uint32_t> generation_{0};
    std::atomic<int> toWake_{0};
    // Until then (steady clock ticks) a helper that was woken ahead waits
    // awake for the job.
    std::atomic<std::chrono::steady_clock::rep> aheadUntil_{0};
    std::atomic<bool> stop_{false};
};

} // namespace

void wakeWorkersAhead(int count)
{
    Helpers::instance().wakeAhead(count);
}

void runWorkers(int count, const std::function<void(int worker)> &work)
{
    if (count <= 1) {
        work(0);
        return;
    }
    const auto job = std::make_shared<Job>();
    job->work = &work;
    job->helpers = std::min(count - 1, kMaxHelpers);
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
    Helpers::instance().offer(job);
    work(0);
}

} // namespace chart
