#pragma once

#include "engine/core/Component.h"

namespace engine {

// A particle effect on a node: game code plays it from the start or stops it. This first form only keeps
// whether it is playing and how often it was started; the emitter and its drawing come with the effect presets.
class ParticleEffect : public Component {
public:
    void Play();
    void Stop();

    bool IsPlaying() const { return playing; }
    int PlayCount() const { return playCount; }

private:
    bool playing = false;
    int playCount = 0;
};

}  // namespace engine
