/*
 * Serves rewarded and interstitial ads without any network, in one of three modes: a countdown
 * panel, an immediate grant or no ads. A rewarded request ends either in its done action, run by
 * the panel or by a coroutine a frame later, or in its failed action. Counts of shown ads go
 * through LocalSave, while custom events stay in this object's memory; AddState puts both into the
 * state JSON.
 */
#include "ads/LocalAdService.h"

#include "ads/AdOverlayWindow.h"
#include "app/CoDelegator.h"
#include "app/LocalSave.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace ads {

namespace {

// Takes the action by value so that the coroutine keeps its own copy across the wait; the caller's
// may be gone by then.
engine::Routine NextFrameThen(IAdService::Action action)
{
    co_await engine::NextFrame();
    if (action)
        action();
}

// Values 3 and 14 give "[3, 14]", and an empty list gives "[]".
std::string ValuesText(const std::vector<int>& values)
{
    std::string text = "[";
    for (size_t i = 0; i < values.size(); ++i)
        text += (i ? ", " : "") + std::to_string(values[i]);
    return text + "]";
}

}  // namespace

// An unknown word returns false and leaves m as it was, so a caller's default survives.
bool LocalAdService::ParseMode(std::string_view text, Mode& m)
{
    if (text == "simulate")
        m = Mode::Simulate;
    else if (text == "grant")
        m = Mode::Grant;
    else if (text == "none")
        m = Mode::None;
    else
        return false;
    return true;
}

std::string_view LocalAdService::ModeName(Mode m)
{
    switch (m) {
    case Mode::Simulate: return "simulate";
    case Mode::Grant: return "grant";
    case Mode::None: return "none";
    }
    return "";
}

// Depends on the mode alone: it stays true while a panel is up, when ShowReward can still end in
// failed.
bool LocalAdService::IsRewardReady() const { return mode != Mode::None; }

void LocalAdService::CountShown(const char* key)
{
    // A hand-edited save may hold the largest int already: the count stops there instead of overflowing.
    const int shown = app::LocalSave::GetInt(key, 0);
    app::LocalSave::SetInt(key, shown < std::numeric_limits<int>::max() ? shown + 1 : shown);
}

int LocalAdService::RewardedShown() const { return app::LocalSave::GetInt("Reward", 0); }
int LocalAdService::InterstitialShown() const { return app::LocalSave::GetInt("Interstitial", 0); }

void LocalAdService::ShowReward(std::string_view placement, Action done, Action failed)
{
    switch (mode) {
    case Mode::None:
        engine::LogInfo("Ad service: no rewarded ad for " + std::string(placement));
        if (failed)
            failed();
        return;
    case Mode::Grant:
        CountShown("Reward");
        app::CoDelegator::Coroutine(NextFrameThen(std::move(done)));
        return;
    case Mode::Simulate:
        if (!AdOverlayWindow::Play("Ad", REWARD_SECONDS, std::move(done))) {
            engine::LogWarning("Ad service: an ad is already showing; " + std::string(placement) + " is not shown");
            if (failed)
                failed();
            return;
        }
        // Counted only once the panel has opened, so a refused show adds nothing; one closed early
        // still counts.
        CountShown("Reward");
        return;
    }
}

void LocalAdService::ShowInterstitial()
{
    if (mode != Mode::Simulate)
        return;
    const double now = engine::Time::unscaledTime();
    if (now - lastInterstitial < INTERSTITIAL_PACING)
        return;
    if (AdOverlayWindow::Play("Ad", INTERSTITIAL_SECONDS, nullptr)) {
        // The pacing runs from the last panel that opened; a refused one leaves the time alone, so
        // the next call may try at once.
        lastInterstitial = now;
        CountShown("Interstitial");
    }
}

void LocalAdService::ShowBanner() { banner = true; }
void LocalAdService::HideBanner() { banner = false; }

void LocalAdService::TrackCustomEvent(std::string_view name, const std::vector<int>& values)
{
    engine::LogInfo("Custom event " + std::string(name) + " " + ValuesText(values));
    events.push_back({std::string(name), values});
}

void LocalAdService::AddState(nlohmann::json& state) const
{
    state["ads"] = {{"mode", ModeName(mode)}, {"rewardedShown", RewardedShown()}, {"interstitialShown", InterstitialShown()}};
    // Made an array explicitly, so that no events gives [] and not null.
    nlohmann::json list = nlohmann::json::array();
    for (const Event& e : events)
        list.push_back({{"name", e.name}, {"values", e.values}});
    state["events"] = list;
}

}  // namespace ads
