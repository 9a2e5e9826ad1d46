/*
 * Drives the egg white and egg yolk product lines frame by frame and checks their state against
 * the messages they send. A line collects three jars, takes them and announces processing, then
 * waits for AddProductCount, which the view calls in the game and the tests call here. Only then
 * does its fill run from 0 to 1, and the finished product is announced. Other tests cover the
 * extra store, prices, speed, locked lines and the upgrade hint.
 */
#include "ModelTest.h"

#include "app/Send.h"
#include "model/CurrencyMgr.h"
#include "model/FactoryMgr.h"

#include <gtest/gtest.h>

namespace {

using app::SendType;
using model::EggWhiteProductInfo;
using model::EggWhiteProductType;
using model::EggYolkProductInfo;
using model::EggYolkProductType;
using model::UpgradeDataType;

class ProductLineInfoTest : public model_testing::ModelTest {
protected:
    EggWhiteProductInfo& White(EggWhiteProductType type = EggWhiteProductType::ProteinPowder)
    {
        return Factory().EggWhiteDic().at(type);
    }
    EggYolkProductInfo& Yolk(EggYolkProductType type = EggYolkProductType::Mayonnaise)
    {
        return Factory().EggYolkDic().at(type);
    }
    // Unlocks two of the three lines on each side. The keys have to be in the store before
    // StartGame; ids 3 and 6 stay locked.
    void StartWithLines()
    {
        for (const char* key : {"Factory_1_EggWhiteProduct_1", "Factory_1_EggWhiteProduct_2", "Factory_1_EggYolkProduct_4",
                                "Factory_1_EggYolkProduct_5"})
            SaveUnlocked(key);
        StartGame();
    }
    // Returns the 1-based frame on which a new message of this type arrived, or 0 when the limit
    // passes without one. Messages recorded before the call don't count, so a test can wait for
    // the same type repeatedly.
    int FramesUntilSent(SendType type, float dt = FRAME, int limit = 2000)
    {
        const int before = bus->Count(type);
        for (int frame = 1; frame <= limit; ++frame) {
            Tick(1, dt);
            if (bus->Count(type) > before)
                return frame;
        }
        return 0;
    }
};

// Checks that the frames cover the duration and that one frame fewer does not go beyond it. For
// 0.75 s at 1/64 s, 48 frames pass (48/64 = 0.75) and so do 49, while 47 are too short and 50 too
// long. The 1e-6 margins absorb float error.
void ExpectTakes(int advancingFrames, double seconds, float dt)
{
    EXPECT_GE(advancingFrames * static_cast<double>(dt), seconds - 1e-6) << advancingFrames << " frames";
    EXPECT_LE((advancingFrames - 1) * static_cast<double>(dt), seconds + 1e-6) << advancingFrames << " frames";
}

TEST_F(ProductLineInfoTest, TwoJarsNeverStartAProduct)
{
    StartWithLines();
    White().AddEggWhiteJar();
    White().AddEggWhiteJar();
    Tick(60 * 60);
    EXPECT_EQ(bus->Count(SendType::ProcessEggWhite), 0);
    EXPECT_EQ(White().WhiteJarCount(), 2);
    EXPECT_FALSE(White().onProcessing);
}

TEST_F(ProductLineInfoTest, ThreeJarsAreTakenThenTheProductIsAnnounced)
{
    StartWithLines();
    EggWhiteProductInfo& line = White(EggWhiteProductType::Mask);
    for (int i = 0; i < 5; ++i)
        line.AddEggWhiteJar();
    // Five jars were offered, but the line holds three and drops the other two.
    EXPECT_EQ(line.WhiteJarCount(), 3);
    EXPECT_FALSE(line.CanAddJar());
    ASSERT_GT(FramesUntilSent(SendType::ProcessEggWhite), 0);
    EXPECT_EQ(line.WhiteJarCount(), 0);
    auto sent = bus->Of(SendType::ProcessEggWhite);
    // any_cast throws unless the stored type matches exactly, so this also fixes the payload
    // types: the factory number as int, then the product enum.
    EXPECT_EQ(std::any_cast<int>(sent[0].payload[0]), 1);
    EXPECT_EQ(std::any_cast<EggWhiteProductType>(sent[0].payload[1]), EggWhiteProductType::Mask);

    // Nothing is made until the view says the jars are in.
    Tick(300);
    EXPECT_EQ(bus->Count(SendType::AddEggWhiteProduct), 0);
    line.AddProductCount();
    ASSERT_GT(FramesUntilSent(SendType::AddEggWhiteProduct), 0);
    sent = bus->Of(SendType::AddEggWhiteProduct);
    EXPECT_EQ(std::any_cast<EggWhiteProductType>(sent[0].payload[1]), EggWhiteProductType::Mask);
    EXPECT_FALSE(line.onProcessing);
}

TEST_F(ProductLineInfoTest, YolkLinesAnnounceWithTheirOwnMessagesAndTypes)
{
    StartWithLines();
    EggYolkProductInfo& line = Yolk(EggYolkProductType::EggTart);
    for (int i = 0; i < 3; ++i)
        line.AddEggYolkJar();
    EXPECT_EQ(line.YolkJarCount(), 3);
    EXPECT_EQ(line.MaxYolkJarCount(), 3);
    ASSERT_GT(FramesUntilSent(SendType::ProcessEggYolk), 0);
    EXPECT_EQ(std::any_cast<EggYolkProductType>(bus->Of(SendType::ProcessEggYolk)[0].payload[1]),
              EggYolkProductType::EggTart);
    line.AddProductCount();
    ASSERT_GT(FramesUntilSent(SendType::AddEggYolkProduct), 0);
    EXPECT_EQ(std::any_cast<EggYolkProductType>(bus->Of(SendType::AddEggYolkProduct)[0].payload[1]),
              EggYolkProductType::EggTart);
    // The white lines are unlocked too, so a yolk line using the wrong message type would show up
    // here.
    EXPECT_EQ(bus->Count(SendType::ProcessEggWhite) + bus->Count(SendType::AddEggWhiteProduct), 0);
}

TEST_F(ProductLineInfoTest, BoostAndFullWorkProcessMakeAProductIn075Seconds)
{
    SaveLevel(UpgradeDataType::ProductWorkProcess, 1, 20);
    StartWithLines();
    app::Send::SendMsg(SendType::OpenBoost);
    EggWhiteProductInfo& line = White();
    // The speed is 1 + 20 x 0.05 = 2. The boost is already open at this point and does not appear
    // in this number.
    ASSERT_EQ(line.profitSpeed, 2.0f);
    for (const float dt : {FRAME, 1.0f / 64.0f}) {
        SCOPED_TRACE(dt);
        // The second pass makes another product on the same line without a restart, so the line
        // must have become ready again after the first.
        line.AddProductCount();
        const int done = FramesUntilSent(SendType::AddEggWhiteProduct, dt);
        ASSERT_GT(done, 0);
        // One of the counted frames does not advance the work: the line still counts as processing
        // when its fill reaches 1, and the product is announced on a later frame.
        ExpectTakes(done - 1, 0.75, dt);
    }
}

TEST_F(ProductLineInfoTest, TheFillRisesFromZeroToOneWhileAProductIsMade)
{
    StartWithLines();
    EggWhiteProductInfo& line = White();
    Tick(30);
    EXPECT_EQ(line.GetFill(), 0.0f);
    line.AddProductCount();
    float last = line.GetFill();
    EXPECT_EQ(last, 0.0f);
    while (bus->Count(SendType::AddEggWhiteProduct) == 0) {
        Tick();
        // Leaves before reading the fill, which drops back to 0 when the product is done; `last`
        // therefore keeps the final value seen during the work.
        if (!line.onProcessing)
            break;
        EXPECT_GE(line.GetFill(), last);
        EXPECT_LE(line.GetFill(), 1.0f);
        last = line.GetFill();
    }
    EXPECT_EQ(last, 1.0f);
    EXPECT_EQ(line.GetFill(), 0.0f);
}

TEST_F(ProductLineInfoTest, TheExtraStoreTextCountsUntilFull)
{
    StartWithLines();
    EggYolkProductInfo& line = Yolk();
    EXPECT_EQ(line.GetExJarDesc(), "0/20");
    for (int i = 0; i < 25; ++i)
        line.AddExJar();
    // Five of the 25 jars are refused once the store holds 20.
    EXPECT_EQ(line.exJarNumber, 20);
    EXPECT_FALSE(line.CanAddExJar());
    EXPECT_EQ(line.GetExJarDesc(), "Max");
    line.CollectExJar();
    EXPECT_EQ(line.GetExJarDesc(), "0/20");
}

TEST_F(ProductLineInfoTest, PricesTitlesAndStartOffsetsByLine)
{
    struct Case {
        int id;
        double price;
        const char* title;
    };
    StartGame();
    for (const Case c : {Case{1, 1000, "Protein Powder"}, Case{2, 10000, "Mask"}, Case{3, 100000, "Protein Bar"}}) {
        const EggWhiteProductInfo& line = White(static_cast<EggWhiteProductType>(c.id));
        EXPECT_EQ(line.price, c.price);
        EXPECT_EQ(line.GetTitle(), c.title);
        EXPECT_FLOAT_EQ(line.addTimer, 0.1f * c.id);
        EXPECT_EQ(line.exMaxJarNumber, 20);
    }
    for (const Case c : {Case{4, 1e6, "Mayonnaise"}, Case{5, 1e7, "Egg Tart"}, Case{6, 1e8, "Cookie"}}) {
        const EggYolkProductInfo& line = Yolk(static_cast<EggYolkProductType>(c.id));
        EXPECT_EQ(line.price, c.price);
        EXPECT_EQ(line.GetTitle(), c.title);
        EXPECT_FLOAT_EQ(line.addTimer, 0.1f * c.id);
    }
}

TEST_F(ProductLineInfoTest, ASalePriceLevelRaisesTheLinePrice)
{
    StartWithLines();
    White().UpgradeDataDic().at(UpgradeDataType::EggWhiteSalePrice).Upgrade(true);
    // One level adds 100 to the base price of 1000. The neighbouring line must keep its own price.
    EXPECT_EQ(White().price, 1100.0);
    EXPECT_EQ(White(EggWhiteProductType::Mask).price, 10000.0);
    EXPECT_EQ(bus->Count(SendType::LineDataChange), 1);
}

TEST_F(ProductLineInfoTest, TheWorkProcessAttributeRefreshesBothSides)
{
    StartWithLines();
    // Cookie is still locked and gets its level through SetLv. The upgrade on the white line that
    // follows must leave both speeds current: 1 + 0.05 = 1.05 for white and 1 + 10 x 0.05 = 1.5
    // for Cookie.
    Yolk(EggYolkProductType::Cookie).UpgradeDataDic().at(UpgradeDataType::ProductWorkProcess).SetLv(10);
    White().UpgradeDataDic().at(UpgradeDataType::ProductWorkProcess).Upgrade(true);
    EXPECT_FLOAT_EQ(White().profitSpeed, 1.05f);
    EXPECT_FLOAT_EQ(Yolk(EggYolkProductType::Cookie).profitSpeed, 1.5f);
}

TEST_F(ProductLineInfoTest, ALockedLineIgnoresItsTick)
{
    StartGame();
    EggWhiteProductInfo& line = White(EggWhiteProductType::ProteinBar);
    for (int i = 0; i < 3; ++i)
        line.AddEggWhiteJar();
    Tick(300);
    // Being locked does not stop a line from accepting jars; it only keeps them from being taken
    // for processing.
    EXPECT_EQ(line.WhiteJarCount(), 3);
    EXPECT_EQ(bus->Count(SendType::ProcessEggWhite), 0);
}

TEST_F(ProductLineInfoTest, TheUpgradeHintFollowsAnyOfTheThreeAttributes)
{
    StartGame();
    EXPECT_FALSE(White().CanUpgrade());
    // The price follows from 100 x (1 + 2 x 0.43 x 0.72), so 162 is the lowest whole amount that
    // turns the hint on.
    model::CurrencyMgr::Instance().SetGold(162);   // the sale price costs 161.92, the cheapest of the three
    EXPECT_TRUE(White().CanUpgrade());
    EXPECT_FALSE(White(EggWhiteProductType::Mask).CanUpgrade());
}

}  // namespace
