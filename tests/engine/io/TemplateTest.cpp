/*
 * Checks how JSON templates turn into trees of game objects, both from parsed JSON and from asset
 * files on disk. The Probe component is the witness inside each tree: LoadFields takes in the
 * JSON, then Awake looks over the whole tree and writes to static records that the test bodies
 * read afterwards. The fixture registers Probe by name and resets those records before a test body
 * runs. Refused templates are judged from outside, by a null result, an unchanged object count and
 * the log. Tests that point the asset root at a temporary folder set it back when they finish.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Assets.h"
#include "engine/io/ComponentRegistry.h"
#include "engine/io/Template.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Records what it was given and, at Awake, whether every probe of its tree had its fields by then.
class Probe : public engine::Component {
public:
    // Static because the template creates the probes itself: after a refused template there is no
    // object left to ask.
    static inline std::vector<std::string> awakened;
    static inline bool everyFieldLoadedAtEachAwake = true;

    void LoadFields(const nlohmann::json& fields) override
    {
        // Both steps can throw: at() when the key is missing, get<int>() when the value is, say, a
        // string. That is how a component refuses its data in the middle of a build. The label is
        // optional and falls back to empty.
        value = fields.at("value").get<int>();
        label = fields.value("label", "");
        loaded = true;
    }
    void Awake() override
    {
        // Starts from the root rather than from this node, so siblings that come later in the tree
        // are checked too. Once false, the flag stays false for the rest of the test.
        everyFieldLoadedAtEachAwake = everyFieldLoadedAtEachAwake && AllLoaded(*transform().Root());
        awakened.push_back(label);
    }

    int value = 0;
    std::string label;
    bool loaded = false;

private:
    // Walks the node and its descendants depth first. The cast gives null for other component
    // types, so those are passed over.
    static bool AllLoaded(const engine::Transform& node)
    {
        for (const auto& c : node.gameObject->Components())
            if (const auto* probe = dynamic_cast<const Probe*>(c.get()); probe && !probe->loaded)
                return false;
        for (const engine::Transform* child : node.Children())
            if (!AllLoaded(*child))
                return false;
        return true;
    }
};

class TemplateTest : public testing_support::GameTest {
protected:
    TemplateTest()
    {
        engine::ComponentRegistry::Instance().Add<Probe>("Probe");
        // Statics outlive the fixture object, so without this reset the names from one test would
        // show up in the next.
        Probe::awakened.clear();
        Probe::everyFieldLoadedAtEachAwake = true;
    }
};

// Hidden stands before Last on purpose: its probe must get its fields without waking, and the walk
// must still go on to the sibling after it. Hand has no components, and most nodes leave out the
// transform, so the optional members are covered as well.
const nlohmann::json tree = nlohmann::json::parse(R"({
    "name": "Root", "tag": "Machine", "layer": 5,
    "transform": { "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2] },
    "components": [ { "type": "Probe", "value": 1, "label": "root" } ],
    "children": [
        { "name": "Arm", "components": [ { "type": "Probe", "value": 2, "label": "arm" } ],
          "children": [ { "name": "Hand", "transform": { "position": [0, 1, 0] } } ] },
        { "name": "Hidden", "active": false,
          "components": [ { "type": "Probe", "value": 4, "label": "hidden" } ] },
        { "name": "Last", "components": [ { "type": "Probe", "value": 3, "label": "last" } ] }
    ]
})");

TEST_F(TemplateTest, InstantiationBuildsTheTreeWithNamesFlagsAndTransforms)
{
    engine::GameObject* parent = world->CreateObject("Parent");
    engine::GameObject* root = engine::Template::Instantiate(tree, &parent->transform);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "Root");
    EXPECT_EQ(root->tag, "Machine");
    EXPECT_EQ(root->layer, 5);
    EXPECT_EQ(root->transform.Parent(), &parent->transform);
    EXPECT_TRUE(root->ActiveInHierarchy());
    const engine::Vec3 position = root->transform.LocalPosition();
    EXPECT_FLOAT_EQ(position.x, 1.0f);
    EXPECT_FLOAT_EQ(position.y, 2.0f);
    EXPECT_FLOAT_EQ(position.z, 3.0f);
    EXPECT_FLOAT_EQ(root->transform.LocalScale().x, 2.0f);
    EXPECT_NEAR(root->transform.LocalEulerAngles().y, 90.0f, 1e-3f);

    // An assertion that ends the test, because the lines below index children 0 to 2 and
    // dereference the results.
    ASSERT_EQ(root->transform.ChildCount(), 3);
    EXPECT_EQ(root->transform.GetChild(0)->gameObject->name, "Arm");
    EXPECT_EQ(root->transform.GetChild(1)->gameObject->name, "Hidden");
    EXPECT_EQ(root->transform.GetChild(2)->gameObject->name, "Last");
    EXPECT_FALSE(root->transform.GetChild(1)->gameObject->ActiveSelf());
    engine::Transform* hand = root->transform.Find("Arm/Hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_FLOAT_EQ(hand->LocalPosition().y, 1.0f);
    EXPECT_EQ(root->GetComponent<Probe>()->value, 1);
    // Value 4 belongs to the inactive node, so being inactive does not keep a component from
    // loading its fields.
    EXPECT_EQ(root->transform.Find("Hidden")->gameObject->GetComponent<Probe>()->value, 4);
}

TEST_F(TemplateTest, AwakeRunsOnlyOnceEveryFieldOfTheTreeIsLoaded)
{
    ASSERT_NE(engine::Template::Instantiate(tree, nullptr), nullptr);
    // The inactive child has its fields but no Awake; the last child was loaded before the first woke.
    EXPECT_EQ(Probe::awakened, (std::vector<std::string>{"root", "arm", "last"}));
    EXPECT_TRUE(Probe::everyFieldLoadedAtEachAwake);
}

TEST_F(TemplateTest, AnUnknownComponentTypeIsNamedInAnErrorAndSkipped)
{
    const auto node = nlohmann::json::parse(R"({ "name": "Box",
        "components": [ { "type": "NoSuchComponent" }, { "type": "Probe", "value": 7 } ] })");
    engine::GameObject* root = engine::Template::Instantiate(node, nullptr);
    ASSERT_NE(root, nullptr);
    // Two components are listed and one is unknown, so one is left. The probe comes after the
    // unknown entry, which shows that the loop carries on past it.
    EXPECT_EQ(root->Components().size(), 1u);
    EXPECT_EQ(root->GetComponent<Probe>()->value, 7);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsPart("\"NoSuchComponent\""));
}

// One malformed template. The name becomes part of the test's name, so it may hold only letters
// and digits, and it must be unique in the suite.
struct BadMember {
    const char* name;
    const char* json;
};

// GoogleTest finds this overload by argument type and uses it to print the parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const BadMember& bad, std::ostream* out) { *out << bad.name; }

class WrongMemberType : public TemplateTest, public ::testing::WithParamInterface<BadMember> {};

TEST_P(WrongMemberType, LeavesNothingBehind)
{
    // Compared with a count taken beforehand, so objects that are already in the world do not
    // matter.
    const size_t objectsBefore = world->ObjectCount();
    EXPECT_EQ(engine::Template::Instantiate(nlohmann::json::parse(GetParam().json), nullptr), nullptr);
    EXPECT_EQ(world->ObjectCount(), objectsBefore);
    EXPECT_EQ(world->FindRoot("Root"), nullptr);
    // In some cases the root carries a valid probe and the fault sits further down, so this also
    // shows that no Awake ran before the whole tree was accepted.
    EXPECT_TRUE(Probe::awakened.empty());
    EXPECT_TRUE(log.ContainsPart("Bad template"));
    // A frame passes before the last look, so a probe left waiting for the next frame would be
    // found.
    Step();
    EXPECT_EQ(world->FindObjectOfType<Probe>(), nullptr);
}

// The faults sit at different depths, from the root's own name to a field two levels down. The two
// range cases are proper JSON numbers, so a check of the type alone would let them through: -1e10
// lies below the smallest 32-bit int, -2147483648.
INSTANTIATE_TEST_SUITE_P(
    Members, WrongMemberType,
    ::testing::Values(
        BadMember{"RootName", R"({ "name": 5 })"},
        BadMember{"RootActive", R"({ "name": "Root", "active": "yes" })"},
        BadMember{"Layer", R"({ "name": "Root", "layer": "front" })"},
        BadMember{"LayerBeyondTheIntRange", R"({ "name": "Root", "layer": 3.5e71 })"},
        BadMember{"ChildLayerBeyondTheIntRange", R"({ "name": "Root", "children": [ { "name": "A", "layer": -1e10 } ] })"},
        BadMember{"ChildTag", R"({ "name": "Root", "children": [ { "name": "A", "tag": 3 } ] })"},
        BadMember{"ChildNotAnObject", R"({ "name": "Root", "components": [ { "type": "Probe", "value": 1 } ],
                                          "children": [ 5 ] })"},
        BadMember{"ComponentType", R"({ "name": "Root", "components": [ { "type": 7 } ] })"},
        BadMember{"ComponentNotAnObject", R"({ "name": "Root", "components": [ 5 ] })"},
        BadMember{"DeepComponentField", R"({ "name": "Root", "components": [ { "type": "Probe", "value": 1 } ],
            "children": [ { "name": "A", "children": [ { "name": "B",
                "components": [ { "type": "Probe", "value": "x" } ] } ] } ] })"}),
    [](const auto& named) { return std::string(named.param.name); });

TEST_F(TemplateTest, AnAssetInstantiatesByPathAndAMissingOneGivesNothing)
{
    // The process id keeps test processes that run at the same time out of each other's folders.
    const auto folder = std::filesystem::path(::testing::TempDir()) / ("yolk-template-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Prefab");
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the template is read.
    std::ofstream(folder / "Prefab" / "Crate.json") << tree.dump();
    engine::Assets::SetRoot(folder);
    engine::GameObject* root = engine::Template::InstantiateAsset("Prefab/Crate", nullptr);
    EXPECT_EQ(engine::Template::InstantiateAsset("Prefab/None", nullptr), nullptr);
    // Restored before the assertion below, which would leave the function on failure and let later
    // tests run with a root that is gone.
    engine::Assets::SetRoot(YOLK_ASSETS_DIR);
    std::filesystem::remove_all(folder);
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->transform.Find("Arm/Hand"), nullptr);
    // The missing asset was asked for as well, so this also says that a missing path is not logged
    // as an error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Templates from files the game did not write itself: each is a file of its own under a fresh assets folder.
class TemplateFileTest : public TemplateTest {
protected:
    TemplateFileTest()
    {
        folder = std::filesystem::path(::testing::TempDir()) / ("yolk-template-file-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "Prefab");
        engine::Assets::SetRoot(folder);
    }
    ~TemplateFileTest() override
    {
        engine::Assets::SetRoot(YOLK_ASSETS_DIR);
        std::filesystem::remove_all(folder);
    }
    // Each call overwrites the same file, and the path stays the same too. A test that calls this
    // twice clears the asset cache in between, so that the second text is read.
    engine::GameObject* FromFile(const std::string& text) const
    {
        std::ofstream(folder / "Prefab" / "Odd.json", std::ios::trunc) << text;
        return engine::Template::InstantiateAsset("Prefab/Odd", nullptr);
    }

    std::filesystem::path folder;
};

// {"name": "N0", "children": [{"name": "N1", "children": [ ... ]}]}, `depth` nodes below the root.
std::string NestedText(int depth)
{
    // Each node opens an object and an array, and the second loop closes both. Both loops run
    // depth + 1 times, so depth 1 gives two nodes, N0 and N1.
    std::string text;
    for (int i = 0; i <= depth; ++i)
        text += "{\"name\": \"N" + std::to_string(i) + "\", \"children\": [";
    for (int i = 0; i <= depth; ++i)
        text += "]}";
    return text;
}

TEST_F(TemplateFileTest, ANumberBeyondTheDoubleRangeIsAWrongValueNotACrash)
{
    // The largest double is about 1.8e308, so 1e400 does not fit. In a position the bad number
    // counts as 0 and its neighbours keep their values.
    engine::GameObject* root = FromFile(R"({ "name": "Root", "transform": { "position": [1e400, 2, 3] } })");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->transform.LocalPosition(), (engine::Vec3{0.0f, 2.0f, 3.0f}));

    engine::Assets::ClearCache();
    const size_t objectsBefore = world->ObjectCount();
    // The same kind of number in a component field is not replaced by a default: the whole
    // template is refused.
    EXPECT_EQ(FromFile(R"({ "name": "Other", "components": [ { "type": "Probe", "value": -1e400 } ] })"), nullptr);
    EXPECT_EQ(world->ObjectCount(), objectsBefore);
    EXPECT_TRUE(log.ContainsPart("Bad template"));
}

TEST_F(TemplateFileTest, NestingBeyondTheLimitIsRefusedWithAClearError)
{
    const size_t objectsBefore = world->ObjectCount();
    EXPECT_EQ(FromFile(NestedText(100000)), nullptr);
    EXPECT_TRUE(log.ContainsPart("nested deeper than 512 levels"));
    EXPECT_TRUE(log.ContainsPart("Corrupt template"));
    EXPECT_EQ(world->ObjectCount(), objectsBefore);

    // Within the text's limit but beyond what a scene tree may nest: refused before anything is built.
    log.Clear();
    // 201 nodes with an object and an array each make 402 levels of JSON, which is under 512,
    // while 200 nodes below the root are over 128.
    EXPECT_EQ(engine::Template::Instantiate(nlohmann::json::parse(NestedText(200)), nullptr), nullptr);
    EXPECT_TRUE(log.ContainsPart("Bad template: nodes nested deeper than 128 levels"));
    EXPECT_EQ(world->ObjectCount(), objectsBefore);

    // The limit itself is allowed: N0 to N128 make 129 objects.
    engine::GameObject* deepest = engine::Template::Instantiate(nlohmann::json::parse(NestedText(128)), nullptr);
    ASSERT_NE(deepest, nullptr);
    EXPECT_EQ(world->ObjectCount(), objectsBefore + 129);
}

}  // namespace
