/*
 * Checks the upgrade rows of the egg collection window and the three processing windows, from the
 * texts and sprites they show to what a purchase or a rewarded advertisement does to them. A
 * typical test saves levels if it needs them, starts the game, opens a window, sets the gold, and
 * then taps a button or calls its click handler. Results are read from the row's own widgets and
 * flags, the attribute's level, the gold, and the messages and requests recorded by the probe and
 * the fakes. Levels must be saved before StartGame, because the game picks them up at the start.
 */
#include "WindowsTest.h"

#include "ads/LocalAdService.h"
#include "ads/MyAdManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/CurrencyMgr.h"
#include "model/FactoryInfo.h"
#include "model/FactoryMgr.h"
#include "ui/TolvMsgTipWindow.h"
#include "ui/WindowMgr.h"
#include "windows/EggCollectionWindow.h"
#include "windows/EggProcessingWindow.h"
#include "windows/EggWhiteProcessingWindow.h"
#include "windows/EggYolkProcessingWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using model::UpgradeDataType;
using windows::EggCollectionWindow;
using windows::UpgradeView;

// A null widget counts as hidden, and so does an active widget under an inactive parent. A false
// result alone therefore doesn't prove that the widget was bound.
bool Shown(const engine::Component* widget) { return widget && widget->gameObject->ActiveInHierarchy(); }

class UpgradeWindowTest : public windows_test::WindowsTest {
protected:
    // Uses EXPECT rather than ASSERT because a fatal assertion returns without a value, which a
    // function returning a reference can't do.
    EggCollectionWindow& OpenCollection()
    {
        ui::WindowMgr::Instance().OpenWindow<EggCollectionWindow>();
        EggCollectionWindow* window = EggCollectionWindow::Instance();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    UpgradeView& Row(int index) { return *EggCollectionWindow::Instance()->upgradeViews.at(static_cast<size_t>(index)); }
    // The hen attribute, FrequencyOfChickens, is row 0. On an empty list at() throws instead of
    // reading past the end.
    static UpgradeView& HenRow(EggCollectionWindow& window) { return *window.upgradeViews.at(0); }
};

TEST_F(UpgradeWindowTest, TheCollectionWindowShowsTheFactoryAttributesInOrder)
{
    StartGame();
    EggCollectionWindow& window = OpenCollection();
    // Fatal, because the loop below indexes the rows without a bounds check.
    ASSERT_EQ(window.upgradeViews.size(), 3u);
    struct Expected {
        UpgradeDataType type;
        const char* icon;
        const char* current;
        const char* next;
        const char* cost;
    };
    // Texts for a fresh game, where the attributes stand at level 0. The costs appear as whole
    // numbers: the hen level costs 17.912 and reads "18".
    const Expected rows[] = {
        {UpgradeDataType::FrequencyOfChickens, "icon_House", "5s", "4.5s", "18"},
        {UpgradeDataType::NumberOfEggs, "icon_Eggs", "2", "3", "158"},
        {UpgradeDataType::ArmWorkingSpeed, "icon_catch", "+0%", "+5%", "17"},
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const UpgradeView& row = *window.upgradeViews[i];
        ASSERT_NE(row.data, nullptr);
        EXPECT_EQ(row.data->type, rows[i].type);
        EXPECT_EQ(row.imgIcon->sprite, rows[i].icon);
        EXPECT_EQ(row.imgIcon->atlas, "UI");
        EXPECT_EQ(row.txtCurProfit->text, rows[i].current);
        EXPECT_EQ(row.txtAddProfit->text, rows[i].next);
        EXPECT_EQ(row.txtCost->text, rows[i].cost);
        // The current value sits at this x only while a next value stands beside it. A row at its
        // cap moves it to CUR_PROFIT_X_MAX.
        EXPECT_FLOAT_EQ(row.txtCurProfit->transform().LocalPosition().x, UpgradeView::CUR_PROFIT_X);
        EXPECT_TRUE(Shown(row.txtAddProfit));
        EXPECT_TRUE(row.imgArrow->Enabled());
    }
}

TEST_F(UpgradeWindowTest, EveryRowOfEveryWindowBindsItsWidgets)
{
    StartGame();
    // The four windows are different classes, so each entry keeps a base pointer for the name and
    // a pointer to the row list, and one loop can check them all.
    struct Window {
        ui::BaseWindow* window;
        std::vector<std::unique_ptr<UpgradeView>>* rows;
        size_t count;
    };
    auto* collection = EggCollectionWindow::Instance();
    auto* processing = windows::EggProcessingWindow::Instance();
    auto* white = windows::EggWhiteProcessingWindow::Instance();
    auto* yolk = windows::EggYolkProcessingWindow::Instance();
    // Must come before the table, which takes the address of a member through each of these
    // pointers.
    ASSERT_TRUE(collection && processing && white && yolk);
    const Window all[] = {{collection, &collection->upgradeViews, 3}, {processing, &processing->upgradeViews, 2},
                          {white, &white->upgradeViews, 3}, {yolk, &yolk->upgradeViews, 3}};
    for (const Window& w : all) {
        SCOPED_TRACE(w.window->WindowName());
        ASSERT_EQ(w.rows->size(), w.count);
        for (const auto& row : *w.rows) {
            EXPECT_TRUE(row->imgIcon && row->txtName && row->txtCurProfit && row->txtAddProfit && row->imgArrow &&
                        row->btnUpgrade && row->imgLack && row->txtCost && row->btnAD);
        }
    }
    EXPECT_NE(collection->btnClose, nullptr);
    EXPECT_NE(white->imgIcon, nullptr);
    EXPECT_NE(white->txtTitle, nullptr);
    EXPECT_NE(yolk->imgIcon, nullptr);
    EXPECT_NE(yolk->txtTitle, nullptr);
}

TEST_F(UpgradeWindowTest, ABuyButtonThatCannotPayIsDisabledAndATapOnItDoesNothing)
{
    StartGame();
    EggCollectionWindow& window = OpenCollection();
    Frame(20);   // past the opening animation
    UpgradeView& row = HenRow(window);
    // A fresh game has no gold and the first hen level costs 17.9, so the row starts out
    // unaffordable.
    EXPECT_FALSE(row.canUpgrade);
    EXPECT_FALSE(row.btnUpgrade->Enabled());
    EXPECT_TRUE(Shown(row.imgLack));

    // Created after the game and the window are up, so messages from the start don't count, only
    // those caused by the tap and the direct call.
    windows_test::BusProbe bus;
    Tap(*row.btnUpgrade);
    row.OnBtnUpgradeClick();   // even a direct call is refused
    EXPECT_EQ(row.data->Lv(), 0);
    EXPECT_EQ(bus.Count(app::SendType::UpgradeDataChange), 0);
    EXPECT_EQ(model::CurrencyMgr::Instance().Gold(), 0.0);
}

TEST_F(UpgradeWindowTest, ATapOnAnAffordableLevelBuysItAndEveryRowRefreshes)
{
    StartGame();
    EggCollectionWindow& window = OpenCollection();
    Frame(20);
    // The window is already open and the test calls no Refresh, so the row has to follow the
    // change of gold by itself.
    SetGold(100.0);
    UpgradeView& row = HenRow(window);
    EXPECT_TRUE(row.btnUpgrade->Enabled());
    EXPECT_FALSE(Shown(row.imgLack));

    Tap(*row.btnUpgrade);
    EXPECT_EQ(row.data->Lv(), 1);
    EXPECT_EQ(model::CurrencyMgr::Instance().Gold(), 82.0);   // 100 - 17.912, rounded
    EXPECT_EQ(row.txtCurProfit->text, "4.5s");
    EXPECT_EQ(row.txtAddProfit->text, "4s");
    EXPECT_EQ(row.txtCost->text, "158");
    EXPECT_FALSE(row.btnUpgrade->Enabled());   // 158 is more than the 82 left
    // The purchase only sets this flag. The effect itself is played when the window closes.
    EXPECT_TRUE(window.needShowEffect);
}

// The free offer: armed by a paid purchase from level 1 on, shown only while the player cannot pay and the
// level costs less than five minutes of total income (10 per second on a fresh factory: below 3,000).
struct FreeOfferCase {
    const char* name;
    int savedLevel;      // the hen attribute's level before the purchase
    double goldAfter;    // extra gold given after the purchase
    // Expected canFree, the lasting right to an offer. It can be true while the button stays
    // hidden.
    bool armed;
    // Expected visibility of the advertisement button, which also depends on the gold and on the
    // next level's cost.
    bool shown;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name. Without
// it a failure would show the raw bytes of the struct.
void PrintTo(const FreeOfferCase& c, std::ostream* os) { *os << c.name; }

class FreeOfferTest : public UpgradeWindowTest, public ::testing::WithParamInterface<FreeOfferCase> {};

TEST_P(FreeOfferTest, FollowsTheOfferRules)
{
    const FreeOfferCase& c = GetParam();
    SaveLevel(UpgradeDataType::FrequencyOfChickens, 1, c.savedLevel);
    StartGame();
    EggCollectionWindow& window = OpenCollection();
    UpgradeView& row = HenRow(window);
    // The smallest whole amount that pays for the level: 17.912 becomes 18, which leaves less than
    // 1 gold. That way goldAfter alone decides whether the next level is affordable.
    SetGold(std::ceil(row.data->GetCost()));
    row.OnBtnUpgradeClick();
    // Fatal, because without a completed purchase the offer checks below would mean nothing.
    ASSERT_EQ(row.data->Lv(), c.savedLevel + 1);
    SetGold(model::CurrencyMgr::Instance().Gold() + c.goldAfter);
    EXPECT_EQ(row.canFree, c.armed);
    EXPECT_EQ(Shown(row.btnAD), c.shown);
}

// Each case turns on one condition. After the first purchase the next level costs 158, under the
// limit of 10 x 300 = 3,000, and the player can't pay, so only the missing arming hides the
// button. The third case adds 2,000 gold against a cost of 1,373.6, and the fourth exceeds the
// limit with 11,648. The last argument turns the case names into test names, which must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Rows, FreeOfferTest,
    ::testing::Values(
        // Level 1 costs 17.9: bought at level 0, nothing is armed.
        FreeOfferCase{"FirstPurchaseArmsNothing", 0, 0.0, false, false},
        // Bought at level 1; level 2 costs 1,373.6 < 3,000 and the player has 1 gold.
        FreeOfferCase{"CheapLevelThePlayerCannotPay", 1, 0.0, true, true},
        // The same, but the player can pay: the buy button is there instead.
        FreeOfferCase{"CheapLevelThePlayerCanPay", 1, 2000.0, true, false},
        // Bought at level 2; level 3 costs 11,648, more than five minutes of income.
        FreeOfferCase{"LevelDearerThanFiveMinutesOfIncome", 2, 0.0, true, false}),
    [](const ::testing::TestParamInfo<FreeOfferCase>& p) { return std::string(p.param.name); });

TEST_F(UpgradeWindowTest, AFreshAttributeNeverOffersTheFreeLevel)
{
    StartGame();
    EggCollectionWindow& window = OpenCollection();
    for (const auto& row : window.upgradeViews) {
        EXPECT_FALSE(row->canFree);
        EXPECT_FALSE(Shown(row->btnAD));
    }
}

TEST_F(UpgradeWindowTest, ARowAtItsCapShowsMaxAloneAndOffersNothing)
{
    // Level 3 is the cap of this attribute. It starts at 2 eggs and gains one per level, hence the
    // "5" expected below.
    SaveLevel(UpgradeDataType::NumberOfEggs, 1, 3);
    StartGame();
    // Far more gold than any level here costs, so the refusal to upgrade can only come from the
    // cap.
    SetGold(1e9);
    EggCollectionWindow& window = OpenCollection();
    UpgradeView& row = *window.upgradeViews.at(1);
    // Forces the offer on to show that the cap overrides it. The field is written directly, so the
    // row has to be refreshed by hand.
    row.canFree = true;
    row.Refresh();
    EXPECT_TRUE(row.isMax);
    EXPECT_FALSE(row.canUpgrade);
    EXPECT_EQ(row.txtCost->text, "Max");
    EXPECT_EQ(row.txtCurProfit->text, "5");
    EXPECT_TRUE(Shown(row.txtCurProfit));
    EXPECT_FALSE(Shown(row.txtAddProfit));
    EXPECT_FALSE(row.imgArrow->Enabled());
    EXPECT_FLOAT_EQ(row.txtCurProfit->transform().LocalPosition().x, UpgradeView::CUR_PROFIT_X_MAX);
    // Alone, centred where the arrow was.
    EXPECT_EQ(row.txtCurProfit->alignment, engine::TextAnchor::MiddleCenter);
    // Compares positions on screen, not local ones, so that differing anchors or pivots don't
    // matter. Half a pixel is allowed for rounding.
    EXPECT_NEAR(ScreenCentre(*row.txtCurProfit).x, ScreenCentre(*row.imgArrow).x, 0.5f);
    EXPECT_FALSE(row.btnUpgrade->Enabled());
    // The lack image is shown despite the plentiful gold, so it marks a row that can't be bought,
    // not only one the player can't afford.
    EXPECT_TRUE(Shown(row.imgLack));
    EXPECT_FALSE(Shown(row.btnAD));

    // The button is hidden, so the handler is called directly. It must refuse before a request
    // reaches the advertisement service.
    row.OnBtnADClick();
    EXPECT_TRUE(adService.rewardRequests.empty());
    EXPECT_EQ(row.data->Lv(), 3);
}

// Shared start for the tests of the advertisement button. The tests go on from an offer that is
// visible and not yet used.
class FreeLevelTest : public UpgradeWindowTest {
protected:
    // The hen row with its offer shown: bought at level 1, now at level 2 with 1 gold.
    UpgradeView& ArmedRow()
    {
        SaveLevel(UpgradeDataType::FrequencyOfChickens, 1, 1);
        StartGame();
        EggCollectionWindow& window = OpenCollection();
        UpgradeView& row = HenRow(window);
        // The level costs about 158, so 159 pays for it and leaves 1 gold. The next one costs
        // 1,373.6, which is out of reach but below 3,000, so the offer appears.
        SetGold(159.0);
        row.OnBtnUpgradeClick();
        EXPECT_TRUE(Shown(row.btnAD));
        return row;
    }
};

TEST_F(FreeLevelTest, AWatchedAdvertisementGrantsOneLevelWithoutGold)
{
    UpgradeView& row = ArmedRow();
    // Lets the opening animation pass, since Tap presses at the button's position on screen.
    Frame(20);
    Tap(*row.btnAD);
    ASSERT_EQ(adService.rewardRequests, std::vector<std::string>{"Upgrade"});
    EXPECT_FALSE(ui::WindowMgr::Instance().IsOpen("TolvMsgTipWindow"));
    EXPECT_EQ(row.data->Lv(), 2);   // nothing before the advertisement ends

    const double gold = model::CurrencyMgr::Instance().Gold();
    // Stands for the end of the advertisement: the fake only stored the action, so the moment of
    // the grant is in the test's hands.
    adService.lastDone();
    EXPECT_EQ(row.data->Lv(), 3);
    EXPECT_EQ(model::CurrencyMgr::Instance().Gold(), gold);
    // The grant uses up the offer and doesn't arm a new one, unlike a paid purchase from level 1
    // on.
    EXPECT_FALSE(row.canFree);
    EXPECT_FALSE(Shown(row.btnAD));
}

TEST_F(FreeLevelTest, WithNoAdvertisementReadyTheTipShowsOnceAndNothingIsGranted)
{
    UpgradeView& row = ArmedRow();
    // Must be set before the click, because the fake decides inside ShowReward whether to keep the
    // done action. The request is recorded either way.
    adService.ready = false;
    windows_test::BusProbe bus;
    row.OnBtnADClick();
    EXPECT_EQ(adService.rewardRequests, std::vector<std::string>{"Upgrade"});   // still passed on
    auto* tip = ui::TolvMsgTipWindow::Instance();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->hasOpen);
    EXPECT_EQ(tip->txtTitle->text, "No Ad Ready!");
    const auto& open = ui::WindowMgr::Instance().OpenList();
    // The window manager's list is counted as well, because hasOpen would look the same if the tip
    // had been opened twice.
    EXPECT_EQ(std::count(open.begin(), open.end(), "TolvMsgTipWindow"), 1);
    EXPECT_EQ(row.data->Lv(), 2);
    EXPECT_EQ(bus.Count(app::SendType::UpgradeDataChange), 0);
}

TEST_F(FreeLevelTest, TheLocalServiceWithoutAdvertisementsGrantsNothing)
{
    UpgradeView& row = ArmedRow();
    // From here the fake records nothing, so the result is judged by the tip, the level and the
    // offer alone.
    ads::MyAdManager::SetService(nullptr);
    ads::LocalAdService::Instance().mode = ads::LocalAdService::Mode::None;
    row.OnBtnADClick();
    auto* tip = ui::TolvMsgTipWindow::Instance();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->hasOpen);
    EXPECT_EQ(tip->txtTitle->text, "No Ad Ready!");
    Frame(600);   // ten seconds: long past any advertisement
    EXPECT_EQ(row.data->Lv(), 2);
    EXPECT_TRUE(row.canFree);   // the offer stays for another try
    // Nothing in the test closes the tip, so it has to go away by itself within the 600 frames.
    EXPECT_FALSE(tip->hasOpen);
}

TEST_F(FreeLevelTest, AGrantThatArrivesAtTheCapIsRefused)
{
    UpgradeView& row = ArmedRow();
    row.OnBtnADClick();
    // The fake leaves this action empty when it isn't ready, so it is checked before being called.
    ASSERT_TRUE(adService.lastDone);
    // Raises the level between the request and the reward, without a purchase. The probe is
    // created afterwards so that it sees only what the late reward sends.
    row.data->SetLv(row.data->MaxLevel);   // reached meanwhile
    windows_test::BusProbe bus;
    adService.lastDone();
    EXPECT_EQ(row.data->Lv(), row.data->MaxLevel);
    EXPECT_EQ(bus.Count(app::SendType::UpgradeDataChange), 0);
    // The offer is dropped even though no level was granted, since a row at its cap has nothing
    // left to give.
    EXPECT_FALSE(row.canFree);
}

TEST_F(FreeLevelTest, TheOfferSurvivesReopeningAndGoesWithClearData)
{
    UpgradeView& row = ArmedRow();
    ui::WindowMgr::Instance().CloseWindow<EggCollectionWindow>();
    // Gives the window time to finish closing before it is opened again. The row reference stays
    // in use, so the window must keep its row objects across closing.
    Frame(30);
    OpenCollection();
    EXPECT_TRUE(row.canFree);
    EXPECT_TRUE(Shown(row.btnAD));
    // Unlike closing, this ends the offer and also deactivates the row's object.
    row.ClearData();
    EXPECT_FALSE(row.canFree);
    EXPECT_FALSE(row.ItemGO->ActiveSelf());
}

// The purchase sets needShowEffect, and the first close plays the effect and clears the flag. The
// second round buys nothing, so the count has to stay at 1.
TEST_F(UpgradeWindowTest, ClosingTheCollectionWindowAfterAnUpgradePlaysTheEffectOnce)
{
    StartGame();
    SetGold(1000.0);
    EggCollectionWindow& window = OpenCollection();
    HenRow(window).OnBtnUpgradeClick();
    window.OnBtnCloseClick();
    Frame(30);
    EXPECT_EQ(scene.eggCollectionEffects, 1);
    EXPECT_FALSE(window.needShowEffect);

    OpenCollection();
    window.OnBtnCloseClick();
    Frame(30);
    EXPECT_EQ(scene.eggCollectionEffects, 1);
}

TEST_F(UpgradeWindowTest, TheProcessingWindowShowsThatMachinesTwoAttributes)
{
    StartGame();
    auto& machine = Factory().EggProcessingDic().at(2);
    auto* window = windows::EggProcessingWindow::Instance();
    ASSERT_NE(window, nullptr);
    window->OpenWindow(machine, nullptr);
    EXPECT_TRUE(window->hasOpen);
    ASSERT_EQ(window->upgradeViews.size(), 2u);
    // Compares addresses, not values, so a row bound to a copy or to another machine's equal
    // attribute would fail.
    EXPECT_EQ(window->upgradeViews[0]->data, &machine.UpgradeDataDic().at(UpgradeDataType::ProcessingStorageLimit));
    EXPECT_EQ(window->upgradeViews[1]->data, &machine.UpgradeDataDic().at(UpgradeDataType::ProcessingWorkProcess));
    EXPECT_EQ(window->upgradeViews[0]->imgIcon->sprite, "icon_eggsLimit");
    EXPECT_EQ(window->upgradeViews[1]->imgIcon->sprite, "icon_steps");
    EXPECT_EQ(window->upgradeViews[0]->txtCost->text, "85");
    EXPECT_EQ(window->upgradeViews[1]->txtCost->text, "27");
}

TEST_F(UpgradeWindowTest, AMachineWithTwoAttributesInAThreeRowWindowHidesTheThirdRow)
{
    StartGame();
    auto* window = windows::EggWhiteProcessingWindow::Instance();
    ASSERT_NE(window, nullptr);
    // Passes the attribute list straight to the window, without OpenWindow. Two entries meet three
    // rows, so the last row must be hidden and keep no data pointer.
    window->SetList(Factory().EggProcessingDic().at(1).UpgradeDataDic());
    EXPECT_TRUE(window->upgradeViews[0]->ItemGO->ActiveSelf());
    EXPECT_TRUE(window->upgradeViews[1]->ItemGO->ActiveSelf());
    EXPECT_FALSE(window->upgradeViews[2]->ItemGO->ActiveSelf());
    EXPECT_EQ(window->upgradeViews[2]->data, nullptr);
}

// The ids run on across both product enums: 1 to 3 are egg white products and 4 to 6 egg yolk
// products. The test picks the window by id and casts the number directly.
struct LineCase {
    int id;
    const char* picture;
    const char* title;
    // Sprite of the first row, looked up in the general "UI" atlas.
    const char* storageIcon;
    // Sprite of the third row, which comes from the "UI/product" atlas like the large picture.
    const char* priceIcon;
};

class ProductLineWindowTest : public UpgradeWindowTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ProductLineWindowTest, ShowsTheLinesPictureTitleAndRows)
{
    const LineCase& c = GetParam();
    StartGame();
    // The two window classes are separate types, so each branch stores its parts in these common
    // pointers and the checks below are written once.
    ui::BaseWindow* opened = nullptr;
    std::vector<std::unique_ptr<UpgradeView>>* rows = nullptr;
    engine::Image* picture = nullptr;
    engine::Text* title = nullptr;
    if (c.id <= 3) {
        auto* window = windows::EggWhiteProcessingWindow::Instance();
        ASSERT_NE(window, nullptr);
        window->OpenWindow(Factory().EggWhiteDic().at(static_cast<model::EggWhiteProductType>(c.id)), nullptr);
        opened = window;
        rows = &window->upgradeViews;
        picture = window->imgIcon;
        title = window->txtTitle;
    } else {
        auto* window = windows::EggYolkProcessingWindow::Instance();
        ASSERT_NE(window, nullptr);
        window->OpenWindow(Factory().EggYolkDic().at(static_cast<model::EggYolkProductType>(c.id)), nullptr);
        opened = window;
        rows = &window->upgradeViews;
        picture = window->imgIcon;
        title = window->txtTitle;
    }
    EXPECT_TRUE(opened->hasOpen);
    EXPECT_EQ(picture->sprite, c.picture);
    EXPECT_EQ(picture->atlas, "UI/product");
    EXPECT_EQ(title->text, c.title);
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[0]->imgIcon->sprite, c.storageIcon);
    EXPECT_EQ((*rows)[1]->imgIcon->sprite, "icon_steps");
    EXPECT_EQ((*rows)[2]->imgIcon->sprite, c.priceIcon);
    EXPECT_EQ((*rows)[2]->imgIcon->atlas, "UI/product");
    EXPECT_EQ((*rows)[0]->imgIcon->atlas, "UI");
}

// No name generator is given, so GoogleTest numbers these cases from 0: line id 1 is reported as
// case 0.
INSTANTIATE_TEST_SUITE_P(Lines, ProductLineWindowTest,
                         ::testing::Values(LineCase{1, "ProteinPowder", "Protein Powder", "icon_WhiteJar", "whiteUP_1"},
                                           LineCase{2, "Mask", "Mask", "icon_WhiteJar", "whiteUP_2"},
                                           LineCase{3, "ProteinBar", "Protein Bar", "icon_WhiteJar", "whiteUP_3"},
                                           LineCase{4, "Mayonnaise", "Mayonnaise", "icon_YolkJar", "yolkUP_1"},
                                           LineCase{5, "EggTart", "Egg Tart", "icon_YolkJar", "yolkUP_2"},
                                           LineCase{6, "Cookie", "Cookie", "icon_YolkJar", "yolkUP_3"}));

TEST_F(UpgradeWindowTest, EverySpriteTheWindowsNameExists)
{
    StartGame();
    // Drops what the start-up logged, so the checks at the end judge only the window openings.
    log.Clear();
    // The same two windows are opened again for each product without closing in between, so each
    // call has to replace the previous product's sprites.
    for (int id = 1; id <= 6; ++id) {
        if (id <= 3)
            windows::EggWhiteProcessingWindow::Instance()->OpenWindow(
                Factory().EggWhiteDic().at(static_cast<model::EggWhiteProductType>(id)), nullptr);
        else
            windows::EggYolkProcessingWindow::Instance()->OpenWindow(
                Factory().EggYolkDic().at(static_cast<model::EggYolkProductType>(id)), nullptr);
    }
    OpenCollection();
    windows::EggProcessingWindow::Instance()->OpenWindow(Factory().EggProcessingDic().at(1), nullptr);
    // A missing sprite is detected through the log, so this test depends on the wording of these
    // messages. If they change, the strings here must change too, or the test would pass without
    // checking anything.
    EXPECT_FALSE(log.ContainsPart("Sprite is null"));
    EXPECT_FALSE(log.ContainsPart("failed!"));
}

}  // namespace
