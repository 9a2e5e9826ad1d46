#pragma once

#include "ads/IAdService.h"
#include "app/BroadcastCallBack.h"
#include "app/SendType.h"
#include "engine/core/Math.h"
#include "model/UpgradeDataType.h"
#include "support/GameTest.h"
#include "windows/SceneHooks.h"

#include <any>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class GameObject;
}

namespace model {
class FactoryInfo;
class UpgradeData;
}

namespace windows_test {

// An advertisement service under the test's control: it answers "ready" as told, records every request and
// keeps the last done action for the test to call.
class FakeAdService : public ads::IAdService {
public:
    bool ready = true;
    std::vector<std::string> rewardRequests;
    Action lastDone;
    int interstitials = 0;

    bool IsRewardReady() const override { return ready; }
    void ShowReward(std::string_view placement, Action done, Action) override
    {
        rewardRequests.emplace_back(placement);
        lastDone = ready ? std::move(done) : Action{};
    }
    void ShowInterstitial() override { ++interstitials; }
    void ShowBanner() override {}
    void HideBanner() override {}
    void TrackCustomEvent(std::string_view, const std::vector<int>&) override {}
};

// A factory scene as far as the windows see it: a machine position to report and a count of effects.
class FakeScene : public windows::SceneHooks {
public:
    engine::Vec3 machinePos;
    int eggCollectionEffects = 0;

    engine::Vec3 GetCanUnlockMachinePos() override { return machinePos; }
    void PlayEggCollectionUpgradeEffect() override { ++eggCollectionEffects; }
};

// Every message the bus delivers while it lives, with its payload, in order.
class BusProbe {
public:
    BusProbe();
    ~BusProbe();
    BusProbe(const BusProbe&) = delete;
    BusProbe& operator=(const BusProbe&) = delete;

    int Count(app::SendType type) const;
    // The payloads of every message of `type`, in order.
    std::vector<std::vector<std::any>> Of(app::SendType type) const;
    void Clear() { received.clear(); }

    template <app::SendType Type>
    void On(app::Payload objs)
    {
        received.push_back({Type, std::vector<std::any>(objs.begin(), objs.end())});
    }

private:
    struct Message {
        app::SendType type;
        std::vector<std::any> payload;
    };
    std::vector<Message> received;
};

// A fresh game with the real window templates and sprites on a UI root, the unit table, gold, the factory
// manager and the tutorial started, a fake advertisement service and a fake scene. Frames run the input
// model like the game's session does.
class WindowsTest : public testing_support::GameTest {
protected:
    WindowsTest();
    ~WindowsTest() override;

    // Saves a level before the game starts (see StartGame).
    static void SaveLevel(model::UpgradeDataType type, int id, int level);
    static void SaveTutorial(int step);
    // Gold, the factory manager and the tutorial, as the start-up does.
    void StartGame();
    static model::FactoryInfo& Factory();
    static model::UpgradeData& CollectAttribute(model::UpgradeDataType type);
    static void SetGold(double gold);

    // One frame after the input events given since the last one.
    void Frame(int frames = 1);
    // Presses and releases the pointer at the centre of `button` (two frames), as a player's tap.
    void Tap(const engine::Button& button);
    void Tap(engine::Vec2 screenPoint);
    // The centre of a node's rectangle on screen.
    static engine::Vec2 ScreenCentre(const engine::Component& widget);
    // The node at a path from the window objects ("Win_MainWindow/Root/...").
    static engine::GameObject* Node(std::string_view path);

    FakeAdService adService;
    FakeScene scene;
};

}  // namespace windows_test
