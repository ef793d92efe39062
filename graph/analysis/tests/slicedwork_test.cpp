// The window's long work in slices: the most urgent job first, each until its slice's end, and
// jobs that start, finish or fail between the slices.

#include "graph/analysis/slicedwork.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Job = SlicedWork::Job;
using Clock = SlicedWork::Clock;

const Clock::time_point past {};
const Clock::time_point future = Clock::time_point::max();

class SlicedWorkTest : public testing::Test
{
protected:
    SlicedWork work;
    std::vector<std::string> ran;

    // A job that takes `steps` slices and notes each in ran.
    SlicedWork::Step job(std::string name, int steps)
    {
        return [this, name, left = steps](Clock::time_point) mutable {
            ran.push_back(name);
            return --left == 0;
        };
    }
};

TEST_F(SlicedWorkTest, TheMostUrgentJobRunsAndAFinishedOneGivesTheRestOfItsSlice)
{
    work.start(Job::Search, job("search", 3));
    work.start(Job::Table, job("table", 2));
    EXPECT_TRUE(work.runUntil(past));
    EXPECT_EQ(ran, (std::vector<std::string> {"table"}));
    work.start(Job::Sound, job("sound", 1));
    EXPECT_TRUE(work.runUntil(future)); // the sound and the table end, the search goes on
    EXPECT_EQ(ran, (std::vector<std::string> {"table", "sound", "table", "search"}));
    EXPECT_FALSE(work.running(Job::Table));
    EXPECT_TRUE(work.running(Job::Search));
    EXPECT_TRUE(work.runUntil(future));
    EXPECT_FALSE(work.runUntil(future));
    EXPECT_EQ(ran.back(), "search");
    EXPECT_FALSE(work.busy());
    EXPECT_FALSE(work.runUntil(future)); // nothing to do
    EXPECT_EQ(ran.size(), 6u);
}

TEST_F(SlicedWorkTest, AStepMayRestartOrCancelItsOwnJob)
{
    work.start(Job::Table, [this](Clock::time_point) {
        work.start(Job::Table, job("new table", 1));
        return true; // the old one finished; the new one stays
    });
    work.runUntil(past);
    EXPECT_TRUE(work.running(Job::Table));
    work.runUntil(past);
    EXPECT_EQ(ran, (std::vector<std::string> {"new table"}));

    work.start(Job::Search, [this](Clock::time_point) {
        work.cancel(Job::Search);
        return false;
    });
    EXPECT_FALSE(work.runUntil(past));
    work.cancel(Job::Sound); // not running: nothing happens
    EXPECT_FALSE(work.busy());
}

TEST_F(SlicedWorkTest, AStepThatThrowsEndsItsJobOnly)
{
    work.start(Job::Sound, [](Clock::time_point) -> bool { throw std::runtime_error("no"); });
    work.start(Job::Search, job("search", 1));
    EXPECT_THROW(work.runUntil(future), std::runtime_error);
    EXPECT_FALSE(work.running(Job::Sound));
    EXPECT_FALSE(work.runUntil(future));
    EXPECT_EQ(ran, (std::vector<std::string> {"search"}));
}

} // namespace
