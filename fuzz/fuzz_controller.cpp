// Animator controllers from text, as an asset file arrives (the clips they name load from the game's assets):
// any bytes give a controller or a refusal with a reason, never an exception or a crash. An animator on an
// accepted controller, with every trigger fired and at its fastest, poses only finite values, reports a
// normalized time in [0, 1] and is always in one of its states (or none, when it has none).
#include "FuzzAsset.h"
#include "FuzzAnimation.h"
#include "engine/core/Log.h"
#include "engine/io/Assets.h"
#include "engine/scene/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace {

std::unique_ptr<engine::World> world;

void CheckBounds(const engine::AnimatorController& controller)
{
    for (const auto& state : controller.states)
        if (!(state.speed >= 0.0f && state.speed <= engine::AnimatorController::maxSpeed) ||
            !(state.length == 0.0f ||
              (state.length >= engine::AnimationClip::minLength && state.length <= engine::AnimationClip::maxLength)))
            fuzz::Broken("an accepted state's speed or length is out of bounds");
}

void CheckState(const engine::AnimatorController& controller, const engine::Animator& animator)
{
    const std::string& current = animator.CurrentState();
    if (!current.empty() && !controller.Find(current))
        fuzz::Broken("an animator is in a state its controller does not have");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::Assets::SetRoot(YOLK_ASSETS_DIR);
    world = fuzz::QuietWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto read = fuzz::ReadAsset<engine::AnimatorController>(data, size, "a controller was refused without a reason");
    if (!read)
        return 0;
    engine::AnimatorController& controller = *read;
    CheckBounds(controller);
    engine::GameObject* root = world->CreateObject("Root");
    root->AddComponent<engine::MeshShape>();
    for (const auto& state : controller.states)
        if (state.clip)
            fuzz::GrowNodesFor(*state.clip, *root, *world);
    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetController(&controller);
    fuzz::PlayAndCheck(*world, *animator, *root);
    animator->speed = static_cast<float>(engine::AnimatorController::maxSpeed);
    for (const auto& [trigger, to] : controller.transitions) {
        animator->SetTrigger(trigger);
        CheckState(controller, *animator);
        fuzz::PlayAndCheck(*world, *animator, *root);
        CheckState(controller, *animator);
    }
    for (const auto& state : controller.states) {
        animator->SetTrigger(state.name);
        fuzz::PlayAndCheck(*world, *animator, *root);
        CheckState(controller, *animator);
    }
    world->DestroyImmediate(root);
    // Frees the tree now: left for the world's end at exit, the animator would outlive the list it leaves.
    world->Step(0.0f);
    return 0;
}
