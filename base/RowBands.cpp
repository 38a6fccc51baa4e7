#include "base/RowBands.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

void RunRowBands(int32_t rows, int32_t threads, const std::function<void(int32_t y)>& row,
                 const std::function<void(int32_t k)>& finished) {
    if (rows <= 0) return;
    threads = std::clamp(threads, 1, rows);
    if (threads == 1) {
        for (int32_t y = 0; y < rows; ++y) {
            row(y);
            finished(y);
        }
        return;
    }
    std::atomic<int32_t> done{0};
    int32_t reported = 0;
    auto report = [&] {
        for (const int32_t now = done.load(std::memory_order_acquire); reported < now; ++reported) finished(reported);
    };
    auto band = [&](int32_t i) {
        const int32_t first = static_cast<int32_t>(int64_t{rows} * i / threads);
        const int32_t end = static_cast<int32_t>(int64_t{rows} * (i + 1) / threads);
        for (int32_t y = first; y < end; ++y) {
            row(y);
            done.fetch_add(1, std::memory_order_release);
            if (i == 0) report();
        }
    };
    std::vector<std::thread> workers;
    workers.reserve(static_cast<size_t>(threads - 1));
    for (int32_t i = 1; i < threads; ++i) workers.emplace_back(band, i);
    band(0);
    while (done.load(std::memory_order_acquire) < rows) {
        report();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    for (std::thread& t : workers) t.join();
    report();
}

int32_t AvailableCores() {
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int32_t>(std::min(n, 64u));
}
