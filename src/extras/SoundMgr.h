#pragma once

#include "app/Singleton.h"

namespace extras {

// The starter sound manager: it sets up its two players and plays nothing in the factory game.
class SoundMgr : public app::SingletonComponent<SoundMgr> {
public:
    void Start() override;
    engine::GameObject* musicBg = nullptr;
    engine::GameObject* soundGo = nullptr;
};

}  // namespace extras
