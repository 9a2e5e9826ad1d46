#pragma once

#include "engine/scene/AnimationClip.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace testing_support {

// A clip from its JSON text, as an asset file would hold it; a clip the reader refuses fails the test.
inline engine::AnimationClip ClipFrom(const char* json)
{
    engine::AnimationClip clip;
    std::string error;
    EXPECT_TRUE(engine::AnimationClip::FromJson(nlohmann::json::parse(json), clip, error)) << error;
    return clip;
}

}  // namespace testing_support
