#pragma once

#include "app/Singleton.h"

namespace extras {

// The starter settings: music and vibration switches, stored but never read by the factory game.
class SettingsMgr : public app::Singleton<SettingsMgr> {
public:
    void Init() {}
    void Clear() {}
    bool OpenMusic() const;
    void SetOpenMusic(bool on);
    bool OpenVirate() const;
    void SetOpenVirate(bool on);
};

}  // namespace extras
