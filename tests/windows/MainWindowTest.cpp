/*
 * Tests the main window by changing the game's state or feeding input and then reading labels,
 * badges, coins, bus messages and the edge marker. Gold and coin are changed through the managers,
 * whose messages make the window refresh; most labels follow at once, while rising gold counts up
 * over several frames. Collecting ties the parts together: it moves the coin into gold, throws
 * coins and can finish a tutorial step. Tests set a saved tutorial step or a special screen size
 * before StartGame(), and open the window after it.
 */
#include "WindowsTest.h"

#include "app/Send.h"
#include "app/ToolMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/CurrencyMgr.h"
#include "support/ScreenScope.h"
#include "model/FactoryInfo.h"
#include "model/FactoryMgr.h"
#include "tutorial/TutorialMgr.h"
#include "ui/WindowMgr.h"
#include "windows/MainWindow.h"
#include "windows/MoneyCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using app::SendType;
using windows::MainWindow;

// The fixture leaves StartGame() to each test, because some must first save a tutorial step or
// change the screen.
class MainWindowTest : public windows_test::WindowsTest {
protected:
    // Returns a reference to the singleton instance. The null check is an EXPECT, since gtest's
    // ASSERT macros cannot be used in a function that returns a value.
    MainWindow& Open()
    {
        ui::WindowMgr::Instance().OpenWindow<MainWindow>();
        MainWindow* window = MainWindow::Instance();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // Whole frames that last at least `seconds`.
    static int SecondsToFrames(float seconds) { return static_cast<int>(std::ceil(seconds / FRAME)); }
    // A point of the scene that no widget of the main window covers.
    static engine::Vec2 EmptySpot() { return {375.0f, 700.0f}; }
    // Whether the collect-money step's marker shows its hint.
    static bool HintShows(const MainWindow& window)
    {
        // Uses the active state of the whole chain, so the hint counts as hidden when the marker
        // above it is off. The path fails loudly if the template renames a node.
        const engine::Transform* hint = window.transform().Find("Root/Collect/btnCollect/TutorialCollectMoney/Hint");
        EXPECT_NE(hint, nullptr);
        return hint && hint->gameObject->ActiveInHierarchy();
    }
};

TEST_F(MainWindowTest, ItsTemplateBindsEveryWidget)
{
    StartGame();
    MainWindow& window = Open();
    EXPECT_TRUE(window.txtMoney && window.goSpeed && window.txtSpeedTime && window.goIncome && window.txtIncomeTime &&
                window.txtCollect && window.txtIncome && window.btnCollect && window.goUnlockTip &&
                window.rtUnlockTipArrow && window.btnSettings);
    // Both badges must start hidden: they appear on a boost message, so one left active in the
    // template would show with no boost running.
    EXPECT_FALSE(window.goSpeed->ActiveSelf());
    EXPECT_FALSE(window.goIncome->ActiveSelf());
    EXPECT_EQ(window.gameObject->name, "Win_MainWindow");
}

// Gold and coin are set before the window opens, so it has to read them itself rather than wait
// for a change message. No frame runs before the check, which means the opening value appears
// without counting up.
TEST_F(MainWindowTest, OpeningShowsGoldCoinAndIncome)
{
    StartGame();
    SetGold(1500.0);
    Factory().SetCoin(250.0);
    MainWindow& window = Open();
    EXPECT_EQ(window.txtMoney->text, "1.5K");
    EXPECT_EQ(window.txtCollect->text, "250");
    // The expected text goes through the same formatter, so the test is about which income is
    // shown and not about how numbers are shortened.
    EXPECT_EQ(window.txtIncome->text, app::ToolMgr::Instance().ACNum(Factory().PerSecondIncome(), false, 3) + "/s");
}

// No frame runs between the unlock and the check, so the label must be refreshed by the unlock's
// own message.
TEST_F(MainWindowTest, BuyingAMachineRefreshesTheIncome)
{
    StartGame();
    MainWindow& window = Open();
    const std::string before = window.txtIncome->text;
    // A second arm doubles the catches: the one roost decides from then on.
    Factory().CollectArmDic().at(2).Unlock();
    EXPECT_EQ(window.txtIncome->text, app::ToolMgr::Instance().ACNum(Factory().PerSecondIncome(), false, 3) + "/s");
    // Guards against a test that passes because the income never moved.
    EXPECT_NE(window.txtIncome->text, before);
}

// Rising gold needs its counting time before the label is final; the coin label has no such
// animation and is read straight after the change.
TEST_F(MainWindowTest, GoldAndCoinChangesRefreshTheirLabels)
{
    StartGame();
    MainWindow& window = Open();
    SetGold(12340.0);
    Frame(SecondsToFrames(windows::MoneyCounter::COUNT_TIME));
    EXPECT_EQ(window.txtMoney->text, "12.34K");
    Factory().SetCoin(2.5e6);
    EXPECT_EQ(window.txtCollect->text, "2.5M");
}

// Sets the step before the game starts, so that collecting finishes it. The gold is checked before
// the money label, because the credit is immediate while the label still counts up.
TEST_F(MainWindowTest, CollectingMovesTheCoinIntoGoldAndFinishesTheCoinStep)
{
    SaveTutorial(1);
    StartGame();
    MainWindow& window = Open();
    SetGold(100.0);
    Factory().SetCoin(40.0);
    // Made after the gold and coin are set up, so those changes are not among its records.
    windows_test::BusProbe bus;
    Frame(2);
    Tap(*window.btnCollect);
    EXPECT_EQ(model::CurrencyMgr::Instance().Gold(), 140.0);
    EXPECT_EQ(Factory().Coin(), 0.0);
    EXPECT_EQ(window.txtCollect->text, "0");
    Frame(SecondsToFrames(windows::MoneyCounter::COUNT_TIME));
    EXPECT_EQ(window.txtMoney->text, "140");
    EXPECT_EQ(tutorial::TutorialMgr::Instance().TutorialID(), 2);
    const auto sent = bus.Of(SendType::FactoryCoinChange);
    ASSERT_FALSE(sent.empty());
    // any_cast throws if the argument is not an int, so this checks the type of the payload as
    // well as its value.
    EXPECT_EQ(std::any_cast<int>(sent.back().at(0)), 1);
}

// With no coin the handler still sends FactoryCoinChange once, but neither GoldChange nor
// CheckTutorial, so an empty click cannot finish the collecting step.
TEST_F(MainWindowTest, CollectingNothingStillAnnouncesTheCoinButLeavesTheTutorial)
{
    SaveTutorial(1);
    StartGame();
    MainWindow& window = Open();
    SetGold(100.0);
    windows_test::BusProbe bus;
    window.OnBtnCollectClick();
    EXPECT_EQ(model::CurrencyMgr::Instance().Gold(), 100.0);
    EXPECT_EQ(tutorial::TutorialMgr::Instance().TutorialID(), 1);
    EXPECT_EQ(bus.Count(SendType::CheckTutorial), 0);
    EXPECT_EQ(bus.Count(SendType::GoldChange), 0);
    const auto sent = bus.Of(SendType::FactoryCoinChange);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(sent[0].at(0)), 1);
}

// Gold that rises counts up on the money bar; the gold itself is credited at once.
struct GoldRiseCase {
    const char* name;
    bool collect;   // a collection of the factory's coin, else a sale of an extra store (gold paid directly)
};

class GoldCount : public MainWindowTest, public ::testing::WithParamInterface<GoldRiseCase> {};

// Both ways of earning take the gold from 1000 to 55321: a collection adds 54321 and a sale sets
// the total. The label must climb to it in the same manner for both.
TEST_P(GoldCount, TheMoneyBarCountsUpToTheNewGoldWithinHalfASecond)
{
    StartGame();
    MainWindow& window = Open();
    SetGold(1000.0);
    // Lets the rise to 1000 finish, so the count under test starts from a settled label.
    Frame(SecondsToFrames(windows::MoneyCounter::COUNT_TIME));
    ASSERT_EQ(window.txtMoney->text, "1K");
    if (GetParam().collect) {
        Factory().SetCoin(54321.0);
        window.OnBtnCollectClick();
    } else {
        SetGold(55321.0);
    }

    // The real gold is final before any frame runs; only the display lags behind.
    EXPECT_EQ(model::CurrencyMgr::Instance().Gold(), 55321.0);
    const std::string end = app::ToolMgr::Instance().ACNum(55321.0, false, 3);
    std::set<std::string> texts;
    double last = window.moneyCounter.Shown();
    int frames = 0;
    // Stops at the frame where the label reads its final text, which gives the length of the
    // count. The limit of 60 frames ends the loop if it never gets there.
    for (; window.txtMoney->text != end && frames < 60; ++frames) {
        Frame();
        texts.insert(window.txtMoney->text);
        EXPECT_GE(window.moneyCounter.Shown(), last);   // up only, never past the gold
        EXPECT_LE(window.moneyCounter.Shown(), 55321.0);
        last = window.moneyCounter.Shown();
    }
    EXPECT_LE(static_cast<float>(frames) * FRAME, 0.5f);
    // The set holds distinct texts, so at least three in-between values must have appeared besides
    // the final one.
    EXPECT_GE(texts.size(), 4u) << "the label jumped instead of counting";
    // Another half second shows that the label stays on the final value.
    Frame(30);
    EXPECT_EQ(window.txtMoney->text, end);
}

// The name generator makes the cases appear as Collection and Sale in the test list instead of by
// index. gtest allows only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Rises, GoldCount, ::testing::Values(GoldRiseCase{"Collection", true}, GoldRiseCase{"Sale", false}),
                         [](const ::testing::TestParamInfo<GoldRiseCase>& param) { return std::string(param.param.name); });

// A fall skips the animation, so the player never sees more gold than is left to spend. A new rise
// during a count goes on from the number on display rather than starting again.
TEST_F(MainWindowTest, GoldThatIsSpentShowsAtOnceAndARiseDuringACountCountsOn)
{
    StartGame();
    MainWindow& window = Open();
    SetGold(5000.0);
    Frame(SecondsToFrames(windows::MoneyCounter::COUNT_TIME));
    SetGold(1200.0);   // a purchase
    EXPECT_EQ(window.txtMoney->text, "1.2K");
    SetGold(3000.0);
    // Six frames are a tenth of a second, short enough to catch the label between 1200 and 3000.
    Frame(6);
    const double midway = window.moneyCounter.Shown();
    EXPECT_GT(midway, 1200.0);
    EXPECT_LT(midway, 3000.0);
    SetGold(9000.0);
    Frame();
    // A count that began again at 1200 or at some other lower start would fall below the midway
    // value here.
    EXPECT_GE(window.moneyCounter.Shown(), midway);
    Frame(SecondsToFrames(windows::MoneyCounter::COUNT_TIME));
    EXPECT_EQ(window.txtMoney->text, "9K");
}

class CoinFlightTest : public MainWindowTest {
protected:
    // Lists every coin object under the CoinFly node, hidden ones included. An empty list means
    // the node is missing or has no children.
    std::vector<engine::GameObject*> Coins(const MainWindow& window) const
    {
        std::vector<engine::GameObject*> out;
        if (const engine::Transform* node = window.transform().Find("Root/CoinFly"))
            for (engine::Transform* child : node->Children())
                out.push_back(child->gameObject);
        return out;
    }
    // A coin in flight is an active one, so the active flags tell how many are in the air.
    static int Shown(const std::vector<engine::GameObject*>& coins)
    {
        return static_cast<int>(std::count_if(coins.begin(), coins.end(), [](const engine::GameObject* c) { return c->ActiveSelf(); }));
    }
    // Works in screen pixels, so positions under different parents can be compared.
    static engine::Vec2 Centre(const engine::GameObject& go)
    {
        return go.GetComponent<engine::RectTransform>()->ScreenRect().Center();
    }
    static float Distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
};

// Follows each coin from its first active frame to its last and checks both ends of the flight.
TEST_F(CoinFlightTest, ACollectionThrowsCoinsFromTheCollectButtonIntoTheMoneyBar)
{
    using windows::CoinFlight;
    StartGame();
    MainWindow& window = Open();
    ASSERT_NE(window.coinFlight, nullptr);
    const std::vector<engine::GameObject*> coins = Coins(window);
    ASSERT_GE(static_cast<int>(coins.size()), CoinFlight::COINS_PER_THROW);
    EXPECT_EQ(Shown(coins), 0);
    // The start and the end are measured before anything is thrown. They stay fixed while the
    // coins move.
    const engine::Vec2 button = ScreenCentre(*window.btnCollect);
    const engine::Vec2 bar = Centre(*Node("Win_MainWindow/Root/moneybg/icon"));

    Factory().SetCoin(500.0);
    window.OnBtnCollectClick();
    ASSERT_EQ(Shown(coins), 1);   // the first leaves at once, from the button
    for (const engine::GameObject* c : coins) {
        if (c->ActiveSelf()) {
            EXPECT_LT(Distance(Centre(*c), button), 40.0f);
        }
    }
    // Written just before each frame, so when a coin is switched off its entry still holds the
    // last place where it was seen.
    std::map<const engine::GameObject*, engine::Vec2> lastSeen;
    int most = 0;
    // The last coin leaves COINS_PER_THROW - 1 staggers after the first and then needs a full
    // flight, so this is when the whole throw has landed. The loop adds one frame for rounding.
    const float flight = CoinFlight::FLIGHT_TIME + CoinFlight::STAGGER * (CoinFlight::COINS_PER_THROW - 1);
    for (int frame = 0; frame < SecondsToFrames(flight) + 1; ++frame) {
        for (const engine::GameObject* c : coins)
            if (c->ActiveSelf())
                lastSeen[c] = Centre(*c);
        Frame();
        most = std::max(most, Shown(coins));
    }
    EXPECT_EQ(Shown(coins), 0);
    EXPECT_EQ(window.coinFlight->Flying(), 0);
    // Asks for all but one at the same time, since the first coin may land just as the last one
    // sets off.
    EXPECT_GE(most, CoinFlight::COINS_PER_THROW - 1);   // in the air together
    // The map has one entry per coin, so this proves that the throw used that many different
    // coins.
    EXPECT_EQ(static_cast<int>(lastSeen.size()), CoinFlight::COINS_PER_THROW);
    for (const auto& [coin, at] : lastSeen)
        EXPECT_LT(Distance(at, bar), 40.0f) << "a coin ended at " << at.x << ", " << at.y;
}

// Collections in quick succession, then one more after they have landed: the coins are the window's few,
// thrown again, and no coin leaves the air before it reaches the money bar.
TEST_F(CoinFlightTest, TheSameFewCoinsFlyCollectionAfterCollectionAndEveryOneLands)
{
    StartGame();
    MainWindow& window = Open();
    const std::vector<engine::GameObject*> coins = Coins(window);
    // Counted while the coins already exist, so a later difference means that a throw created or
    // destroyed objects.
    const size_t objects = world->ObjectCount();
    const engine::Vec2 bar = Centre(*Node("Win_MainWindow/Root/moneybg/icon"));
    std::map<const engine::GameObject*, engine::Vec2> inAir;   // coin -> where it was last frame
    std::set<const engine::GameObject*> flown;
    int landed = 0, lostInAir = 0;
    // Steps one frame and compares each coin with its last known place. A coin that was in the air
    // and is now hidden has ended its flight: within 40 pixels of the bar it landed, anywhere else
    // it was lost.
    auto watch = [&] {
        Frame();
        EXPECT_LE(Shown(coins), window.coinFlight->PoolSize());
        for (const engine::GameObject* c : coins) {
            const auto was = inAir.find(c);
            if (c->ActiveSelf()) {
                inAir[c] = Centre(*c);
                flown.insert(c);
            } else if (was != inAir.end()) {
                (Distance(was->second, bar) < 40.0f ? landed : lostInAir) += 1;
                // Removing the entry makes the coin's next flight count as a new one.
                inAir.erase(was);
            }
        }
    };
    // Collects every four frames, faster than the coins come back, so the later throws find few or
    // none free.
    for (int collection = 0; collection < 5; ++collection) {
        Factory().SetCoin(100.0);
        window.OnBtnCollectClick();
        for (int frame = 0; frame < 4; ++frame)
            watch();
    }
    // One second without collections lets everything still in the air come down before the coins
    // are counted.
    for (int frame = 0; frame < 60; ++frame)
        watch();
    EXPECT_EQ(static_cast<int>(flown.size()), window.coinFlight->PoolSize());   // every coin of the few was thrown
    Factory().SetCoin(100.0);
    window.OnBtnCollectClick();
    for (int frame = 0; frame < 60; ++frame)
        watch();
    EXPECT_EQ(Coins(window), coins);
    // Coins are shown and hidden again, not created, so the number of objects in the world must
    // not change.
    EXPECT_EQ(world->ObjectCount(), objects);
    EXPECT_EQ(lostInAir, 0);
    // The quick collections launch every coin of the pool once and no more, and the single one
    // after they have landed gets a full throw. A coin taken out of the air for a later throw
    // would upset this sum.
    EXPECT_EQ(landed, window.coinFlight->PoolSize() + windows::CoinFlight::COINS_PER_THROW);
    EXPECT_EQ(Shown(coins), 0);
}

// One frame is run as well, so a throw that started a frame late would also be noticed.
TEST_F(CoinFlightTest, CollectingNothingThrowsNoCoin)
{
    StartGame();
    MainWindow& window = Open();
    window.OnBtnCollectClick();
    Frame();
    EXPECT_EQ(window.coinFlight->Flying(), 0);
    EXPECT_EQ(Shown(Coins(window)), 0);
}

// The parameter is the saved tutorial step.
class CollectMoneyMarker : public MainWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(CollectMoneyMarker, ShowsOverTheCollectButtonExactlyWhileThatStepRuns)
{
    SaveTutorial(GetParam());
    StartGame();
    const MainWindow& window = Open();
    // One comparison covers both directions: the hint must show for the collecting step and must
    // be absent for the others.
    EXPECT_EQ(HintShows(window), GetParam() == static_cast<int>(tutorial::TutorialType::CollectMoney));
}

INSTANTIATE_TEST_SUITE_P(TutorialSteps, CollectMoneyMarker, ::testing::Values(0, 1, 2, 3));

// The window is already open when the step begins, so the marker has to follow the tutorial's
// change rather than just its state at opening.
TEST_F(MainWindowTest, TheCollectMoneyMarkerComesWithItsStepAndGoesWhenTheCoinIsCollected)
{
    SaveTutorial(0);
    StartGame();
    MainWindow& window = Open();
    EXPECT_FALSE(HintShows(window));
    // Finishing this step moves the tutorial from 0 to 1, the collecting step, and the hint must
    // appear without a frame in between.
    tutorial::TutorialMgr::Instance().NextTutorial(tutorial::TutorialType::CameraFollw);
    EXPECT_TRUE(HintShows(window));
    Factory().SetCoin(40.0);
    Frame(2);
    Tap(*window.btnCollect);   // the marker lets the press through to the button
    EXPECT_EQ(tutorial::TutorialMgr::Instance().TutorialID(), 2);
    EXPECT_FALSE(HintShows(window));
}

// This fixture has no component that drives the managers, so the loop calls FactoryMgr's Update
// itself after each frame. The label is compared with its last text to count how often it is
// rewritten to something new.
TEST_F(MainWindowTest, TheSpeedBadgeShowsWhileTheBoostRunsAndTicksOncePerSecond)
{
    StartGame();
    MainWindow& window = Open();
    app::Send::SendMsg(SendType::OpenBoost);
    ASSERT_TRUE(model::FactoryMgr::Instance().BoostOpen());
    EXPECT_TRUE(window.goSpeed->ActiveSelf());
    EXPECT_FALSE(window.goIncome->ActiveSelf());
    EXPECT_EQ(window.txtSpeedTime->text, "05:00");

    // The clock runs in the factory manager, as the start-up's frame loop calls it.
    int changes = 0;
    std::string last = window.txtSpeedTime->text;
    for (int i = 0; i < 150; ++i) {
        Frame();
        model::FactoryMgr::Instance().Update();
        if (window.txtSpeedTime->text != last) {
            ++changes;
            last = window.txtSpeedTime->text;
        }
    }
    // The label goes from 05:00 to 04:58 and then to 04:57. The first tick comes just after a full
    // second, when a little under 299 seconds are left, and the fraction is cut off.
    EXPECT_EQ(changes, 2);   // 2.5 seconds
    EXPECT_EQ(last, "04:57");   // whole seconds left, truncated: 297.98 after 2.02 s
}

// The message's flag shows or hides the badge, with no income boost started in the factory
// manager.
TEST_F(MainWindowTest, TheIncomeBadgeFollowsItsMessage)
{
    StartGame();
    MainWindow& window = Open();
    app::Send::SendMsg(SendType::IncomeBoostOpen, {true});
    EXPECT_TRUE(window.goIncome->ActiveSelf());
    EXPECT_EQ(window.txtIncomeTime->text, "05:00");
    app::Send::SendMsg(SendType::IncomeBoostOpen, {false});
    EXPECT_FALSE(window.goIncome->ActiveSelf());
}

class PointerTest : public MainWindowTest {
protected:
    // Opens the window and runs a frame before recording begins, so start-up traffic stays out of
    // the counts. That is why the probe is optional: a plain member would be built before this
    // body runs and hear the start-up too.
    PointerTest()
    {
        StartGame();
        Open();
        Frame();
        bus.emplace();
    }
    std::optional<windows_test::BusProbe> bus;
};

// The frame of the press sends PointerDown alone. After that, each frame with the button held
// sends a Drag, even when the pointer rests, so one move and two frames give two.
TEST_F(PointerTest, APressOnTheSceneBecomesDownDragAndUp)
{
    engine::InputFeed::MouseDown(0, EmptySpot());
    Frame();
    EXPECT_EQ(bus->Count(SendType::PointerDown), 1);
    engine::InputFeed::MouseMove(EmptySpot() + engine::Vec2{30.0f, 0.0f});
    Frame();
    Frame();
    EXPECT_EQ(bus->Count(SendType::Drag), 2);
    engine::InputFeed::MouseUp(0, EmptySpot());
    Frame();
    EXPECT_EQ(bus->Count(SendType::PointerUp), 1);
    Frame();
    // The extra frame after the release must add nothing: 1 down + 2 drags + 1 up = 4.
    EXPECT_EQ(bus->Count(SendType::PointerDown) + bus->Count(SendType::Drag) + bus->Count(SendType::PointerUp), 4);
}

// Whether a Drag is sent depends on what lies under the pointer now, not on where the press began.
// The drag therefore starts once the pointer leaves the button, stops when it returns, and a
// release over the button sends no PointerUp.
TEST_F(PointerTest, APressOnAButtonSendsNothingAndADragOverTheUiStopsWhileOverIt)
{
    const engine::Vec2 button = ScreenCentre(*MainWindow::Instance()->btnCollect);
    engine::InputFeed::MouseDown(0, button);
    Frame();
    EXPECT_EQ(bus->Count(SendType::PointerDown), 0);
    Frame();
    EXPECT_EQ(bus->Count(SendType::Drag), 0);
    engine::InputFeed::MouseMove(EmptySpot());
    Frame();
    EXPECT_EQ(bus->Count(SendType::Drag), 1);
    engine::InputFeed::MouseMove(button);
    Frame();
    EXPECT_EQ(bus->Count(SendType::Drag), 1);
    engine::InputFeed::MouseUp(0, button);
    Frame();
    EXPECT_EQ(bus->Count(SendType::PointerUp), 0);
}

// The second finger comes down before any frame has run, so the window first sees the two together
// and must not take either as a press.
TEST_F(PointerTest, TwoFingersSendNothing)
{
    engine::InputFeed::TouchDown(0, EmptySpot());
    engine::InputFeed::TouchDown(1, EmptySpot() + engine::Vec2{200.0f, 0.0f});
    Frame();
    engine::InputFeed::TouchMove(0, EmptySpot() + engine::Vec2{-20.0f, 0.0f});
    Frame();
    engine::InputFeed::TouchUp(0, EmptySpot());
    engine::InputFeed::TouchUp(1, EmptySpot());
    Frame();
    EXPECT_EQ(bus->Count(SendType::PointerDown), 0);
    EXPECT_EQ(bus->Count(SendType::Drag), 0);
}

// Where the edge marker goes for a machine at a screen point (the default screen is 750 x 1334, so screen
// pixels and reference units agree).
struct TipCase {
    const char* name;
    // The machine's place in screen pixels with y upwards. All zeros means that there is no
    // machine to point at.
    engine::Vec3 target;
    bool shown;
    // Here x is relative to the window's centre, but y is measured from its bottom edge; the test
    // subtracts half the height to get the local value.
    float x, y;       // the marker's local position
    float angle;      // the arrow's z rotation, degrees in [0, 360)
};

// gtest finds this by its name and argument types and prints the case's name in failures instead
// of its raw bytes.
void PrintTo(const TipCase& c, std::ostream* os) { *os << c.name; }

class UnlockTipTest : public MainWindowTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(UnlockTipTest, PointsAtTheMachineFromTheEdge)
{
    const TipCase& c = GetParam();
    StartGame();
    MainWindow& window = Open();
    // The scene supplies the machine's place and the window reads it during a frame, so one has to
    // run before the marker is checked.
    scene.machinePos = c.target;
    Frame();
    EXPECT_EQ(window.goUnlockTip->ActiveSelf(), c.shown);
    if (!c.shown)
        return;
    const float halfHeight = window.centerRect.height / 2.0f;
    EXPECT_NEAR(window.goUnlockTip->transform.LocalPosition().x, c.x, 1e-3f);
    EXPECT_NEAR(window.goUnlockTip->transform.LocalPosition().y, c.y - halfHeight, 0.05f);
    // Brings the angle into the range from 0 to 360 first: -49.27 becomes 310.73, which matches an
    // expected value written as 360 - 49.27.
    const float z = std::fmod(window.rtUnlockTipArrow->LocalEulerAngles().z + 360.0f, 360.0f);
    EXPECT_NEAR(z, c.angle, 0.05f);
}

// The arrow's angle is taken from the clamped marker, not from the screen's centre. For BelowRight
// the marker stands at (690, 60) and the target at (1000, -300), so the direction is (310, -360),
// which is 49.2679 degrees below the horizontal.
INSTANTIATE_TEST_SUITE_P(
    Targets, UnlockTipTest,
    ::testing::Values(
        TipCase{"NoMachineReportsZero", {0, 0, 0}, false, 0, 0, 0},
        TipCase{"OnScreen", {375, 600, 10}, false, 0, 0, 0},
        // Far to the left at height 600: the marker keeps 60 from the left edge and points left.
        TipCase{"FarLeft", {-500, 600, 0}, true, 60 - 375, 600, 180},
        // Straight above the screen: clamped below the top edge, pointing up.
        TipCase{"Above", {375, 2000, 0}, true, 0, 1334.0001f - 60, 90},
        // Below and to the right: the marker sits in the corner, pointing down and right.
        TipCase{"BelowRight", {1000, -300, 0}, true, 750 - 60 - 375, 60, 360 - 49.2679f}),
    [](const ::testing::TestParamInfo<TipCase>& p) { return std::string(p.param.name); });

// The window stays open while the screen changes, so its reference area must be worked out again
// during a frame and not just on opening.
TEST_F(MainWindowTest, AfterAResizeTheMarkerUsesTheNewScreen)
{
    StartGame();
    MainWindow& window = Open();
    scene.machinePos = {-500, 600, 0};
    Frame();
    ASSERT_TRUE(window.goUnlockTip->ActiveSelf());
    // Twice as tall at the same width: the reference area is twice as tall, and screen pixels and reference
    // units still agree (a stale area would put the marker at half the target's height).
    engine::Platform().screenHeight = 2 * 1334;
    Frame();
    EXPECT_NEAR(window.centerRect.height, 2 * 1334.0f, 0.05f);
    // The height is now 2668 and its half 1334, so a target at 600 from the bottom lies at -734
    // from the centre.
    EXPECT_NEAR(window.goUnlockTip->transform.LocalPosition().y, 600.0f - 1334.0f, 0.05f);
    EXPECT_NEAR(window.goUnlockTip->transform.LocalPosition().x, 60 - 375, 1e-3f);
    // Above the new screen: clamped below its top edge.
    scene.machinePos = {375, 3000, 0};
    Frame();
    EXPECT_TRUE(window.goUnlockTip->ActiveSelf());
    EXPECT_NEAR(window.goUnlockTip->transform.LocalPosition().y, 1334.0f - 60.0f, 0.05f);
    // Shrinks the screen again, which checks the other direction and also gives back the size that
    // other tests rely on.
    engine::Platform().screenHeight = 1334;
    Frame();
    EXPECT_NEAR(window.centerRect.height, 1334.0f, 0.05f);
}

// The area in which a machine counts as visible is the whole screen, while the marker is kept
// inside the narrower column. The two differ as soon as the screen is wider than the layout.
TEST_F(MainWindowTest, OnALandscapeScreenTheMarkerStaysInTheWindowsColumn)
{
    const testing_support::ScreenScope screen({"Landscape", 1280, 720});
    StartGame();
    MainWindow& window = Open();
    // The scale is about 0.62, so the column is roughly 466 pixels wide and spans 407 to 873. The
    // target at x = 1000 is outside it but still on the screen.
    const float scale = 720.0f / 1160.0f;   // the layout's height sets its scale; the column is 750 x 1160
    EXPECT_NEAR(window.centerRect.width, 1280.0f / scale, 0.05f);
    // On screen beside the column: nothing to point at.
    scene.machinePos = {1000, 360, 0};
    Frame();
    EXPECT_FALSE(window.goUnlockTip->ActiveSelf());
    // Off the left edge: 60 inside the column's left edge, at the target's height.
    scene.machinePos = {-500, 300, 0};
    Frame();
    ASSERT_TRUE(window.goUnlockTip->ActiveSelf());
    EXPECT_NEAR(window.goUnlockTip->transform.LocalPosition().x, 60 - 375, 0.05f);
    // 300 pixels are about 483 units, and half the column's height is 580, which puts the marker
    // near -97.
    EXPECT_NEAR(window.goUnlockTip->transform.LocalPosition().y, 300 / scale - 580, 0.05f);
    // Off the right edge and below: the column's lower right corner.
    scene.machinePos = {1500, -100, 0};
    Frame();
    EXPECT_NEAR(window.goUnlockTip->transform.LocalPosition().x, 375 - 60, 0.05f);
    EXPECT_NEAR(window.goUnlockTip->transform.LocalPosition().y, 60 - 580, 0.05f);
}

// The screen loses 47 pixels at the top and 34 at the bottom, and the marker's margin has to count
// from what remains.
TEST_F(MainWindowTest, UnderANotchTheMarkerStaysInsideTheSafeArea)
{
    testing_support::ScreenShape notched{"Notched", 390, 844, {47, 0, 34, 0}};
    const testing_support::ScreenScope screen(notched);
    StartGame();
    MainWindow& window = Open();
    const float scale = 390.0f / 750.0f;
    // 763 usable pixels at a scale of 0.52 make about 1467 units, so the marker's highest place is
    // near 734 - 60 = 674 from the centre.
    const float columnHeight = (844 - 47 - 34) / scale;
    scene.machinePos = {195, 2000, 0};   // above the screen
    Frame();
    ASSERT_TRUE(window.goUnlockTip->ActiveSelf());
    EXPECT_NEAR(window.goUnlockTip->transform.LocalPosition().y, columnHeight / 2 - 60, 0.05f);
    // Its place on screen: 60 units below the safe area's top edge.
    const engine::Rect marker = window.goUnlockTip->GetComponent<engine::RectTransform>()->ScreenRect();
    // The same place in screen pixels: 844 - 47 is 797, less 60 * 0.52 = 31.2, which gives 765.8.
    // This catches a column of the right height that is placed wrongly on the screen.
    EXPECT_NEAR(marker.Center().y, 844 - 47 - 60 * scale, 0.05f);
}

// The width is fixed at 750 units and the height follows the screen's shape: 2340 / 1080 * 750 =
// 1625. The screen is set before the game starts, so no resize is involved.
TEST_F(MainWindowTest, TheReferenceAreaFollowsTheScreensAspect)
{
    engine::Platform().screenWidth = 1080;
    engine::Platform().screenHeight = 2340;
    StartGame();
    MainWindow& window = Open();
    EXPECT_FLOAT_EQ(window.centerRect.width, 750.0f);
    EXPECT_NEAR(window.centerRect.height, 2340.0f / 1080.0f * 750.0f, 0.05f);
    // The platform's screen size is shared by all tests, so the default 750 x 1334 is put back by
    // hand.
    engine::Platform().screenWidth = 750;
    engine::Platform().screenHeight = 1334;
}

}  // namespace
