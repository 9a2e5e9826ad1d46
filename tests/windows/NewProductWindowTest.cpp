/*
 * Checks what the window for a new product shows: one model, a title and a price. The tests open
 * it through OpenWindow with a machine type, an id and a price, then read its widgets back, with
 * ShownModels reducing modelDic to the names that are active. The parameterized cases cover the
 * egg-white and egg-yolk lines, and the single tests cover the jar, an unknown id, an unknown
 * model name and the OK button.
 */
#include "WindowsTest.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/FactoryMgr.h"
#include "ui/WindowMgr.h"
#include "windows/NewProductWindow.h"

#include <gtest/gtest.h>

namespace {

using model::MachineType;
using windows::NewProductWindow;

class NewProductWindowTest : public windows_test::WindowsTest {
protected:
    NewProductWindowTest() { StartGame(); }
    // Needs the game started, which the constructor does. EXPECT_NE is used because gtest's ASSERT
    // macros only work in functions that return void.
    static NewProductWindow& Window()
    {
        NewProductWindow* window = NewProductWindow::Instance();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // The names of the models shown.
    static std::vector<std::string> ShownModels()
    {
        std::vector<std::string> shown;
        // ActiveSelf reads the object's own flag, so a model counts as shown even if a parent is
        // inactive.
        for (const auto& [name, go] : Window().modelDic)
            if (go->ActiveSelf())
                shown.push_back(name);
        return shown;
    }
};

TEST_F(NewProductWindowTest, ItStartsWithEveryModelHidden)
{
    NewProductWindow& window = Window();
    // The six product packs of the cases below, plus the jar.
    EXPECT_EQ(window.modelDic.size(), 7u);
    EXPECT_TRUE(ShownModels().empty());
    EXPECT_TRUE(window.btnOK && window.txtReward && window.txtTitle);
}

// `id` is cast to the egg-white or the egg-yolk product enum, depending on `type`;
// `salePriceLevel` is how many upgrades are bought before the window opens.
struct ProductCase {
    MachineType type;
    int id;
    int salePriceLevel;
    const char* model;
    const char* title;
    const char* reward;
};

class NewProductCases : public NewProductWindowTest, public ::testing::WithParamInterface<ProductCase> {};

TEST_P(NewProductCases, ShowsTheLinesPackNameAndCurrentPrice)
{
    const ProductCase& c = GetParam();
    if (c.salePriceLevel > 0) {
        const auto kind = c.type == MachineType::EggWhiteProduct ? model::UpgradeDataType::EggWhiteSalePrice
                                                                 : model::UpgradeDataType::EggYolkSalePrice;
        auto& line = Factory();
        // A reference, so that Upgrade changes the factory's own attribute; at() throws for an id
        // the line lacks, which fails the test.
        auto& attribute = c.type == MachineType::EggWhiteProduct
                              ? line.EggWhiteDic().at(static_cast<model::EggWhiteProductType>(c.id)).UpgradeDataDic().at(kind)
                              : line.EggYolkDic().at(static_cast<model::EggYolkProductType>(c.id)).UpgradeDataDic().at(kind);
        for (int i = 0; i < c.salePriceLevel; ++i)
            attribute.Upgrade(true);
    }
    Window().OpenWindow(c.type, c.id, 1000.0);   // lines are announced with 1000; the line's price wins
    EXPECT_TRUE(Window().hasOpen);
    // Comparing the whole list proves both that the right model is shown and that the others are
    // hidden.
    EXPECT_EQ(ShownModels(), std::vector<std::string>{c.model});
    EXPECT_EQ(Window().txtTitle->text, c.title);
    EXPECT_EQ(Window().txtReward->text, c.reward);
}

// The first row's $1K equals the 1000 passed to OpenWindow, so the other rows are what prove that
// the line's own price is used.
INSTANTIATE_TEST_SUITE_P(
    Lines, NewProductCases,
    ::testing::Values(ProductCase{MachineType::EggWhiteProduct, 1, 0, "ProteinPowderPack", "Protein Powder", "$1K"},
                      ProductCase{MachineType::EggWhiteProduct, 2, 0, "MaskPack", "Mask", "$10K"},
                      ProductCase{MachineType::EggWhiteProduct, 3, 0, "ProteinBarPack", "Protein Bar", "$100K"},
                      ProductCase{MachineType::EggYolkProduct, 4, 0, "MayonnaisePack", "Mayonnaise", "$1M"},
                      ProductCase{MachineType::EggYolkProduct, 5, 0, "EggTartPack", "Egg Tart", "$10M"},
                      ProductCase{MachineType::EggYolkProduct, 6, 0, "CookiePack", "Cookie", "$100M"},
                      // Two sale-price levels on Egg Tart: 10,000,000 + 2 x 1,000,000.
                      ProductCase{MachineType::EggYolkProduct, 5, 2, "EggTartPack", "Egg Tart", "$12M"}));

// The jar takes its price from the argument, 100, but leaves the title alone, so "Cookie" stays
// from the announcement before it.
TEST_F(NewProductWindowTest, TheFirstProcessingMachineShowsTheJarAndKeepsTheTitle)
{
    NewProductWindow& window = Window();
    window.OpenWindow(MachineType::EggYolkProduct, 6, 1000.0);
    window.OnBtnOKClick();
    window.OpenWindow(MachineType::EggProcessing, 1, 100.0);
    EXPECT_EQ(ShownModels(), std::vector<std::string>{"Jar"});
    EXPECT_EQ(window.txtReward->text, "$100");
    EXPECT_EQ(window.txtTitle->text, "Cookie");
}

// Before any line was announced the window has its template's title, which must suit the jars.
TEST_F(NewProductWindowTest, TheFirstAnnouncementOfAllNamesTheJars)
{
    Window().OpenWindow(MachineType::EggProcessing, 1, 100.0);
    EXPECT_EQ(ShownModels(), std::vector<std::string>{"Jar"});
    EXPECT_EQ(Window().txtTitle->text, "Egg Jars");
}

// No line has id 9, so nothing can supply a price and the 2500 passed in is shown as "$2.5K".
TEST_F(NewProductWindowTest, AnUnknownLineIsShownAsTheJarWithThePriceGiven)
{
    Window().OpenWindow(MachineType::EggWhiteProduct, 9, 2500.0);
    EXPECT_EQ(ShownModels(), std::vector<std::string>{"Jar"});
    EXPECT_EQ(Window().txtReward->text, "$2.5K");
}

TEST_F(NewProductWindowTest, AModelNameThatIsNotThereHidesThemAll)
{
    // Shows one model first, so that the unknown name has something to hide; every model starts
    // hidden anyway.
    Window().RefreshModel("ProteinPowderPack");
    Window().RefreshModel("NoSuchPack");
    EXPECT_TRUE(ShownModels().empty());
}

TEST_F(NewProductWindowTest, OkClosesTheWindowThenAsksForAnInterstitial)
{
    NewProductWindow& window = Window();
    window.OpenWindow(MachineType::EggWhiteProduct, 1, 1000.0);
    Frame(30);   // past the opening animation
    Tap(*window.btnOK);
    EXPECT_FALSE(window.hasOpen);
    EXPECT_FALSE(ui::WindowMgr::Instance().IsOpen("NewProductWindow"));
    // Exactly one interstitial is requested, and no rewarded ad.
    EXPECT_EQ(adService.interstitials, 1);
    EXPECT_TRUE(adService.rewardRequests.empty());
}

}  // namespace
