/*
 * Checks how game objects are copied from template files, handed out, taken back and handed out
 * again. A Get takes the oldest free object listed under the template's name plus "(Clone)"; when
 * none is free it copies the template, which is loaded at the first need and then found by its
 * name alone. Recycle deactivates an object and lists it under the name it has at that moment, so
 * the name decides which later Get can return it. The pool is a singleton that outlives a test, so
 * the fixture calls Init each time, before any object is asked for.
 */
#include "app/ObjectPool.h"
#include "engine/io/Assets.h"
#include "engine/scene/BoxCollider.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using app::ObjectPool;

class ObjectPoolTest : public testing_support::GameTest {
protected:
    ObjectPoolTest()
    {
        root = std::filesystem::path(::testing::TempDir()) / ("pool-assets-" + std::to_string(::getpid()));
        // A file left by an earlier test would change results: with an old PRChicken_9.json, the
        // first Get of the test for a missing template would succeed.
        std::filesystem::remove_all(root);
        // The position is not zero and the scale is not one, so the tests can tell what a Get
        // keeps from what it resets.
        Write("Prefab/Chicken/PRChicken_0.json",
              R"({"name": "PRChicken_0", "transform": {"position": [1, 2, 3], "scale": [2, 2, 2]},
                  "children": [{"name": "Body"}]})");
        // Same name as the template above but with another child, which shows which of the two
        // files a copy was made from.
        Write("Prefab/Other/PRChicken_0.json", R"({"name": "PRChicken_0", "children": [{"name": "Other"}]})");
        Write("Prefab/Product/Egg.json", R"({"name": "Egg", "active": false})");
        Write("Prefab/coinCount.json", R"({"name": "coinCount"})");
        Write("Prefab/Product/Crate.json", R"({"name": "Crate", "components": [{"type": "BoxCollider"}]})");
        engine::Assets::SetRoot(root);
        ObjectPool::Instance().Init();
        parentA = &world->CreateObject("A")->transform;
        parentB = &world->CreateObject("B")->transform;
        // The offset makes world and local positions differ under this parent. An object at world
        // x 5 that kept its number as a local x would land at 105 here, so a mix-up of the two
        // cannot pass.
        parentB->SetLocalPosition({100, 0, 0});
    }
    ~ObjectPoolTest() override { std::filesystem::remove_all(root); }

    void Write(const std::string& path, const std::string& text)
    {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
    // The last argument is false, so the position and rotation are left alone; the test that
    // resets them calls Get itself.
    engine::GameObject* Chicken(engine::Transform* parent) { return pool().Get("Chicken", "PRChicken_0", parent, false); }
    static ObjectPool& pool() { return ObjectPool::Instance(); }

    std::filesystem::path root;
    engine::Transform* parentA = nullptr;
    engine::Transform* parentB = nullptr;
};

TEST_F(ObjectPoolTest, InitMakesThePoolObject)
{
    engine::GameObject* poolObject = world->FindRoot("Pool");
    ASSERT_NE(poolObject, nullptr);
    EXPECT_EQ(pool().PoolTrans(), &poolObject->transform);
    EXPECT_EQ(pool().GetTrans(), &poolObject->transform);
}

TEST_F(ObjectPoolTest, AFirstGetCopiesTheTemplateUnderTheParent)
{
    engine::GameObject* o = Chicken(parentA);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->name, "PRChicken_0(Clone)");
    EXPECT_TRUE(o->ActiveSelf());
    EXPECT_EQ(o->transform.Parent(), parentA);
    // A new copy takes the template's position as its local position under the parent. A recycled
    // object is placed by another rule, tested below.
    EXPECT_EQ(o->transform.LocalPosition(), (engine::Vec3{1, 2, 3}));
    EXPECT_NE(o->transform.Find("Body"), nullptr);

    engine::GameObject* egg = pool().Get("Product", "Egg", parentA, false);
    ASSERT_NE(egg, nullptr);
    EXPECT_TRUE(egg->ActiveSelf()) << "an inactive template is handed out active";
}

TEST_F(ObjectPoolTest, ARecycledObjectComesBackWhereItWasInTheWorld)
{
    engine::GameObject* o = Chicken(parentA);
    o->transform.SetPosition({5, 6, 7});
    // The false leaves the object under its parent, so taking it back only deactivates and lists
    // it. The same pointer is returned.
    EXPECT_EQ(pool().Recycle(o, false), o);
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_EQ(o->transform.Parent(), parentA) << "recycled where it is";
    EXPECT_EQ(pool().FreeCounts().at("PRChicken_0(Clone)"), 1u);

    engine::GameObject* again = Chicken(parentB);
    EXPECT_EQ(again, o);
    EXPECT_TRUE(again->ActiveSelf());
    EXPECT_EQ(again->name, "PRChicken_0(Clone)");
    EXPECT_EQ(again->transform.Parent(), parentB);
    // The object had no offset when it was put at (5, 6, 7) under A, and under B it is still there
    // in the world, so its local position was worked out anew for the change of parent.
    EXPECT_EQ(again->transform.Position(), (engine::Vec3{5, 6, 7}));
    // The name stays in the counts with a 0 when its last free object is taken. If the entry were
    // dropped, at() would throw here.
    EXPECT_EQ(pool().FreeCounts().at("PRChicken_0(Clone)"), 0u);
}

TEST_F(ObjectPoolTest, RecyclingWithResetParentMovesUnderThePool)
{
    engine::GameObject* o = Chicken(parentB);
    // The template's x of 1 under B's offset of 100 gives a world x of 101. Moving the object
    // under the pool must keep that, although the pool has no such offset.
    const engine::Vec3 before = o->transform.Position();
    pool().Recycle(o, true);
    EXPECT_EQ(o->transform.Parent(), pool().PoolTrans());
    EXPECT_EQ(o->transform.Position(), before);
}

TEST_F(ObjectPoolTest, ResetPosZeroesPositionAndRotationButNotScale)
{
    engine::GameObject* o = Chicken(parentA);
    // A turn is set first, since the template has none and the reset of the rotation would
    // otherwise go unseen.
    o->transform.SetLocalEulerAngles({0, 90, 0});
    pool().Recycle(o, false);
    // With true the object is put at the origin of its new parent, without rotation, instead of
    // keeping its place in the world. The scale of 2 comes from the template and is kept.
    engine::GameObject* again = pool().Get("Chicken", "PRChicken_0", parentB, true);
    EXPECT_EQ(again->transform.LocalPosition(), engine::Vec3::Zero());
    EXPECT_EQ(again->transform.LocalEulerAngles(), engine::Vec3::Zero());
    EXPECT_EQ(again->transform.LocalScale(), (engine::Vec3{2, 2, 2}));
}

TEST_F(ObjectPoolTest, FreeObjectsComeOutInTheOrderTheyWentIn)
{
    engine::GameObject* a = Chicken(parentA);
    engine::GameObject* b = Chicken(parentA);
    ASSERT_NE(a, b);
    // Objects come back first in, first out: a is listed before b and so is handed out before it.
    // After both are out the list is empty, and the third Get has to copy the template.
    pool().Recycle(a, false);
    pool().Recycle(b, false);
    EXPECT_EQ(Chicken(parentA), a);
    EXPECT_EQ(Chicken(parentA), b);
    EXPECT_NE(Chicken(parentA), b) << "an empty list makes a new copy";
}

TEST_F(ObjectPoolTest, TemplatesAreLoadedOnceAndSharedByName)
{
    Chicken(parentA);
    // The same name under another path, or under a path that does not exist, copies the first template.
    engine::GameObject* other = pool().Get("Other", "PRChicken_0", parentA, false);
    // The second folder's file is never used, because the name has a template already. Template
    // names must therefore differ across folders for each to get its own copies.
    EXPECT_NE(other->transform.Find("Body"), nullptr);
    EXPECT_EQ(other->transform.Find("Other"), nullptr);
    // No file exists at this path, yet the Get succeeds and logs no error, so the path is not
    // looked at once the name is known.
    EXPECT_NE(pool().Get("Nowhere", "PRChicken_0", parentA, false), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ObjectPoolTest, ARenamedObjectIsPooledUnderItsNewName)
{
    engine::GameObject* o = Chicken(parentA);
    o->name = "Renamed";
    // The name is read when the object is taken back, not when it was made. The list for
    // PRChicken_0(Clone) gets nothing, so the next Get makes a copy while the renamed object stays
    // inactive in its own list.
    pool().Recycle(o, false);
    EXPECT_EQ(pool().FreeCounts().at("Renamed"), 1u);
    engine::GameObject* fresh = Chicken(parentA);
    EXPECT_NE(fresh, o);
    EXPECT_FALSE(o->ActiveSelf());
}

TEST_F(ObjectPoolTest, AMissingTemplateIsLoggedAndNotCached)
{
    EXPECT_EQ(pool().Get("Chicken", "PRChicken_9", parentA, false), nullptr);
    EXPECT_TRUE(log.Contains("Failed Load_UIPrefab from Prefab/Chicken/PRChicken_9"));
    // Once the template exists, the pool loads it: nothing was cached for the name.
    Write("Prefab/Chicken/PRChicken_9.json", R"({"name": "PRChicken_9"})");
    // Clears what the asset layer remembers of the earlier search, so the second Get depends only
    // on whether the pool itself kept the failure.
    engine::Assets::ClearCache();
    engine::GameObject* o = pool().Get("Chicken", "PRChicken_9", parentA, false);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->name, "PRChicken_9(Clone)");
}

TEST_F(ObjectPoolTest, FormsWithoutPathOrParentUseTheTemplateNameAndThePool)
{
    // The shorter forms fill in what is left out: without a path the template lies directly in
    // Prefab/, and without a parent the object goes under the pool's own transform. The bool is
    // still the reset flag.
    engine::GameObject* coin = pool().Get("coinCount", false);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->transform.Parent(), pool().PoolTrans());
    engine::GameObject* underA = pool().Get("coinCount", parentA, false);
    EXPECT_EQ(underA->transform.Parent(), parentA);
    engine::GameObject* egg = pool().Get("Product", "Egg", false);
    EXPECT_EQ(egg->transform.Parent(), pool().PoolTrans());
}

TEST_F(ObjectPoolTest, ADestroyedFreeObjectIsSkipped)
{
    engine::GameObject* a = Chicken(parentA);
    engine::GameObject* b = Chicken(parentA);
    pool().Recycle(a, false);
    pool().Recycle(b, false);
    // Destroys an object while it waits in the list. The count must drop from 2 to 1, and the next
    // Get must pass over a, though it was first in line, because returning it would hand out a
    // dead pointer.
    world->Destroy(a);
    EXPECT_EQ(pool().FreeCounts().at("PRChicken_0(Clone)"), 1u);
    EXPECT_EQ(Chicken(parentB), b);
}

TEST_F(ObjectPoolTest, RecyclingTwiceListsTheObjectOnce)
{
    engine::GameObject* o = Chicken(parentA);
    pool().Recycle(o, false);
    // The second call must not add a second entry. With two, the next two Gets would give the same
    // object to two users, and either could recycle it while the other still used it.
    pool().Recycle(o, false);
    EXPECT_TRUE(log.Contains("ObjectPool: PRChicken_0(Clone) was recycled twice"));
    EXPECT_EQ(pool().FreeCounts().at("PRChicken_0(Clone)"), 1u);
    EXPECT_EQ(Chicken(parentA), o);
    EXPECT_NE(Chicken(parentA), o);
    // Null is accepted and handed back, so a caller may recycle the result of a failed Get without
    // a check.
    EXPECT_EQ(pool().Recycle(nullptr, false), nullptr);
}

TEST_F(ObjectPoolTest, GetObjHandsOutTheComponentOfAPooledObject)
{
    auto* crate = pool().GetObj<engine::BoxCollider>("Product", "Crate", parentA, false);
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->gameObject->name, "Crate(Clone)");
    EXPECT_EQ(crate->gameObject->transform.Parent(), parentA);
    EXPECT_TRUE(crate->gameObject->ActiveSelf());

    // RecycleObj works on the object that owns the component, and gives the component back so that
    // the call can replace the pointer in place.
    EXPECT_EQ(pool().RecycleObj(crate, true), crate);
    EXPECT_FALSE(crate->gameObject->ActiveSelf());
    EXPECT_EQ(crate->gameObject->transform.Parent(), pool().PoolTrans());
    EXPECT_EQ(pool().FreeCounts().at("Crate(Clone)"), 1u);
    EXPECT_EQ(pool().GetObj<engine::BoxCollider>("Product", "Crate", parentB, false), crate);   // the same one again
    // The type is spelled out because nullptr gives the compiler nothing to deduce it from.
    EXPECT_EQ(pool().RecycleObj<engine::BoxCollider>(nullptr, false), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ObjectPoolTest, GetObjOfAnObjectWithoutTheComponentPutsItBack)
{
    // The object is fetched before its component can be looked for, so this failure comes after a
    // copy was made and has to be undone by recycling it.
    EXPECT_EQ(pool().GetObj<engine::BoxCollider>("Chicken", "PRChicken_0", parentA, false), nullptr);
    EXPECT_TRUE(log.Contains("ObjectPool: PRChicken_0(Clone) has no BoxCollider"));
    // No stray active copy is left in the scene: it waits in its pool for the next Get.
    EXPECT_EQ(pool().FreeCounts().at("PRChicken_0(Clone)"), 1u);
    engine::GameObject* chicken = Chicken(parentB);
    ASSERT_NE(chicken, nullptr);
    EXPECT_TRUE(chicken->ActiveSelf());
    EXPECT_EQ(pool().FreeCounts().at("PRChicken_0(Clone)"), 0u);
    EXPECT_EQ(pool().GetObj<engine::BoxCollider>("Chicken", "PRChicken_5", parentA, false), nullptr);   // no template
}

}  // namespace
