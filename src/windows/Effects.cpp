#include "windows/Effects.h"

#include "app/Util.h"

// The engine's particle effect arrives with the scene components; until its header exists the windows bind
// no effect and playing one does nothing.
#if __has_include("engine/scene/ParticleEffect.h")
#include "engine/scene/ParticleEffect.h"
#define YOLK_HAS_PARTICLE_EFFECT 1
#endif

namespace windows {

engine::ParticleEffect* FindEffect([[maybe_unused]] engine::GameObject* obj, [[maybe_unused]] std::string_view path)
{
#ifdef YOLK_HAS_PARTICLE_EFFECT
    return app::Util::GetChildControl<engine::ParticleEffect>(obj, path);
#else
    return nullptr;
#endif
}

void PlayEffect([[maybe_unused]] engine::ParticleEffect* effect)
{
#ifdef YOLK_HAS_PARTICLE_EFFECT
    if (effect)
        effect->Play();
#endif
}

}  // namespace windows
