/*
 * Checks the small helpers of ToolMgr one by one: random draws from lists, points on circles and
 * rotations, ray hits, colours as hex text, language names and clip lengths. Random helpers are
 * judged by counts over many draws with wide margins, and geometry within a small tolerance, since
 * neither gives exact figures. Bad input is expected to give an empty or neutral result, in some
 * cases with a log line that the fixture's log lets the tests read. The tests do not build on one
 * another.
 */
#include "app/ToolMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AnimationClip.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using app::ToolMgr;
using engine::Vec3;

// Compares each axis with a tolerance, because float sines and cosines miss round values such as 0
// by a little.
void ExpectNear(Vec3 actual, Vec3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class ToolMgrHelpersTest : public testing_support::GameTest {
protected:
    ToolMgr& tools = ToolMgr::Instance();
};

TEST_F(ToolMgrHelpersTest, RandomAndRemoveTakesEachElementOnceKeepingTheOthersInOrder)
{
    std::vector<std::string> list{"a", "b", "c", "d", "e"};
    std::vector<std::string> taken;
    while (!list.empty()) {
        // The call changes the list in place, so a copy is kept to work out what should be left.
        const std::vector<std::string> before = list;
        const auto picked = tools.RandomAndRemove(list);
        ASSERT_TRUE(picked);
        taken.push_back(*picked);
        // What is left is the list before without the picked one, in the same order.
        std::vector<std::string> expected = before;
        // Erasing the first match is enough, as the five elements differ.
        expected.erase(std::find(expected.begin(), expected.end(), *picked));
        EXPECT_EQ(list, expected);
    }
    // The order of the draws is random; sorted, the five must be the original set, with none lost
    // or taken twice.
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    // The list is empty by now: the draw gives no value and logs a line, which is why the check
    // for zero errors stands before it.
    EXPECT_EQ(tools.RandomAndRemove(list), std::nullopt);
    EXPECT_TRUE(log.Contains("getrandom list is null"));
}

TEST_F(ToolMgrHelpersTest, RandomAndRemoveReachesEveryPlace)
{
    std::map<int, int> seen;
    for (int draw = 0; draw < 400; ++draw) {
        // A fresh list for each draw, since the call removes what it picks.
        std::vector<int> list{0, 1, 2, 3};
        ++seen[*tools.RandomAndRemove(list)];
    }
    // Needed beside the loop below: a place never drawn has no entry in the map, and the loop
    // would pass over it. With 400 draws over 4 places about 100 fall on each, so the bound of 50
    // leaves ample room for chance.
    ASSERT_EQ(seen.size(), 4u);
    for (const auto& [value, count] : seen)
        EXPECT_GT(count, 50) << value;
}

TEST_F(ToolMgrHelpersTest, RandomWithWeightDrawsByWeight)
{
    const std::vector<char> list{'a', 'b', 'c', 'd'};
    // The negative weight must count as 0, not be subtracted, which would make the total -1. The
    // usable total is 1 + 3 = 4, so of 4000 draws about 1000 give 'a' and 3000 give 'c', a ratio
    // of 3.
    const std::vector<int> weights{1, 0, 3, -5};   // 'b' and 'd' can never come
    std::map<char, int> seen;
    for (int draw = 0; draw < 4000; ++draw)
        ++seen[*tools.RandomWithWeight(list, weights)];
    EXPECT_EQ(seen.count('b'), 0u);
    EXPECT_EQ(seen.count('d'), 0u);
    EXPECT_NEAR(static_cast<double>(seen['c']) / seen['a'], 3.0, 0.5);
}

TEST_F(ToolMgrHelpersTest, RandomWithWeightPairsOnlyWhatBothListsHold)
{
    EXPECT_EQ(tools.RandomWithWeight(std::vector<int>{7, 8}, {0, 0}), std::nullopt);
    EXPECT_EQ(tools.RandomWithWeight(std::vector<int>{}, {5}), std::nullopt);
    // Repeated because a draw that wrongly reached past the shorter list might show up only now
    // and then.
    for (int draw = 0; draw < 50; ++draw) {
        EXPECT_EQ(tools.RandomWithWeight(std::vector<int>{7, 8, 9}, {0, 2}), 8);   // 9 has no weight
        EXPECT_EQ(tools.RandomWithWeight(std::vector<int>{7}, {0, 4}), std::nullopt);   // 4 has no element
    }
    // Weights past the int range together still draw every element.
    std::map<int, int> seen;
    // The two weights add up to 4294967294, past the int maximum of 2147483647, so a sum kept in
    // int would overflow.
    for (int draw = 0; draw < 200; ++draw)
        ++seen[*tools.RandomWithWeight(std::vector<int>{1, 2}, {INT_MAX, INT_MAX})];
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ToolMgrHelpersTest, CirclePointsGoClockwiseFromTheTop)
{
    // Four points lie 90 degrees apart. From centre (1, 2, 3) with radius 2 the first is at y = 2
    // + 2 = 4, the next at x = 1 + 2 = 3, then y = 0 and x = -1; z keeps the centre's 3.
    const std::vector<Vec3> points = ToolMgr::GetCirclePoint({1, 2, 3}, 2.0f, 4);
    ASSERT_EQ(points.size(), 4u);
    ExpectNear(points[0], {1, 4, 3});
    ExpectNear(points[1], {3, 2, 3});
    ExpectNear(points[2], {1, 0, 3});
    ExpectNear(points[3], {-1, 2, 3});
    EXPECT_EQ(ToolMgr::GetCirclePoint({}, 1.0f, 1).size(), 1u);
    EXPECT_TRUE(ToolMgr::GetCirclePoint({}, 1.0f, 0).empty());   // no division by zero
    EXPECT_TRUE(ToolMgr::GetCirclePoint({}, 1.0f, -3).empty());
}

TEST_F(ToolMgrHelpersTest, RotPosTurnsAroundTheCentreInTheChosenPlane)
{
    const Vec3 centre{1, 1, 1};
    // The point lies (1, 0, 0) from the centre. A quarter turn about y moves that offset wholly
    // onto z, so the distance stays 1; fabs leaves the direction of the turn to the comparison
    // with the quaternion.
    const Vec3 turnedUp = ToolMgr::GetRotPos({2, 1, 1}, centre, 90.0f, true);   // about y: stays at height 1
    ExpectNear(turnedUp, centre + engine::Quat::AngleAxis(90.0f, Vec3::Up()).Rotate({1, 0, 0}));
    EXPECT_NEAR(turnedUp.y, 1.0f, 1e-5f);
    EXPECT_NEAR(engine::Distance(turnedUp, centre), 1.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(turnedUp.z - 1.0f), 1.0f, 1e-5f);

    const Vec3 turnedFlat = ToolMgr::GetRotPos({2, 1, 1}, centre, 90.0f, false);   // about z: stays at depth 1
    EXPECT_NEAR(turnedFlat.z, 1.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(turnedFlat.y - 1.0f), 1.0f, 1e-5f);
    ExpectNear(ToolMgr::GetRotPos({2, 1, 1}, centre, 360.0f, false), {2, 1, 1});
}

TEST_F(ToolMgrHelpersTest, RayToPointFindsTheColliderOfTheNamedLayer)
{
    engine::GameObject* cameraObject = world->CreateObject("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 5.0f;
    cameraObject->transform.SetPosition({0, 0, -10});
    engine::GameObject* box = world->CreateObject("box");
    box->AddComponent<engine::BoxCollider>();
    // The screen point is derived from the camera, so the test holds for whatever screen size is
    // in use.
    const Vec3 onScreen = camera->WorldToScreenPoint({0, 0, 0});
    const engine::Vec2 centre{onScreen.x, onScreen.y};

    // The camera stands at z = -10 and the box's near face at -0.5, a distance of 9.5: a ray of
    // 100 reaches it and one of 5 does not.
    const auto hit = ToolMgr::RayToPoint(centre, 100.0f, "Default", camera);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->z, -0.5f, 1e-4f);   // the unit box's near face
    EXPECT_EQ(ToolMgr::RayToPoint(centre, 5.0f, "Default", camera), std::nullopt);   // too short
    EXPECT_EQ(ToolMgr::RayToPoint(centre, 100.0f, "UI", camera), std::nullopt);     // another layer
    // The same call that just missed must now hit, so the layer alone makes the difference.
    box->layer = 5;
    EXPECT_TRUE(ToolMgr::RayToPoint(centre, 100.0f, "UI", camera));
    EXPECT_EQ(ToolMgr::RayToPoint(centre, 100.0f, "NoSuchLayer", camera), std::nullopt);
    EXPECT_EQ(ToolMgr::RayToPoint(centre, 100.0f, "UI", nullptr), std::nullopt);
}

TEST_F(ToolMgrHelpersTest, ColoursGoToHexAndBack)
{
    // 0.5 * 255 = 127.5 rounds up to 128, which is 80 in hex. Alpha is not part of the text.
    EXPECT_EQ(ToolMgr::ColorToHex({1.0f, 0.5f, 0.0f, 0.2f}), "FF8000");
    // 0.0627 * 255 is about 15.99 and gives 10 in hex; cutting off the fraction would give 0F.
    EXPECT_EQ(ToolMgr::ColorToHex({2.0f, -1.0f, 0.0627f, 1.0f}), "FF0010");   // clamped to 0..1
    const std::string hex = ToolMgr::ColorToHex({0.2f, 0.4f, 0.6f, 1.0f});
    EXPECT_EQ(hex, "336699");
    EXPECT_EQ(ToolMgr::ColorToHex(ToolMgr::HexToColor(hex)), hex);

    struct Case {
        const char* text;
        engine::Graphic::Color color;
    };
    // Short forms double each digit: "#f00" reads as FF0000, and "0F08" as 00FF0088 with alpha 136
    // / 255 = 0.53333. Without alpha digits the colour is opaque.
    const Case cases[] = {{"336699", {0.2f, 0.4f, 0.6f, 1.0f}},   {"#336699", {0.2f, 0.4f, 0.6f, 1.0f}},
                          {"33669900", {0.2f, 0.4f, 0.6f, 0.0f}}, {"#f00", {1.0f, 0.0f, 0.0f, 1.0f}},
                          {"0F08", {0.0f, 1.0f, 0.0f, 0.53333f}}};
    for (const Case& c : cases) {
        const engine::Graphic::Color color = ToolMgr::HexToColor(c.text);
        EXPECT_NEAR(color.r, c.color.r, 1e-4f) << c.text;
        EXPECT_NEAR(color.g, c.color.g, 1e-4f) << c.text;
        EXPECT_NEAR(color.b, c.color.b, 1e-4f) << c.text;
        EXPECT_NEAR(color.a, c.color.a, 1e-4f) << c.text;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ToolMgrHelpersTest, ATextThatIsNoColourIsLoggedAndGivesWhite)
{
    // Each text fails for its own reason: no digits, a length that fits no form, a letter beyond
    // F, or a space among otherwise enough characters.
    for (const char* bad : {"", "#", "12345", "GG0000", "#12 456", "1234567"}) {
        // Cleared for each text, so that exactly one line per bad colour can be required.
        log.Clear();
        EXPECT_EQ(ToolMgr::HexToColor(bad), (engine::Graphic::Color{1, 1, 1, 1})) << bad;
        ASSERT_EQ(log.Lines().size(), 1u) << bad;
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        EXPECT_EQ(log.Lines()[0].text, "Hex " + std::string(bad) + " is not a colour");
    }
}

TEST_F(ToolMgrHelpersTest, LanguagesAreNamedInThemselvesAndOthersAsEnglish)
{
    using engine::SystemLanguage;
    EXPECT_EQ(ToolMgr::GetLangDesc(SystemLanguage::German), "Deutsch");
    EXPECT_EQ(ToolMgr::GetLangDesc(SystemLanguage::ChineseSimplified), "简体中文");
    EXPECT_EQ(ToolMgr::GetLangDesc(SystemLanguage::ChineseTraditional), "繁體中文");
    EXPECT_EQ(ToolMgr::GetLangDesc(SystemLanguage::Japanese), "日本語");
    EXPECT_EQ(ToolMgr::GetLangDesc(SystemLanguage::English), "English");
    // A language without a name of its own falls back to "English" instead of an empty text.
    EXPECT_EQ(ToolMgr::GetLangDesc(SystemLanguage::Dutch), "English");
    EXPECT_EQ(ToolMgr::GetLangDesc(SystemLanguage::Chinese), "English");   // only the two written forms have names
}

TEST_F(ToolMgrHelpersTest, AnimatorClipTimeIsTheLengthOfTheClipOfThatName)
{
    engine::AnimationClip catchClip;
    catchClip.name = "Catch";
    catchClip.length = 0.4167f;
    auto* anim = world->CreateObject("arm")->AddComponent<engine::Animator>();
    engine::AnimatorController::State idle;
    idle.name = "Idle";
    idle.loop = true;
    engine::AnimatorController::State grab;
    grab.name = "Grab";
    grab.clip = &catchClip;
    // The state gets the clip's length too, so a lookup by state name would return 0.4167 for
    // "Grab" and be caught by the expected 0.
    grab.length = catchClip.length;
    anim->AddState(idle);
    anim->AddState(grab);
    EXPECT_FLOAT_EQ(ToolMgr::GetAnimatorClipTime(anim, "Catch"), 0.4167f);
    EXPECT_EQ(ToolMgr::GetAnimatorClipTime(anim, "Grab"), 0.0f);   // a state's name is not its clip's
    EXPECT_EQ(ToolMgr::GetAnimatorClipTime(anim, "Idle"), 0.0f);   // a state without a clip
    EXPECT_EQ(ToolMgr::GetAnimatorClipTime(nullptr, "Catch"), 0.0f);
}

TEST_F(ToolMgrHelpersTest, ShowRateAsksThePlatformAndLogsIt)
{
    // Only the log line is checked; what the platform does with the request does not show here.
    tools.ShowRate();
    EXPECT_TRUE(log.Contains("Show Rate"));
}

}  // namespace
