// Animation clips from text, as an asset file arrives: any bytes give a clip or a refusal with a reason,
// never an exception or a crash. An accepted clip keeps the reader's bounds, samples to finite values at any
// time, and an animator playing it poses only finite values and reports a normalized time in [0, 1].
#include "FuzzAsset.h"
#include "FuzzAnimation.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace {

std::unique_ptr<engine::World> world;

void CheckBounds(const engine::AnimationClip& clip)
{
    if (!(clip.length >= engine::AnimationClip::minLength && clip.length <= engine::AnimationClip::maxLength))
        fuzz::Broken("an accepted clip's length is out of bounds");
    for (const auto& curve : clip.curves) {
        if (curve.keys.empty())
            fuzz::Broken("an accepted curve has no keys");
        for (const float time : {-1.0f, 0.0f, clip.length * 0.3f, clip.length, clip.length + 1.0f, 1e9f})
            for (const float v : engine::AnimationClip::Sample(curve, time))
                if (!std::isfinite(v))
                    fuzz::Broken("an accepted clip samples to a non-finite value");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    world = fuzz::QuietWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto read = fuzz::ReadAsset<engine::AnimationClip>(data, size, "a clip was refused without a reason");
    if (!read)
        return 0;
    engine::AnimationClip& clip = *read;
    CheckBounds(clip);
    engine::GameObject* root = world->CreateObject("Root");
    root->AddComponent<engine::MeshShape>();
    fuzz::GrowNodesFor(clip, *root, *world);
    auto* animator = root->AddComponent<engine::Animator>();
    animator->AddState({"Rest", nullptr, 1.0f, true, "", 1.0f});
    animator->AddState({"Play", &clip, 0.0f, false, "Rest", 1.0f});
    animator->Play("Play");
    fuzz::PlayAndCheck(*world, *animator, *root);
    animator->speed = static_cast<float>(engine::AnimatorController::maxSpeed);
    animator->Play("Play");
    fuzz::PlayAndCheck(*world, *animator, *root);
    world->DestroyImmediate(root);
    // Frees the tree now: left for the world's end at exit, the animator would outlive the list it leaves.
    world->Step(0.0f);
    return 0;
}
