#pragma once

#include "app/EnumNames.h"

#include <string_view>

namespace tutorial {

// The tutorial's steps, in the order they are played; 3 or more means the tutorial is over.
// (The first step's name keeps its historical spelling: saves and markers refer to it.)
enum class TutorialType : int { CameraFollw = 0, CollectMoney = 1, CollectBox = 2 };

inline constexpr app::EnumName<TutorialType> TUTORIAL_TYPE_NAMES[] = {
    {TutorialType::CameraFollw, "CameraFollw"},
    {TutorialType::CollectMoney, "CollectMoney"},
    {TutorialType::CollectBox, "CollectBox"},
};

constexpr std::string_view ToString(TutorialType type) { return app::NameOf(TUTORIAL_TYPE_NAMES, type, ""); }

}  // namespace tutorial
