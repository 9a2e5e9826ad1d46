#pragma once

#include "app/BroadcastCallBack.h"
#include "app/SendType.h"
#include "model/FactoryInfo.h"
#include "model/RecordingEconomyHooks.h"
#include "support/GameTest.h"

#include <any>
#include <optional>
#include <string>
#include <vector>

namespace model_testing {

// Every message the bus delivers while it lives, with its payload copied, in delivery order.
class BusRecorder {
public:
    struct Message {
        app::SendType type;
        std::vector<std::any> payload;
    };

    BusRecorder();
    ~BusRecorder();
    BusRecorder(const BusRecorder&) = delete;
    BusRecorder& operator=(const BusRecorder&) = delete;

    std::vector<Message> Of(app::SendType type) const;
    int Count(app::SendType type) const;
    // Types of the recorded messages, in order, keeping only those in `types`.
    std::vector<app::SendType> Sequence(std::initializer_list<app::SendType> types) const;
    void Clear() { messages.clear(); }

    template <app::SendType Type>
    void On(app::Payload objs)
    {
        messages.push_back({Type, std::vector<std::any>(objs.begin(), objs.end())});
    }

    std::vector<Message> messages;
};

// A fresh game for the economy alone: no scene, recording hooks, a bus recorder, and frames that run the
// world clock and then the factory manager, as Launch does.
class ModelTest : public testing_support::GameTest {
protected:
    ModelTest() { bus.emplace(); }

    // Gold, then the factory manager with every factory (start-up steps 5 and 13).
    model::FactoryInfo& StartGame();
    // The singletons go and come back over the same save store, as a restart of the game does.
    model::FactoryInfo& Restart();
    void Tick(int frames = 1, float dt = FRAME);
    // Frames of `dt` until the factory manager has run `seconds`; returns the number of frames.
    int TickSeconds(double seconds, float dt = FRAME);
    // The attribute of `type` owned by the machine (or the factory) numbered `id` in the current factory.
    static model::UpgradeData& Attribute(model::UpgradeDataType type, int id);
    static model::FactoryInfo& Factory();
    static void SaveLevel(model::UpgradeDataType type, int id, int level);
    static void SaveUnlocked(std::string_view machineKey);
    // Every machine unlocked and every attribute at its cap, in the save store (before StartGame).
    static void SaveFullyBuilt();

    model::RecordingEconomyHooks hooks;
    std::optional<BusRecorder> bus;
};

}  // namespace model_testing
