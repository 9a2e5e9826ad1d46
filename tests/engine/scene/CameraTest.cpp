/*
 * Checks which camera Camera::Main picks as cameras are added, switched off, destroyed or left in
 * another world. Tests create cameras through a small helper and ask again after each change,
 * without stepping the world, so the answer has to be up to date at once.
 */
#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <memory>

using engine::Camera;

namespace {

class CameraMainTest : public testing_support::GameTest {
protected:
    // The tag sits on the game object, not on the camera, and decides whether Main prefers it.
    Camera* Add(const char* name, const char* tag = "Untagged")
    {
        engine::GameObject* go = world->CreateObject(name);
        go->tag = tag;
        return go->AddComponent<Camera>();
    }
};

TEST_F(CameraMainTest, PrefersTheFirstTaggedCameraElseTheFirstActiveOne)
{
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* plain = Add("Plain");
    Camera* second = Add("Second");
    EXPECT_EQ(Camera::Main(), plain);
    Camera* tagged = Add("Tagged", "MainCamera");
    Add("Tagged too", "MainCamera");
    // A tagged camera wins though two plain ones were created earlier; between two tagged ones the
    // earlier wins.
    EXPECT_EQ(Camera::Main(), tagged);

    tagged->gameObject->SetActive(false);
    EXPECT_NE(Camera::Main(), tagged);
    EXPECT_EQ(Camera::Main()->gameObject->name, "Tagged too");
    tagged->gameObject->SetActive(true);
    // Coming back puts it ahead of "Tagged too" again, so being switched off does not cost a
    // camera its place.
    EXPECT_EQ(Camera::Main(), tagged);

    // A disabled component and an inactive object both rule a camera out. With both tagged ones
    // and the first plain one gone, the choice falls to the second.
    tagged->SetEnabled(false);
    plain->SetEnabled(false);
    world->FindRoot("Tagged too")->SetActive(false);
    EXPECT_EQ(Camera::Main(), second);
}

TEST_F(CameraMainTest, ForgetsDestroyedCamerasAndThoseOfOtherWorlds)
{
    Camera* tagged = Add("Tagged", "MainCamera");
    Camera* plain = Add("Plain");
    world->Destroy(tagged->gameObject);
    EXPECT_EQ(Camera::Main(), plain);
    // Removing only the component is enough, even though its object lives on.
    plain->gameObject->DestroyComponent(plain);
    EXPECT_EQ(Camera::Main(), nullptr);

    Camera* here = Add("Here");
    {
        // The inner scope destroys this world before the last check. Its camera is tagged and the
        // one outside is not, so a search across all worlds would pick the wrong one.
        engine::World other;
        other.MakeCurrent();
        other.CreateObject("There")->tag = "MainCamera";
        Camera* there = other.FindRoot("There")->AddComponent<Camera>();
        EXPECT_EQ(Camera::Main(), there);
        // The outer world becomes current again before the other one is destroyed, so the current
        // world is never one that has gone.
        world->MakeCurrent();
        EXPECT_EQ(Camera::Main(), here);
    }
    EXPECT_EQ(Camera::Main(), here);
}

}  // namespace
