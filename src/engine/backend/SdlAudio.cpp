/*
 * Opens an SDL audio device whose thread pulls samples from the mixer of the Audio singleton. Open
 * starts SDL's audio, opens the device, attaches it and only then lets it run. While `device` is
 * 0, locking and pausing do nothing.
 */
#include "engine/backend/SdlAudio.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {

namespace {

void PullSamples(void*, Uint8* stream, int bytes)
{
    // SDL holds the device's lock during this callback, so Mix runs without taking it. In mono one
    // float is one frame: 4096 bytes are 1024 frames.
    Audio::Instance().GetMixer().Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

}  // namespace

bool SdlAudio::Open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogWarning(std::string("No sound: SDL audio did not start (") + SDL_GetError() + ")");
        return false;
    }
    subsystem = true;
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = BUFFER_FRAMES;
    want.callback = PullSamples;
    SDL_AudioSpec have{};
    // SDL converts channels and format for the device; only the rate is taken as the device has it.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        LogWarning(std::string("No sound: no audio device opened (") + SDL_GetError() + ")");
        return false;
    }
    // Set before Attach, which builds the mixer for SampleRate().
    rate = have.freq;
    Audio::Instance().Attach(this);
    SDL_PauseAudioDevice(device, 0);
    return true;
}

SdlAudio::~SdlAudio()
{
    if (device != 0) {
        // Detached while the device is still open, because Attach locks the old output to stop its
        // voices.
        Audio::Instance().Attach(nullptr);
        SDL_CloseAudioDevice(device);
    }
    if (subsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Lock()
{
    if (device != 0)
        SDL_LockAudioDevice(device);
}

void SdlAudio::Unlock()
{
    if (device != 0)
        SDL_UnlockAudioDevice(device);
}

void SdlAudio::SetPaused(bool paused)
{
    if (device != 0)
        SDL_PauseAudioDevice(device, paused ? 1 : 0);
}

}  // namespace engine
