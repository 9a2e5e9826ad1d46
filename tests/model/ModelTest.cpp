/*
 * Supplies the ground the economy tests stand on: a recorder that keeps bus messages, start and
 * restart of the game, a frame loop, and direct writes to the save store. A test writes its saves
 * first and starts the game after, because levels are read while the factories are built. It then
 * ticks frames and compares the factory's state with the recorded messages. References to a
 * factory or attribute belong to the running game, so they must be fetched again after a restart.
 */
#include "ModelTest.h"

#include "app/LocalSave.h"
#include "app/Send.h"
#include "app/Singleton.h"
#include "model/CurrencyMgr.h"
#include "model/FactoryMgr.h"

#include <cmath>
#include <utility>

namespace model_testing {

namespace {

// Visits the type values from 1 up to the length of the index sequence, so value 0 gets no
// handler. The type has to be a compile-time constant because it selects the On instantiation.
// Adding and removing bind the same method and recorder, so the removal names the handler that was
// added.
template <size_t... I>
void ForEachType(BusRecorder* recorder, bool add, std::index_sequence<I...>)
{
    (
        [&] {
            constexpr auto type = static_cast<app::SendType>(I + 1);
            const auto handler = app::BroadcastCallBack::Bind<&BusRecorder::On<type>>(recorder);
            if (add)
                app::Send::RegisterMsg(type, handler);
            else
                app::Send::UnregisterMsg(type, handler);
        }(),
        ...);
}

}  // namespace

BusRecorder::BusRecorder() { ForEachType(this, true, std::make_index_sequence<app::SEND_TYPE_COUNT>()); }

// The handlers point at this recorder, so they have to leave the bus before it dies.
BusRecorder::~BusRecorder() { ForEachType(this, false, std::make_index_sequence<app::SEND_TYPE_COUNT>()); }

std::vector<BusRecorder::Message> BusRecorder::Of(app::SendType type) const
{
    std::vector<Message> found;
    for (const Message& m : messages)
        if (m.type == type)
            found.push_back(m);
    return found;
}

int BusRecorder::Count(app::SendType type) const { return static_cast<int>(Of(type).size()); }

std::vector<app::SendType> BusRecorder::Sequence(std::initializer_list<app::SendType> types) const
{
    // A type listed twice in `types` enters the result twice for each matching message.
    std::vector<app::SendType> sequence;
    for (const Message& m : messages)
        for (const app::SendType t : types)
            if (m.type == t)
                sequence.push_back(t);
    return sequence;
}

model::FactoryInfo& ModelTest::StartGame()
{
    model::CurrencyMgr::Instance().Init();
    model::FactoryMgr::Instance().Init();
    return *model::FactoryMgr::Instance().GetCurFactory();
}

model::FactoryInfo& ModelTest::Restart()
{
    // The recorder's registrations go with the old bus; it listens again on the new one, and the hooks
    // are installed again in the fresh slot.
    bus.reset();
    app::SingletonRegistry::ResetAll();
    bus.emplace();
    model::EconomyHookSlot::Install(&hooks);
    return StartGame();
}

void ModelTest::Tick(int frames, float dt)
{
    for (int i = 0; i < frames; ++i) {
        world->Step(dt);
        model::FactoryMgr::Instance().Update();
    }
}

int ModelTest::TickSeconds(double seconds, float dt)
{
    // Taking off 1e-9 stops a quotient that rounding left just above a whole number from costing
    // an extra frame: 48.0000000001 gives 48, not 49.
    const int frames = static_cast<int>(std::ceil(seconds / dt - 1e-9));
    Tick(frames, dt);
    return frames;
}

model::FactoryInfo& ModelTest::Factory() { return *model::FactoryMgr::Instance().GetCurFactory(); }

model::UpgradeData& ModelTest::Attribute(model::UpgradeDataType type, int id)
{
    using model::UpgradeDataType;
    model::FactoryInfo& factory = Factory();
    switch (type) {
    case UpgradeDataType::FrequencyOfChickens:
    case UpgradeDataType::NumberOfEggs:
    case UpgradeDataType::ArmWorkingSpeed:
        return factory.EggCollectUpgradeData(type);
    case UpgradeDataType::ProcessingStorageLimit:
    case UpgradeDataType::ProcessingWorkProcess:
        return factory.EggProcessingDic().at(id).UpgradeDataDic().at(type);
    default:
        if (id <= 3)
            return factory.EggWhiteDic().at(static_cast<model::EggWhiteProductType>(id)).UpgradeDataDic().at(type);
        return factory.EggYolkDic().at(static_cast<model::EggYolkProductType>(id)).UpgradeDataDic().at(type);
    }
}

void ModelTest::SaveLevel(model::UpgradeDataType type, int id, int level)
{
    app::LocalSave::SetInt("Factory_1_UpgradeLv_" + std::string(ToString(type)) + "_" + std::to_string(id), level);
}

void ModelTest::SaveUnlocked(std::string_view machineKey) { app::LocalSave::SetInt(machineKey, 1); }

void ModelTest::SaveFullyBuilt()
{
    using model::UpgradeDataType;
    struct Group {
        std::string_view machine;
        int first, last;
    };
    // Both bounds are inclusive, and yolk lines continue the numbering of the white ones at 4.
    for (const Group g : {Group{"HenRoost", 1, 3}, Group{"CollectArm", 1, 10}, Group{"EggProcessing", 1, 3},
                          Group{"EggWhiteProduct", 1, 3}, Group{"EggYolkProduct", 4, 6}})
        for (int id = g.first; id <= g.last; ++id)
            SaveUnlocked("Factory_1_" + std::string(g.machine) + "_" + std::to_string(id));
    SaveLevel(UpgradeDataType::FrequencyOfChickens, 1, 8);
    SaveLevel(UpgradeDataType::NumberOfEggs, 1, 3);
    SaveLevel(UpgradeDataType::ArmWorkingSpeed, 1, 10);
    for (int id = 1; id <= 3; ++id) {
        SaveLevel(UpgradeDataType::ProcessingStorageLimit, id, 9);
        SaveLevel(UpgradeDataType::ProcessingWorkProcess, id, 20);
        SaveLevel(UpgradeDataType::EggWhiteStorageLimit, id, 9);
        SaveLevel(UpgradeDataType::EggWhiteSalePrice, id, 10);
    }
    for (int id = 4; id <= 6; ++id) {
        SaveLevel(UpgradeDataType::EggYolkStorageLimit, id, 9);
        SaveLevel(UpgradeDataType::EggYolkSalePrice, id, 10);
    }
    for (int id = 1; id <= 6; ++id)
        SaveLevel(UpgradeDataType::ProductWorkProcess, id, 20);
}

}  // namespace model_testing
