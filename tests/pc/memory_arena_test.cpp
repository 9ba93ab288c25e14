/*
 * Checks allocation in 16-byte paragraphs: what a failed request reports, how a released block is
 * found again, and an arena of no size.
 */
#include "pc/memory_arena.h"

#include <gtest/gtest.h>

using namespace pc;

TEST(MemoryArena, FailedRequestReportsTheLargestFreeBlock) {
    MemoryArena arena(5000);
    const Allocation a = arena.allocate(4096);
    ASSERT_TRUE(a.ok());
    EXPECT_EQ(arena.block(a.segment).size(), 65536u);
    const Allocation b = arena.allocate(4096);
    EXPECT_EQ(b.error, dos_insufficient_memory);
    // 5000 - 4096 leaves 904, so blocks cost no paragraphs of overhead.
    EXPECT_EQ(b.largest_paras, 904);
    EXPECT_TRUE(arena.allocate(904).ok());
    EXPECT_EQ(arena.largest_free_paras(), 0);
}

TEST(MemoryArena, ReleasedBlocksAreReused) {
    MemoryArena arena(300);
    const Allocation a = arena.allocate(100);
    const Allocation b = arena.allocate(100);
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_EQ(arena.release(a.segment), 0);
    EXPECT_EQ(arena.release(a.segment), dos_invalid_block);
    // 200 paragraphs are free, but b lies between the released block and the unused tail, so
    // neither run exceeds 100.
    EXPECT_EQ(arena.largest_free_paras(), 100);
    const Allocation c = arena.allocate(100);
    EXPECT_EQ(c.segment, a.segment);
    EXPECT_TRUE(arena.block(0x0001).empty());
}

TEST(MemoryArena, EmptyArenaHasNoParagraph) {
    MemoryArena arena(0);
    const Allocation a = arena.allocate(4096);
    EXPECT_FALSE(a.ok());
    EXPECT_EQ(a.largest_paras, 0);
}
