#pragma once

#include "engine/core/Component.h"
#include "engine/motion/Routine.h"

#include <string>

namespace engine {
class Animator;
class Text;
}

namespace scene {

// A floating credit text ("+10") over the place where money was earned. The factory view places and scales
// it and calls SetData; two seconds later it gives itself back to the pool where it stands.
class FxEarnProxy : public engine::Component {
public:
    static constexpr const char* TEXT_NODE = "Text";
    static constexpr float LIFE_TIME = 2.0f;
    static constexpr float RISE = 1.2f;   // world units the text floats up during its life

    engine::Animator* animEarn = nullptr;
    engine::Text* txtEarn = nullptr;

    void Awake() override;
    // Shows `gain` (the amount before the income boost, which is appended as a tag) and starts the life.
    void SetData(double gain);
    void ClearData();

    // "+" and the money text of `gain`, and " <size=36>x2</size>" while the income boost runs at 2.
    static std::string EarnText(double gain, float incomeBoostMul);

private:
    engine::Routine Life();
};

}  // namespace scene
