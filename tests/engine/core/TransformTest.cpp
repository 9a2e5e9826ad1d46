/*
 * Tests how a transform's local values, its parents and its cached world pose work together. A
 * typical test builds a short chain, reads a world value so that the caches are filled, changes
 * one node and reads another. That order matters, because without the first read a change that
 * failed to reach the nodes below would go unnoticed. Further tests cover reparenting, Euler
 * angles, lookup by path, sibling order and the shortcut for parents that neither turn nor scale.
 */
#include "engine/core/GameObject.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

using engine::Vec3;

namespace {

class TransformTest : public testing_support::GameTest {
protected:
    // Without a parent the object becomes a root of the world.
    engine::GameObject* Make(const char* name, engine::GameObject* parent = nullptr)
    {
        return world->CreateObject(name, parent ? &parent->transform : nullptr);
    }
};

// The tolerance is absolute and applies to each component by itself. Angles worked out from a
// rotation get a wider one from their callers.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TransformTest, WorldPositionComposesParentScaleRotationAndPosition)
{
    auto* parent = Make("parent");
    parent->transform.SetLocalPosition({10, 0, 0});
    parent->transform.SetLocalEulerAngles({0, 90, 0});
    parent->transform.SetLocalScale({2, 2, 2});
    auto* child = Make("child", parent);
    child->transform.SetLocalPosition({0, 0, 1});
    // +Z turned 90 degrees about Y points along +X; scaled by 2.
    ExpectNear(child->transform.Position(), {12, 0, 0});
    // A direction takes the parent's turn but not its scale or position, so the length stays 1
    // despite the scale of 2.
    ExpectNear(child->transform.Forward(), {1, 0, 0});
}

TEST_F(TransformTest, MovingAParentMovesCachedChildren)
{
    auto* parent = Make("parent");
    auto* child = Make("child", parent);
    child->transform.SetLocalPosition({1, 2, 3});
    // This read fills the child's cache; the next one must not return it after the parent has
    // moved.
    ExpectNear(child->transform.Position(), {1, 2, 3});
    parent->transform.SetPosition({5, 0, 0});
    ExpectNear(child->transform.Position(), {6, 2, 3});
}

TEST_F(TransformTest, EveryChangeMovesTheVersionOfTheNodeAndOfEveryDescendantSinceItWasLastRead)
{
    auto* parent = Make("parent");
    auto* child = Make("child", parent);
    auto* grandchild = Make("grandchild", child);
    ExpectNear(grandchild->transform.Position(), {0, 0, 0});   // read: the whole chain is clean now
    const unsigned parentBefore = parent->transform.Version();
    // Taken after the read, so any later difference comes from the changes below.
    const unsigned grandchildBefore = grandchild->transform.Version();

    parent->transform.SetPosition({1, 0, 0});
    parent->transform.SetPosition({2, 0, 0});   // already dirty: only its own version moves again
    // The node's own version counts each of the two changes. The grandchild need only differ from
    // its last read, so its check asks for greater and not for an exact step.
    EXPECT_EQ(parent->transform.Version(), parentBefore + 2);
    EXPECT_GT(grandchild->transform.Version(), grandchildBefore);
    ExpectNear(grandchild->transform.Position(), {2, 0, 0});

    // The read just above made the chain clean again, so a change in the middle must move the
    // version once more.
    const unsigned grandchildRead = grandchild->transform.Version();
    child->transform.SetLocalPosition({0, 3, 0});
    EXPECT_GT(grandchild->transform.Version(), grandchildRead);
    ExpectNear(grandchild->transform.Position(), {2, 3, 0});
    // Changes travel downwards only: moving the child leaves the parent where it was.
    ExpectNear(parent->transform.Position(), {2, 0, 0});
}

template <class T>
bool SameBits(const T& a, const T& b)
{
    // Compares bytes, so +0 and -0 count as different where == would call them equal. It suits
    // types made of plain floats; padding bytes would make equal values differ.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Below a turned or scaled parent a node keeps the turned part of its offset while only the parent moves;
// any other change works it out again. After each change the chain reads bit for bit as one built fresh with
// the same local values.
TEST_F(TransformTest, BelowATurnedParentEveryChangeReadsAsAChainBuiltFresh)
{
    auto* parent = Make("parent");
    auto* child = Make("child", parent);
    auto* grandchild = Make("grandchild", child);
    parent->transform.SetLocalEulerAngles({0, 30, 0});
    parent->transform.SetLocalScale({2, 2, 2});
    child->transform.SetLocalPosition({1, 0.5f, -3});
    child->transform.SetLocalEulerAngles({10, 0, 0});
    grandchild->transform.SetLocalPosition({0.25f, 1, 0});
    // Kept as a quaternion so that turning back restores the very same bits, with no new
    // conversion from angles.
    const engine::Quat turn = parent->transform.LocalRotation();

    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The changes add up: each starts from the state the last one left, with caches filled by the
    // comparison after it. Reordering them changes which cached values are put to the test, such
    // as a move of the parent right after another move or right after a reparenting.
    const Change changes[] = {
        {"parent moves", [&] { parent->transform.SetLocalPosition({3, 1, 0}); }},
        {"parent moves again", [&] { parent->transform.SetPosition({-2, 0, 7}); }},
        {"parent turns", [&] { parent->transform.SetLocalEulerAngles({0, 45, 5}); }},
        {"parent turns back", [&] { parent->transform.SetLocalRotation(turn); }},
        {"parent's turn gains a negative zero",
         [&] { parent->transform.SetLocalRotation({-0.0f, turn.y, turn.z, turn.w}); }},
        {"parent scales", [&] { parent->transform.SetLocalScale({2, 3, 2}); }},
        {"child moves", [&] { child->transform.SetLocalPosition({0, 2, 1}); }},
        {"child turns", [&] { child->transform.SetLocalRotation(engine::Quat::FromEuler({0, 0, 20})); }},
        {"child scales", [&] { child->transform.SetLocalScale({1, 0.5f, 1}); }},
        {"grandchild moves", [&] { grandchild->transform.SetLocalPosition({1, 1, 1}); }},
        {"child leaves and comes back", [&] {
             // Both calls keep the local values, so the child ends with the same numbers under the
             // same parent, but in between it had none.
             child->transform.SetParent(nullptr, false);
             child->transform.SetParent(&parent->transform, false);
         }},
        {"parent moves once more", [&] { parent->transform.SetLocalPosition({0, 0, 1}); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply();
        // A new chain is built in every round, because one used before would bring caches of its
        // own.
        auto* freshParent = Make("freshParent");
        auto* freshChild = Make("freshChild", freshParent);
        auto* freshGrandchild = Make("freshGrandchild", freshChild);
        const engine::GameObject* kept[] = {parent, child, grandchild};
        engine::GameObject* fresh[] = {freshParent, freshChild, freshGrandchild};
        // All local values are copied before any world value of the new chain is read, so its
        // poses are worked out from the final values alone.
        for (int i = 0; i < 3; ++i) {
            fresh[i]->transform.SetLocalPosition(kept[i]->transform.LocalPosition());
            fresh[i]->transform.SetLocalRotation(kept[i]->transform.LocalRotation());
            fresh[i]->transform.SetLocalScale(kept[i]->transform.LocalScale());
        }
        // Starts below the root: index 0 has no parent, and so no offset turned by one.
        for (int i = 1; i < 3; ++i) {
            // Exact bits and no tolerance: a kept offset must equal the one worked out again, down
            // to the last rounding and the sign of a zero.
            EXPECT_TRUE(SameBits(kept[i]->transform.Position(), fresh[i]->transform.Position())) << i;
            EXPECT_TRUE(SameBits(kept[i]->transform.Rotation(), fresh[i]->transform.Rotation())) << i;
            EXPECT_TRUE(SameBits(kept[i]->transform.LossyScale(), fresh[i]->transform.LossyScale())) << i;
        }
    }
}

TEST_F(TransformTest, SetParentKeepsWorldPositionOrLocalAsAsked)
{
    auto* a = Make("a");
    a->transform.SetPosition({3, 0, 0});
    auto* b = Make("b");
    b->transform.SetPosition({1, 1, 1});
    // Keeping the world position rewrites the local one: 1 - 3 = -2 on x.
    b->transform.SetParent(&a->transform, true);
    ExpectNear(b->transform.Position(), {1, 1, 1});
    ExpectNear(b->transform.LocalPosition(), {-2, 1, 1});

    auto* c = Make("c");
    c->transform.SetLocalPosition({1, 1, 1});
    // Keeping the local position moves the node in the world: 3 + 1 = 4 on x.
    c->transform.SetParent(&a->transform, false);
    ExpectNear(c->transform.Position(), {4, 1, 1});
}

TEST_F(TransformTest, SetParentRefusesCycles)
{
    auto* a = Make("a");
    auto* b = Make("b", a);
    // b is already below a, so accepting this would close a loop without a root. The call changes
    // nothing: a stays a root and b stays its child.
    a->transform.SetParent(&b->transform);
    EXPECT_EQ(a->transform.Parent(), nullptr);
    EXPECT_EQ(b->transform.Parent(), &a->transform);
}

TEST_F(TransformTest, EulerAnglesReadBackAsSet)
{
    auto* a = Make("a");
    a->transform.SetLocalEulerAngles({90, 0, 0});
    ExpectNear(a->transform.LocalEulerAngles(), {90, 0, 0});
    // From here on a rotation is set and not angles, so the angles read back have to be worked out
    // from it, hence the wider tolerance.
    a->transform.SetLocalRotation(engine::Quat::FromEuler({10, 20, 30}));
    ExpectNear(a->transform.LocalEulerAngles(), {10, 20, 30}, 1e-3f);
    a->transform.SetLocalRotation(engine::Quat::FromEuler({-10, 0, 0}));
    // Angles worked out this way come back from 0 upwards: -10 reads as 360 - 10 = 350.
    ExpectNear(a->transform.LocalEulerAngles(), {350, 0, 0}, 1e-3f);
}

TEST_F(TransformTest, FindBySlashPathAndChildIndex)
{
    auto* root = Make("Root");
    auto* bg = Make("BG", root);
    Make("first", bg);
    auto* second = Make("second", bg);
    auto* deep = Make("btnUp", second);

    // The path starts below the node it is asked of, so it does not name "Root" itself.
    EXPECT_EQ(root->transform.Find("BG/second/btnUp"), &deep->transform);
    // "#1" picks a child by index counted from zero, here "second", and can be mixed with names.
    EXPECT_EQ(root->transform.Find("BG/#1/btnUp"), &deep->transform);
    // "BG" has children 0 and 1 only. An index past the end, an unknown name and a "#" without a
    // number all give null.
    EXPECT_EQ(root->transform.Find("BG/#2"), nullptr);
    EXPECT_EQ(root->transform.Find("BG/missing"), nullptr);
    EXPECT_EQ(root->transform.Find("BG/#x"), nullptr);
    // Asked of the world, the path begins with the name of a root object.
    EXPECT_EQ(world->FindPath("Root/BG/#0")->gameObject->name, "first");
}

TEST_F(TransformTest, SiblingOrderCanBeChanged)
{
    auto* root = Make("root");
    auto* a = Make("a", root);
    auto* b = Make("b", root);
    auto* c = Make("c", root);
    // The order is now c, a, b, which puts a at index 1.
    c->transform.SetAsFirstSibling();
    EXPECT_EQ(root->transform.GetChild(0), &c->transform);
    EXPECT_EQ(a->transform.GetSiblingIndex(), 1);
    // The order is now c, b, a: the nodes behind the moved one close up.
    a->transform.SetAsLastSibling();
    EXPECT_EQ(root->transform.GetChild(1), &b->transform);
    EXPECT_EQ(root->transform.GetChild(2), &a->transform);
}

// A parent counts as unturned and unscaled by the values of its rotation and scale, as float comparisons see
// them: negative zeros are zeros, and w = -1 (the same turn) is not one. The two ways of moving a point in
// differ in the sign of a zero: an unturned parent leaves -0 as it is, the rotation turns it into +0.
struct PlainCase {
    const char* name;
    engine::Quat rotation;
    Vec3 scale;
    // True when the parent is expected to take the way that only translates.
    bool plain;
};

class TransformPlainParent : public testing_support::GameTest, public ::testing::WithParamInterface<PlainCase> {};

TEST_P(TransformPlainParent, MovesPointsInByTranslationOnlyWhenUnturnedAndUnscaled)
{
    const PlainCase& c = GetParam();
    auto* parent = world->CreateObject("parent");
    parent->transform.SetLocalRotation(c.rotation);
    parent->transform.SetLocalScale(c.scale);
    auto* child = world->CreateObject("child", &parent->transform);

    // The parent sits at the origin, so plain translation gives -0 - 0 = -0 on x and keeps the
    // sign.
    child->transform.SetPosition({-0.0f, 1.0f, 2.0f});
    // signbit is needed here, since -0 == 0 holds and a comparison could not tell the two ways
    // apart.
    EXPECT_EQ(std::signbit(child->transform.LocalPosition().x), c.plain);
    // The numbers are checked under plain parents alone, as a scale changes them: a z scale of 2
    // turns z 2 into 1.
    if (c.plain) {
        EXPECT_EQ(child->transform.LocalPosition(), (Vec3{-0.0f, 1.0f, 2.0f}));
    }
}

// The mirrored parent has a scale of size 1 on each axis, so a test of the size alone would
// wrongly take it for plain.
INSTANTIATE_TEST_SUITE_P(
    Parents, TransformPlainParent,
    ::testing::Values(PlainCase{"Identity", {0.0f, 0.0f, 0.0f, 1.0f}, {1, 1, 1}, true},
                      PlainCase{"NegativeZeroAxes", {-0.0f, -0.0f, -0.0f, 1.0f}, {1, 1, 1}, true},
                      PlainCase{"SameTurnWithMinusOne", {0.0f, 0.0f, 0.0f, -1.0f}, {1, 1, 1}, false},
                      PlainCase{"ScaledOnOneAxis", {0.0f, 0.0f, 0.0f, 1.0f}, {1, 1, 2}, false},
                      PlainCase{"MirroredOnOneAxis", {0.0f, 0.0f, 0.0f, 1.0f}, {1, -1, 1}, false}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
