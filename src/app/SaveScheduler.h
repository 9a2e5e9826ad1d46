#pragma once

#include "app/BroadcastCallBack.h"
#include "app/Subscriptions.h"
#include "engine/core/World.h"
#include "engine/io/SaveWriter.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

namespace app {

// When the game saves while it is played. Focus loss and quit save at once (SaveNow). On top of them, a save
// follows every purchase, collection, sale and reward, which the bus announces (GoldChange, MachineUnlock,
// UpgradeDataChange, the two boost rewards, FactoryChange), and every 30 s of play a save carries whatever else
// changed: above all the factory coin, which reaches the store only when a save runs the game's save step.
// Scheduled saves are coalesced to at most one a second; the frame's end runs the one that is due, so a click
// that buys, pays and unlocks in one frame is one save. The clock is the frame's unscaled time, so a headless
// run at its fixed step saves at the same frames every time; a save writes the store and the disk, nothing
// the game reads back while it runs.
//
// Writing: on the frame (headless runs, the browser, tests) or, in a desktop window, off it on a thread of
// its own (BackgroundSaves), since a save's flushes can take longer than a frame. Focus loss and quit always
// write on the frame, after the background write has ended, so their save is on disk when they return.
class SaveScheduler : public engine::FrameSystem {
public:
    struct Rules {
        double minSecondsBetween = 1.0;   // between two scheduled saves
        double periodSeconds = 30.0;      // of play without a save, after which a change is saved anyway
    };
    enum class Writing { OnTheFrame, OffTheFrame };
    struct Counts {
        int soon = 0;          // after a purchase, collection, sale or reward
        int periodic = 0;      // carrying the coin and other changes
        int focusOrQuit = 0;
    };

    // `saveStep` is the game's save step (SaveGame): it writes into the store what lives there only after a
    // save. Nothing is heard from the bus until Listen.
    SaveScheduler(std::function<void()> step, Writing writing, Rules saveRules);
    SaveScheduler(std::function<void()> step, Writing writing) : SaveScheduler(std::move(step), writing, Rules{}) {}
    ~SaveScheduler() override;
    SaveScheduler(const SaveScheduler&) = delete;
    SaveScheduler& operator=(const SaveScheduler&) = delete;

    // How the game's own scheduler writes; a desktop window asks for OffTheFrame before its first frame.
    static void SetDefaultWriting(Writing writing);
    static Writing DefaultWriting();

    // Registers for the messages that ask for a save.
    void Listen();
    // The scheduler that listens for the game's saves (the one Launch makes), or null before there is one:
    // for a change no message announces that must not wait for the periodic save (a settings switch).
    static SaveScheduler* Listening();
    // Play begins: what start-up wrote is no change of the player's, and the clock starts.
    void Begin();

    void RequestSoon();   // a purchase, a collection, a sale, a reward
    void MarkChanged();   // anything the next periodic save should carry
    // The save step and a write that is on disk (or has failed, logged) when this returns.
    void SaveNow();

    void Step(float dt, float unscaledDt) override;

    const Counts& Written() const { return counts; }
    bool WritesOffTheFrame() const { return background != nullptr; }
    // The "saves" member of the state report.
    nlohmann::json State() const;

private:
    void OnSaveSoon(Payload) { RequestSoon(); }
    void OnChanged(Payload) { MarkChanged(); }
    void Write(int Counts::*kind);
    void Flush();
    void CollectFinished();

    std::function<void()> saveStep;
    Rules rules;
    std::unique_ptr<engine::BackgroundSaves> background;
    double sinceWrite = 0.0;   // seconds of play since the last save of any kind
    bool soon = false;
    bool changed = false;
    Counts counts;
    Subscriptions subs;
};

}  // namespace app
