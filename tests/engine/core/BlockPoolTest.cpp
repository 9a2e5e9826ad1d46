/*
 * Checks a pool that serves requests from 64-byte size classes and keeps freed blocks for reuse.
 * Each test builds its own pool and frees a block with the size it was requested with. BlocksMade
 * counts the blocks made for the classes and FreeBlocks those waiting to be reused, so together
 * the two show whether a request was served from an earlier block.
 */
#include "engine/core/BlockPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

TEST(BlockPool, FreedBlockServesTheNextRequestOfItsSizeClass)
{
    engine::BlockPool pool;
    struct Case { std::size_t first, second; };
    // Sizes within one 64-byte class share blocks; the edges of the classes are where an off-by-one shows.
    for (const Case c : {Case{1, 64}, Case{65, 128}, Case{100, 70}, Case{961, 1024}}) {
        void* block = pool.Allocate(c.first);
        std::memset(block, 0xab, c.first);
        pool.Free(block, c.first);
        // For Case{100, 70} both sizes fall in the class from 65 to 128, so the second request
        // must return the same pointer and leave this count as it is.
        const std::size_t made = pool.BlocksMade();
        void* again = pool.Allocate(c.second);
        EXPECT_EQ(again, block) << c.first << " then " << c.second;
        EXPECT_EQ(pool.BlocksMade(), made);
        pool.Free(again, c.second);
    }
}

TEST(BlockPool, SizeClassesDoNotShareBlocks)
{
    engine::BlockPool pool;
    void* small = pool.Allocate(64);
    pool.Free(small, 64);
    void* larger = pool.Allocate(65);
    EXPECT_NE(larger, small);
    std::memset(larger, 0, 65);   // a block of the larger class really holds its size
    EXPECT_EQ(pool.BlocksMade(), 2u);
    EXPECT_EQ(pool.FreeBlocks(), 1u);
    pool.Free(larger, 65);
    EXPECT_EQ(pool.FreeBlocks(), 2u);
}

TEST(BlockPool, KeepsEveryFreedBlockAndHandsThemOutAgain)
{
    engine::BlockPool pool;
    std::vector<void*> blocks;
    for (int i = 0; i < 5; ++i)
        blocks.push_back(pool.Allocate(200));
    for (void* b : blocks)
        pool.Free(b, 200);
    EXPECT_EQ(pool.FreeBlocks(), 5u);
    std::vector<void*> again;
    for (int i = 0; i < 5; ++i)
        again.push_back(pool.Allocate(200));
    EXPECT_EQ(pool.BlocksMade(), 5u);
    EXPECT_EQ(pool.FreeBlocks(), 0u);
    // Which block comes back first is left open: sorting both lists makes the comparison ask only
    // for the same set of pointers.
    std::sort(blocks.begin(), blocks.end());
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, blocks);
    for (void* b : again)
        pool.Free(b, 200);
}

TEST(BlockPool, SizesBeyondTheLargestClassGoStraightToTheHeap)
{
    engine::BlockPool pool;
    const std::size_t big = engine::BlockPool::LARGEST_BLOCK + 1;
    void* block = pool.Allocate(big);
    ASSERT_NE(block, nullptr);
    std::memset(block, 0xcd, big);
    pool.Free(block, big);
    // One byte over LARGEST_BLOCK is enough to move neither counter, and the freed block is not
    // kept.
    EXPECT_EQ(pool.BlocksMade(), 0u);
    EXPECT_EQ(pool.FreeBlocks(), 0u);
}

TEST(BlockPool, FreeingNullDoesNothing)
{
    engine::BlockPool pool;
    pool.Free(nullptr, 64);
    EXPECT_EQ(pool.FreeBlocks(), 0u);
}

}  // namespace
