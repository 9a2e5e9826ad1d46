// The balance bots, through the command line and their report only: what they buy, what they may not do, that a
// run is the same for the same seed and replays from its script, and the committed pacing record.
#include "DriverTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace {

using driver_test::ReadJson;
using driver_test::RunGame;
using driver_test::TempFolder;
using nlohmann::json;

struct BotRun {
    json report;
    json state;
};

// Plays `strategy` from a fresh save for `seconds` and returns its report and the state at the end.
BotRun PlayBot(const std::string& strategy, const std::string& ads, double seconds, int seed = 1)
{
    TempFolder save("bot");
    const auto r = RunGame("--headless --bot " + strategy + " --ads " + ads + " --seconds " + std::to_string(seconds) +
                           " --seed " + std::to_string(seed) + " --save-dir " + save.Quoted("save") + " --bot-report " +
                           save.Quoted("report.json") + " --state " + save.Quoted("state.json"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    BotRun run{ReadJson(save.Path() / "report.json"), ReadJson(save.Path() / "state.json")};
    EXPECT_EQ(run.state["log"]["errors"], 0) << r.output;
    return run;
}

struct StrategyCase {
    const char* strategy;
    const char* ads;
};
void PrintTo(const StrategyCase& c, std::ostream* os) { *os << c.strategy << " " << c.ads; }

class BotStrategy : public ::testing::TestWithParam<StrategyCase> {
protected:
    // Ten game minutes: the first processing machine and the first product line with advertisements.
    static constexpr double SECONDS = 600.0;
};

TEST_P(BotStrategy, BuysOnlyWhatItCanAffordAndWhatItPressedForFailsNothing)
{
    const BotRun run = PlayBot(GetParam().strategy, GetParam().ads, SECONDS);
    const json& report = run.report;
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["failures"], json::array()) << report["failures"].dump(1);
    for (const json& p : report["purchases"]) {
        SCOPED_TRACE(p.dump());
        const double price = p["price"];
        EXPECT_GE(p["goldBefore"].get<double>(), price);
        // Gold rounds half to even after each payment; nothing else changes it in the two frames of a press.
        EXPECT_NEAR(p["goldBefore"].get<double>() - price, p["goldAfter"].get<double>(), 0.5 + 1e-9);
    }
    // What the bot recorded is what the game holds: every machine it bought is unlocked at the end.
    std::set<std::string> unlocked;
    for (const json& m : run.state["factories"][0]["machines"])
        if (m["unlocked"])
            unlocked.insert(m["type"].get<std::string>() + " " + std::to_string(m["id"].get<int>()));
    for (const json& p : report["purchases"]) {
        if (p["kind"] == "machine") {
            EXPECT_TRUE(unlocked.contains(p["type"].get<std::string>() + " " + std::to_string(p["id"].get<int>())));
        }
    }
    EXPECT_EQ(report["endTime"], SECONDS);
}

// After each look the bot has acted on everything it could: cheapest-first leaves nothing affordable, and
// payback-first leaves something affordable only while it saves for a dearer offer it cannot pay yet.
TEST_P(BotStrategy, NeverStallsWhileSomethingIsAffordable)
{
    const BotRun run = PlayBot(GetParam().strategy, GetParam().ads, SECONDS);
    const std::string strategy = GetParam().strategy;
    const json& purchases = run.report["purchases"];
    ASSERT_FALSE(run.report["samples"].empty());
    for (const json& s : run.report["samples"]) {
        SCOPED_TRACE(s.dump());
        const double spendable = s["gold"].get<double>() + s["coin"].get<double>();
        const bool affordable = !s["cheapest"].is_null() && s["cheapest"].get<double>() <= spendable;
        if (strategy == "cheapest") {
            EXPECT_FALSE(affordable);
        } else if (strategy == "payback" && affordable) {
            ASSERT_TRUE(s["savingFor"].is_string());
            EXPECT_GT(s["savingForPrice"].get<double>(), spendable);
        }
    }
    if (strategy == "collect") {
        EXPECT_EQ(purchases, json::array());
        // It collects every half minute: its gold keeps up with its income (doubled at most by a boost).
        const json& last = run.report["samples"].back();
        EXPECT_LT(last["coin"].get<double>(), 31.0 * 2.0 * last["factoryIncome"].get<double>());
        EXPECT_GT(last["gold"].get<double>(), 0.0);
    } else {
        EXPECT_GT(purchases.size(), 10u);
        EXPECT_FALSE(run.report["milestones"][0]["time"].is_null()) << "no processing machine in ten minutes";
    }
}

INSTANTIATE_TEST_SUITE_P(Strategies, BotStrategy,
                         ::testing::Values(StrategyCase{"cheapest", "grant"}, StrategyCase{"cheapest", "none"},
                                           StrategyCase{"payback", "grant"}, StrategyCase{"payback", "none"},
                                           StrategyCase{"collect", "grant"}, StrategyCase{"collect", "none"}),
                         [](const auto& test) { return std::string(test.param.strategy) + "_" + test.param.ads; });

TEST(BotRun, TheSameSeedGivesTheSameReportAndAnotherSeedAnotherFlyingBonus)
{
    const json first = PlayBot("payback", "grant", 300, 5).report;
    const json again = PlayBot("payback", "grant", 300, 5).report;
    EXPECT_EQ(first, again);
    EXPECT_NE(first["rewards"], PlayBot("payback", "grant", 300, 6).report["rewards"]);
}

TEST(BotRun, WithAdvertisementsItTakesTheFlyingBonusAndWithoutItNever)
{
    EXPECT_GE(PlayBot("collect", "grant", 300).report["rewards"].size(), 4u);   // one a minute
    EXPECT_EQ(PlayBot("collect", "none", 300).report["rewards"], json::array());
}

// The report's script, played with --script from the same fresh save and seed, ends in the same game.
TEST(BotRun, ItsScriptReplaysTheRun)
{
    const BotRun run = PlayBot("cheapest", "grant", 300, 3);
    TempFolder replay("botreplay");
    {
        std::ofstream script(replay.Path() / "play.txt");
        for (const json& line : run.report["script"])
            script << line.get<std::string>() << "\n";
    }
    const auto r = RunGame("--headless --seed 3 --seconds 300 --script " + replay.Quoted("play.txt") + " --save-dir " +
                           replay.Quoted("save") + " --state " + replay.Quoted("state.json"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const json replayed = ReadJson(replay.Path() / "state.json");
    EXPECT_EQ(replayed["frame"], run.state["frame"]);
    EXPECT_EQ(replayed["gold"], run.state["gold"]);
    EXPECT_EQ(replayed["factories"], run.state["factories"]);
    EXPECT_EQ(replayed["boosts"], run.state["boosts"]);
    EXPECT_GT(run.report["purchases"].size(), 10u);
}

// The entries of two lists of {key, "time"} that differ, one line each: "machine EggWhiteProduct 1: 1140.3 s in
// the record, 1085.3 s now".
std::string Differences(const json& recorded, const json& now, const char* key, const std::string& label)
{
    std::string lines;
    auto timeOf = [&](const json& list, const json& name) -> json {
        for (const json& e : list)
            if (e[key] == name)
                return e["time"];
        return "none";
    };
    std::set<std::string> names;
    for (const json* list : {&recorded, &now})
        for (const json& e : *list)
            names.insert(e[key].get<std::string>());
    for (const std::string& name : names)
        if (const json before = timeOf(recorded, name), after = timeOf(now, name); before != after)
            lines += "  " + label + " " + name + ": " + before.dump() + " s in the record, " + after.dump() + " s now\n";
    return lines;
}

// The cheapest-first player without advertisements over the first two game hours, committed: an economy change
// that moves any of its milestones or machines shows here, and updates the record in the same commit.
TEST(Pacing, CheapestFirstForTwoHoursMatchesTheCommittedRecord)
{
    const std::string recordFile = std::string(YOLK_PACING_DIR) + "/cheapest_seed1.json";
    const json record = ReadJson(recordFile);
    ASSERT_TRUE(record.is_object()) << recordFile << " is missing or not JSON; make pacing-record writes it";
    const json& run = record["run"];
    const BotRun played = PlayBot(run["strategy"], run["ads"], run["seconds"], run["seed"]);
    json machines = json::array();
    for (const json& p : played.report["purchases"])
        if (p["kind"] == "machine")
            machines.push_back({{"machine", p["type"].get<std::string>() + " " + std::to_string(p["id"].get<int>())},
                                {"time", p["time"]}});
    const std::string differences = Differences(record["milestones"], played.report["milestones"], "name", "milestone") +
                                    Differences(record["machines"], machines, "machine", "machine");
    EXPECT_TRUE(differences.empty() && played.report["purchases"].size() == record["purchases"].get<size_t>())
        << "The game's pacing differs from " << recordFile << ":\n"
        << differences << "  purchases: " << record["purchases"] << " in the record, "
        << played.report["purchases"].size() << " now\n"
        << "If the economy change is intended, run `make pacing-record` and commit the record with the change.";
}

}  // namespace
