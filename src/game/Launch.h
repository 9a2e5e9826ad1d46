#pragma once

#include "app/Singleton.h"

namespace game {

// The game's entry component, on the first scene. Its creation fixes the platform settings and attaches the
// routine runner; its first frame starts every manager in a fixed order; every frame it drives the managers
// that tick; on focus loss and quit it saves.
class Launch : public app::SingletonComponent<Launch> {
public:
    void Awake() override;   // replaces the singleton's duplicate check on purpose
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

    // Wall-clock milliseconds the first-frame start-up took (for the headless report).
    double StartupMilliseconds() const { return startupMs; }

private:
    void InitClient();
    void InitLogic();
    void InitView();
    void SaveData();

    double startupMs = 0.0;
};

}  // namespace game
