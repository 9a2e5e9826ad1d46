#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <string_view>

namespace app {

// What the player hears, by event: each cue names its clip in assets/Sound (tools/make_sounds.py makes
// them), a volume and the shortest time between two of its plays. Ambient cues (clucks, eggs, cars) come
// from the factory's own motion and may arrive dozens of times a second on a full factory: they keep a longer
// gap and grow quieter as the camera zooms out.
enum class Cue { Coin, Cash, Buy, Upgrade, Click, WindowOpen, WindowClose, FlyArrive, FlyReward, AdReward, Egg, Cluck, Car };

struct CueInfo {
    Cue cue;
    const char* clip;
    float volume;
    float minInterval;   // seconds of real time between two plays; a cue asked for sooner is dropped
    bool ambient;
    int vibrateMs;       // the buzz that goes with it on a phone (purchases, collections, rewards); 0 for none
};

inline constexpr std::array<CueInfo, 13> CUES{{
    {Cue::Coin, "coin", 0.9f, 0.2f, false, 25},            // the Collect button moves coin into gold
    {Cue::Cash, "cash", 0.9f, 0.2f, false, 25},            // an extra store sold for gold
    {Cue::Buy, "buy", 1.0f, 0.2f, false, 40},              // a machine bought
    {Cue::Upgrade, "upgrade", 0.9f, 0.2f, false, 30},      // an upgrade level bought or granted
    {Cue::Click, "click", 0.5f, 0.15f, false, 0},          // any button pressed
    {Cue::WindowOpen, "window_open", 0.6f, 0.2f, false, 0},    // a window pops up over the game
    {Cue::WindowClose, "window_close", 0.6f, 0.2f, false, 0},
    {Cue::FlyArrive, "fly_arrive", 0.8f, 1.0f, false, 0},  // the flying bonus sets off across the screen
    {Cue::FlyReward, "fly_reward", 1.0f, 0.3f, false, 40}, // the flying bonus tapped: its offer opens
    {Cue::AdReward, "ad_reward", 1.0f, 0.3f, false, 60},   // a rewarded advertisement paid out
    {Cue::Egg, "egg", 0.35f, 0.25f, true, 0},              // an egg drops from an arm into the tube
    {Cue::Cluck, "cluck", 0.45f, 0.6f, true, 0},           // an arm catches a chicken
    {Cue::Car, "car", 0.5f, 1.0f, true, 0},                // a loaded car drives off
}};

inline constexpr std::string_view MUSIC_CLIP = "music";
inline constexpr float MUSIC_VOLUME = 0.45f;

const CueInfo& InfoOf(Cue cue);

// Plays the cue unless it played less than its gap ago (by the world's real time), at its volume; an ambient
// cue is also scaled by how far the camera is zoomed out. Its buzz comes with it while vibration is on.
void PlayCue(Cue cue);
void SetVibrationOn(bool on);
// The ambient share at a camera's orthographic size: 1 up close, down to a third fully zoomed out.
float AmbientGain(float orthographicSize);
// Forgets when each cue last played (a fresh game); vibration back on.
void ResetCues();
// The --state member "audio": the device, the switches, the cues heard by clip name with their counts, the
// music and the buzzes.
void AddAudioState(nlohmann::json& state);

}  // namespace app
