// The band pool shares out every round's bands: each band of each round runs exactly once, on one of
// the pool's threads, and everything a band wrote is seen by the caller when the round returns,
// whether the rounds come one right after another (workers still awake) or with pauses between
// them long enough for the workers to sleep.
#include "platform/render/soft/band_pool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

TEST(BandPool, EveryBandOfEveryRoundRunsOnceAndIsSeenByTheCaller) {
    BandPool pool(4);
    ASSERT_EQ(pool.threads(), 4);
    std::vector<int> runs, thread;
    int wrong = 0;
    for (int round = 0; round < 3000; ++round) {
        const int bands = (round * 7) % 41;  // none, one and many
        runs.assign(static_cast<size_t>(bands), 0);
        thread.assign(static_cast<size_t>(bands), -1);
        pool.Run(bands, [&](int band, int t) {
            // Plain writes: the caller must see them once Run returns.
            ++runs[static_cast<size_t>(band)];
            thread[static_cast<size_t>(band)] = t;
        });
        for (int b = 0; b < bands; ++b)
            wrong += runs[static_cast<size_t>(b)] != 1 || thread[static_cast<size_t>(b)] < 0 ||
                     thread[static_cast<size_t>(b)] >= pool.threads();
        if (round % 500 == 250) std::this_thread::sleep_for(std::chrono::milliseconds(2));  // workers asleep
    }
    EXPECT_EQ(wrong, 0);
}

TEST(BandPool, APoolOfOneThreadRunsEveryBandInTheCaller) {
    BandPool pool(1);
    const std::thread::id caller = std::this_thread::get_id();
    int elsewhere = 0, count = 0;
    pool.Run(9, [&](int, int t) {
        elsewhere += std::this_thread::get_id() != caller || t != 0;
        ++count;
    });
    EXPECT_EQ(count, 9);
    EXPECT_EQ(elsewhere, 0);
}
