/*
 * Moves voices through their clips and sums them into the device's stream. A voice is busy while
 * its clip pointer is set: Start sets it, the stop methods clear it, and Mix clears an effect's
 * when Add reports its end. Nothing here locks, so the caller must keep changes and Mix apart.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>

namespace engine {

void Mixer::Start(Voice& voice, const AudioClip& clip, float volume, bool loop)
{
    // Add reads at least one sample, so an empty clip must leave the voice free.
    voice.clip = clip.samples.empty() || clip.sampleRate <= 0 ? nullptr : &clip;
    voice.position = 0.0;
    // A 24000 Hz clip on a 48000 Hz device advances half a sample per output sample, which keeps
    // its pitch.
    voice.step = static_cast<double>(clip.sampleRate) / static_cast<double>(outputRate);
    voice.volume = std::clamp(volume, 0.0f, 1.0f);
    voice.started = ++startCount;
    voice.loop = loop;
}

void Mixer::Play(const AudioClip& clip, float volume)
{
    // The first free voice ends the search; if none is free, the lowest start number wins and that
    // sound is cut off.
    Voice* chosen = &voices[0];
    for (Voice& v : voices) {
        if (!v.clip) {
            chosen = &v;
            break;
        }
        if (v.started < chosen->started)
            chosen = &v;
    }
    Start(*chosen, clip, volume, false);
}

void Mixer::Loop(const AudioClip& clip, float volume) { Start(music, clip, volume, true); }

void Mixer::StopMusic() { music.clip = nullptr; }

void Mixer::StopAll()
{
    for (Voice& v : voices)
        v.clip = nullptr;
    StopMusic();
}

int Mixer::Playing() const
{
    return static_cast<int>(std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.clip; }));
}

bool Mixer::Add(Voice& voice, float* out, int frames, float gain)
{
    const std::int16_t* samples = voice.clip->samples.data();
    const auto count = static_cast<double>(voice.clip->samples.size());
    const float scale = voice.volume * gain / 32768.0f;
    for (int i = 0; i < frames; ++i) {
        if (voice.position >= count) {
            if (!voice.loop)
                return false;
            // Subtracting instead of going back to 0 keeps the fraction: 1000.25 in a clip of 1000
            // samples goes on at 0.25.
            voice.position -= count;
        }
        const auto at = static_cast<std::size_t>(voice.position);
        const auto fraction = static_cast<float>(voice.position - static_cast<double>(at));
        // A loop joins its last sample to its first; a one-shot fades into silence after its last.
        const std::size_t next = at + 1 < voice.clip->samples.size() ? at + 1 : 0;
        const float b = next != 0 || voice.loop ? samples[next] : 0.0f;
        // Between samples 100 and 200, a fraction of 0.25 gives 125 before scaling.
        out[i] += (static_cast<float>(samples[at]) + (b - static_cast<float>(samples[at])) * fraction) * scale;
        voice.position += voice.step;
    }
    return true;
}

void Mixer::Mix(float* out, int frames)
{
    std::fill(out, out + frames, 0.0f);
    const float gain = muted ? 0.0f : masterVolume;
    for (Voice& v : voices)
        if (v.clip && !Add(v, out, frames, gain))
            v.clip = nullptr;
    if (music.clip)
        Add(music, out, frames, gain);
    // Several loud sounds at once would wrap around; clip them instead.
    for (int i = 0; i < frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
