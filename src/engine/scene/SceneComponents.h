#pragma once

namespace engine {

// Registers the engine's scene components (Camera, MeshShape, BoxCollider) for templates. Calling it again
// does no harm.
void RegisterSceneComponents();

}  // namespace engine
