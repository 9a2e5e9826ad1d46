#include "extras/SettingsMgr.h"

#include "app/LocalSave.h"
#include "app/SoundCues.h"
#include "engine/audio/Audio.h"

namespace extras {

void SettingsMgr::Init()
{
    engine::Audio& audio = engine::Audio::Instance();
    audio.SetMusicOn(OpenMusic());
    audio.SetSoundOn(OpenSound());
    app::SetVibrationOn(OpenVirate());
    audio.PlayMusic(app::MUSIC_CLIP, app::MUSIC_VOLUME);
}

bool SettingsMgr::OpenMusic() const { return app::LocalSave::GetBool(OPEN_MUSIC_KEY, true); }

void SettingsMgr::SetOpenMusic(bool on)
{
    app::LocalSave::SetBool(OPEN_MUSIC_KEY, on);
    engine::Audio::Instance().SetMusicOn(on);
}

bool SettingsMgr::OpenSound() const { return app::LocalSave::GetBool(OPEN_SOUND_KEY, true); }

void SettingsMgr::SetOpenSound(bool on)
{
    app::LocalSave::SetBool(OPEN_SOUND_KEY, on);
    engine::Audio::Instance().SetSoundOn(on);
}

bool SettingsMgr::OpenVirate() const { return app::LocalSave::GetBool(OPEN_VIBRATE_KEY, true); }

void SettingsMgr::SetOpenVirate(bool on)
{
    app::LocalSave::SetBool(OPEN_VIBRATE_KEY, on);
    app::SetVibrationOn(on);
}

}  // namespace extras
