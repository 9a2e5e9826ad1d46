#include "engine/core/FifoQueue.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

std::vector<int> Waiting(const engine::FifoQueue<int>& q) { return {q.begin(), q.end()}; }

TEST(FifoQueue, HandsOutValuesInTheOrderTheyCameAcrossInterleavedPushesAndPops)
{
    // A reference deque walks the same operations; the pattern makes the queue drain completely, fill up,
    // and pop past half its vector (where the front is dropped) many times.
    engine::FifoQueue<int> q;
    std::deque<int> expected;
    int next = 0;
    for (int round = 0; round < 200; ++round) {
        const int pushes = 1 + (round * 7) % 5;
        const int pops = (round * 3) % 6;
        for (int i = 0; i < pushes; ++i) {
            q.push_back(next);
            expected.push_back(next++);
        }
        for (int i = 0; i < pops && !expected.empty(); ++i) {
            ASSERT_FALSE(q.empty());
            EXPECT_EQ(q.front(), expected.front());
            q.pop_front();
            expected.pop_front();
        }
        ASSERT_EQ(q.size(), expected.size());
        EXPECT_EQ(Waiting(q), std::vector<int>(expected.begin(), expected.end()));
    }
}

TEST(FifoQueue, EmptiesWhenTheLastValueLeavesAndFillsAgain)
{
    engine::FifoQueue<int> q;
    EXPECT_TRUE(q.empty());
    q.push_back(1);
    q.push_back(2);
    q.pop_front();
    q.pop_front();
    EXPECT_TRUE(q.empty());
    EXPECT_EQ(q.size(), 0u);
    EXPECT_EQ(q.begin(), q.end());
    q.push_back(3);
    EXPECT_EQ(q.front(), 3);
    EXPECT_EQ(Waiting(q), std::vector<int>{3});
}

}  // namespace
