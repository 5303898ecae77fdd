// The sequence numbers of indications, in a process of their own so that the
// first indication built is the first of the process.
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "CIMAlertIndication.h"
#include "QKAlertIndication.h"

namespace {

TEST(IndicationCounter, NumbersStartAtOneAndAreDistinctAcrossThreads)
{
    Logger logger;
    {
        // The first two indications of the process, one of each class, get 1 and 2, so both
        // classes draw from one counter.
        QDT::CIMAlertIndication first(logger, "QDT_FanIndication", "root/qkz", 5);
        QDT::QKAlertIndication second(logger, "QDT_MemoryIndication", "root/qkz", 6);
        EXPECT_EQ(first.getId(), 1u);
        EXPECT_EQ(second.getId(), 2u);
    }

    constexpr int Threads = 8;
    constexpr int PerThread = 1000;
    std::vector<std::vector<uint64_t>> drawn(Threads);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([&drawn, t] {
            // Each thread builds with a logger of its own, so the threads share only the sequence
            // counter.
            Logger own;
            for (int i = 0; i < PerThread; ++i)
                drawn[t].push_back(QDT::QKAlertIndication(own, "QDT_FanIndication", "root/qkz", 5).getId());
        });
    for (std::thread& thread : threads)
        thread.join();
    std::set<uint64_t> distinct;
    for (const auto& numbers : drawn)
        distinct.insert(numbers.begin(), numbers.end());
    // 8 threads of 1000 draws give 8000 numbers; 8000 distinct values whose lowest is 3 and
    // highest 8002 mean every number from 3 to 8002 was handed out exactly once, with no gap or
    // repeat.
    EXPECT_EQ(distinct.size(), static_cast<size_t>(Threads * PerThread));
    EXPECT_EQ(*distinct.begin(), 3u);
    EXPECT_EQ(*distinct.rbegin(), static_cast<uint64_t>(Threads * PerThread + 2));
}

}  // namespace
