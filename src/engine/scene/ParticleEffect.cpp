#include "engine/scene/ParticleEffect.h"

namespace engine {

void ParticleEffect::Play()
{
    playing = true;
    ++playCount;
}

void ParticleEffect::Stop() { playing = false; }

}  // namespace engine
