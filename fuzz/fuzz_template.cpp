// Template instantiation from text, as an asset file arrives: any bytes give a tree or nothing, never a
// crash, and a refused template leaves nothing behind in the world.
#include "FuzzInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Json.h"
#include "engine/io/Template.h"
#include "engine/scene/SceneComponents.h"
#include "engine/ui/UiComponents.h"

#include <memory>

namespace {

std::unique_ptr<engine::World> world;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::Log::SetStderrEnabled(false);
    engine::RegisterUiComponents();
    engine::RegisterSceneComponents();
    world = std::make_unique<engine::World>();
    world->MakeCurrent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::Json::Failure failure;
    const auto node = engine::Json::Parse(fuzz::Text(data, size), failure);
    if (!node)
        return 0;
    const size_t before = world->ObjectCount();
    engine::GameObject* root = engine::Template::Instantiate(*node, nullptr);
    if (!root) {
        if (world->ObjectCount() != before)
            fuzz::Broken("a refused template left objects behind");
        return 0;
    }
    world->Step(1.0f / 60.0f);
    world->DestroyImmediate(root);
    return 0;
}
