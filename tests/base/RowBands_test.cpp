#include "base/RowBands.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// Every row runs once, in the band RowBandFirst gives it, and the calling
// thread reports 0, 1, ..., rows - 1 in order, each only after that many
// rows are done; the later bands are slowed down so that the calling thread
// has to wait for them after its own band.
TEST(RowBands, EveryRowOnceAndTheReportsInOrderAfterTheirRows) {
    struct Case {
        int32_t rows, threads;
    };
    for (const Case c : {Case{0, 4}, Case{1, 4}, Case{3, 8}, Case{10, 1}, Case{97, 7}, Case{500, 3}}) {
        const int32_t count = RowBandCount(c.rows, c.threads);
        std::vector<std::atomic<int32_t>> calls(static_cast<size_t>(c.rows));
        std::vector<int32_t> bandOf(static_cast<size_t>(c.rows), -1);
        std::atomic<int32_t> done{0};
        std::vector<int32_t> reports;
        bool reportedEarly = false;
        const std::thread::id caller = std::this_thread::get_id();
        bool reportedElsewhere = false;
        RunRowBands(
            c.rows, c.threads,
            [&](int32_t y, int32_t band) {
                if (band > 0 && y % 16 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
                ++calls[static_cast<size_t>(y)];
                bandOf[static_cast<size_t>(y)] = band;
                ++done;
            },
            [&](int32_t k) {
                reports.push_back(k);
                reportedEarly = reportedEarly || done.load() < k + 1;
                reportedElsewhere = reportedElsewhere || std::this_thread::get_id() != caller;
            });
        SCOPED_TRACE(testing::Message() << c.rows << " rows, " << c.threads << " threads");
        EXPECT_EQ(count, c.rows == 0 ? 0 : std::min(c.rows, std::max(c.threads, 1)));
        for (int32_t y = 0; y < c.rows; ++y) {
            EXPECT_EQ(calls[static_cast<size_t>(y)].load(), 1) << "row " << y;
            const int32_t band = bandOf[static_cast<size_t>(y)];
            ASSERT_GE(band, 0);
            EXPECT_TRUE(RowBandFirst(c.rows, count, band) <= y && y < RowBandFirst(c.rows, count, band + 1))
                << "row " << y << " in band " << band;
        }
        std::vector<int32_t> expected(static_cast<size_t>(c.rows));
        for (int32_t k = 0; k < c.rows; ++k) expected[static_cast<size_t>(k)] = k;
        EXPECT_EQ(reports, expected);
        EXPECT_FALSE(reportedEarly);
        EXPECT_FALSE(reportedElsewhere);
    }
}

// Measured once per process: every call gives the first one's figure.
TEST(RowBands, ThreadStartCostIsMeasuredOnce) {
    const int64_t first = ThreadStartCostNs();
    EXPECT_GT(first, 0);
    EXPECT_EQ(ThreadStartCostNs(), first);
}

}  // namespace
