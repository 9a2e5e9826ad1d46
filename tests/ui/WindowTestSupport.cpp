/*
 * Builds a private assets folder for the window tests and fills it with a small UI scene, copied
 * prefabs and templates written on demand. The constructor finishes the folder before it points
 * the asset root there and loads the scene, and the destructor puts the root back before deleting
 * the folder. Probe windows report into one list shared by the whole process, which is emptied for
 * every test.
 */
#include "WindowTestSupport.h"

#include "engine/io/ComponentRegistry.h"
#include "engine/io/Template.h"
#include "engine/ui/EventSystem.h"

#include <fstream>
#include <unistd.h>

namespace ui_test {

std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

WindowTest::WindowTest()
{
    Calls().clear();
    engine::ComponentRegistry::Instance().Add<ProbeWindow>();
    // The process id keeps test programs running side by side out of each other's folders.
    root = std::filesystem::path(::testing::TempDir()) / ("ui-assets-" + std::to_string(::getpid()));
    // Clears what an aborted run may have left; copy_file fails when its target already exists.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "ui" / "Prefab");
    for (const char* prefab : {"ui/Prefab/WindowClose.json", "ui/Prefab/WindowMask.json", "ui/Win_TolvMsgTipWindow.json",
                               "ui/Win_LoadingWindow.json", "ui/Win_BattleWindow.json", "ui/Win_GameOverWindow.json"})
        std::filesystem::copy_file(std::filesystem::path(YOLK_ASSETS_DIR) / prefab, root / prefab);
    WriteAsset("Scenes/UI.json", R"({"name":"UIRoot","components":[{"type":"UIRootTwoD"}],"children":[
        {"name":"NormalPanel","components":[{"type":"Canvas","sortingOrder":0}]},
        {"name":"ModalPanel","components":[{"type":"Canvas","sortingOrder":1}]},
        {"name":"TipsPanel","components":[{"type":"Canvas","sortingOrder":2}]},
        {"name":"SystemPanel","components":[{"type":"Canvas","sortingOrder":3}]}]})");
    engine::Assets::SetRoot(root);
    engine::Template::LoadScene("Scenes/UI");
    world->CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
}

WindowTest::~WindowTest()
{
    engine::Assets::SetRoot(YOLK_ASSETS_DIR);
    std::filesystem::remove_all(root);
}

void WindowTest::WriteAsset(const std::string& path, const std::string& text)
{
    const auto file = root / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
    // Without this, a template loaded earlier could still be served from the cache after its file
    // was rewritten.
    engine::Assets::ClearCache();
}

void WindowTest::AddWindow(const std::string& name, const std::string& info, const std::string& extra)
{
    auto fields = nlohmann::json::parse(info);
    // Set after parsing, so it wins over any "type" in the caller's text.
    fields["type"] = "WindowInfo";
    // The probe comes after the RectTransform, WindowInfo and CanvasGroup; extra follows it
    // directly, so it has to start with a comma when it is not empty.
    WriteAsset("ui/Win_" + name + ".json",
               R"({"name":")" + name + R"(","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],
               "sizeDelta":[0,0]},)" + fields.dump() + R"(,{"type":"CanvasGroup"},{"type":"ProbeWindow"})" + extra +
                   R"(],"children":[{"name":"Root"}]})");
}

engine::Transform* WindowTest::Panel(const char* name) { return world->FindPath(std::string("UIRoot/") + name); }

}  // namespace ui_test
