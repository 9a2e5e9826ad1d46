#pragma once

#include "app/SaveScheduler.h"
#include "app/Singleton.h"

#include <memory>

namespace game {

// The game's entry component, on the first scene. Its creation fixes the platform settings and attaches the
// routine runner; its first frame starts every manager in a fixed order; every frame it drives the managers
// that tick; on focus loss and quit it saves, and while the game is played its save scheduler saves after the
// player's purchases, collections and rewards and every 30 s.
class Launch : public app::SingletonComponent<Launch> {
public:
    void Awake() override;   // replaces the singleton's duplicate check on purpose
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Wall-clock milliseconds the first-frame start-up took (for the headless report).
    double StartupMilliseconds() const { return startupMs; }
    // Null before the first frame.
    const app::SaveScheduler* Saves() const { return saves.get(); }

private:
    void InitClient();
    void InitLogic();
    void InitView();
    void SaveData();
    void SaveAndFlush();

    double startupMs = 0.0;
    std::unique_ptr<app::SaveScheduler> saves;
};

}  // namespace game
