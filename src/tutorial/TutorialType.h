#pragma once

#include <string_view>

namespace tutorial {

// The tutorial's steps, in the order they are played; 3 or more means the tutorial is over.
// (The first step's name keeps its historical spelling: saves and markers refer to it.)
enum class TutorialType : int { CameraFollw = 0, CollectMoney = 1, CollectBox = 2 };

std::string_view ToString(TutorialType type);

}  // namespace tutorial
