/*
 * Checks that a node marked with PoseLater is brought up to date by the world's late poser at the
 * first read that depends on its world pose, and not before. The fixture builds a small tree,
 * registers a poser and marks the middle node last. The parameterised test tries one kind of read
 * at a time, while the two plain tests cover reads that must not pose and the version change that
 * marking makes. The poser receives only the world, so it reaches its node and its counter through
 * file-level variables that the fixture sets anew for each test.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <ostream>

namespace {

using engine::Transform;
using engine::Vec3;

// The late poser of these tests: it counts its runs and moves the late node up to y 2, as an animator would.
int poses = 0;
Transform* lateNode = nullptr;

void PoseTheLateNode(engine::World&)
{
    ++poses;
    // Null once a fixture is gone, so a poser run after that cannot touch a freed node.
    if (lateNode)
        lateNode->SetLocalPosition({0, 2, 0});
}

// A node posed late, under a plain root, with a child and a grandchild; and an unrelated node beside it.
class PoseLaterTest : public testing_support::GameTest {
protected:
    // Initialised in the order written, as each object needs the transform of one above it.
    engine::GameObject* root = world->CreateObject("root");
    engine::GameObject* node = world->CreateObject("node", &root->transform);
    engine::GameObject* child = world->CreateObject("child", &node->transform);
    engine::GameObject* grandchild = world->CreateObject("grandchild", &child->transform);
    engine::GameObject* beside = world->CreateObject("beside", &root->transform);

    PoseLaterTest()
    {
        poses = 0;
        lateNode = &node->transform;
        child->transform.SetLocalPosition({0, 1, 0});
        world->SetLatePoser(&PoseTheLateNode);
        (void)grandchild->transform.Position();   // everything up to date before the node falls behind
        (void)beside->transform.Position();
        // Marked last: the reads above cached the tree with the node at y 0, so a read that
        // skipped the poser would give 0 for the node and 1 for the child instead of 2 and 3.
        node->transform.PoseLater();
    }
    ~PoseLaterTest() override { lateNode = nullptr; }
};

struct WorldRead {
    const char* name;
    // Each case gets all three nodes and uses the one it needs.
    std::function<float(engine::GameObject& node, engine::GameObject& child, engine::GameObject& grandchild)> read;
    float posed;   // what it reads once the node is at y 2
};

void PrintTo(const WorldRead& read, std::ostream* out) { *out << read.name; }

class PoseLaterReads : public PoseLaterTest, public ::testing::WithParamInterface<WorldRead> {};

TEST_P(PoseLaterReads, PoseTheNodeFirstAndOnlyOnce)
{
    const auto& read = GetParam().read;
    EXPECT_FLOAT_EQ(read(*node, *child, *grandchild), GetParam().posed);
    EXPECT_EQ(poses, 1);
    EXPECT_FLOAT_EQ(read(*node, *child, *grandchild), GetParam().posed);
    EXPECT_EQ(poses, 1);   // posed until it is marked again
    // The next read must run the poser again, although the node already stands at y 2.
    node->transform.PoseLater();
    (void)read(*node, *child, *grandchild);
    EXPECT_EQ(poses, 2);
}

// With the node at y 2 the child is at 2 + 1 = 3, and so is the grandchild, whose forward z of 1
// makes 4. Rotation and scale read 1 posed or not, so there only the count of runs shows that the
// poser ran.
INSTANTIATE_TEST_SUITE_P(
    Reads, PoseLaterReads,
    ::testing::Values(
        WorldRead{"Position", [](auto& n, auto&, auto&) { return n.transform.Position().y; }, 2.0f},
        WorldRead{"Rotation", [](auto& n, auto&, auto&) { return n.transform.Rotation().w; }, 1.0f},
        WorldRead{"LossyScale", [](auto& n, auto&, auto&) { return n.transform.LossyScale().y; }, 1.0f},
        WorldRead{"TransformPoint", [](auto& n, auto&, auto&) { return n.transform.TransformPoint({0, 1, 0}).y; }, 3.0f},
        WorldRead{"InverseTransformPoint",
                  [](auto& n, auto&, auto&) { return n.transform.InverseTransformPoint({0, 0, 0}).y; }, -2.0f},
        WorldRead{"a child's Position", [](auto&, auto& c, auto&) { return c.transform.Position().y; }, 3.0f},
        WorldRead{"a grandchild's Forward",
                  [](auto&, auto&, auto& g) { return g.transform.Forward().z + g.transform.Position().y; }, 4.0f},
        WorldRead{"a child's SetPosition",
                  [](auto&, auto& c, auto&) {
                      c.transform.SetPosition({0, 5, 0});   // through the node's world pose
                      return c.transform.LocalPosition().y;
                  },
                  3.0f}),
    [](const ::testing::TestParamInfo<WorldRead>& param) {
        // Test names may hold only letters, digits and underscores: "a child's Position" becomes
        // "a_child_s_Position".
        std::string name = param.param.name;
        for (char& c : name)
            if (c == ' ' || c == '\'')
                c = '_';
        return name;
    });

TEST_F(PoseLaterTest, LocalValuesAndOtherNodesLeaveItForLater)
{
    EXPECT_FLOAT_EQ(node->transform.LocalPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(child->transform.LocalPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(beside->transform.Position().y, 0.0f);
    EXPECT_FLOAT_EQ(root->transform.Position().y, 0.0f);
    EXPECT_EQ(poses, 0);
}

TEST_F(PoseLaterTest, MarkingMovesTheVersionsBelowSoCachesOfTheOldPoseAreDropped)
{
    (void)grandchild->transform.Position();
    ASSERT_EQ(poses, 1);
    const unsigned before = grandchild->transform.Version();
    node->transform.PoseLater();
    // Version answers without posing: it has moved while the count below stays at 1.
    EXPECT_NE(grandchild->transform.Version(), before);
    EXPECT_EQ(poses, 1);
}

}  // namespace
