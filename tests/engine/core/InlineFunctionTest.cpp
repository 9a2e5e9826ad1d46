/*
 * Checks a callable wrapper that keeps small targets in its own buffer and puts others on the
 * heap. The typed tests run once with SmallTally and once with LargeTally, so that both kinds of
 * storage obey the same rules for moving, calling and destroying. The plain tests cover arguments,
 * captured state, what besides size sends a target to the heap, and empty wrappers.
 */
#include "engine/core/InlineFunction.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

namespace {

using Action = engine::InlineFunction<void()>;

// Counts its own constructions and destructions, so a test can see that every copy made is destroyed once.
// `Padding` bytes make it small enough for the inline buffer or too large for it.
template <std::size_t Padding>
struct Tally {
    // The counters are static so that all copies of a target add to the same ones. Each Padding
    // value is a type of its own and therefore has its own set.
    static inline int made = 0;
    static inline int destroyed = 0;
    static inline int calls = 0;
    std::array<char, Padding> padding{};

    Tally() { ++made; }
    Tally(const Tally&) { ++made; }
    // The noexcept matters: a target whose move may throw goes to the heap whatever its size, and
    // SmallTally has to stay inline.
    Tally(Tally&&) noexcept { ++made; }
    ~Tally() { ++destroyed; }
    void operator()() const { ++calls; }

    static void Reset() { made = destroyed = calls = 0; }
};
using SmallTally = Tally<8>;
using LargeTally = Tally<200>;

template <class T>
class InlineFunctionTargets : public ::testing::Test {
protected:
    // The counters outlive a test, so each one starts by zeroing those of its own type.
    void SetUp() override { T::Reset(); }
};
using TargetSizes = ::testing::Types<SmallTally, LargeTally>;
TYPED_TEST_SUITE(InlineFunctionTargets, TargetSizes);

TYPED_TEST(InlineFunctionTargets, KeepsSmallTargetsInlineAndLargeOnesOnTheHeap)
{
    const Action action{TypeParam{}};
    // The inner parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_EQ(action.IsInline(), (std::is_same_v<TypeParam, SmallTally>));
    action();
    action();
    EXPECT_EQ(TypeParam::calls, 2);
}

TYPED_TEST(InlineFunctionTargets, MovingHandsOverTheTargetAndEmptiesTheSource)
{
    Action first{TypeParam{}};
    Action second = std::move(first);
    EXPECT_FALSE(first);   // NOLINT(bugprone-use-after-move): the moved-from state is part of the contract
    ASSERT_TRUE(second);
    second();
    Action third;
    third = std::move(second);
    EXPECT_FALSE(second);   // NOLINT(bugprone-use-after-move)
    third();
    // One call went through second and one through third; the static counter adds them up although
    // the target changed holders in between.
    EXPECT_EQ(TypeParam::calls, 2);
}

TYPED_TEST(InlineFunctionTargets, DestroysEveryTargetItMadeExactlyOnce)
{
    {
        Action a{TypeParam{}};
        Action b = std::move(a);
        Action c{TypeParam{}};
        c = std::move(b);   // c's own target goes here
        Action d{TypeParam{}};
        d = nullptr;        // and d's here
        Action e = std::move(c);
        e = std::move(e);   // a self-move keeps the target
        EXPECT_TRUE(e);
        // The target made for a has travelled through b and c into e. Those made for c and d are
        // gone, and so are all temporaries, so exactly one is alive however many moves it took.
        EXPECT_EQ(TypeParam::made - TypeParam::destroyed, 1);
    }
    // Without this the equality below would also hold with zero on both sides.
    EXPECT_GT(TypeParam::made, 0);
    EXPECT_EQ(TypeParam::made, TypeParam::destroyed);
}

TEST(InlineFunction, CallsWithArgumentsAndReturnsTheResult)
{
    int base = 10;
    // base is captured by reference, so the stored target sees the later change: 10 + 1 + 2 = 13,
    // then 20 + 1 + 2 = 23.
    engine::InlineFunction<int(int, int)> add = [&base](int a, int b) { return base + a + b; };
    EXPECT_EQ(add(1, 2), 13);
    base = 20;
    EXPECT_EQ(add(1, 2), 23);
}

TEST(InlineFunction, HoldsMoveOnlyCaptures)
{
    auto owned = std::make_unique<int>(7);
    int seen = 0;
    // The unique_ptr makes this lambda impossible to copy, so the line compiles only while storing
    // a target needs no copy.
    Action action = [value = std::move(owned), &seen] { seen = *value; };
    EXPECT_TRUE(action.IsInline());
    Action moved = std::move(action);
    moved();
    EXPECT_EQ(seen, 7);
}

TEST(InlineFunction, MutableTargetsKeepTheirStateBetweenCalls)
{
    // The first call makes n 1 and the second makes it 2. Calling a fresh copy of the target each
    // time would give 1 again.
    engine::InlineFunction<int()> counter = [n = 0]() mutable { return ++n; };
    counter();
    EXPECT_EQ(counter(), 2);
}

TEST(InlineFunction, TargetThatMayThrowWhenMovedGoesToTheHeap)
{
    struct ThrowingMove {
        ThrowingMove() = default;
        // The type has no members, so its size cannot be what sends it to the heap; only this
        // noexcept(false) can.
        ThrowingMove(ThrowingMove&&) noexcept(false) {}
        void operator()() const {}
    };
    const Action action{ThrowingMove{}};
    EXPECT_TRUE(action);
    EXPECT_FALSE(action.IsInline());
}

TEST(InlineFunction, OveralignedTargetGoesToTheHeap)
{
    struct alignas(32) Wide {
        float lanes[8]{};
        float operator()() const { return lanes[0] + 1.0f; }
    };
    const engine::InlineFunction<float()> f{Wide{}};
    EXPECT_FALSE(f.IsInline());
    EXPECT_EQ(f(), 1.0f);
}

void Nothing() {}

TEST(InlineFunction, EmptyOnesAreFalseAndThrowWhenCalled)
{
    void (*nullFunction)() = nullptr;
    std::function<void()> emptyStd;
    // The last two are built from something callable by type that holds no function. They must
    // count as empty, not as targets that fail later when called.
    const Action empties[] = {Action{}, Action{nullptr}, Action{nullFunction}, Action{emptyStd}};
    for (const Action& empty : empties) {
        EXPECT_FALSE(empty);
        EXPECT_THROW(empty(), std::bad_function_call);
    }
    EXPECT_TRUE(Action{&Nothing});
    EXPECT_TRUE(Action{std::function<void()>(&Nothing)});
}

TEST(InlineFunction, ActionThatResetsItsOwnHolderFindsItEmpty)
{
    // The holder is cleared before the old target is destroyed, so a target's destructor that looks at the
    // holder sees no target rather than a half-destroyed one.
    struct Probe {
        Action* holder;
        bool* sawEmpty;
        Probe(Action* h, bool* s) : holder(h), sawEmpty(s) {}
        // Clearing the source's holder leaves one probe that reports, the one that ends up in the
        // wrapper. The moved-from temporaries are destroyed without touching sawEmpty.
        Probe(Probe&& o) noexcept : holder(std::exchange(o.holder, nullptr)), sawEmpty(o.sawEmpty) {}
        ~Probe()
        {
            if (holder)
                *sawEmpty = !*holder;
        }
        void operator()() const {}
    };
    Action holder;
    bool sawEmpty = false;
    holder = Action{Probe{&holder, &sawEmpty}};
    // The stored probe is destroyed inside this assignment and reads holder from its destructor
    // while the assignment is still running.
    holder = nullptr;
    EXPECT_TRUE(sawEmpty);
}

}  // namespace
