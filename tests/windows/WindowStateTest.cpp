/*
 * Checks the JSON summary that AddWindowState writes about the user interface: the open windows,
 * their visible texts keyed by path, and the tutorial step. The fixture opens two windows over a
 * prepared game, and each test passes in a JSON object and reads back what was added. The paths
 * must also work in reverse, leading from the world back to the same label.
 */
#include "WindowsTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "model/FactoryMgr.h"
#include "ui/WindowMgr.h"
#include "windows/EggCollectionWindow.h"
#include "windows/MainWindow.h"
#include "windows/WindowState.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

class WindowStateTest : public windows_test::WindowsTest {
protected:
    // The tutorial step is saved before StartGame so that the tutorial starts from it. The windows
    // are opened in the order in which the list is expected.
    WindowStateTest()
    {
        SaveTutorial(2);
        StartGame();
        SetGold(1500.0);
        ui::WindowMgr::Instance().OpenWindow<windows::MainWindow>();
        ui::WindowMgr::Instance().OpenWindow<windows::EggCollectionWindow>();
    }
};

TEST_F(WindowStateTest, ListsTheOpenWindowsTheirTextsAndTheTutorialStep)
{
    nlohmann::json state = nlohmann::json::object();
    windows::AddWindowState(state);
    EXPECT_EQ(state["windows"], nlohmann::json::array({"MainWindow", "EggCollectionWindow"}));
    EXPECT_EQ(state["tutorial"], 2);
    const nlohmann::json& texts = state["texts"];
    // The 1,500 gold set by the fixture, in its shortened form.
    EXPECT_EQ(texts["Win_MainWindow/Root/moneybg/Text"], "1.5K");
    EXPECT_EQ(texts["Win_MainWindow/Root/Collect/bg/tatal"], "0");
    EXPECT_EQ(texts["Win_MainWindow/Root/Collect/btnCollect/Text"], "Collect");
    EXPECT_EQ(texts["Win_EggCollectionWindow/Root/BG/Upgrade/#0/btnUp/Text"], "18");
    EXPECT_EQ(texts["Win_EggCollectionWindow/Root/BG/Upgrade/#1/arrow/Text1"], "2");
    EXPECT_EQ(texts["Win_EggCollectionWindow/Root/BG/Upgrade/#2/arrow/Text2"], "+5%");
    // Hidden labels are not listed: the boost badges and the free-level buttons are off.
    EXPECT_FALSE(texts.contains("Win_MainWindow/Root/LeftPanel/SpeedTime/Text"));
    EXPECT_FALSE(texts.contains("Win_EggCollectionWindow/Root/BG/Upgrade/#0/btnAds/Text"));
}

TEST_F(WindowStateTest, EveryPathFindsItsOwnLabel)
{
    nlohmann::json state = nlohmann::json::object();
    windows::AddWindowState(state);
    // Without this the loop would pass on an empty list.
    ASSERT_GT(state["texts"].size(), 10u);
    for (const auto& [path, text] : state["texts"].items()) {
        SCOPED_TRACE(path);
        engine::Transform* node = world->FindAnywhere(path);
        ASSERT_NE(node, nullptr);
        const auto* label = node->gameObject->GetComponent<engine::Text>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, text.get<std::string>());
    }
}

TEST_F(WindowStateTest, KeepsTextsOthersAddedAndDropsClosedWindows)
{
    ui::WindowMgr::Instance().CloseWindow<windows::EggCollectionWindow>();
    // Lets the closing finish, so that the window is gone from the list.
    Frame(30);
    // A text put there beforehand by someone else; the call has to add to "texts" and not replace
    // it.
    nlohmann::json state = {{"texts", {{"Factory_1/Canvas/Text", "12"}}}};
    windows::AddWindowState(state);
    EXPECT_EQ(state["windows"], nlohmann::json::array({"MainWindow"}));
    EXPECT_EQ(state["texts"]["Factory_1/Canvas/Text"], "12");
    for (const auto& [path, text] : state["texts"].items())
        EXPECT_EQ(path.find("Win_EggCollectionWindow"), std::string::npos) << path;
}

}  // namespace
