/*
 * Plays the flying bonus from its timer to the reward it grants, by running whole frames of the
 * game and reading the public state of the managers and windows. BoostMgr counts up to the next
 * bonus and sends ShowFlyReward; the main window's FlyRewardProxy then picks a reward, flies in,
 * hovers and leaves. A tap or a timeout sends HideFlyReward, which lets the timer count again, and
 * a tap also opens FlyRewardWindow with the same reward. The offer tests open that window directly
 * and run the advertisement's callback by hand. The game must be started before BoostMgr is
 * initialised, and the main window must be open before the proxy is touched.
 */
#include "WindowsTest.h"

#include "app/Send.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/CurrencyMgr.h"
#include "model/FactoryMgr.h"
#include "ui/TolvMsgTipWindow.h"
#include "ui/WindowMgr.h"
#include "windows/BoostMgr.h"
#include "windows/FlyRewardProxy.h"
#include "windows/FlyRewardWindow.h"
#include "windows/MainWindow.h"
#include "windows/WindowState.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using app::SendType;
using engine::Vec3;
using windows::BoostMgr;
using windows::FlyRewardProxy;
using windows::FlyRewardType;
using windows::FlyRewardWindow;

// The managers' part of the game's frame, as the start-up's entry component drives it: the fly timer first,
// then the factories.
class MainLoop : public engine::Component {
public:
    // Runs inside each Frame() of the world once the fixture has added it. Without it neither the
    // bonus timer nor the boost clocks would move in these tests.
    void Update() override
    {
        BoostMgr::Instance().Update();
        model::FactoryMgr::Instance().Update();
    }
};

// Turns seconds into counts for Frame(): 59 * FRAMES_PER_SECOND is 3540 frames, or 59 seconds of
// play.
constexpr int FRAMES_PER_SECOND = 60;

// Compares each axis on its own, so a failure names the axis that is off. The default tolerance
// absorbs the rounding that builds up while a flight is stepped frame by frame.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class FlyRewardTest : public windows_test::WindowsTest {
protected:
    // The game starts first, then the timer's manager, and the frame driver comes last, so no
    // frame of the test runs with managers that are not set up. The main window stays closed;
    // tests that need the bonus on screen call OpenMain().
    FlyRewardTest()
    {
        StartGame();
        BoostMgr::Instance().Init();
        world->CreateObject("Launch")->AddComponent<MainLoop>();
    }

    // Opens the window that owns the proxy. It returns a reference, and gtest's ASSERT macros need
    // a void function, so the checks here are EXPECTs.
    windows::MainWindow& OpenMain()
    {
        ui::WindowMgr::Instance().OpenWindow<windows::MainWindow>();
        windows::MainWindow* window = windows::MainWindow::Instance();
        EXPECT_NE(window, nullptr);
        EXPECT_NE(window->flyRewardProxy, nullptr);
        return *window;
    }

    // Valid only after OpenMain(), as it goes through the main window's instance. The proxy
    // survives closing and reopening that window, so a reference taken once stays good through a
    // test.
    static FlyRewardProxy& Proxy() { return *windows::MainWindow::Instance()->flyRewardProxy; }
    // Looks at the whole parent chain, so an active bonus under a hidden window counts as not
    // shown.
    static bool BonusShown() { return Proxy().ItemGO()->ActiveInHierarchy(); }

    // Frames until the bonus is called in; the number of frames it took.
    int RunUntilShown(int maxFrames = 70 * FRAMES_PER_SECOND)
    {
        // Counts from 1, so the result is the number of frames actually run. The default limit of
        // 70 seconds leaves ten to spare after the one-minute wait.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            Frame();
            if (BoostMgr::Instance().IsShowFly())
                return frame;
        }
        // ADD_FAILURE marks the test as failed but lets it go on, so a caller still gets a number
        // back.
        ADD_FAILURE() << "no bonus within " << maxFrames << " frames";
        return maxFrames;
    }

    // The models under "Button/fly" that are shown.
    static std::vector<std::string> ShownModels()
    {
        // Keeps the order of rewardModelList and reads each model's own flag, so the answer does
        // not depend on whether the bonus or its window is visible.
        std::vector<std::string> shown;
        for (const engine::Transform* model : Proxy().rewardModelList)
            if (model->gameObject->ActiveSelf())
                shown.push_back(model->gameObject->name);
        return shown;
    }
};

// ---------------------------------------------------------------------------------------------------------
// The timer

class FlyTimerTest : public FlyRewardTest {};

// Brackets the minute from both sides: nothing after 59 s, one message after 60 s and one frame.
// The extra frame leaves room for rounding in the summed frame times.
TEST_F(FlyTimerTest, TheFirstBonusComesAfterAMinuteAndNoOtherWhileItIsOut)
{
    windows_test::BusProbe bus;
    Frame(59 * FRAMES_PER_SECOND);
    EXPECT_EQ(bus.Count(SendType::ShowFlyReward), 0);
    EXPECT_FALSE(BoostMgr::Instance().IsShowFly());
    Frame(FRAMES_PER_SECOND + 1);
    ASSERT_EQ(bus.Count(SendType::ShowFlyReward), 1);
    // The message carries no arguments; the proxy picks the reward itself when it hears it.
    EXPECT_TRUE(bus.Of(SendType::ShowFlyReward)[0].empty());
    EXPECT_TRUE(BoostMgr::Instance().IsShowFly());
    // The clock goes back to zero when the bonus is called, and must stay there while the bonus is
    // out.
    EXPECT_EQ(BoostMgr::Instance().curShowFlyTime, 0.0f);

    // 150 seconds would fit two more bonuses if the clock ran on while one is out, so both the
    // count and the zero clock show that it stands still.
    Frame(150 * FRAMES_PER_SECOND);   // nobody hides it: no main window here
    EXPECT_EQ(bus.Count(SendType::ShowFlyReward), 1);
    EXPECT_EQ(BoostMgr::Instance().curShowFlyTime, 0.0f);
}

// The bonus stays out for ten seconds before it is hidden. Had the clock run on during that time,
// the second wait would be about 600 frames shorter than the first.
TEST_F(FlyTimerTest, TheNextBonusComesAMinuteAfterTheLastOneWasHidden)
{
    const int first = RunUntilShown();
    Frame(10 * FRAMES_PER_SECOND);
    // Made after the first bonus, so its count covers only the second.
    windows_test::BusProbe bus;
    app::Send::SendMsg(SendType::HideFlyReward);
    EXPECT_FALSE(BoostMgr::Instance().IsShowFly());
    const int second = RunUntilShown();
    EXPECT_EQ(second, first);   // the same minute again, counted from the hide
    EXPECT_EQ(bus.Count(SendType::ShowFlyReward), 1);
}

// OpenBoost doubles the factories' speed, but the fly timer must stay on plain frame time. The
// hide comes first so that both waits start from an empty clock and can be compared frame for
// frame.
TEST_F(FlyTimerTest, TheSpeedBoostDoesNotBringTheBonusSooner)
{
    const int plain = RunUntilShown();
    app::Send::SendMsg(SendType::HideFlyReward);
    app::Send::SendMsg(SendType::OpenBoost);
    ASSERT_TRUE(model::FactoryMgr::Instance().BoostOpen());
    EXPECT_EQ(RunUntilShown(), plain);
}

// The second hide comes after Clear(), so it finds no listener and the shown flag stays up. A
// manager that was still subscribed would drop it.
TEST_F(FlyTimerTest, SavingChangesNothingAndClearStopsListening)
{
    RunUntilShown();
    app::Send::SendMsg(SendType::SaveGame);
    EXPECT_TRUE(BoostMgr::Instance().IsShowFly());
    BoostMgr::Instance().Clear();
    app::Send::SendMsg(SendType::HideFlyReward);
    EXPECT_TRUE(BoostMgr::Instance().IsShowFly());
}

// ---------------------------------------------------------------------------------------------------------
// The flying bonus

class FlyBonusTest : public FlyRewardTest {};

// Positions are in fly units, not UI units. The remembered target repePos starts out equal to
// posList[0], which is why the first entry flight has to go to another point.
TEST_F(FlyBonusTest, ItsTemplateBindsTheButtonAndTheThreeModelsAndStartsHidden)
{
    OpenMain();
    FlyRewardProxy& proxy = Proxy();
    EXPECT_EQ(proxy.ItemGO()->name, "FlyReward");
    EXPECT_EQ(proxy.Trans(), &proxy.ItemGO()->transform);
    ASSERT_NE(proxy.btnReward, nullptr);
    EXPECT_EQ(proxy.btnReward->gameObject->name, "Button");
    std::vector<std::string> names;
    for (const engine::Transform* model : proxy.rewardModelList)
        names.push_back(model->gameObject->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Bonus_1", "Bonus_2", "Bonus_3"}));
    EXPECT_FALSE(proxy.ItemGO()->ActiveSelf());
    ExpectNear(proxy.spawnPos, {4, -1, 99});
    ExpectNear(proxy.repePos, {2, 2, 99});
    ASSERT_EQ(proxy.posList.size(), 3u);
    ExpectNear(proxy.posList[0], {2, 2, 99});
    ExpectNear(proxy.posList[1], {0, -1, 100});
    ExpectNear(proxy.posList[2], {2, -4, 99});
}

// A new target must differ from the last one. As repePos begins at {2, 2, 99}, the entry goes to
// {0, -1, 100} or {2, -4, 99}.
TEST_F(FlyBonusTest, ItAppearsAtTheRightEdgeAndEntersToAHoverPointOtherThanTheFirst)
{
    OpenMain();
    RunUntilShown();
    FlyRewardProxy& proxy = Proxy();
    EXPECT_TRUE(BonusShown());
    EXPECT_NE(proxy.repePos, (Vec3{2, 2, 99}));
    EXPECT_EQ(proxy.dir, 1);
    const std::vector<std::string> shown = ShownModels();
    ASSERT_EQ(shown.size(), 1u);
    // The models are matched to rewards by name: Income shows Bonus_1, Boost shows Bonus_2 and
    // Coin shows Bonus_3. Changing the order of the models in the template breaks this pairing.
    const char* expected = proxy.curRewardType == FlyRewardType::Income  ? "Bonus_1"
                           : proxy.curRewardType == FlyRewardType::Boost ? "Bonus_2"
                                                                         : "Bonus_3";
    EXPECT_EQ(shown[0], expected);
    ExpectNear(proxy.Position(), {4, -1, 99});

    // Copied before the frames run, because the first hover move overwrites repePos as soon as the
    // entry ends.
    const Vec3 entryTarget = proxy.repePos;
    Frame(2 * FRAMES_PER_SECOND + 1);   // the two-second entry; the first hover move has just begun
    ExpectNear(proxy.Position(), entryTarget);
    // On screen: one fly unit is 120 units of the UI, from a point 130 units above the window's centre.
    EXPECT_NEAR(proxy.ItemGO()->transform.LocalPosition().x, entryTarget.x * 120.0f, 0.5f);
    // For the target {2, -4} the item sits at x = 240 and y = -480 + 130 = -350; for {0, -1} it
    // sits at x = 0 and y = 10.
    EXPECT_NEAR(proxy.ItemGO()->transform.LocalPosition().y, entryTarget.y * 120.0f + 130.0f, 0.5f);
}

// Looks at the bonus half a second into each pause, when it rests on its target. Every loop step
// then runs one full move plus one full pause, so the next look falls at the same point of the
// cycle. Cutting to whole frames loses less than a frame per step, which the half second absorbs.
TEST_F(FlyBonusTest, HoverMovesChangeTargetEveryTimeAndSwapSides)
{
    OpenMain();
    RunUntilShown();
    FlyRewardProxy& proxy = Proxy();
    Vec3 previous = proxy.repePos;   // the entry's target
    int previousDir = proxy.dir;
    // The first hover move starts when the 2 s entry ends; each lasts ANIM_TIME, then WAIT_TIME of hovering.
    Frame(static_cast<int>((2.0f + FlyRewardProxy::ANIM_TIME + 0.5f) * FRAMES_PER_SECOND));
    for (int move = 0; move < 3; ++move) {
        // Compares the unmirrored targets, so a move that merely swaps sides with the same target
        // fails.
        EXPECT_NE(proxy.repePos, previous) << "move " << move;
        EXPECT_EQ(proxy.dir, -previousDir) << "move " << move;
        // The target is stored for the right side and mirrored by dir: {2, -4, 99} with dir -1
        // puts the bonus at x = -2.
        ExpectNear(proxy.Position(), {proxy.repePos.x * static_cast<float>(proxy.dir), proxy.repePos.y, proxy.repePos.z});
        previous = proxy.repePos;
        previousDir = proxy.dir;
        Frame(static_cast<int>((FlyRewardProxy::ANIM_TIME + FlyRewardProxy::WAIT_TIME) * FRAMES_PER_SECOND));
    }
    EXPECT_TRUE(BonusShown());
}

// Needs no game, since GetMovePath is static and depends only on its arguments and the random
// generator. The seed makes the wiggles the same on every run.
TEST(FlyRewardPath, ZigZagsAtARaisedHeightAndEndsAtTheTarget)
{
    engine::Random::Seed(7);
    const Vec3 start{2, 2, 99};
    const Vec3 end{-2, -4, 99};
    const FlyRewardProxy::FlightPath path = FlyRewardProxy::GetMovePath(start, end, 5);
    ASSERT_EQ(path.size(), 5u);
    // The first point is lifted 0.4 above the start, from 2 to 2.4, and that height is the middle
    // line of the zigzag.
    ExpectNear(path[0], {2, 2.4f, 99});
    for (int i = 1; i < 4; ++i) {
        // The step is the whole distance over the number of points: -4 / 5 = -0.8. The inner
        // points lie at 1.2, 0.4 and -0.4, and the last hop covers the rest of the way to -2.
        EXPECT_NEAR(path[i].x, 2.0f - 0.8f * static_cast<float>(i), 1e-5f);
        const float wiggle = path[i].y - 2.4f;
        // Odd points lie above the middle line and even ones below it, by 0.05 to 0.15: here 2.45
        // to 2.55 for points 1 and 3, and 2.25 to 2.35 for point 2.
        if (i % 2 == 1) {
            EXPECT_GE(wiggle, 0.05f - 1e-5f);
            EXPECT_LE(wiggle, 0.15f + 1e-5f);
        } else {
            EXPECT_LE(wiggle, -0.05f + 1e-5f);
            EXPECT_GE(wiggle, -0.15f - 1e-5f);
        }
        EXPECT_EQ(path[i].z, FlyRewardProxy::Z_POS);
    }
    // Compared exactly: the last point is the target itself, without lift or wiggle, so no error
    // builds up from one move to the next.
    EXPECT_EQ(path[4], end);
}

// Follows one bonus through its stay, its two-second exit and the following minute. The timer
// restarts when the bonus has gone, not when it begins to leave, so HideFlyReward must wait for
// the end of the exit flight.
TEST_F(FlyBonusTest, AnIgnoredBonusLeavesAfterThirtySecondsAndTheNextComesAMinuteLater)
{
    OpenMain();
    RunUntilShown();
    FlyRewardProxy& proxy = Proxy();
    windows_test::BusProbe bus;
    Frame(29 * FRAMES_PER_SECOND);
    EXPECT_FALSE(proxy.isRecycle);
    Frame(FRAMES_PER_SECOND + 1);
    EXPECT_TRUE(proxy.isRecycle);
    EXPECT_TRUE(BonusShown());   // flying out
    EXPECT_EQ(bus.Count(SendType::HideFlyReward), 0);
    // Kept now, because the exit position is checked against the side the bonus was leaving by.
    const int leavingDir = proxy.dir;

    Frame(2 * FRAMES_PER_SECOND + 1);
    EXPECT_FALSE(BonusShown());
    EXPECT_EQ(bus.Count(SendType::HideFlyReward), 1);
    EXPECT_FALSE(BoostMgr::Instance().IsShowFly());
    // The exit point is the spawn point mirrored by the direction: x is 4 for dir 1 and -4 for dir
    // -1.
    ExpectNear(proxy.Position(), {proxy.spawnPos.x * static_cast<float>(leavingDir), proxy.spawnPos.y, proxy.spawnPos.z});

    // Nothing of the old bonus keeps moving it: it stays hidden until the next one comes.
    Frame(30 * FRAMES_PER_SECOND);
    EXPECT_FALSE(BonusShown());
    EXPECT_EQ(bus.Count(SendType::HideFlyReward), 1);
    // Together with the 30 seconds above this makes 59 since the hide, so the next bonus is still
    // due. The following second and one frame bring it.
    Frame(29 * FRAMES_PER_SECOND);
    EXPECT_EQ(bus.Count(SendType::ShowFlyReward), 0);
    Frame(FRAMES_PER_SECOND + 1);
    EXPECT_EQ(bus.Count(SendType::ShowFlyReward), 1);
    EXPECT_TRUE(BonusShown());
}

// The tap goes through the input path rather than calling the handler, so it also proves that the
// button takes the press before the scene does.
TEST_F(FlyBonusTest, TappingItHidesItAndOpensTheOfferOfItsReward)
{
    OpenMain();
    RunUntilShown();
    Frame(7 * FRAMES_PER_SECOND);   // hovering between two moves
    FlyRewardProxy& proxy = Proxy();
    windows_test::BusProbe bus;
    Tap(*proxy.btnReward);
    EXPECT_FALSE(BonusShown());
    EXPECT_EQ(bus.Count(SendType::HideFlyReward), 1);
    EXPECT_EQ(bus.Count(SendType::PointerDown), 0);   // the tap was the bonus's, not the scene's
    EXPECT_FALSE(BoostMgr::Instance().IsShowFly());
    FlyRewardWindow* window = FlyRewardWindow::Instance();
    ASSERT_NE(window, nullptr);
    // The window's instance already exists while it is closed, so the pointer alone proves
    // nothing; IsOpen tells whether the tap opened it.
    EXPECT_TRUE(ui::WindowMgr::Instance().IsOpen("FlyRewardWindow"));
    // The offer must be what flew by, not a new random pick, so both the kind and the exact amount
    // have to match.
    EXPECT_EQ(window->curRewardType, proxy.curRewardType);
    EXPECT_EQ(window->reward, proxy.reward);

    // The hover loop was stopped with it.
    Frame(10 * FRAMES_PER_SECOND);
    EXPECT_FALSE(BonusShown());
    EXPECT_EQ(bus.Count(SendType::HideFlyReward), 1);
}

// Closing hides only the view. BoostMgr still counts the bonus as out, and on reopening the window
// shows it again without a new message.
TEST_F(FlyBonusTest, ClosingTheMainWindowHidesTheBonusAndReopeningShowsAPendingOne)
{
    windows::MainWindow& main = OpenMain();
    RunUntilShown();
    FlyRewardProxy& proxy = Proxy();
    ui::WindowMgr::Instance().CloseWindow<windows::MainWindow>();
    EXPECT_FALSE(proxy.ItemGO()->ActiveSelf());
    EXPECT_EQ(proxy.btnReward->onClick.ListenerCount(), 0u);
    ui::WindowMgr::Instance().OpenWindow<windows::MainWindow>();
    EXPECT_TRUE(proxy.ItemGO()->ActiveSelf());
    // Exactly one listener: if closing had left the old one in place there would be two, and a tap
    // would be handled twice.
    EXPECT_EQ(proxy.btnReward->onClick.ListenerCount(), 1u);
    EXPECT_EQ(main.flyRewardProxy.get(), &proxy);
}

// Which rewards can be offered while which boosts run.
struct OfferCase {
    bool speedBoost;
    bool incomeBoost;
    std::set<FlyRewardType> offered;
};

// The running boosts are the parameter; the test draws many offers and collects the kinds that
// turn up.
class FlyBonusChoice : public FlyRewardTest, public testing::WithParamInterface<OfferCase> {};

TEST_P(FlyBonusChoice, NeverOffersABoostThatRunsAndPricesCashWithoutTheBoosts)
{
    OpenMain();
    // Measured before the boosts are switched on, so it can serve as the boost-free price later.
    const double base = model::FactoryMgr::Instance().PerSecondIncome();   // no boost runs yet
    if (GetParam().speedBoost)
        app::Send::SendMsg(SendType::OpenBoost);
    if (GetParam().incomeBoost)
        app::Send::SendMsg(SendType::OpenIncomeBoost);
    FlyRewardProxy& proxy = Proxy();
    std::set<FlyRewardType> offered;
    // Offers are random, so the set is filled by repeated draws. With three equally likely kinds,
    // the chance that a given one is absent from 60 draws is about 3 in 100 billion.
    for (int i = 0; i < 60; ++i) {
        // Calls the message handler directly, which saves waiting a minute of frames for each
        // draw.
        proxy.OnShowFlyReward({});
        offered.insert(proxy.curRewardType);
        // 300 is the number of seconds in the five minutes of income that the cash offer pays.
        if (proxy.curRewardType == FlyRewardType::Coin) {
            EXPECT_NEAR(proxy.reward, base * 300.0, 1e-6);
        }
        if (proxy.curRewardType == FlyRewardType::Income) {
            EXPECT_EQ(proxy.reward, 0.0);
        }
        // Each draw must also hide the model of the draw before, or a second one would stay
        // visible.
        EXPECT_EQ(ShownModels().size(), 1u);
    }
    EXPECT_EQ(offered, GetParam().offered);
}

// Coin is in every set, so there is something to offer even when both boosts run.
INSTANTIATE_TEST_SUITE_P(
    Boosts, FlyBonusChoice,
    testing::Values(OfferCase{false, false, {FlyRewardType::Coin, FlyRewardType::Income, FlyRewardType::Boost}},
                    OfferCase{true, false, {FlyRewardType::Coin, FlyRewardType::Income}},
                    OfferCase{false, true, {FlyRewardType::Coin, FlyRewardType::Boost}},
                    OfferCase{true, true, {FlyRewardType::Coin}}));

// The factories earn 13.333333 per second here, a fixed 10 plus 3.333333 that boosts multiply.
// Five minutes of that is 4000.
TEST_F(FlyBonusTest, FreeCashIsFiveMinutesOfTheTotalIncomeWithoutBoosts)
{
    OpenMain();
    ASSERT_NEAR(model::FactoryMgr::Instance().PerSecondIncome(), 13.333333, 1e-5);
    FlyRewardProxy& proxy = Proxy();
    int tries = 0;
    // Draws until cash comes up. The limit keeps a broken choice from looping forever, and the
    // ASSERT after it reports that case.
    do
        proxy.OnShowFlyReward({});
    while (proxy.curRewardType != FlyRewardType::Coin && ++tries < 50);
    ASSERT_EQ(proxy.curRewardType, FlyRewardType::Coin);
    EXPECT_NEAR(proxy.reward, 4000.0, 1e-3);

    // Running boosts leave the offer as it was: the total without boosts, its fixed 10 whole. (Dividing the
    // boosted total by the boosts gave $2.5K under a speed boost.)
    struct Boosted {
        SendType open;
        double total;
    };
    // The boosts add up over the loop, since nothing ends the first. Speed alone gives 10 +
    // 3.333333 * 2 = 16.666667, and with income on top it is 10 + 3.333333 * 4 = 23.333333. The
    // second total is therefore right only in this order.
    for (const Boosted b : {Boosted{SendType::OpenBoost, 16.666667}, Boosted{SendType::OpenIncomeBoost, 23.333333}}) {
        app::Send::SendMsg(b.open);
        EXPECT_NEAR(model::FactoryMgr::Instance().PerSecondIncome(), b.total, 1e-5);
        EXPECT_NEAR(model::FactoryMgr::Instance().PerSecondIncomeWithoutBoosts(), 13.333333, 1e-5);
        tries = 0;
        do
            proxy.OnShowFlyReward({});
        while (proxy.curRewardType != FlyRewardType::Coin && ++tries < 50);
        ASSERT_EQ(proxy.curRewardType, FlyRewardType::Coin);
        EXPECT_NEAR(proxy.reward, 4000.0, 1e-3);
    }
}

// ---------------------------------------------------------------------------------------------------------
// The offer window

struct OfferWindowCase {
    FlyRewardType type;
    const char* title;
    const char* image;      // the one of Image_coin, Image_speed, Image_x2 shown
    const char* button;     // the one of btnCollect, btnBoost, btnIncome shown
    const char* placement;
    const char* desc;       // null: the cash amount shows instead
    // What watching the advertisement grants, from 100 gold and no boost running.
    double goldAfter;
    bool speedBoost;
    bool incomeBoost;
};

class FlyRewardOffer : public FlyRewardTest, public testing::WithParamInterface<OfferWindowCase> {
protected:
    // Opens the offer without a flying bonus, so each kind can be tested without waiting for the
    // random choice. The main window comes first, as in play.
    FlyRewardWindow& Open(double reward = 4000.0)
    {
        OpenMain();
        FlyRewardWindow* window = FlyRewardWindow::Instance();
        EXPECT_NE(window, nullptr);
        window->OpenWindow(GetParam().type, reward);
        Frame(30);   // the panel has grown
        return *window;
    }
    // Returns null when none is active and fails the test when two are. The income offer's button
    // is the field btnAutoCollect, while its object is named btnIncome.
    static engine::Button* ShownButton(FlyRewardWindow& window)
    {
        engine::Button* shown = nullptr;
        for (engine::Button* button : {window.btnCollect, window.btnBoost, window.btnAutoCollect})
            if (button->gameObject->ActiveSelf()) {
                EXPECT_EQ(shown, nullptr) << "two offer buttons shown";
                shown = button;
            }
        return shown;
    }
    // The path is relative to the panel. A missing node reads as hidden, so a renamed node shows
    // up only where it is expected to be visible.
    static bool Shown(const char* path)
    {
        const engine::GameObject* go = Node(std::string("Win_FlyRewardWindow/Root/BG/") + path);
        return go && go->ActiveInHierarchy();
    }
    // What the offers grant: gold, the boosts' flags and clocks.
    struct Granted {
        double gold;
        bool speed;
        bool income;
    };
    // Copies the values, so a snapshot taken before the advertisement ends is not changed by the
    // grant.
    static Granted Now()
    {
        const auto& factories = model::FactoryMgr::Instance();
        return {model::CurrencyMgr::Instance().Gold(), factories.BoostOpen(), factories.IncomeOpen()};
    }
};

TEST_P(FlyRewardOffer, ShowsTheOffersTitlePictureTextAndButton)
{
    SetGold(100.0);
    FlyRewardWindow& window = Open();
    EXPECT_EQ(window.txtTitle->text, GetParam().title);
    // Checks all three pictures, not just the expected one, so one left over from another offer
    // fails too.
    for (const char* image : {"BG/Image_coin", "BG/Image_speed", "BG/Image_x2"})
        EXPECT_EQ(Shown(image), std::string("BG/") + GetParam().image == image) << image;
    engine::Button* button = ShownButton(window);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->gameObject->name, GetParam().button);
    // The description and the cash amount exclude each other; a null desc in the case means the
    // amount is expected.
    EXPECT_EQ(Shown("txtDesc"), GetParam().desc != nullptr);
    EXPECT_EQ(Shown("BG/txtCount"), GetParam().desc == nullptr);
    if (GetParam().desc)
        EXPECT_EQ(window.txtDesc->text, GetParam().desc);
    else
        EXPECT_EQ(window.txtReward->text, "$4K");
    EXPECT_EQ(window.bg->LocalScale(), Vec3::One());

    // The texts reach the headless state as the window's labels.
    nlohmann::json state = nlohmann::json::object();
    // The state lists texts under their node path, so the title is looked up by where it sits in
    // the window's tree.
    windows::AddWindowState(state);
    EXPECT_EQ(state["texts"]["Win_FlyRewardWindow/Root/BG/title"], GetParam().title);
}

// The click only asks for an advertisement. The grant hangs on the callback that the ad service
// keeps in lastDone, and calling that by hand stands for an advertisement watched to its end.
TEST_P(FlyRewardOffer, GrantsOnceWhenTheAdvertisementIsWatched)
{
    SetGold(100.0);
    FlyRewardWindow& window = Open();
    windows_test::BusProbe bus;
    Tap(*ShownButton(window));
    ASSERT_EQ(adService.rewardRequests, std::vector<std::string>{GetParam().placement});
    const Granted before = Now();
    EXPECT_EQ(before.gold, 100.0);   // nothing before the advertisement ends
    EXPECT_FALSE(before.speed || before.income);
    EXPECT_TRUE(ui::WindowMgr::Instance().IsOpen("FlyRewardWindow"));

    ASSERT_TRUE(adService.lastDone);
    adService.lastDone();
    const Granted after = Now();
    const OfferWindowCase& offer = GetParam();
    // The cash offer adds its 4000 to the 100 already there, giving 4100; the boost offers leave
    // the gold alone.
    EXPECT_EQ(after.gold, offer.goldAfter);
    EXPECT_EQ(after.speed, offer.speedBoost);
    EXPECT_EQ(after.income, offer.incomeBoost);
    const auto& factories = model::FactoryMgr::Instance();
    EXPECT_EQ(factories.boostSpeed, offer.speedBoost ? 2.0f : 1.0f);
    EXPECT_EQ(factories.incomeBoostMul, offer.incomeBoost ? 2.0f : 1.0f);
    if (offer.speedBoost) {
        // No frame runs between the grant and this line, so the clock must read its full 300
        // seconds.
        EXPECT_EQ(factories.GetSpeedBoostTime(), 300);
    }
    if (offer.incomeBoost) {
        EXPECT_EQ(factories.GetIncomeBoostTime(), 300);
    }
    EXPECT_EQ(bus.Count(SendType::OpenBoost), offer.speedBoost ? 1 : 0);
    EXPECT_EQ(bus.Count(SendType::OpenIncomeBoost), offer.incomeBoost ? 1 : 0);
    // Gold is announced once for the cash offer and not at all for the boosts.
    EXPECT_EQ(bus.Count(SendType::GoldChange), offer.goldAfter != 100.0 ? 1 : 0);
    EXPECT_FALSE(ui::WindowMgr::Instance().IsOpen("FlyRewardWindow"));
}

// The request still reaches the ad service, which cannot serve it. The ten seconds afterwards
// would bring out a grant that arrives late.
TEST_P(FlyRewardOffer, WithNoAdvertisementReadyShowsTheTipAndGrantsNothing)
{
    SetGold(100.0);
    FlyRewardWindow& window = Open();
    adService.ready = false;
    windows_test::BusProbe bus;
    Tap(*ShownButton(window));
    EXPECT_EQ(adService.rewardRequests, std::vector<std::string>{GetParam().placement});   // still passed on
    auto* tip = ui::TolvMsgTipWindow::Instance();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->hasOpen);
    EXPECT_EQ(tip->txtTitle->text, "No Ad Ready!");
    Frame(10 * FRAMES_PER_SECOND);
    const Granted after = Now();
    EXPECT_EQ(after.gold, 100.0);
    EXPECT_FALSE(after.speed || after.income);
    // The counts cannot be negative, so a sum of zero means that none of the three messages was
    // sent.
    EXPECT_EQ(bus.Count(SendType::OpenBoost) + bus.Count(SendType::OpenIncomeBoost) + bus.Count(SendType::GoldChange), 0);
    EXPECT_TRUE(ui::WindowMgr::Instance().IsOpen("FlyRewardWindow"));   // another try is possible
}

// Closing asks for no advertisement, and what was offered is gone without a trace in gold or
// boosts.
TEST_P(FlyRewardOffer, ClosingForfeitsTheOffer)
{
    SetGold(100.0);
    FlyRewardWindow& window = Open();
    Tap(*window.btnClose);
    EXPECT_FALSE(ui::WindowMgr::Instance().IsOpen("FlyRewardWindow"));
    EXPECT_TRUE(adService.rewardRequests.empty());
    const Granted after = Now();
    EXPECT_EQ(after.gold, 100.0);
    EXPECT_FALSE(after.speed || after.income);
}

// Each row pairs one reward kind with its title, picture, button, ad placement and effect. A new
// kind needs a row here as well as its own button in ShownButton().
INSTANTIATE_TEST_SUITE_P(
    Offers, FlyRewardOffer,
    testing::Values(OfferWindowCase{FlyRewardType::Coin, "Free Cash", "Image_coin", "btnCollect", "Coin", nullptr,
                                    4100.0, false, false},
                    OfferWindowCase{FlyRewardType::Boost, "Boost", "Image_speed", "btnBoost", "Boost",
                                    "Speed up your production for 5 min!", 100.0, true, false},
                    OfferWindowCase{FlyRewardType::Income, "Income", "Image_x2", "btnIncome", "Income",
                                    "Income x2 for 5 min!", 100.0, false, true}));

class FlyRewardBoosts : public FlyRewardTest {
protected:
    // Takes the short way through the window, calling the click handler instead of tapping. An
    // ASSERT that fails here leaves only this helper, not the test that called it.
    void Grant(FlyRewardType type)
    {
        FlyRewardWindow* window = FlyRewardWindow::Instance();
        ASSERT_NE(window, nullptr);
        window->OpenWindow(type, 0.0);
        window->OnAdClick();
        ASSERT_TRUE(adService.lastDone);
        adService.lastDone();
    }
};

// The two clocks are independent: after 100 seconds the speed boost has at most 200 left, while
// the new income boost starts with all of its 300.
TEST_F(FlyRewardBoosts, AnIncomeBoostDuringASpeedBoostIsPaidInFull)
{
    OpenMain();
    Grant(FlyRewardType::Boost);
    Frame(100 * FRAMES_PER_SECOND);
    Grant(FlyRewardType::Income);
    const auto& factories = model::FactoryMgr::Instance();
    EXPECT_TRUE(factories.BoostOpen());
    EXPECT_TRUE(factories.IncomeOpen());
    EXPECT_EQ(factories.GetIncomeBoostTime(), 300);
    EXPECT_LE(factories.GetSpeedBoostTime(), 200);
}

// A repeat replaces the time left instead of adding to it, so about 200 becomes 300 and not 500.
// The factor is likewise set again, staying at 2 rather than growing to 4.
TEST_F(FlyRewardBoosts, ABoostGrantedWhileItRunsStartsItsFiveMinutesAgain)
{
    OpenMain();
    Grant(FlyRewardType::Boost);
    Frame(100 * FRAMES_PER_SECOND);
    ASSERT_LE(model::FactoryMgr::Instance().GetSpeedBoostTime(), 200);
    Grant(FlyRewardType::Boost);
    EXPECT_EQ(model::FactoryMgr::Instance().GetSpeedBoostTime(), 300);
    EXPECT_EQ(model::FactoryMgr::Instance().boostSpeed, 2.0f);
}

}  // namespace
