/*
 * Carries requests from the economy model up to the windows and the advertisement service, so the
 * model depends only on the EconomyHooks interface. Install must run before the model's requests
 * can arrive here; it also gives buttons their click sound.
 */
#include "game/GameHooks.h"

#include "ads/MyAdManager.h"
#include "app/SoundCues.h"
#include "engine/ui/Button.h"
#include "ui/WindowMgr.h"
#include "windows/NewProductWindow.h"

namespace game {

void GameHooks::Install()
{
    // Static because the slot receives its address: the object must outlive the call, and a
    // repeated Install passes the same one.
    static GameHooks hooks;
    model::EconomyHookSlot::Install(&hooks);
    engine::Button::SetClickHook([] { app::PlayCue(app::Cue::Click); });
}

void GameHooks::OpenNewProductWindow(model::MachineType type, int id, double price)
{
    if (auto* window = windows::NewProductWindow::Instance())
        window->OpenWindow(type, id, price);
}

void GameHooks::OpenRateWindow() { ui::WindowMgr::Instance().OpenWindow("RateWindow"); }

// The machine models call the service directly, not through the facade.
void GameHooks::ShowInterstitial() { ads::MyAdManager::Service().ShowInterstitial(); }

void GameHooks::CustomEvent(std::string_view name, std::vector<int> values)
{
    ads::MyAdManager::Service().TrackCustomEvent(name, values);
}

}  // namespace game
