// Whole-game runs on a copy of the assets with one fault planted: the start survives, the fault costs only
// what it names, and the log says what is wrong. Through --assets and --state only.
#include "DriverTest.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

using driver_test::ReadJson;
using driver_test::RunGame;
using driver_test::TempFolder;

const std::filesystem::path SOURCE_ASSETS = YOLK_ASSETS_DIR;

std::filesystem::path Fixture(const std::string& name)
{
    return SOURCE_ASSETS.parent_path() / "bench" / "fixtures" / name / "prefs.json";
}

struct GameRun {
    int exitCode = -1;
    std::string output;
    nlohmann::json state;
};

// Plays `seconds` from the save fixture `fixture` ("fresh": no save) with the assets in `assets`.
GameRun Play(const TempFolder& folder, const std::filesystem::path& assets, const std::string& fixture, int seconds)
{
    const auto save = folder.Path() / ("save-" + fixture);
    std::filesystem::remove_all(save);
    std::filesystem::create_directories(save);
    if (std::filesystem::exists(Fixture(fixture)))
        std::filesystem::copy_file(Fixture(fixture), save / "prefs.json");
    const auto stateFile = folder.Path() / "state.json";
    std::filesystem::remove(stateFile);
    GameRun run;
    const auto r = RunGame("--headless --seconds " + std::to_string(seconds) + " --seed 7 --assets '" + assets.string() +
                           "' --save-dir '" + save.string() + "' --state '" + stateFile.string() + "'");
    run.exitCode = r.exitCode;
    run.output = r.output;
    if (std::filesystem::exists(stateFile))
        run.state = ReadJson(stateFile);
    return run;
}

// The coin a run with the intact assets has earned, once per fixture and length.
double IntactCoin(const std::string& fixture, int seconds)
{
    static std::map<std::string, double> coins;
    const std::string key = fixture + "/" + std::to_string(seconds);
    if (const auto it = coins.find(key); it != coins.end())
        return it->second;
    TempFolder folder("intact");
    const GameRun run = Play(folder, SOURCE_ASSETS, fixture, seconds);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return coins[key] = run.state["factories"][0]["coin"].get<double>();
}

// A copy of the game's assets with `file` (below the assets folder) edited by `edit`.
template <class Edit>
std::filesystem::path PlantFault(const TempFolder& folder, const std::string& file, Edit edit)
{
    const auto assets = folder.Path() / "assets";
    std::filesystem::copy(SOURCE_ASSETS, assets, std::filesystem::copy_options::recursive);
    nlohmann::json json = ReadJson(assets / file);
    edit(json);
    std::ofstream(assets / file, std::ios::trunc) << json.dump();
    return assets;
}

int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

struct MemberFault {
    const char* name;
    const char* file;
    const char* member;    // a JSON pointer into the file
    const char* value;     // JSON text
    const char* fixture;
    const char* error;
};

class WrongTypedMember : public ::testing::TestWithParam<MemberFault> {};

// Before, any of these took down the whole template: no chicken ever hatched, or no factory at all.
TEST_P(WrongTypedMember, CostsOnlyItsAssetAndTheFactoryEarnsAsBefore)
{
    const MemberFault& c = GetParam();
    constexpr int seconds = 60;
    TempFolder folder(std::string("fault-") + c.name);
    const auto assets = PlantFault(folder, c.file, [&](nlohmann::json& json) {
        json[nlohmann::json::json_pointer(c.member)] = nlohmann::json::parse(c.value);
    });
    const GameRun run = Play(folder, assets, c.fixture, seconds);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.state["factories"].size(), 1u) << run.output;
    EXPECT_EQ(Occurrences(run.output, c.error), 1) << run.output;
    EXPECT_EQ(Occurrences(run.output, "Bad template"), 0) << run.output;
    EXPECT_GT(run.state["scene"]["chickensOnLine"].get<int>(), 0);
    const double coin = run.state["factories"][0]["coin"].get<double>();
    EXPECT_GT(coin, 0.0);
    EXPECT_EQ(coin, IntactCoin(c.fixture, seconds));
}

INSTANTIATE_TEST_SUITE_P(Assets, WrongTypedMember, ::testing::Values(
    MemberFault{"WalkClipLoopYes", "Anim/Chicken/Walk.json", "/loop", R"("yes")", "fresh",
                R"(Animation clip Anim/Chicken/Walk is malformed: "loop" is true or false, not "yes")"},
    MemberFault{"CollectArmNextOne", "Anim/CollectArm.json", "/states/2/next", "1", "full",
                R"(Animator controller Anim/CollectArm is malformed: state "Put": "next" is a text, not 1)"},
    MemberFault{"SmokeBurstText", "Effects/Smoke.json", "/burst", R"("4")", "full",
                R"(Particle preset Effects/Smoke is malformed: "burst" is a whole number from 0 to 100000, not "4")"}),
    [](const ::testing::TestParamInfo<MemberFault>& param) { return std::string(param.param.name); });

struct RenamedNode {
    const char* name;
    const char* path;   // below the factory template's root
};

class RenamedMachineNode : public ::testing::TestWithParam<RenamedNode> {};

// Before, the start aborted (std::out_of_range from the machine view maps, exit 134).
TEST_P(RenamedMachineNode, IsABindingMissLoggedOnceAndTheOtherMachinesEarn)
{
    const RenamedNode& c = GetParam();
    TempFolder folder(std::string("renamed-") + c.name);
    const auto assets = PlantFault(folder, "Prefab/Factory/Factory_1.json", [&](nlohmann::json& json) {
        nlohmann::json* node = &json;
        for (const auto& segment : std::filesystem::path(c.path)) {
            nlohmann::json* next = nullptr;
            for (auto& child : (*node)["children"])
                if (child["name"] == segment.string())
                    next = &child;
            ASSERT_NE(next, nullptr) << segment;
            node = next;
        }
        (*node)["name"] = (*node)["name"].get<std::string>() + "_renamed";
    });
    const GameRun run = Play(folder, assets, "full", 60);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string warning = "Scene binding: node \"Pool/Factory_1(Clone)/" + std::string(c.path) + "\" is missing";
    EXPECT_EQ(Occurrences(run.output, warning), 1) << run.output;
    EXPECT_EQ(run.state["log"]["errors"], 0) << run.output;
    ASSERT_EQ(run.state["factories"].size(), 1u);
    EXPECT_GT(run.state["factories"][0]["coin"].get<double>(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(FactoryTemplate, RenamedMachineNode, ::testing::Values(
    RenamedNode{"HenRoost", "EggCollect/HenRoost/Henroost_2"}, RenamedNode{"CollectArm", "EggCollect/Arms/Arm_1"},
    RenamedNode{"FirstProcessingMachine", "EggProcessing/EggProgress1"},
    RenamedNode{"FirstEggWhiteLine", "EggWhiteProcessing/EggWhiteProducts/ProteinPowder"},
    RenamedNode{"EggYolkLine", "EggYolkProcessing/EggYolkProducts/EggTart"}),
    [](const ::testing::TestParamInfo<RenamedNode>& param) { return std::string(param.param.name); });

// A script is read like the save: a folder read as an empty script, a FIFO blocked the start for ever.
TEST(ScriptFile, ThatIsNoRegularFileStopsTheRunAtOnceSayingWhy)
{
    TempFolder folder("script-kinds");
    std::filesystem::create_directories(folder.Path() / "folder");
    ASSERT_EQ(::mkfifo((folder.Path() / "fifo").c_str(), 0600), 0);
    for (const char* script : {"folder", "fifo"}) {
        const auto r = RunGame("--headless --seconds 1 --save-dir " + folder.Quoted("save") + " --script " +
                               folder.Quoted(script));
        EXPECT_EQ(r.exitCode, 2) << script;
        EXPECT_NE(r.output.find("cannot read the script: read " + (folder.Path() / script).string() +
                                ": not a regular file"),
                  std::string::npos)
            << r.output;
    }
}

}  // namespace
