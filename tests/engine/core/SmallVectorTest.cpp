/*
 * Tests a vector that holds up to four ints inside the object and moves them to the heap beyond
 * that. One helper copies the contents out for comparison and the other tells from the data
 * address where they live, so a test can check both the values and the storage. The cases run
 * through growth, clearing, assigning, copying and moving, mostly with one length on each side of
 * the limit of four, since the two kinds of storage take different paths.
 */
#include "engine/core/SmallVector.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace {

using Small = engine::SmallVector<int, 4>;

std::vector<int> Values(std::span<const int> v) { return {v.begin(), v.end()}; }

// True when `v`'s values live inside the object itself, not on the heap.
bool Inline(const Small& v)
{
    // Compared as bytes: the inline values lie within the sizeof v bytes that start at the
    // object's address, and a heap block lies outside them.
    const auto* object = reinterpret_cast<const char*>(&v);
    const auto* data = reinterpret_cast<const char*>(v.data());
    return data >= object && data < object + sizeof v;
}

TEST(SmallVector, KeepsItsValuesInOrderAcrossTheStepPastTheInlineCapacity)
{
    Small v;
    std::vector<int> expected;
    // Eleven values cross the limit of four and go on well past it, so growth on the heap is
    // covered too.
    for (int i = 0; i < 11; ++i) {
        v.push_back(i * 10);
        expected.push_back(i * 10);
        ASSERT_EQ(v.size(), expected.size());
        EXPECT_EQ(Values(v), expected) << "after " << i + 1 << " values";
        // i is the index of the value just pushed: the fourth push (i = 3) still fits inside, the
        // fifth (i = 4) is the first on the heap.
        EXPECT_EQ(Inline(v), i < 4) << "after " << i + 1 << " values";
    }
    EXPECT_EQ(v.front(), 0);
    EXPECT_EQ(v.back(), 100);
    EXPECT_GE(v.heapCapacity(), 11u);
}

TEST(SmallVector, UpToItsInlineCapacityNeedsNoHeap)
{
    Small v{1, 2, 3, 4};
    EXPECT_TRUE(Inline(v));
    EXPECT_EQ(v.heapCapacity(), 0u);
    // Asking for exactly the inline capacity must not allocate.
    v.reserve(4);
    EXPECT_EQ(v.heapCapacity(), 0u);
    v.reserve(9);   // beyond it: the values move to the heap at once
    EXPECT_FALSE(Inline(v));
    EXPECT_GE(v.heapCapacity(), 9u);
    EXPECT_EQ(Values(v), (std::vector<int>{1, 2, 3, 4}));
}

TEST(SmallVector, PushingOneOfItsOwnValuesAtTheSpillCopiesTheRightValue)
{
    // Full at four values, so the very next push spills.
    Small v{7, 8, 9, 10};
    v.push_back(v[0]);   // the reference points into the inline values the spill copies away
    v.push_back(v[4]);   // and now into the heap, which may grow under it
    EXPECT_EQ(Values(v), (std::vector<int>{7, 8, 9, 10, 7, 7}));
}

TEST(SmallVector, ClearReturnsToTheInlineValuesAndKeepsTheHeapForTheNextTime)
{
    Small v{1, 2, 3, 4, 5, 6};
    const std::size_t capacity = v.heapCapacity();
    const int* heapData = v.data();
    v.clear();
    EXPECT_TRUE(v.empty());
    EXPECT_TRUE(Inline(v));
    EXPECT_EQ(v.heapCapacity(), capacity);
    v.push_back(1);
    EXPECT_TRUE(Inline(v));
    // The fifth value spills again, this time into the block kept by clear, which already had room
    // for six.
    for (int i = 2; i <= 6; ++i)
        v.push_back(i);
    EXPECT_EQ(v.data(), heapData);   // the kept storage, no new allocation
    EXPECT_EQ(Values(v), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(SmallVector, AssignReplacesEverythingFromASpan)
{
    Small v{1, 2, 3, 4, 5};
    const std::vector<int> shorter{8, 9};
    // The storage follows the new size, not the old place: two values go back inside although five
    // were on the heap.
    v.assign(shorter);
    EXPECT_EQ(Values(v), shorter);
    EXPECT_TRUE(Inline(v));
    const std::vector<int> longer{1, 2, 3, 4, 5, 6, 7};
    v.assign(longer);
    EXPECT_EQ(Values(v), longer);
    const Small fromSpan{std::span<const int>(longer)};
    EXPECT_EQ(Values(fromSpan), longer);
}

TEST(SmallVector, ACopyOwnsItsValues)
{
    // Two values stay inline and six are on the heap, where a copy that shared the pointer would
    // show.
    for (const std::vector<int>& values : {std::vector<int>{1, 2}, std::vector<int>{1, 2, 3, 4, 5, 6}}) {
        SCOPED_TRACE(values.size());
        Small original(values);
        Small copy(original);
        copy[0] = 99;
        EXPECT_EQ(original[0], 1);
        EXPECT_NE(copy.data(), original.data());
        Small assigned;
        assigned = original;
        // Growing the source after the assignment must not reach the assigned copy.
        original.push_back(42);
        EXPECT_EQ(Values(assigned), values);
        std::vector<int> changed = values;
        changed[0] = 99;
        EXPECT_EQ(Values(copy), changed);
    }
}

// Moves of a short and of a long vector, by construction and by assignment.
struct MoveCase {
    int values;
    bool assign;
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.values << " values, " << (c.assign ? "assigned" : "constructed"); }

class SmallVectorMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(SmallVectorMove, TakesTheValuesAndLeavesTheSourceEmptyAndUsable)
{
    Small source;
    std::vector<int> expected;
    for (int i = 0; i < GetParam().values; ++i) {
        source.push_back(i + 1);
        expected.push_back(i + 1);
    }
    // Both are noted before the move, as the emptied source no longer tells where its values were.
    const int* heapData = source.data();
    const bool wasInline = Inline(source);

    // Left empty so that each branch can build the target its own way once the source is filled.
    std::optional<Small> target;
    if (GetParam().assign) {
        target.emplace(Small{-1, -2, -3, -4, -5});   // on the heap itself: the assignment lets go of that
        *target = std::move(source);
    } else {
        target.emplace(std::move(source));
    }
    EXPECT_EQ(Values(*target), expected);
    // Inline values are part of the source object itself, so only a heap block can keep its
    // address.
    if (!wasInline) {
        EXPECT_EQ(target->data(), heapData) << "a long vector's storage is handed over, not copied";
    }
    EXPECT_EQ(Inline(*target), wasInline);

    EXPECT_TRUE(source.empty());
    EXPECT_EQ(source.size(), 0u);
    EXPECT_EQ(source.begin(), source.end());
    source.push_back(7);
    EXPECT_EQ(Values(source), (std::vector<int>{7}));
}

// Three values stay inline and nine are on the heap, each moved both ways.
INSTANTIATE_TEST_SUITE_P(ShortAndLong, SmallVectorMove,
                         ::testing::Values(MoveCase{3, false}, MoveCase{3, true}, MoveCase{9, false},
                                           MoveCase{9, true}));

TEST(SmallVector, ASelfMoveKeepsTheValues)
{
    Small v{1, 2, 3, 4, 5};
    // A second name for the same vector; compilers commonly warn about a self-move written out
    // directly.
    Small& same = v;
    v = std::move(same);
    EXPECT_EQ(Values(v), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(SmallVector, AVectorOfThemSurvivesItsOwnGrowth)
{
    // Reallocating the outer vector moves every inner one, as the tween runner's slots do.
    std::vector<Small> all;
    for (int i = 0; i < 40; ++i) {
        Small inner;
        // Lengths run from 1 to 9 and start over, mixing inline and heap vectors. For i = 13 there
        // are 13 % 9 + 1 = 5 values, 1300 to 1304.
        for (int k = 0; k <= i % 9; ++k)
            inner.push_back(i * 100 + k);
        all.push_back(std::move(inner));
        EXPECT_TRUE(inner.empty());
    }
    for (int i = 0; i < 40; ++i) {
        ASSERT_EQ(all[static_cast<std::size_t>(i)].size(), static_cast<std::size_t>(i % 9 + 1)) << i;
        EXPECT_EQ(all[static_cast<std::size_t>(i)].back(), i * 100 + i % 9) << i;
    }
}

}  // namespace
