#pragma once

#include "engine/audio/Audio.h"

#include <cstdint>

namespace engine {

// The desktop's audio device through SDL: mono float samples pulled from the game's mixer on SDL's audio
// thread. Open attaches it to Audio; when no device opens (none on the machine, a headless server), the game
// plays on silently after one warning. The destructor detaches and closes it.
class SdlAudio : public AudioOutput {
public:
    // About 21 ms at 48 kHz: the delay from a sound's start to the speaker is at most this buffer.
    static constexpr int BUFFER_FRAMES = 1024;

    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool Open();

    int SampleRate() const override { return rate; }
    void Lock() override;
    void Unlock() override;
    void SetPaused(bool paused) override;

private:
    std::uint32_t device = 0;
    int rate = 48000;
    bool subsystem = false;
};

}  // namespace engine
