#include "base/RowBands.h"

#include <algorithm>
#include <condition_variable>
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
    // The workers count their rows under the lock and wake the calling
    // thread, which sleeps between reports instead of polling: a short sleep
    // lasts a whole timer tick on some systems.
    std::mutex lock;
    std::condition_variable rowDone;
    int32_t done = 0;
    int32_t reported = 0;
    auto report = [&](int32_t upTo) {
        for (; reported < upTo; ++reported) finished(reported);
    };
    auto band = [&](int32_t i) {
        const int32_t end = RowBandFirst(rows, count, i + 1);
        for (int32_t y = RowBandFirst(rows, count, i); y < end; ++y) {
            row(y, i);
            int32_t now;
            {
                const std::lock_guard<std::mutex> hold(lock);
                now = ++done;
            }
            if (i == 0)
                report(now);
            else
                rowDone.notify_one();
        }
    };
    std::vector<std::thread> workers;
    workers.reserve(static_cast<size_t>(count - 1));
    for (int32_t i = 1; i < count; ++i) workers.emplace_back(band, i);
    band(0);
    while (reported < rows) {
        int32_t now;
        {
            std::unique_lock<std::mutex> hold(lock);
            rowDone.wait(hold, [&] { return done > reported; });
            now = done;
        }
        report(now);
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
