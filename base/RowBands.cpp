#include "base/RowBands.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

int32_t RowBandCount(int32_t rows, int32_t threads) { return rows <= 0 ? 0 : std::clamp(threads, 1, rows); }

int32_t RowBandFirst(int32_t rows, int32_t count, int32_t band) {
    return static_cast<int32_t>(int64_t{rows} * band / count);
}

void RunRowBands(int32_t rows, int32_t threads, const std::function<void(int32_t y, int32_t band)>& row,
                 const std::function<void(int32_t k)>& finished) {
    const int32_t count = RowBandCount(rows, threads);
    if (count == 0) return;
    if (count == 1) {
        for (int32_t y = 0; y < rows; ++y) {
            row(y, 0);
            finished(y);
        }
        return;
    }
    // The rows are counted without a lock; the calling thread sleeps between
    // reports and is woken only at every `step`-th row and at the last one,
    // so that waking it (a call into the system for every notify on some
    // platforms) costs a few dozen calls a picture, not one a row. The
    // increment that reaches a wake-up count takes the lock before it
    // notifies, so the sleeper cannot miss it.
    const int32_t step = std::max(1, rows / 64);
    std::mutex lock;
    std::condition_variable rowDone;
    std::atomic<int32_t> done{0};
    int32_t reported = 0;
    auto report = [&](int32_t upTo) {
        for (; reported < upTo; ++reported) finished(reported);
    };
    auto band = [&](int32_t i) {
        const int32_t end = RowBandFirst(rows, count, i + 1);
        for (int32_t y = RowBandFirst(rows, count, i); y < end; ++y) {
            row(y, i);
            const int32_t now = done.fetch_add(1, std::memory_order_acq_rel) + 1;
            if (i == 0) {
                report(now);
            } else if (now % step == 0 || now == rows) {
                { const std::lock_guard<std::mutex> hold(lock); }
                rowDone.notify_one();
            }
        }
    };
    std::vector<std::thread> workers;
    workers.reserve(static_cast<size_t>(count - 1));
    for (int32_t i = 1; i < count; ++i) workers.emplace_back(band, i);
    band(0);
    while (reported < rows) {
        // The next count a worker wakes this thread at.
        const int32_t next = std::min(rows, (reported / step + 1) * step);
        {
            std::unique_lock<std::mutex> hold(lock);
            rowDone.wait(hold, [&] { return done.load(std::memory_order_acquire) >= next; });
        }
        report(done.load(std::memory_order_acquire));
    }
    for (std::thread& t : workers) t.join();
}

void RunRowBands(int32_t rows, int32_t threads, const std::function<void(int32_t y)>& row,
                 const std::function<void(int32_t k)>& finished) {
    RunRowBands(rows, threads, [&row](int32_t y, int32_t) { row(y); }, finished);
}

int32_t AvailableCores() {
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int32_t>(std::min(n, 64u));
}

int64_t ThreadStartCostNs() {
    static const int64_t cost = [] {
        int64_t least = INT64_MAX;
        for (int i = 0; i < 3; ++i) {
            const auto start = std::chrono::steady_clock::now();
            std::thread([] {}).join();
            const auto ns =
                std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
            least = std::min<int64_t>(least, ns);
        }
        return least;
    }();
    return cost;
}
