/*
 * Runs the asset loaders on small files that each test writes, and checks what they return, what
 * they log and what a scene load does to the world. The fixture points the engine's asset root at
 * a temporary folder, and the loaders build their paths below it from a prefix and the name they
 * are given. A failed load shows twice, as an empty result and as an error in the log, so tests of
 * a successful load look at the log as well. Sprites are cached beyond the life of one test, which
 * is why the fixture clears them.
 */
#include "app/LocalAssetMgr.h"
#include "engine/io/Assets.h"
#include "engine/ui/Sprite.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace {

using app::LocalAssetMgr;

class LocalAssetMgrTest : public testing_support::GameTest {
protected:
    LocalAssetMgrTest()
    {
        // The process id keeps test processes that run side by side apart. Tests within one
        // process share the folder, so it is emptied before the root is set.
        root = std::filesystem::path(::testing::TempDir()) / ("local-assets-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        engine::Assets::SetRoot(root);
        engine::Sprite::ClearCache();
    }
    ~LocalAssetMgrTest() override
    {
        // Drops the sprites found below this root, or a later test that asks for the same path
        // could be given one whose file is gone.
        engine::Sprite::ClearCache();
        std::filesystem::remove_all(root);
    }

    void Write(const std::string& path, const std::string& text)
    {
        // The parent folders are made first, since opening a file in a folder that does not exist
        // fails without an exception and the test would run on with no asset.
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path, std::ios::binary) << text;
    }
    static LocalAssetMgr& assets() { return LocalAssetMgr::Instance(); }

    std::filesystem::path root;
};

TEST_F(LocalAssetMgrTest, RefDataCallsBackWithTheNamedTextAsset)
{
    Write("refdata/units.txt", "c\nUnitsID\tPart\n");
    // The checks inside the callback would pass unnoticed if it were never called, so the calls
    // are counted. Reading the count right after the load also requires the callback to run before
    // Load_RefData returns.
    int calls = 0;
    assets().Load_RefData("units", [&](const app::TextAsset* asset) {
        ++calls;
        // This ASSERT leaves only the lambda, not the test, but that is enough to guard the two
        // reads below.
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(asset->name, "units");
        EXPECT_EQ(asset->text, "c\nUnitsID\tPart\n");
    });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LocalAssetMgrTest, AMissingRefDataTableCallsBackWithNothing)
{
    int calls = 0;
    assets().Load_RefData("nope", [&](const app::TextAsset* asset) {
        ++calls;
        EXPECT_EQ(asset, nullptr);
    });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains("Failed Load_RefData from refdata/nope"));
}

TEST_F(LocalAssetMgrTest, EveryLoaderLogsItsOwnTextForAMissingAsset)
{
    struct Case {
        // Turns the different results, pointers and an optional, into one yes or no. The lambdas
        // need no capture because assets() is static.
        std::function<bool()> load;   // true when the loader gave nothing
        const char* error;
    };
    const Case cases[] = {
        {[] { return assets().Load_UI("MainWindow") == nullptr; }, "Failed UIPrb_Local from ui/Win_MainWindow"},
        {[] { return assets().Load_UIPrefab("Row") == nullptr; }, "Failed Load_UIPrefab from ui/Prefab/Row"},
        {[] { return assets().Load_Prefab("Chicken/PRChicken_0") == nullptr; },
         "Failed Load_UIPrefab from Prefab/Chicken/PRChicken_0"},
        {[] { return assets().Load_UISprite("Main", "icon_House") == nullptr; },
         "Load_UISprite: sprite = Atlas/Main/icon_House, failed!"},
        {[] { return !assets().Load_Music("bgm"); }, "Failed Load_Music from Sound/bgm"},
    };
    for (const Case& c : cases) {
        // Clearing the log for each case makes the count of one below mean one line from this
        // loader, not a sum over the cases before it.
        log.Clear();
        EXPECT_TRUE(c.load()) << c.error;
        ASSERT_EQ(log.Lines().size(), 1u) << c.error;
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        EXPECT_EQ(log.Lines()[0].text, c.error);
    }
}

TEST_F(LocalAssetMgrTest, LoadersFindTheirAssetsByPrefix)
{
    Write("ui/Win_MainWindow.json", R"({"name": "Win_MainWindow"})");
    Write("ui/Prefab/Row.json", R"({"name": "Row"})");
    Write("Prefab/Chicken/PRChicken_0.json", R"({"name": "PRChicken_0"})");
    Write("Sound/bgm.ogg", "not really audio");
    // The length 24 is passed because the text holds zero bytes, and a string built from the
    // pointer alone would end at the first of them. No pixels follow, so the size expected below,
    // 32 by 16, can come only from the 0x20 and 0x10 in the header.
    const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x20\0\0\0\x10", 24);
    Write("Atlas/Main/icon_House.png", png);

    // Load_UI puts "Win_" before the name it is given, so "MainWindow" finds Win_MainWindow.json.
    // The other loaders use the name unchanged.
    ASSERT_NE(assets().Load_UI("MainWindow"), nullptr);
    EXPECT_EQ(assets().Load_UI("MainWindow")->value("name", ""), "Win_MainWindow");
    EXPECT_EQ(assets().Load_UIPrefab("Row")->value("name", ""), "Row");
    EXPECT_EQ(assets().Load_Prefab("Chicken/PRChicken_0")->value("name", ""), "PRChicken_0");
    const engine::Sprite* sprite = assets().Load_UISprite("Main", "icon_House");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->size, (engine::Vec2{32, 16}));
    // The file holds plain text and is still accepted, so finding the track does not involve
    // decoding it.
    EXPECT_TRUE(assets().Load_Music("bgm").has_value());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LocalAssetMgrTest, LoadSceneReplacesTheSceneButKeepsSurvivors)
{
    Write("Scenes/Second.json", R"({"name": "SecondRoot"})");
    engine::GameObject* keeper = world->CreateObject("Keeper");
    keeper->dontDestroyOnLoad = true;
    world->CreateObject("Old");
    assets().Load_Scene("Second");
    EXPECT_TRUE(log.Contains("Load_Scene : Second"));
    // A scene load that succeeds logs too, as a warning, so an empty log cannot serve as the sign
    // of success here.
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(world->FindRoot("Old"), nullptr);
    EXPECT_NE(world->FindRoot("Keeper"), nullptr);
    EXPECT_NE(world->FindRoot("SecondRoot"), nullptr);
}

TEST_F(LocalAssetMgrTest, ASceneFileOfSeveralRootsLoadsEveryRoot)
{
    // A scene file may hold one object, as in the test above, or a "roots" list. Children stay
    // below their root and are reached by path, as with UIRoot/Panel.
    Write("Scenes/Third.json", R"({"roots": [{"name": "Camera"}, {"name": "UIRoot", "children": [{"name": "Panel"}]}]})");
    world->CreateObject("Old");
    assets().Load_Scene("Third");
    EXPECT_EQ(world->FindRoot("Old"), nullptr);
    ASSERT_NE(world->FindRoot("Camera"), nullptr);
    ASSERT_NE(world->FindRoot("UIRoot"), nullptr);
    EXPECT_NE(world->FindPath("UIRoot/Panel"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(LocalAssetMgrTest, LoadingAMissingSceneKeepsTheCurrentOne)
{
    world->CreateObject("Old");
    assets().Load_Scene("Nowhere");
    EXPECT_TRUE(log.Contains("Failed Load_Scene from Scenes/Nowhere"));
    // The file has to be found before the old scene is destroyed; in the other order a wrong name
    // would leave an empty world.
    EXPECT_NE(world->FindRoot("Old"), nullptr);
}

TEST_F(LocalAssetMgrTest, PathConstantsNameTheAssetFolders)
{
    // The closing slash is part of each constant, and the capital in "Sound/" matters where file
    // names are case-sensitive.
    EXPECT_STREQ(LocalAssetMgr::basic_ui, "ui/");
    EXPECT_STREQ(LocalAssetMgr::basic_refdata, "refdata/");
    EXPECT_STREQ(LocalAssetMgr::basic_music, "Sound/");
}

}  // namespace
