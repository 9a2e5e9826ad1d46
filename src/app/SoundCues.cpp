/*
 * Plays sound cues at a limited rate and reports the audio state as JSON. A request looks up its
 * row in CUES, compares the world's unscaled time with the stored time of that cue's last play,
 * and only then sets the volume and calls Audio, so a dropped request neither sounds nor buzzes.
 * The last-play times and the vibration switch are shared by the whole process and outlive a
 * world, which is why a fresh game needs ResetCues.
 */
#include "app/SoundCues.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/scene/Camera.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace app {

namespace {

constexpr float NEAR_SIZE = 10.0f;    // at or below this orthographic size ambient sounds play at full volume
constexpr float FAR_SIZE = 16.0f;     // the camera's widest view
constexpr float FAR_GAIN = 1.0f / 3.0f;

bool vibrationOn = true;

std::array<double, CUES.size()>& LastPlayed()
{
    static std::array<double, CUES.size()> last = [] {
        std::array<double, CUES.size()> a{};
        a.fill(-1e9);
        return a;
    }();
    return last;
}

}  // namespace

// The enum value is the row number, so CUES must keep the order of Cue.
const CueInfo& InfoOf(Cue cue) { return CUES[static_cast<size_t>(cue)]; }

float AmbientGain(float orthographicSize)
{
    // Size 13 is halfway: share 0.5, gain 1 - 2/3 * 0.5, about 0.67.
    const float share = std::clamp((orthographicSize - NEAR_SIZE) / (FAR_SIZE - NEAR_SIZE), 0.0f, 1.0f);
    return 1.0f + (FAR_GAIN - 1.0f) * share;
}

void PlayCue(Cue cue)
{
    const CueInfo& info = InfoOf(cue);
    const engine::World* world = engine::World::CurrentOrNull();
    const double now = world ? world->Clock().unscaledTime : 0.0;
    double& last = LastPlayed()[static_cast<size_t>(cue)];
    // A dropped request leaves the stored time alone, so a steady stream still sounds once per
    // gap.
    if (now - last < info.minInterval)
        return;
    last = now;
    float volume = info.volume;
    if (info.ambient)
        if (const engine::Camera* camera = engine::Camera::Main())
            volume *= AmbientGain(camera->orthographicSize);
    engine::Audio& audio = engine::Audio::Instance();
    audio.Play(info.clip, volume);
    if (vibrationOn && info.vibrateMs > 0)
        audio.Vibrate(info.vibrateMs);
}

void SetVibrationOn(bool on) { vibrationOn = on; }

void ResetCues()
{
    LastPlayed().fill(-1e9);
    vibrationOn = true;
}

void AddAudioState(nlohmann::json& state)
{
    const engine::Audio& audio = engine::Audio::Instance();
    nlohmann::json played = nlohmann::json::object();
    for (const auto& [clip, count] : audio.Played())
        played[clip] = count;
    state["audio"] = {{"device", audio.HasDevice()},
                      {"sound", audio.SoundOn()},
                      {"vibration", vibrationOn},
                      {"played", std::move(played)},
                      {"music", {{"clip", audio.Music()}, {"on", audio.MusicOn()}, {"playing", audio.MusicPlaying()}}},
                      {"vibrations", audio.Vibrations()}};
}

}  // namespace app
