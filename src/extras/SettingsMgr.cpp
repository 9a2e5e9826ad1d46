/*
 * Keeps three on/off choices in the local save and passes them on to the audio engine and the
 * vibration setting. Each setter stores the value first and applies it second. The getters read
 * the save anew on every call, falling back to on, so there is no cached copy that could drift
 * from it.
 */
#include "extras/SettingsMgr.h"

#include "app/LocalSave.h"
#include "app/SaveScheduler.h"
#include "app/SoundCues.h"
#include "engine/audio/Audio.h"

namespace extras {

namespace {

// A switch is the player's choice like a purchase: it is saved soon after, not with the next periodic save.
void Store(const char* key, bool on)
{
    app::LocalSave::SetBool(key, on);
    // With no scheduler listening the value is still in the store; only the request for an early
    // save is skipped.
    if (app::SaveScheduler* saves = app::SaveScheduler::Listening())
        saves->RequestSoon();
}

}  // namespace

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
    Store(OPEN_MUSIC_KEY, on);
    engine::Audio::Instance().SetMusicOn(on);
}

bool SettingsMgr::OpenSound() const { return app::LocalSave::GetBool(OPEN_SOUND_KEY, true); }

void SettingsMgr::SetOpenSound(bool on)
{
    Store(OPEN_SOUND_KEY, on);
    engine::Audio::Instance().SetSoundOn(on);
}

bool SettingsMgr::OpenVirate() const { return app::LocalSave::GetBool(OPEN_VIBRATE_KEY, true); }

void SettingsMgr::SetOpenVirate(bool on)
{
    Store(OPEN_VIBRATE_KEY, on);
    app::SetVibrationOn(on);
}

}  // namespace extras
