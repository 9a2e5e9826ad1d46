// The economy's costs: one FactoryMgr::Update of a fully built factory at maximum levels with both boosts
// running and every store kept busy, the income formula, and the price of a level.

#include "app/LocalSave.h"
#include "app/Send.h"
#include "app/Singleton.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "model/CurrencyMgr.h"
#include "model/FactoryMgr.h"

#include "CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>


namespace {

using app::BroadcastCallBack;
using app::Payload;
using app::Send;
using app::SendType;
using model::FactoryInfo;
using model::FactoryMgr;

// Views that answer at once: plates come straight back, jars go straight in, products sell on the spot.
struct InstantViews {
    // Not owned. It stays null until Economy has initialised the manager, and every handler and
    // TopUp dereferences it, so it must be set before the first message or top-up.
    FactoryInfo* factory = nullptr;
    long products = 0;

    // The second payload value is the machine's id as a plain int, while the product handlers
    // below expect their enum type there. A wrong type makes any_cast throw, and an unknown id
    // makes at() throw.
    void OnAddPlate(Payload p) { factory->EggProcessingDic().at(std::any_cast<int>(p[1])).AddPlate(); }
    void OnProcessEggWhite(Payload p)
    {
        factory->EggWhiteDic().at(std::any_cast<model::EggWhiteProductType>(p[1])).AddProductCount();
    }
    void OnProcessEggYolk(Payload p)
    {
        factory->EggYolkDic().at(std::any_cast<model::EggYolkProductType>(p[1])).AddProductCount();
    }
    void OnAddEggWhiteProduct(Payload p)
    {
        // The running total behind the products/frame counter, shared by the white and yolk
        // handlers.
        ++products;
        factory->AddCoin(factory->EggWhiteDic().at(std::any_cast<model::EggWhiteProductType>(p[1])).price);
    }
    void OnAddEggYolkProduct(Payload p)
    {
        ++products;
        factory->AddCoin(factory->EggYolkDic().at(std::any_cast<model::EggYolkProductType>(p[1])).price);
    }

    // Eggs and jars arrive faster than the machines use them.
    void TopUp() const
    {
        // Although the method is const, it changes the factory through the pointer. Each loop ends
        // only once the store reports itself full, so the Add call must bring CanAdd closer to
        // false.
        for (auto& [id, m] : factory->EggProcessingDic()) {
            while (m.CanAddEgg())
                m.AddEgg();
            m.CheckWhiteAndYolk();
        }
        for (auto& [kind, line] : factory->EggWhiteDic())
            while (line.CanAddJar())
                line.AddEggWhiteJar();
        for (auto& [kind, line] : factory->EggYolkDic())
            while (line.CanAddJar())
                line.AddEggYolkJar();
    }
};

void SaveFullyBuilt()
{
    // Writes 1 for each id from first to last, both included: ("EggYolkProduct", 4, 6) sets
    // Factory_1_EggYolkProduct_4, _5 and _6.
    const auto unlock = [](const std::string& machine, int first, int last) {
        for (int id = first; id <= last; ++id)
            app::LocalSave::SetInt("Factory_1_" + machine + "_" + std::to_string(id), 1);
    };
    // Levels have their own key prefix: ("EggWhiteSalePrice", 2, 10) stores 10 under
    // Factory_1_UpgradeLv_EggWhiteSalePrice_2.
    const auto level = [](const std::string& type, int id, int lv) {
        app::LocalSave::SetInt("Factory_1_UpgradeLv_" + type + "_" + std::to_string(id), lv);
    };
    unlock("HenRoost", 1, 3);
    unlock("CollectArm", 1, 10);
    unlock("EggProcessing", 1, 3);
    unlock("EggWhiteProduct", 1, 3);
    unlock("EggYolkProduct", 4, 6);
    level("FrequencyOfChickens", 1, 8);
    level("NumberOfEggs", 1, 3);
    level("ArmWorkingSpeed", 1, 10);
    for (int id = 1; id <= 3; ++id) {
        level("ProcessingStorageLimit", id, 9);
        level("ProcessingWorkProcess", id, 20);
        level("EggWhiteStorageLimit", id, 9);
        level("EggWhiteSalePrice", id, 10);
    }
    for (int id = 4; id <= 6; ++id) {
        level("EggYolkStorageLimit", id, 9);
        level("EggYolkSalePrice", id, 10);
    }
    // White products use ids 1 to 3 and yolk products 4 to 6, so this one attribute runs over both
    // ranges.
    for (int id = 1; id <= 6; ++id)
        level("ProductWorkProcess", id, 20);
}

// A fully built factory at maximum levels, both boosts on, frames of 1/60 s.
class Economy {
public:
    // The order matters: old singletons go first, then the store is opened and filled, and only
    // then are the managers initialised, so that they start from the saved levels. The views come
    // after that because they need the current factory.
    Economy()
    {
        engine::Log::SetStderrEnabled(false);
        app::SingletonRegistry::ResetAll();
        // Keeps the benchmark's keys in memory, apart from a player's saved preferences.
        engine::PlayerPrefs::OpenInMemory();
        world.MakeCurrent();
        // Set once by hand, because these benchmarks call Update directly and never step the
        // world. The 600 warm-up rounds below therefore stand for 10 game seconds.
        world.Clock().deltaTime = 1.0f / 60.0f;
        SaveFullyBuilt();
        model::CurrencyMgr::Instance().Init();
        FactoryMgr::Instance().Init();
        views.factory = FactoryMgr::Instance().GetCurFactory();
        // The callbacks are bound to the address of the views member, so an Economy must stay
        // where it was constructed and not be copied or moved.
        Send::RegisterMsg(SendType::AddPlate, BroadcastCallBack::Bind<&InstantViews::OnAddPlate>(&views));
        Send::RegisterMsg(SendType::ProcessEggWhite, BroadcastCallBack::Bind<&InstantViews::OnProcessEggWhite>(&views));
        Send::RegisterMsg(SendType::ProcessEggYolk, BroadcastCallBack::Bind<&InstantViews::OnProcessEggYolk>(&views));
        Send::RegisterMsg(SendType::AddEggWhiteProduct,
                          BroadcastCallBack::Bind<&InstantViews::OnAddEggWhiteProduct>(&views));
        Send::RegisterMsg(SendType::AddEggYolkProduct, BroadcastCallBack::Bind<&InstantViews::OnAddEggYolkProduct>(&views));
        KeepBoostsOn();
        // Warm up: every machine busy, every map node and handler list in place.
        for (int i = 0; i < 600; ++i) {
            views.TopUp();
            FactoryMgr::Instance().Update();
        }
    }
    // A destructor's body runs before the members are destroyed, so the singletons are reset while
    // the world and the views still exist.
    ~Economy()
    {
        app::SingletonRegistry::ResetAll();
        engine::Log::SetStderrEnabled(true);
    }

    void KeepBoostsOn() const
    {
        // Sends only when the remaining time is below 10 or the boost is not open: 9 renews it, 10
        // with the boost open does nothing. The two boosts are checked separately, so one can be
        // renewed without the other.
        if (FactoryMgr::Instance().GetSpeedBoostTime() < 10 || !FactoryMgr::Instance().BoostOpen())
            Send::SendMsg(SendType::OpenBoost);
        if (FactoryMgr::Instance().GetIncomeBoostTime() < 10 || !FactoryMgr::Instance().IncomeOpen())
            Send::SendMsg(SendType::OpenIncomeBoost);
    }

    engine::World world;
    InstantViews views;
};

// Only the Update is timed (manual time); topping up the stores and renewing the boosts are the views' and
// the player's work and stay outside.
void FactoryMgrUpdateFullyBuiltBothBoosts(benchmark::State& state)
{
    Economy economy;
    FactoryMgr& manager = FactoryMgr::Instance();
    long allocated = 0;
    // Taken after the warm-up in the constructor, whose products must not count towards the
    // measured frames.
    const long productsBefore = economy.views.products;
    for (auto _ : state) {
        economy.views.TopUp();
        economy.KeepBoostsOn();
        // The allocation count is read outside the two clock readings, so reading it adds nothing
        // to the measured time.
        const long before = bench::Allocations();
        const auto start = std::chrono::steady_clock::now();
        manager.Update();
        const auto end = std::chrono::steady_clock::now();
        allocated += bench::Allocations() - before;
        // Manual timing needs this in every iteration, in seconds. It goes with UseManualTime in
        // the registration below.
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocated) / frames);
    // Shows that the timed frames did real production: 30 products over 600 frames would give
    // 0.05.
    state.counters["products/frame"] =
        benchmark::Counter(static_cast<double>(economy.views.products - productsBefore) / frames);
}
BENCHMARK(FactoryMgrUpdateFullyBuiltBothBoosts)->UseManualTime();

void FactoryMgrRefreshPerSecondIncome(benchmark::State& state)
{
    Economy economy;
    // Read once the factory is built and warmed up, leaving the setup's allocations out of the
    // figure.
    const long before = bench::Allocations();
    for (auto _ : state) {
        FactoryMgr::Instance().RefreshPerSecondIncome();
        // Uses the result, so that the compiler cannot drop the work as unneeded.
        benchmark::DoNotOptimize(FactoryMgr::Instance().PerSecondIncome());
    }
    state.counters["allocs/call"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(FactoryMgrRefreshPerSecondIncome);

void UpgradeDataGetCost(benchmark::State& state)
{
    Economy economy;
    FactoryInfo& factory = *FactoryMgr::Instance().GetCurFactory();
    // The lookups are done once here, so the loop times GetCost and not the map searches. The
    // pointers lead into the current factory, which economy keeps alive until the function ends.
    model::UpgradeData* attributes[] = {
        &factory.EggCollectUpgradeData(model::UpgradeDataType::FrequencyOfChickens),
        &factory.EggProcessingDic().at(2).UpgradeDataDic().at(model::UpgradeDataType::ProcessingWorkProcess),
        &factory.EggYolkDic().at(model::EggYolkProductType::Cookie).UpgradeDataDic().at(
            model::UpgradeDataType::EggYolkSalePrice),
        &factory.EggWhiteDic().at(model::EggWhiteProductType::Mask).UpgradeDataDic().at(
            model::UpgradeDataType::EggWhiteStorageLimit),
    };
    size_t i = 0;
    // The mask cycles through 0, 1, 2, 3 and back to 0. It works because the array has four
    // entries, a power of two; another length needs another mask or a modulo. The reported time is
    // an average over the four attributes.
    for (auto _ : state)
        benchmark::DoNotOptimize(attributes[i++ & 3]->GetCost());
}
BENCHMARK(UpgradeDataGetCost);

}  // namespace
