/*
 * Fills two tables: the component registry, through which templates name their types, and the list
 * of contributors to the state report. GameSession::Boot runs it before loading the first scene,
 * because that scene is built from a template. The contributors do no work here; each is a
 * function kept for when a report is built.
 */
#include "game/GameComponents.h"

#include "ads/AdOverlayWindow.h"
#include "ads/LocalAdService.h"
#include "app/CoDelegator.h"
#include "app/CrashCallBack.h"
#include "app/LangProxy.h"
#include "app/MotionState.h"
#include "app/SoundCues.h"
#include "app/StateReport.h"
#include "engine/io/ComponentRegistry.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneComponents.h"
#include "engine/ui/UiComponents.h"
#include "extras/SettingsWindow.h"
#include "extras/SoundMgr.h"
#include "extras/StateWindows.h"
#include "game/Launch.h"
#include "input/CameraCtrl.h"
#include "model/EconomyState.h"
#include "scene/OnScreen.h"
#include "scene/SceneComponents.h"
#include "tutorial/TutorialProxy.h"
#include "ui/TolvMsgTipWindow.h"
#include "ui/TolvPointerHitTester.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowInfo.h"
#include "windows/WindowComponents.h"
#include "windows/WindowState.h"

namespace game {

void RegisterGameComponents()
{
    engine::RegisterUiComponents();
    engine::RegisterSceneComponents();
    windows::RegisterWindowComponents();
    scene::RegisterSceneViewComponents();
    auto& registry = engine::ComponentRegistry::Instance();
    // A component type that a template names has to be registered here or in one of the four calls
    // above.
    registry.Add<engine::Animator>();
    registry.Add<Launch>();
    registry.Add<app::LangProxy>();
    registry.Add<app::CoDelegator>();
    registry.Add<app::CrashCallBack>();
    registry.Add<extras::SoundMgr>();
    registry.Add<tutorial::TutorialProxy>();
    registry.Add<ui::WindowInfo>();
    registry.Add<ui::UIRootTwoD>();
    registry.Add<ui::TolvMsgTipWindow>();
    registry.Add<ui::TolvPointerHitTester>();
    registry.Add<extras::LoadingWindow>();
    registry.Add<extras::BattleWindow>();
    registry.Add<extras::GameOverWindow>();
    registry.Add<extras::RateWindow>();
    registry.Add<extras::SettingsWindow>();
    registry.Add<ads::AdOverlayWindow>();

    // The lambdas capture nothing and find their source when they run, so they hold no pointer
    // into a world that may since have been replaced.
    app::StateReport::AddContributor("economy", [](nlohmann::json& state) { model::AddEconomyState(state); });
    app::StateReport::AddContributor("scene", [](nlohmann::json& state) { scene::AddSceneState(state); });
    app::StateReport::AddContributor("camera", [](nlohmann::json& state) {
        // The existence check comes before Instance, so a report built without a camera control
        // records null.
        if (input::CameraCtrl::Exists())
            input::CameraCtrl::Instance().AddState(state);
        else
            state["camera"] = nullptr;
    });
    app::StateReport::AddContributor("onScreen", [](nlohmann::json& state) { scene::AddOnScreenState(state); });
    app::StateReport::AddContributor("windows", [](nlohmann::json& state) { windows::AddWindowState(state); });
    app::StateReport::AddContributor("motion", [](nlohmann::json& state) { app::AddMotionState(state); });
    app::StateReport::AddContributor("audio", [](nlohmann::json& state) { app::AddAudioState(state); });
    app::StateReport::AddContributor("ads", [](nlohmann::json& state) { ads::LocalAdService::Instance().AddState(state); });
    app::StateReport::AddContributor("saves", [](nlohmann::json& state) {
        // Checked from the outside in: a current world, then Launch within it, then its save
        // scheduler. InstanceOrNull is not called without a world, and a gap at any step makes
        // "saves" null, so the entry is present in each case.
        const Launch* launch = engine::World::CurrentOrNull() ? Launch::InstanceOrNull() : nullptr;
        state["saves"] = launch && launch->Saves() ? launch->Saves()->State() : nlohmann::json(nullptr);
    });
}

}  // namespace game
