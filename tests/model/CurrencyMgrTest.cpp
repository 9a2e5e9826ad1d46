/*
 * Pins down how the single gold amount is rounded, clamped, announced and saved. The tests feed it
 * in two ways, through SetGold or through a saved "Gold" text followed by Init, and then compare
 * the held value, the saved text and the GoldChange messages recorded by the bus. Loading sends no
 * GoldChange, while an accepted SetGold does. Tests that count messages after preparing a starting
 * amount therefore clear the bus in between.
 */
#include "ModelTest.h"

#include "app/LocalSave.h"
#include "model/CurrencyMgr.h"
#include "model/Money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using app::LocalSave;
using app::SendType;
using model::CurrencyMgr;

class CurrencyMgrTest : public model_testing::ModelTest {
protected:
    CurrencyMgr& Gold() { return CurrencyMgr::Instance(); }
};

TEST_F(CurrencyMgrTest, AFreshInstallHasNoGoldAndWritesNothing)
{
    Gold().Init();
    EXPECT_EQ(Gold().Gold(), 0.0);
    EXPECT_FALSE(LocalSave::HasKey("Gold"));
    EXPECT_EQ(bus->Count(SendType::GoldChange), 0);
}

struct SetCase {
    double before, set, stored;
};

TEST_F(CurrencyMgrTest, SettingRoundsHalfToEvenAndAnnouncesTheUnroundedChange)
{
    // The starting amounts are whole, so they are stored unchanged. Going from 100 to 58.75
    // announces a change of -41.25 together with the stored 59. The last case shows that SetGold
    // itself accepts a result below zero.
    for (const SetCase c : {SetCase{0, 10.5, 10}, SetCase{0, 11.5, 12}, SetCase{0, 2.5, 2}, SetCase{0, 3.5, 4},
                            SetCase{100, 58.75, 59}, SetCase{10, -3.5, -4}}) {
        Gold().SetGold(c.before);
        // Drops what the starting amount sent, so that exactly one message can be expected below.
        bus->Clear();
        Gold().SetGold(c.set);
        EXPECT_EQ(Gold().Gold(), c.stored) << c.set;
        const auto sent = bus->Of(SendType::GoldChange);
        ASSERT_EQ(sent.size(), 1u);
        ASSERT_EQ(sent[0].payload.size(), 2u);
        EXPECT_EQ(std::any_cast<double>(sent[0].payload[0]), c.set - c.before) << c.set;
        EXPECT_EQ(std::any_cast<double>(sent[0].payload[1]), c.stored) << c.set;
    }
}

TEST_F(CurrencyMgrTest, GoldIsSavedAsAWholeNumberTextAtEveryChange)
{
    Gold().SetGold(1000000);
    EXPECT_EQ(LocalSave::GetString("Gold", ""), "1000000");
    // A tie goes to the even neighbour, so the text holds 12 and not 13 or 12.5.
    Gold().SetGold(12.5);
    EXPECT_EQ(LocalSave::GetString("Gold", ""), "12");
}

TEST_F(CurrencyMgrTest, SavedGoldIsReadBackAtStart)
{
    LocalSave::SetString("Gold", "4321");
    Gold().Init();
    EXPECT_EQ(Gold().Gold(), 4321.0);
    EXPECT_EQ(bus->Count(SendType::GoldChange), 0);
}

TEST_F(CurrencyMgrTest, ASavedTextThatIsNoNumberStartsAtZeroAndLogsTheParseError)
{
    LocalSave::SetString("Gold", "abc");
    Gold().Init();
    EXPECT_EQ(Gold().Gold(), 0.0);
    EXPECT_TRUE(log.ContainsPart("abc Error:"));
}

TEST_F(CurrencyMgrTest, ASavedNegativeAmountReadsAsZeroWithAWarningNamingTheKey)
{
    for (const char* text : {"-5", "-1e300", "-0.4"}) {
        log.Clear();
        LocalSave::SetString("Gold", text);
        Gold().Init();
        EXPECT_EQ(Gold().Gold(), 0.0) << text;
        // Negative zero compares equal to 0.0, so only the sign bit shows whether "-0.4" was
        // turned into a plain zero.
        EXPECT_FALSE(std::signbit(Gold().Gold())) << text;
        EXPECT_TRUE(log.ContainsPart(std::string("Gold: the saved amount ") + text + " is below zero")) << text;
    }
}

// Amounts stay finite: a sum past the largest money is clamped at 1e308, whose saved text reads back.
TEST_F(CurrencyMgrTest, ASumBeyondTheLargestMoneyIsClampedAndStillReadsBack)
{
    // A 1 with 308 zeros is 1e308, still below the largest double of about 1.8e308, but twice that
    // amount is not.
    LocalSave::SetString("Gold", "1" + std::string(308, '0'));
    Gold().Init();
    EXPECT_EQ(Gold().Gold(), 1e308);
    Gold().SetGold(Gold().Gold() + 1e308);   // infinity in plain arithmetic
    EXPECT_EQ(Gold().Gold(), model::MAX_MONEY);
    // The announced change must come from the clamped amount, because infinity minus 1e308 would
    // still be infinity.
    EXPECT_TRUE(std::isfinite(std::any_cast<double>(bus->Of(SendType::GoldChange).back().payload[0])));
    EXPECT_TRUE(log.ContainsPart("Gold: amount beyond the largest money"));

    Restart();
    EXPECT_EQ(Gold().Gold(), model::MAX_MONEY);
}

TEST_F(CurrencyMgrTest, ANonNumberIsRefusedAndGoldKeepsItsValue)
{
    Gold().SetGold(50);
    bus->Clear();
    // NaN is unequal even to itself, so the refusal is checked by its effects: value, messages,
    // saved text and log.
    Gold().SetGold(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(Gold().Gold(), 50.0);
    EXPECT_EQ(bus->Count(SendType::GoldChange), 0);
    EXPECT_EQ(LocalSave::GetString("Gold", ""), "50");
    EXPECT_TRUE(log.ContainsPart("Gold: refused an amount that is not a number"));
}

}  // namespace
