#pragma once

#include "engine/audio/AudioClip.h"

#include <array>
#include <cstdint>

namespace engine {

// Mixes the sounds that play into one mono stream at the device's rate. A fixed set of voices plays effects
// (a new sound takes a free voice, else the one that has played longest); one more voice loops the music.
// Clips are resampled with linear interpolation. Mixing touches only the voices and the output: it allocates
// nothing, so it can run in an audio callback. The clips must outlive their voices (the Audio service keeps
// every clip it loaded for the whole run).
class Mixer {
public:
    static constexpr int VOICES = 12;

    explicit Mixer(int rate = 48000) : outputRate(rate > 0 ? rate : 48000) {}

    int OutputRate() const { return outputRate; }
    void Play(const AudioClip& clip, float volume);
    void Loop(const AudioClip& music, float volume);
    void StopMusic();
    void StopAll();
    bool MusicPlaying() const { return music.clip != nullptr; }
    int Playing() const;   // effect voices sounding now
    // Silences everything without stopping it: the sounds go on in step, unheard.
    bool muted = false;
    float masterVolume = 1.0f;

    // Writes the next `frames` samples, in -1..1, to `out`.
    void Mix(float* out, int frames);

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        double position = 0.0;   // in the clip's samples
        double step = 1.0;       // clip samples per output sample
        float volume = 1.0f;
        std::uint64_t started = 0;
        bool loop = false;
    };
    void Start(Voice& voice, const AudioClip& clip, float volume, bool loop);
    // Adds one voice's next `frames` samples to `out`; false once it has ended.
    static bool Add(Voice& voice, float* out, int frames, float gain);

    int outputRate;
    std::array<Voice, VOICES> voices{};
    Voice music;
    std::uint64_t startCount = 0;
};

}  // namespace engine
