#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Where the mixed sound goes: a platform's audio device. The device pulls samples from the mixer on its own
// schedule (an audio thread on the desktop), so every change to the mixer happens between Lock and Unlock.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual int SampleRate() const = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    // Stops and restarts pulling samples (the game lost or regained focus).
    virtual void SetPaused(bool paused) = 0;
};

// The game's sound: effects played once by clip name ("Sound/" + name + ".wav"), one music loop, and the
// switches over them. Without an output (headless runs, or a device that failed to open) nothing is loaded
// or heard, but every sound the game asks for is still counted by name, so tests can hear without speakers.
// A sound asked for while effects are switched off is not played and not counted; the music keeps its
// place in the switches and starts when music is switched on again.
class Audio {
public:
    static Audio& Instance();

    // The platform's device, or null for none. The mixer is made for its rate.
    void Attach(AudioOutput* output);
    bool HasDevice() const { return output != nullptr; }
    Mixer& GetMixer() { return mixer; }

    void Play(std::string_view clip, float volume = 1.0f);
    void PlayMusic(std::string_view clip, float volume = 1.0f);
    void StopMusic();

    void SetSoundOn(bool on);
    void SetMusicOn(bool on);
    bool SoundOn() const { return soundOn; }
    bool MusicOn() const { return musicOn; }
    // Silences everything at once (focus lost, page hidden) and back.
    void SetPaused(bool paused);
    bool Paused() const { return paused; }

    // A short buzz of the phone (a no-op where the platform has none); counted like the sounds.
    void Vibrate(int milliseconds);
    static void SetVibrator(void (*vibrate)(int milliseconds));
    int Vibrations() const { return vibrations; }

    // What was played, by clip name, in the order first played.
    const std::vector<std::pair<std::string, int>>& Played() const { return played; }
    int PlayedCount(std::string_view clip) const;
    const std::string& Music() const { return musicClip; }
    bool MusicPlaying() const { return !musicClip.empty() && musicOn && !paused; }

    // A clip loaded once and kept; null (logged once) when it is missing or unreadable.
    const AudioClip* Clip(std::string_view name);
    // Forgets the counts, the music and the switches (back on), and stops every voice; keeps the device.
    void Reset();

private:
    void Count(std::string_view clip);
    void ApplyMusic();

    AudioOutput* output = nullptr;
    Mixer mixer;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;   // null: known to be missing
    std::vector<std::pair<std::string, int>> played;
    std::string musicClip;
    float musicVolume = 1.0f;
    bool soundOn = true;
    bool musicOn = true;
    bool paused = false;
    int vibrations = 0;
};

}  // namespace engine
