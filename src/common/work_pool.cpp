#include "common/work_pool.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace quorvel {

namespace {

// With the caller, eight threads: past that the history's scans are bound by memory.
constexpr unsigned max_helpers = 7;

// One call of run: its shares are taken through `next`, so a thread that is late takes fewer.
struct Job {
    std::size_t count = 0;
    work_pool::Work work{};
    std::atomic<std::size_t> next{0};
    // The rest is guarded by the pool's lock.
    unsigned wanted = 0;  // the helpers it was offered to
    unsigned joined = 0;  // the helpers that came
    unsigned active = 0;  // the helpers still running a share of it

    [[nodiscard]] bool has_room() const {
        return joined < wanted && next.load(std::memory_order_relaxed) < count;
    }

    void take_shares() {
        for (std::size_t i = next++; i < count; i = next++) {
            work.run(work.context, i);
        }
    }
};

class Pool {
  public:
    explicit Pool(unsigned helpers) {
        for (unsigned t = 0; t < helpers; ++t) {
            try {
                threads_.emplace_back([this] { serve(); });
            } catch (const std::system_error&) {
                break;  // fewer helpers only make it slower
            }
        }
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    ~Pool() { stop(); }

    // On the calling thread, and on as many idle helpers as the job may take.
    void run(Job& job) {
        unsigned offered = 0;
        {
            const std::lock_guard held(lock_);
            if (!stopping_) {
                offered = std::min(job.wanted, idle_);
                job.wanted = offered;
                if (offered > 0) {
                    jobs_.push_back(&job);
                }
            }
        }
        for (unsigned t = 0; t < offered; ++t) {
            offer_.notify_one();
        }
        job.take_shares();
        if (offered == 0) {
            return;
        }
        // Every share is taken; wait only for helpers still running one.
        std::unique_lock held(lock_);
        std::erase(jobs_, &job);
        share_done_.wait(held, [&job] { return job.active == 0; });
    }

    // Lets each helper end its share and joins them; calls in progress finish on their caller.
    void stop() {
        {
            const std::lock_guard held(lock_);
            stopping_ = true;
        }
        offer_.notify_all();
        for (std::thread& thread : threads_) {
            if (thread.joinable()) {
                thread.join();
            }
        }
    }

    [[nodiscard]] unsigned size() const { return static_cast<unsigned>(threads_.size()); }

  private:
    // On each helper: waits idle for a job with room, takes shares of it until none is left.
    void serve() {
        std::unique_lock held(lock_);
        while (true) {
            Job* job = nullptr;
            ++idle_;
            offer_.wait(held, [&] {
                if (stopping_) {
                    return true;
                }
                const auto open = std::ranges::find_if(jobs_, &Job::has_room);
                job = open == jobs_.end() ? nullptr : *open;
                return job != nullptr;
            });
            --idle_;
            if (stopping_) {
                return;
            }
            ++job->joined;
            ++job->active;
            held.unlock();
            job->take_shares();
            held.lock();
            if (--job->active == 0) {
                share_done_.notify_all();
            }
        }
    }

    std::mutex lock_;
    std::condition_variable offer_;
    std::condition_variable share_done_;
    std::vector<Job*> jobs_;  // the calls in progress that were offered to helpers
    unsigned idle_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;  // last: the helpers use every member above
};

// Set once the pool's holder is destroyed; constant-initialised, so it stays readable while
// the other statics go.
std::atomic<bool> pool_closed{false};

// Joins the helpers when the statics are destroyed, before any static made earlier is gone. A
// call still running on another thread keeps the pool's state alive and finishes on its own.
struct PoolHolder {
    std::shared_ptr<Pool> pool;
    explicit PoolHolder(unsigned helpers) : pool(std::make_shared<Pool>(helpers)) {}
    PoolHolder(const PoolHolder&) = delete;
    PoolHolder& operator=(const PoolHolder&) = delete;
    ~PoolHolder() {
        pool_closed.store(true);
        pool->stop();
    }
};

std::shared_ptr<Pool> shared_pool() {
    if (pool_closed.load()) {
        return nullptr;
    }
    static PoolHolder holder(std::min(allowed_cores() - 1, max_helpers));
    return holder.pool;
}

std::atomic<bool> pool_started{false};

}  // namespace

unsigned allowed_cores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int cores = ::sched_getaffinity(0, sizeof allowed, &allowed) == 0
                          ? CPU_COUNT(&allowed)
                          : static_cast<int>(std::thread::hardware_concurrency());
    return std::max(1u, static_cast<unsigned>(cores));
}

namespace work_pool {

void run(std::size_t count, unsigned helpers, Work work) {
    std::shared_ptr<Pool> pool = helpers > 0 && count > 1 ? shared_pool() : nullptr;
    if (pool) {
        pool_started.store(true);
    }
    Job job;
    job.count = count;
    job.work = work;
    job.wanted = pool ? static_cast<unsigned>(std::min<std::size_t>(helpers, count - 1)) : 0;
    if (pool) {
        pool->run(job);
    } else {
        job.take_shares();
    }
}

unsigned size() {
    if (!pool_started.load()) {
        return 0;
    }
    const std::shared_ptr<Pool> pool = shared_pool();
    return pool ? pool->size() : 0;
}

}  // namespace work_pool

}  // namespace quorvel
