/*
 * Makes the scene component types known to the shared component registry; a new scene component
 * type needs its own line in the function below.
 */
#include "engine/scene/SceneComponents.h"

#include "engine/io/ComponentRegistry.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshShape.h"
#include "engine/scene/ParticleEffect.h"

namespace engine {

void RegisterSceneComponents()
{
    auto& registry = ComponentRegistry::Instance();
    registry.Add<Camera>();
    registry.Add<MeshShape>();
    registry.Add<BoxCollider>();
    registry.Add<ParticleEffect>();
}

}  // namespace engine
