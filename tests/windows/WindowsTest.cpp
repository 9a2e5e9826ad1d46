/*
 * Builds the small world the window tests run in: a UI root, an event system, a fake advertisement
 * service and a fake scene. The constructor prepares these but does not start the game, which
 * leaves a test room to save levels or a tutorial step before it calls StartGame. From then on
 * time moves only through Frame, which feeds input and steps the world, and Tap is built on it.
 * BusProbe stands beside this and records bus messages for as long as it exists.
 */
#include "WindowsTest.h"

#include "ads/LocalAdService.h"
#include "ads/MyAdManager.h"
#include "app/LocalSave.h"
#include "app/Send.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/io/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "model/CurrencyMgr.h"
#include "model/FactoryMgr.h"
#include "refdata/RefDataMgr.h"
#include "tutorial/TutorialMgr.h"
#include "windows/WindowComponents.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace windows_test {

namespace {

// The message type is a template argument of On, so a plain loop cannot supply it. The fold runs
// the lambda once per index, and index 0 becomes type 1 because the types are counted from 1.
// Removal binds the same method and probe again, so that it matches what was registered.
template <size_t... I>
void ForEveryMessage(BusProbe* probe, bool add, std::index_sequence<I...>)
{
    (
        [&] {
            constexpr auto type = static_cast<app::SendType>(I + 1);
            const auto handler = app::BroadcastCallBack::Bind<&BusProbe::On<type>>(probe);
            if (add)
                app::Send::RegisterMsg(type, handler);
            else
                app::Send::UnregisterMsg(type, handler);
        }(),
        ...);
}

}  // namespace

BusProbe::BusProbe() { ForEveryMessage(this, true, std::make_index_sequence<app::SEND_TYPE_COUNT>()); }

// The handlers hold a pointer to this probe, so they must leave the bus before it goes.
BusProbe::~BusProbe() { ForEveryMessage(this, false, std::make_index_sequence<app::SEND_TYPE_COUNT>()); }

int BusProbe::Count(app::SendType type) const { return static_cast<int>(Of(type).size()); }

std::vector<std::vector<std::any>> BusProbe::Of(app::SendType type) const
{
    std::vector<std::vector<std::any>> found;
    for (const Message& m : received)
        if (m.type == type)
            found.push_back(m.payload);
    return found;
}

WindowsTest::WindowsTest()
{
    // Done first, so that templates created later can use the window components.
    windows::RegisterWindowComponents();
    engine::InputFeed::Reset();
    refdata::RefDataMgr::Instance().InitBasic();
    // The UI root of the main scene, alone: the windows need its panels and an event system for taps.
    engine::Template::Instantiate(nlohmann::json::parse(R"({"name":"EventSystem","components":[{"type":"EventSystem"}]})"),
                                  nullptr);
    engine::Template::Instantiate(nlohmann::json::parse(R"({"name":"UIRoot","components":[{"type":"UIRootTwoD"}],"children":[
        {"name":"NormalPanel","components":[{"type":"Canvas","sortingOrder":0}]},
        {"name":"ModalPanel","components":[{"type":"Canvas","sortingOrder":1}]},
        {"name":"TipsPanel","components":[{"type":"Canvas","sortingOrder":2}]},
        {"name":"SystemPanel","components":[{"type":"Canvas","sortingOrder":3}]}]})"),
                                  nullptr);
    // The manager and the scene slot receive pointers to members of this fixture, not copies.
    ads::MyAdManager::SetService(&adService);
    windows::SceneHookSlot::Install(&scene);
}

WindowsTest::~WindowsTest()
{
    ads::MyAdManager::SetService(nullptr);
    // This instance is shared by all tests in the process, so a mode changed by one test must not
    // reach the next.
    ads::LocalAdService::Instance().mode = ads::LocalAdService::Mode::Simulate;
    engine::InputFeed::Reset();
}

void WindowsTest::SaveLevel(model::UpgradeDataType type, int id, int level)
{
    // The key is made of the factory, the attribute's name and the id. The level is an ordinary
    // save entry, so it has to be written before StartGame.
    app::LocalSave::SetInt("Factory_1_UpgradeLv_" + std::string(ToString(type)) + "_" + std::to_string(id), level);
}

void WindowsTest::SaveTutorial(int step) { app::LocalSave::SetInt(tutorial::TutorialMgr::TUTORIAL_ID_KEY, step); }

void WindowsTest::StartGame()
{
    model::CurrencyMgr::Instance().Init();
    model::FactoryMgr::Instance().Init();
    tutorial::TutorialMgr::Instance().Init();
}

// Needs StartGame first, since there is no current factory to dereference before the manager is
// initialised.
model::FactoryInfo& WindowsTest::Factory() { return *model::FactoryMgr::Instance().GetCurFactory(); }

model::UpgradeData& WindowsTest::CollectAttribute(model::UpgradeDataType type)
{
    return Factory().EggCollectUpgradeData(type);
}

void WindowsTest::SetGold(double gold) { model::CurrencyMgr::Instance().SetGold(gold); }

void WindowsTest::Frame(int frames)
{
    for (int i = 0; i < frames; ++i) {
        // Comes before the step, so that events given since the last frame are seen by this one.
        engine::InputFeed::BeginFrame();
        world->Step(FRAME);
    }
}

engine::Vec2 WindowsTest::ScreenCentre(const engine::Component& widget)
{
    const auto* rt = widget.gameObject->GetComponent<engine::RectTransform>();
    // A widget without a RectTransform falls back to a default rectangle instead of failing.
    const engine::Rect r = rt ? rt->ScreenRect() : engine::Rect{};
    return r.Center();
}

void WindowsTest::Tap(const engine::Button& button) { Tap(ScreenCentre(button)); }

// Press and release get a frame each, so the event system sees the button go down before it comes
// up.
void WindowsTest::Tap(engine::Vec2 screenPoint)
{
    engine::InputFeed::MouseDown(0, screenPoint);
    Frame();
    engine::InputFeed::MouseUp(0, screenPoint);
    Frame();
}

engine::GameObject* WindowsTest::Node(std::string_view path)
{
    // Static, so it asks for the current world; a path that leads nowhere gives null.
    engine::Transform* node = engine::World::Current().FindAnywhere(path);
    return node ? node->gameObject : nullptr;
}

}  // namespace windows_test
