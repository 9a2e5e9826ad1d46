#include "app/SaveScheduler.h"

#include "app/LocalSave.h"
#include "app/SendType.h"
#include "engine/io/PlayerPrefs.h"

namespace app {

namespace {

SaveScheduler::Writing defaultWriting = SaveScheduler::Writing::OnTheFrame;
SaveScheduler* listening = nullptr;

// What the player did that must not be lost: every change of gold is one (collecting, selling an extra store,
// paying for a machine or a level, a cash reward), and so are the machines, the levels (a free one from an
// advertisement sends no gold change), the boosts an advertisement grants and the factory shown.
constexpr SendType SOON[] = {SendType::GoldChange,     SendType::MachineUnlock, SendType::UpgradeDataChange,
                             SendType::OpenBoost,      SendType::OpenIncomeBoost, SendType::FactoryChange};
// What changes on its own while the factory runs, and waits for the periodic save.
constexpr SendType CHANGED[] = {SendType::FactoryCoinChange, SendType::CheckTutorial};

}  // namespace

SaveScheduler::SaveScheduler(std::function<void()> step, Writing writing, Rules saveRules)
    : saveStep(std::move(step)), rules(saveRules)
{
    if (writing == Writing::OffTheFrame)
        background = std::make_unique<engine::BackgroundSaves>();
}

SaveScheduler::~SaveScheduler()
{
    if (listening == this)
        listening = nullptr;
    subs.Clear();
    if (!background)
        return;
    background.reset();   // writes what still waits
    CollectFinished();
}

void SaveScheduler::SetDefaultWriting(Writing writing) { defaultWriting = writing; }
SaveScheduler::Writing SaveScheduler::DefaultWriting() { return defaultWriting; }

SaveScheduler* SaveScheduler::Listening() { return listening; }

void SaveScheduler::Listen()
{
    listening = this;
    for (const SendType type : SOON)
        subs.Add<&SaveScheduler::OnSaveSoon>(type, this);
    for (const SendType type : CHANGED)
        subs.Add<&SaveScheduler::OnChanged>(type, this);
}

void SaveScheduler::Begin()
{
    sinceWrite = 0.0;
    soon = false;
    changed = false;
}

void SaveScheduler::RequestSoon()
{
    soon = true;
    changed = true;
}

void SaveScheduler::MarkChanged() { changed = true; }

void SaveScheduler::Step(float, float unscaledDt)
{
    CollectFinished();
    sinceWrite += unscaledDt;
    if (soon && sinceWrite >= rules.minSecondsBetween)
        Write(&Counts::soon);
    else if (changed && sinceWrite >= rules.periodSeconds)
        Write(&Counts::periodic);
}

void SaveScheduler::SaveNow()
{
    if (background) {
        background->WaitUntilIdle();
        CollectFinished();
    }
    saveStep();
    LocalSave::SaveAll();
    ++counts.focusOrQuit;
    sinceWrite = 0.0;
    soon = false;
    changed = false;
}

void SaveScheduler::Write(int Counts::*kind)
{
    saveStep();
    Flush();
    ++(counts.*kind);
    sinceWrite = 0.0;
    soon = false;
    changed = false;
}

void SaveScheduler::Flush()
{
    if (!background) {
        LocalSave::SaveAll();
        return;
    }
    bool resultIfNone = true;
    if (auto job = engine::PlayerPrefs::BeginSave(resultIfNone))
        background->Post(std::move(*job));
}

void SaveScheduler::CollectFinished()
{
    if (!background)
        return;
    for (const auto& done : background->TakeFinished())
        engine::PlayerPrefs::EndSave(done.folder, done.outcome);
}

nlohmann::json SaveScheduler::State() const
{
    return {{"toDisk", engine::PlayerPrefs::SaveCount()},
            {"soon", counts.soon},
            {"periodic", counts.periodic},
            {"focusOrQuit", counts.focusOrQuit},
            {"offTheFrame", WritesOffTheFrame()}};
}

}  // namespace app
