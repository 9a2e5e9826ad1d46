#pragma once

#include <string_view>

namespace engine {
class GameObject;
class ParticleEffect;
}

namespace windows {

// The particle effect on the node at `path` below `obj`; null when either is missing.
engine::ParticleEffect* FindEffect(engine::GameObject* obj, std::string_view path);
// Plays `effect` from its start; nothing for null.
void PlayEffect(engine::ParticleEffect* effect);

}  // namespace windows
