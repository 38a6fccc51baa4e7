/*
 * Checks that a failed QM_DEV_ASSERT reports its condition text and line once and then lets the
 * code go on. The fixture installs Record, which appends to the global g_reports, and puts the
 * earlier reporter back after each test.
 */
#include "base/DevAssert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::vector<std::string> g_reports;

void Record(const char* condition, const char* file, int line) {
    g_reports.push_back(std::string(condition) + " @" + std::to_string(line) + (file && *file ? "" : " no file"));
}

class DevAssertTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_reports.clear();
        previous_ = SetDevAssertReporter(Record);
    }
    void TearDown() override { SetDevAssertReporter(previous_); }

private:
    DevAssertReporter previous_ = nullptr;
};
}  // namespace

TEST_F(DevAssertTest, AFailedCheckReportsOnceAndTheCodeGoesOn) {
#ifndef QM_DEV_ASSERTS
    GTEST_SKIP() << "development checks are compiled away in this build";
#else
    int evaluated = 0;
    QM_DEV_ASSERT(++evaluated == 1);
    EXPECT_TRUE(g_reports.empty());
    // __LINE__ + 1 means the very next line, so nothing may come between this and the check.
    const int line = __LINE__ + 1;
    QM_DEV_ASSERT(evaluated == 2);
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(g_reports[0], "evaluated == 2 @" + std::to_string(line));
    EXPECT_EQ(evaluated, 1) << "the condition is evaluated once";
#endif
}

TEST_F(DevAssertTest, NullPutsTheDefaultBackAndReturnsTheReporterInForce) {
    EXPECT_EQ(SetDevAssertReporter(nullptr), &Record);
    // Also reinstalls Record.
    EXPECT_NE(SetDevAssertReporter(Record), &Record) << "the default was in force";
}
