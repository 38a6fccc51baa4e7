// Clocks of the benchmarks. On a shared machine a process waits for a core
// a good part of its wall time, so every figure comes with the CPU time of
// the timing thread beside it (clock_gettime, which mingw-w64's threads
// library provides on Windows as well).
#pragma once
#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>

inline double WallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

inline double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Milliseconds of one call of `work`.
template <typename Work>
double TimeMs(Work&& work) {
    const double start = WallMs();
    work();
    return WallMs() - start;
}

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
