/*
 * Checks how failed scene lookups are remembered and reported. A lookup through NodeBindings that
 * finds nothing leaves a miss record, and LogMisses turns the stored records into warnings under a
 * template name. The tests go from a small hand-made tree, to the main scene with its machines
 * bought, to a factory template with one node renamed. They share the NodeBindings singleton and
 * the captured log, so their counts rely on both starting empty.
 */
#include "support/GameTest.h"

#include "app/LocalSave.h"
#include "engine/core/GameObject.h"
#include "engine/io/Assets.h"
#include "engine/io/Template.h"
#include "engine/scene/Animator.h"
#include "scene/FactoryView.h"
#include "scene/FactoryViewMgr.h"
#include "scene/NodeBindings.h"
#include "scene/SceneComponents.h"

#include <nlohmann/json.hpp>

#include <string>

namespace scene_tests {
namespace {

using scene::NodeBindings;

class NodeBindingsTest : public testing_support::GameTest {
protected:
    // Filters on the level and the phrase "Scene binding", so other warnings logged while a scene
    // loads do not disturb the counts.
    static int BindingWarnings(const testing_support::LogCapture& capture)
    {
        int count = 0;
        for (const auto& line : capture.Lines())
            if (line.level == engine::LogLevel::Warning && line.text.find("Scene binding") != std::string::npos)
                ++count;
        return count;
    }
};

TEST_F(NodeBindingsTest, RecordsMissingNodesAndComponentsAndLogsEachOnce)
{
    engine::GameObject* root = world->CreateObject("Root");
    // The arm has no claw below it and no Animator on it, so the two lookups that follow fail in
    // different ways: one for a node, one for a component.
    world->CreateObject("arm", &root->transform);

    EXPECT_EQ(NodeBindings::Node(root->transform, "arm/claw"), nullptr);
    EXPECT_EQ(NodeBindings::Control<engine::Animator>(root->transform, "arm"), nullptr);
    // Ensure leaves its Animator on the arm, which is why Control finds one right after; neither
    // call adds a miss, so the count stays at two.
    EXPECT_NE(NodeBindings::Ensure<engine::Animator>(root->transform, "arm"), nullptr);
    EXPECT_NE(NodeBindings::Control<engine::Animator>(root->transform, "arm"), nullptr);
    ASSERT_EQ(NodeBindings::Instance().Misses().size(), 2u);
    // Records keep the order of the lookups, and the path starts at the top node's name although
    // the lookup was given "arm/claw".
    EXPECT_EQ(NodeBindings::Instance().Misses()[0].node, "Root/arm/claw");
    EXPECT_EQ(NodeBindings::Instance().Misses()[1].what, "Animator");
    EXPECT_EQ(BindingWarnings(log), 0);   // nothing is logged before the factory's report

    NodeBindings::Instance().LogMisses("Prefab/Test");
    EXPECT_EQ(BindingWarnings(log), 2);
    EXPECT_TRUE(log.ContainsPart("\"Root/arm/claw\" is missing (template \"Prefab/Test\")"));
    NodeBindings::Instance().LogMisses("Prefab/Test");
    EXPECT_EQ(BindingWarnings(log), 2);

    // After the report, a template built later names its own top node at once, and only once.
    NodeBindings::Node(root->transform, "tail");
    NodeBindings::Node(root->transform, "tail");
    EXPECT_EQ(BindingWarnings(log), 3);
    EXPECT_TRUE(log.ContainsPart("\"Root/tail\" is missing (template \"Root\")"));
}

TEST_F(NodeBindingsTest, TheFullyBuiltFactoryBindsEveryNodeItsViewsLookUp)
{
    // The purchases are saved before the scene loads, so the factory comes up with these machines
    // bought; a key reads like "Factory_1_HenRoost_2".
    for (const char* machine : {"HenRoost_1", "HenRoost_2", "HenRoost_3", "EggProcessing_1", "EggProcessing_2",
                                "EggProcessing_3", "EggWhiteProduct_1", "EggWhiteProduct_2", "EggWhiteProduct_3",
                                "EggYolkProduct_4", "EggYolkProduct_5", "EggYolkProduct_6"})
        app::LocalSave::SetInt(std::string("Factory_1_") + machine, 1);
    for (int arm = 1; arm <= 10; ++arm)
        app::LocalSave::SetInt("Factory_1_CollectArm_" + std::to_string(arm), 1);
    scene::RegisterSceneViewComponents();
    engine::Template::LoadScene("Scenes/Main");
    StepSeconds(30.0);   // chickens, eggs, jars and products built from their own templates too

    ASSERT_NE(scene::FactoryViewMgr::Instance().CurFactoryView, nullptr);
    // Without a chicken in the scene, an empty miss list would say nothing about the chicken
    // templates.
    EXPECT_GT(scene::FactoryViewMgr::Instance().CurFactoryView->chickens.size(), 0u);
    for (const NodeBindings::Miss& miss : NodeBindings::Instance().Misses())
        ADD_FAILURE() << miss.node << " (" << miss.what << ")";
    EXPECT_EQ(BindingWarnings(log), 0);
}

TEST_F(NodeBindingsTest, ARenamedNodeOfTheFactoryTemplateIsNamedInTheLog)
{
    scene::RegisterSceneViewComponents();
    nlohmann::json factory = *engine::Assets::LoadJson("Prefab/Factory/Factory_1.json");
    for (auto& part : factory["children"])
        if (part["name"] == "EggCollect")
            for (auto& node : part["children"])
                if (node["name"] == "OutPoint")
                    node["name"] = "OutPoint_renamed";
    engine::GameObject* go = engine::Template::Instantiate(factory, nullptr);
    ASSERT_NE(go, nullptr);
    go->AddComponent<scene::FactoryView>();
    // Only lookups already made can be reported, so this comes after the template is built and its
    // view added.
    NodeBindings::Instance().LogMisses("Prefab/Factory/Factory_1");

    // One renamed node gives exactly one warning, and it carries the name that was looked up, not
    // the new one.
    EXPECT_EQ(BindingWarnings(log), 1);
    EXPECT_TRUE(log.ContainsPart("\"Factory_1/EggCollect/OutPoint\" is missing"));
}

}  // namespace
}  // namespace scene_tests
