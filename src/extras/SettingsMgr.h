#pragma once

#include "app/Singleton.h"

namespace extras {

// The player's switches for music, sound effects and vibration: stored at once ("OpenMusic", "OpenSound",
// "OpenVirate", each on by default), on disk with the save scheduler's next soon save, and applied at once.
// Init applies the stored ones and starts the music.
class SettingsMgr : public app::Singleton<SettingsMgr> {
public:
    static constexpr const char* OPEN_MUSIC_KEY = "OpenMusic";
    static constexpr const char* OPEN_SOUND_KEY = "OpenSound";
    static constexpr const char* OPEN_VIBRATE_KEY = "OpenVirate";

    void Init();
    void Clear() {}
    bool OpenMusic() const;
    void SetOpenMusic(bool on);
    bool OpenSound() const;
    void SetOpenSound(bool on);
    bool OpenVirate() const;
    void SetOpenVirate(bool on);
};

}  // namespace extras
