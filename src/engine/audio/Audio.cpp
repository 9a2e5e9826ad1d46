/*
 * Turns requests by clip name into voices of the mixer, loading each WAV on first need. An effect
 * must pass the switches, is then counted, and only after that needs a device, so a headless run
 * counts the same sounds. Music is kept as a wanted clip, volume and switch, from which ApplyMusic
 * starts or stops the mixer's music voice. The device may pull samples on its own thread, so
 * changes to the voices are made under its lock.
 */
#include "engine/audio/Audio.h"

#include "engine/core/Log.h"
#include "engine/io/Assets.h"
#include "engine/io/FileOps.h"

#include <algorithm>

namespace engine {

namespace {

// Holds the device's lock for one change of the mixer.
class MixerLock {
public:
    explicit MixerLock(AudioOutput* device) : output(device)
    {
        // Without a device nothing else pulls from the mixer, so a null output needs no lock.
        if (output)
            output->Lock();
    }
    ~MixerLock()
    {
        if (output)
            output->Unlock();
    }
    MixerLock(const MixerLock&) = delete;
    MixerLock& operator=(const MixerLock&) = delete;

private:
    AudioOutput* output;
};

// Lives outside Audio because SetVibrator is static; Reset leaves it in place.
void (*vibrator)(int) = nullptr;

}  // namespace

Audio& Audio::Instance()
{
    static Audio audio;
    return audio;
}

void Audio::Attach(AudioOutput* device)
{
    {
        // The old device's lock must be released before `output` changes, hence the inner scope.
        MixerLock lock(output);
        mixer.StopAll();
    }
    output = device;
    MixerLock lock(output);
    mixer = Mixer(output ? output->SampleRate() : 48000);
    // A new mixer starts unmuted and with no voices, so the pause is carried over and wanted music
    // begins again from its start. ApplyMusic takes the lock a second time here, so an output's
    // Lock must allow nesting on one thread.
    mixer.muted = paused;
    ApplyMusic();
}

const AudioClip* Audio::Clip(std::string_view name)
{
    if (const auto it = clips.find(name); it != clips.end())
        return it->second.get();
    std::unique_ptr<AudioClip> clip;
    const std::string path = "Sound/" + std::string(name);
    if (const auto file = Assets::Locate(path, ".wav")) {
        if (const auto bytes = FileOps::Read(*file)) {
            std::string error;
            if (auto decoded = AudioClip::FromWav(*bytes, error))
                clip = std::make_unique<AudioClip>(std::move(*decoded));
            else
                LogWarning("Sound " + file->string() + " cannot be read: " + error);
        } else {
            LogWarning("Sound " + file->string() + " cannot be read: " + FileOps::LastError());
        }
    } else {
        LogWarning("Sound " + path + ".wav is missing");
    }
    const AudioClip* result = clip.get();
    // A null clip is stored too, so a missing file is searched for and logged just once. The clip
    // stays at its place on the heap as the map grows, so voices can keep pointing to it.
    clips.emplace(std::string(name), std::move(clip));
    return result;
}

void Audio::Count(std::string_view clip)
{
    const auto it = std::find_if(played.begin(), played.end(), [&](const auto& p) { return p.first == clip; });
    if (it != played.end())
        ++it->second;
    else
        played.emplace_back(std::string(clip), 1);
}

int Audio::PlayedCount(std::string_view clip) const
{
    const auto it = std::find_if(played.begin(), played.end(), [&](const auto& p) { return p.first == clip; });
    return it != played.end() ? it->second : 0;
}

void Audio::Play(std::string_view clip, float volume)
{
    if (!soundOn || paused)
        return;
    Count(clip);
    if (!output)
        return;
    // Loaded before locking: reading and decoding a file under the lock would hold up the audio
    // thread.
    if (const AudioClip* loaded = Clip(clip)) {
        MixerLock lock(output);
        mixer.Play(*loaded, volume);
    }
}

void Audio::PlayMusic(std::string_view clip, float volume)
{
    if (musicClip == clip && musicVolume == volume)
        return;
    musicClip = std::string(clip);
    musicVolume = volume;
    ApplyMusic();
}

void Audio::StopMusic()
{
    musicClip.clear();
    ApplyMusic();
}

// The music voice follows the switches: it sounds while there is a clip and music is on. Pausing mutes it
// instead, so it resumes where it was.
void Audio::ApplyMusic()
{
    if (!output)
        return;
    const AudioClip* clip = !musicClip.empty() && musicOn ? Clip(musicClip) : nullptr;
    MixerLock lock(output);
    if (!clip) {
        mixer.StopMusic();
        return;
    }
    if (!mixer.MusicPlaying())
        mixer.Loop(*clip, musicVolume);
}

// Affects later calls of Play; effects already sounding run to their end.
void Audio::SetSoundOn(bool on) { soundOn = on; }

void Audio::SetMusicOn(bool on)
{
    if (musicOn == on)
        return;
    musicOn = on;
    ApplyMusic();
}

void Audio::SetPaused(bool value)
{
    // Kept even without a device, so that a later Attach can apply it.
    paused = value;
    if (!output)
        return;
    {
        MixerLock lock(output);
        mixer.muted = value;
    }
    output->SetPaused(value);
}

void Audio::SetVibrator(void (*vibrate)(int)) { vibrator = vibrate; }

void Audio::Vibrate(int milliseconds)
{
    if (paused || milliseconds <= 0)
        return;
    ++vibrations;
    if (vibrator)
        vibrator(milliseconds);
}

void Audio::Reset()
{
    MixerLock lock(output);
    mixer.StopAll();
    mixer.muted = false;
    played.clear();
    musicClip.clear();
    musicVolume = 1.0f;
    soundOn = true;
    musicOn = true;
    paused = false;
    vibrations = 0;
}

}  // namespace engine
