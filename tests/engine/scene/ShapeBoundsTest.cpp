#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshShape.h"
#include "engine/scene/ShapeBounds.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

namespace {

// A root with a 2 x 2 x 2 box at x 0, a 1-unit box at x 5 under a "Skip" node, a shadow 8 units wide and
// an inactive box far away; a camera looking along +z at 40 pixels a unit on a 400 x 400 screen.
class ShapeBoundsTest : public testing_support::GameTest {
protected:
    ShapeBoundsTest()
    {
        engine::Platform().screenWidth = 400;
        engine::Platform().screenHeight = 400;
        engine::GameObject* cam = world->CreateObject("Camera");
        cam->transform.SetPosition({0.0f, 0.0f, -10.0f});
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 5.0f;
        root = world->CreateObject("Root");
        Shape("Box", {0, 0, 0}, {2, 2, 2}, &root->transform);
        engine::GameObject* skip = world->CreateObject("Skip", &root->transform);
        Shape("Far", {5, 0, 0}, {1, 1, 1}, &skip->transform);
        Shape("Shadow", {0, -1, 0}, {8, 1, 8}, &root->transform)->shape = engine::ShapeKind::Blob;
        Shape("Off", {-30, 0, 0}, {1, 1, 1}, &root->transform)->gameObject->SetActive(false);
    }
    engine::MeshShape* Shape(const char* name, engine::Vec3 at, engine::Vec3 size, engine::Transform* parent)
    {
        engine::GameObject* go = world->CreateObject(name, parent);
        go->transform.SetPosition(at);
        auto* shape = go->AddComponent<engine::MeshShape>();
        shape->size = size;
        return shape;
    }
    static bool IsSkip(const engine::Transform& t) { return t.gameObject->name == "Skip"; }

    engine::Camera* camera = nullptr;
    engine::GameObject* root = nullptr;
};

TEST_F(ShapeBoundsTest, CoverTheActiveSolidsButNotShadowsOrSkippedSubtrees)
{
    const auto all = engine::ShapeScreenBounds(*camera, root->transform);
    ASSERT_TRUE(all);
    // From the box's left edge (x -1: 160 px) to the far box's right edge (x 5.5: 420 px); y from -1 to 1.
    EXPECT_NEAR(all->x, 160.0f, 0.01f);
    EXPECT_NEAR(all->x + all->width, 420.0f, 0.01f);
    EXPECT_NEAR(all->y, 160.0f, 0.01f);
    EXPECT_NEAR(all->height, 80.0f, 0.01f);
    const auto box = engine::ShapeScreenBounds(*camera, root->transform, IsSkip);
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->width, 80.0f, 0.01f);

    const auto ground = engine::ShapeGroundBox(root->transform, IsSkip);
    ASSERT_TRUE(ground);
    EXPECT_FLOAT_EQ(ground->minX, -1.0f);
    EXPECT_FLOAT_EQ(ground->maxZ, 1.0f);
    EXPECT_EQ(engine::ShapeGroundBoxes(root->transform).size(), 2u);   // the box and the far box
}

TEST_F(ShapeBoundsTest, AnInactiveRootHasNoBounds)
{
    root->SetActive(false);
    EXPECT_FALSE(engine::ShapeScreenBounds(*camera, root->transform));
    EXPECT_FALSE(engine::ShapeGroundBox(root->transform));
    EXPECT_TRUE(engine::ShapeGroundBoxes(root->transform).empty());
}

TEST(GroundBox, OverlapsOnlyWhenBothAxesOverlap)
{
    const engine::GroundBox a{0, 2, 0, 2};
    EXPECT_TRUE(a.Overlaps({1, 3, 1, 3}));
    EXPECT_FALSE(a.Overlaps({2, 3, 0, 2}));   // touching edges do not overlap
    EXPECT_FALSE(a.Overlaps({1, 3, 5, 6}));
}

}  // namespace
