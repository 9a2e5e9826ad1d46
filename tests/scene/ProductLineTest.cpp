/*
 * Sends jars from the tubes' ends to the product lines and checks where they end up: on a rack, in
 * the extra cartons, in a product, or lost. The fixture buys one machine and one white line, and
 * its helpers put jars into flight without running a frame, so a test steps the scene until the
 * flying items are gone before it reads the counts. Model objects hold jar counts, timers and the
 * coin, views hold the visible racks, bars and cartons, and the tests compare the two. The
 * parameterised part runs one whole batch in either hall, with and without the income boost.
 */
#include "SceneTest.h"

#include "ads/IAdService.h"
#include "ads/MyAdManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/CurrencyMgr.h"
#include "model/EggWhiteProductInfo.h"
#include "model/EggYolkProductInfo.h"
#include "model/FactoryInfo.h"
#include "model/FactoryMgr.h"
#include "scene/BoxProxy.h"
#include "scene/CarProxy.h"
#include "scene/EggWhiteProductView.h"
#include "scene/EggYolkProductView.h"
#include "scene/FactoryView.h"
#include "scene/ProductView.h"
#include "tutorial/TutorialMgr.h"

#include <cmath>
#include <limits>
#include <vector>

namespace scene_tests {
namespace {

using model::EggWhiteProductInfo;
using model::EggWhiteProductType;
using model::EggYolkProductType;
using scene::EggWhiteProductView;
using scene::ProductView;

// Processing machine 1 and the Protein Powder line bought, no coin; jars are sent in from the white tube's end.
class ProductLineTest : public SceneTest {
protected:
    ProductLineTest()
    {
        ads::MyAdManager::SetService(&ads);
        Factory().EggProcessingDic().at(1).Unlock();
        Line(EggWhiteProductType::ProteinPowder).Unlock();
        Step();
        // Zeroed last, after the purchases and a frame, so a coin seen later in a test was paid by
        // the lines.
        Factory().SetCoin(0.0);
    }
    // The service is a member of this fixture, so the manager must drop its pointer before that
    // member is destroyed.
    ~ProductLineTest() override { ads::MyAdManager::SetService(nullptr); }

    EggWhiteProductInfo& Line(EggWhiteProductType type) const { return Factory().EggWhiteDic().at(type); }
    EggWhiteProductView& LineView(EggWhiteProductType type) const { return *view->eggWhiteViewDic.at(type); }
    EggWhiteProductInfo& Powder() const { return Line(EggWhiteProductType::ProteinPowder); }
    EggWhiteProductView& PowderView() const { return LineView(EggWhiteProductType::ProteinPowder); }
    // The lines keep their racks: no batch of three is taken.
    void HoldRacks()
    {
        // The wait before a batch becomes practically endless. This covers the white hall alone,
        // and it has to run before jars arrive, or three of them could leave the rack as a batch.
        for (auto& [type, line] : Factory().EggWhiteDic())
            line.addInterval = std::numeric_limits<float>::max();
    }
    void SendJars(int count)
    {
        // Each jar comes from the view's own pool, is placed at the tube's end and handed over as
        // if the tube had delivered it. No frame passes between jars, so the whole group sets off
        // together.
        for (int i = 0; i < count; ++i) {
            ProductView* jar = view->GetProductView("EggWhiteJar");
            jar->transform().SetPosition(view->white.tubeEndPoint->Position());
            view->EggWhiteJarToProductLine(jar);
        }
    }
    // True as well when nothing was sent, or when the jars found no line, so it tells that nothing
    // is in flight, not that a line received something.
    bool ItemsLanded() const { return view->productViews.empty(); }
    static int Shown(const std::vector<engine::GameObject*>& list)
    {
        // Counts the objects' own active flags; a hidden parent does not lower the number.
        int count = 0;
        for (const engine::GameObject* go : list)
            count += go->ActiveSelf() ? 1 : 0;
        return count;
    }

    CountingAdService ads;
};

TEST_F(ProductLineTest, JarsFromTheTubeGatherOnTheRack)
{
    HoldRacks();
    SendJars(2);
    ASSERT_TRUE(StepUntil([&] { return ItemsLanded(); }, 20.0));
    EXPECT_EQ(Powder().WhiteJarCount(), 2);
    EXPECT_EQ(Shown(PowderView().whiteJarList), 2);
    EXPECT_EQ(Powder().exJarNumber, 0);
    EXPECT_EQ(Factory().Coin(), 0.0);   // jars that reach a line earn nothing by themselves
}

// A line of each hall, with and without the income boost: Protein Powder in the white hall (bought by the
// fixture), Mayonnaise in the yolk hall.
struct CreditCase {
    const char* name;
    bool yolk;
    float incomeBoost;
    double credit;   // the line's price times the boost
};
void PrintTo(const CreditCase& c, std::ostream* os) { *os << c.name; }

class ProductCredit : public ProductLineTest, public ::testing::WithParamInterface<CreditCase> {
protected:
    // What the test watches of the case's line: its view, and its model's state and processing time.
    struct LineUnderTest {
        // References, not copies: the waits in the test read these again after every frame and
        // must see the model's current values.
        scene::ProductLine& view;
        const bool& onProcessing;
        const float& processingTime;
    };
    LineUnderTest CaseLine()
    {
        if (!GetParam().yolk)
            return {PowderView(), Powder().onProcessing, Powder().processingTime};
        // The yolk hall shows once the white hall's last line is bought.
        Line(EggWhiteProductType::Mask).Unlock();
        Line(EggWhiteProductType::ProteinBar).Unlock();
        model::EggYolkProductInfo& mayonnaise = Factory().EggYolkDic().at(EggYolkProductType::Mayonnaise);
        mayonnaise.Unlock();
        Step();
        // Clears the coin again after the extra purchases, so the credit can be compared as an
        // exact sum from zero.
        Factory().SetCoin(0.0);
        return {*view->eggYolkViewDic.at(EggYolkProductType::Mayonnaise), mayonnaise.onProcessing,
                mayonnaise.processingTime};
    }
    void SendCaseJars(int count)
    {
        if (!GetParam().yolk) {
            SendJars(count);
            return;
        }
        for (int i = 0; i < count; ++i) {
            ProductView* jar = view->GetProductView("EggYolkJar");
            jar->transform().SetPosition(view->yolk.tubeEndPoint->Position());
            view->EggYolkJarToProductLine(jar);
        }
    }
};

TEST_P(ProductCredit, ThreeJarsMakeAProductCreditedAtTheLinesPrice)
{
    const LineUnderTest line = CaseLine();
    // Set before the jars leave, so the boost is in force for the whole batch.
    model::FactoryMgr::Instance().incomeBoostMul = GetParam().incomeBoost;
    // The bar's parent is the object that shows and hides with processing, so the test follows it
    // rather than the fill image.
    const engine::GameObject* frame = line.view.imgFill->transform().Parent()->gameObject;
    SendCaseJars(3);
    ASSERT_TRUE(StepUntil([&] { return line.onProcessing; }, 20.0));
    // The batch leaves the rack when processing starts, in the model's count and in the visible
    // jars alike.
    EXPECT_EQ(line.view.JarsOnRack(), 0);
    EXPECT_EQ(Shown(line.view.jarList), 0);
    Step();
    EXPECT_TRUE(frame->ActiveSelf());

    // Nothing is paid while the model makes the product; the bar follows its timer.
    StepSeconds(line.processingTime * 0.9);
    EXPECT_TRUE(line.onProcessing);
    EXPECT_EQ(Factory().Coin(), 0.0);
    // A wide band: at nine tenths of the time the bar must be well along yet not full, without
    // tying the test to an exact frame.
    EXPECT_GT(line.view.imgFill->fillAmount, 0.7f);
    EXPECT_LT(line.view.imgFill->fillAmount, 1.0f);

    ASSERT_TRUE(StepUntil([&] { return Factory().Coin() > 0.0; }, 10.0));
    // The wait ends at the first coin above zero, so the full price must arrive in one payment; a
    // part payment would fail here.
    EXPECT_DOUBLE_EQ(Factory().Coin(), GetParam().credit);
    EXPECT_EQ(line.view.productJarCount, 1);
    EXPECT_FALSE(frame->ActiveSelf());
    EXPECT_TRUE(StepUntil([&] { return ItemsLanded(); }, 5.0));
}

// Boosted credits are the plain ones doubled: 1000 x 2 = 2000 and 1000000 x 2 = 2000000. The names
// become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(HallsAndIncomeBoost, ProductCredit,
                         ::testing::Values(CreditCase{"WhiteHall", false, 1.0f, 1000.0},
                                           CreditCase{"WhiteHallIncomeBoost", false, 2.0f, 2000.0},
                                           CreditCase{"YolkHall", true, 1.0f, 1000000.0},
                                           CreditCase{"YolkHallIncomeBoost", true, 2.0f, 2000000.0}),
                         [](const ::testing::TestParamInfo<CreditCase>& param) { return std::string(param.param.name); });

TEST_F(ProductLineTest, AFullRackSendsJarsToTheExtraCartonsThenLosesThem)
{
    HoldRacks();
    EggWhiteProductView& line = PowderView();
    SendJars(5);
    ASSERT_TRUE(StepUntil([&] { return ItemsLanded(); }, 20.0));
    // The rack holds three, so of five jars two go to the cartons, worth 100 each: 2 x 100 = 200.
    EXPECT_EQ(Powder().WhiteJarCount(), 3);
    EXPECT_EQ(Powder().exJarNumber, 2);
    EXPECT_EQ(line.extra.earn, 200.0);
    EXPECT_EQ(Shown(line.extra.itemList), 2);
    EXPECT_EQ(line.extra.txtDesc->text, "2/20");

    // Fills the cartons by writing the count directly, which leaves the stored earnings at 200.
    // One more jar must then change neither number.
    Powder().exJarNumber = Powder().exMaxJarNumber;
    SendJars(1);
    ASSERT_TRUE(StepUntil([&] { return ItemsLanded(); }, 20.0));
    EXPECT_EQ(Powder().exJarNumber, 20);
    EXPECT_EQ(line.extra.earn, 200.0);
}

TEST_F(ProductLineTest, CollectingPaysTheExtraJarsIntoGoldOnce)
{
    HoldRacks();
    EggWhiteProductView& line = PowderView();
    // Collecting moves the tutorial on from this step, so the step has to be current before the
    // call.
    tutorial::TutorialMgr::Instance().SetTutorialID(static_cast<int>(tutorial::TutorialType::CollectBox));
    SendJars(8);   // three on the rack, five in the cartons
    ASSERT_TRUE(StepUntil([&] { return ItemsLanded(); }, 30.0));
    ASSERT_EQ(Powder().exJarNumber, 5);
    auto& gold = model::CurrencyMgr::Instance();
    const double before = gold.Gold();

    line.CollectExProduct();
    // Five extra jars at 100 each give 500, paid into gold and measured against the balance
    // before, as the starting gold is not fixed here.
    EXPECT_EQ(gold.Gold(), before + 500.0);
    EXPECT_EQ(Powder().exJarNumber, 0);
    EXPECT_EQ(line.extra.earn, 0.0);
    EXPECT_EQ(Shown(line.extra.itemList), 0);
    EXPECT_EQ(line.extra.txtDesc->text, "0/20");
    EXPECT_EQ(tutorial::TutorialMgr::Instance().TutorialID(), static_cast<int>(tutorial::TutorialType::CollectBox) + 1);
    EXPECT_EQ(ads.interstitials, 1);

    line.CollectExProduct();   // nothing stored: nothing paid, no advertisement
    EXPECT_EQ(gold.Gold(), before + 500.0);
    EXPECT_EQ(ads.interstitials, 1);
}

TEST_F(ProductLineTest, TwoBoughtWhiteLinesTakeJarsInTurn)
{
    Line(EggWhiteProductType::Mask).Unlock();
    Step();
    HoldRacks();
    SendJars(6);   // Powder, Mask, Powder, Powder, Mask, Powder
    ASSERT_TRUE(StepUntil([&] { return ItemsLanded(); }, 30.0));
    // Powder gets four of the six, one more than its rack holds, so rack and cartons are added up.
    // The turns of the unbought third line fall to Powder.
    EXPECT_EQ(Powder().WhiteJarCount() + Powder().exJarNumber, 4);
    EXPECT_EQ(Line(EggWhiteProductType::Mask).WhiteJarCount(), 2);
    EXPECT_EQ(Line(EggWhiteProductType::ProteinBar).WhiteJarCount(), 0);
}

// The factory template may lack a line's node: its hall then has no entry for it.
TEST_F(ProductLineTest, WithoutTheFirstLinesNodeTheFirstBoughtLineTakesItsTurns)
{
    Line(EggWhiteProductType::Mask).Unlock();
    Step();
    HoldRacks();
    // Removes the hall's entry only; the model still has Powder as bought, so the choice of line
    // must look at both.
    view->white.lines.erase(static_cast<int>(EggWhiteProductType::ProteinPowder));
    SendJars(4);
    ASSERT_TRUE(StepUntil([&] { return ItemsLanded(); }, 30.0));
    EXPECT_EQ(Powder().WhiteJarCount() + Powder().exJarNumber, 0);
    EggWhiteProductInfo& mask = Line(EggWhiteProductType::Mask);
    EXPECT_EQ(mask.WhiteJarCount() + mask.exJarNumber, 4);

    view->white.lines.erase(static_cast<int>(EggWhiteProductType::Mask));
    SendJars(2);   // no bought line left in the template: the jars go back to the pool
    // Checked without stepping a frame: the jars must be gone as soon as they are handed over.
    EXPECT_TRUE(ItemsLanded());
    EXPECT_EQ(mask.WhiteJarCount() + mask.exJarNumber, 4);
}

TEST_F(ProductLineTest, AFullProductBoxIsBaledOntoTheCarOnlyWhileItIsThere)
{
    EggWhiteProductView& line = PowderView();
    ASSERT_EQ(line.MaxProductJarCount, 4);
    scene::CarProxy& car = *view->white.car.car;
    // The flag is set by hand and no frame runs in this test, so the car's own movement does not
    // come into it.
    car.canAddBox = false;
    for (int i = 0; i < 4; ++i)
        line.AddProductBox();
    EXPECT_EQ(line.productJarCount, 4);   // the car is away: the box keeps counting
    EXPECT_EQ(view->white.car.boxCount, 0);
    car.canAddBox = true;
    // This fifth call finds the box full and the car there: the count falls from 4 to 0 and one
    // box goes onto the car.
    line.AddProductBox();
    EXPECT_EQ(line.productJarCount, 0);
    EXPECT_EQ(view->white.car.boxCount, 1);
}

TEST_F(ProductLineTest, EachLineFillsItsBoxWithItsOwnNumberOfProducts)
{
    const std::vector<std::pair<EggWhiteProductType, int>> white{
        {EggWhiteProductType::ProteinPowder, 4}, {EggWhiteProductType::Mask, 6}, {EggWhiteProductType::ProteinBar, 8}};
    // Only Protein Powder is bought here, so the sizes must be right on lines still locked.
    for (const auto& [type, size] : white)
        EXPECT_EQ(LineView(type).MaxProductJarCount, size) << static_cast<int>(type);
    const std::vector<std::pair<EggYolkProductType, int>> yolk{
        {EggYolkProductType::Mayonnaise, 6}, {EggYolkProductType::EggTart, 9}, {EggYolkProductType::Cookie, 18}};
    for (const auto& [type, size] : yolk)
        EXPECT_EQ(view->eggYolkViewDic.at(type)->MaxProductJarCount, size) << static_cast<int>(type);
}

TEST_F(ProductLineTest, JarPathsRunThroughTheHallsMiddlePoints)
{
    // Three different coordinates, so a path that mixed up its axes would not pass by chance.
    const engine::Vec3 s{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(PowderView().GetEnterPath(s).size(), 3u);
    const scene::ItemPath mask = LineView(EggWhiteProductType::Mask).GetEnterPath(s);
    // Stops the test on a wrong length, since the points below are read by index.
    ASSERT_EQ(mask.size(), 4u);
    const engine::Vec3 whiteMid = view->white.midPoint->Position();
    EXPECT_FLOAT_EQ(mask[2].x, whiteMid.x);
    EXPECT_FLOAT_EQ(mask[2].z, mask[3].z);
    const scene::ItemPath yolk = view->eggYolkViewDic.at(EggYolkProductType::EggTart)->GetEnterPath(s);
    ASSERT_EQ(yolk.size(), 5u);
    const engine::Vec3 yolkMid = view->yolk.midPoint->Position();
    // The second point lies 2.6 to the side of the hall's middle; a tolerance is used because the
    // expected value is itself a rounded subtraction.
    EXPECT_NEAR(yolk[1].x, yolkMid.x - 2.6f, 1e-4f);
    EXPECT_FLOAT_EQ(yolk[2].x, yolkMid.x);
    EXPECT_FLOAT_EQ(yolk[0].x, s.x);
}

}  // namespace
}  // namespace scene_tests
