#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A sound decoded into memory: mono 16-bit samples at their own rate. The mixer resamples to the device.
struct AudioClip {
    int sampleRate = 0;
    std::vector<std::int16_t> samples;

    float Seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f; }

    // Reads a RIFF WAVE file of 16-bit PCM (mono, or stereo mixed down) or of mono IMA ADPCM, the format
    // tools/make_sounds.py writes. Anything else, or a file cut short, gives nothing and says why in `error`.
    static std::optional<AudioClip> FromWav(std::string_view bytes, std::string& error);
};

}  // namespace engine
