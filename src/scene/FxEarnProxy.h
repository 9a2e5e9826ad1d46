#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/motion/Routine.h"

#include <string>

namespace engine {
class Animator;
class CanvasGroup;
class Text;
}

namespace scene {

// A floating credit text ("+10") over the place where money was earned. The factory view places and scales
// it and calls SetData; two seconds later it gives itself back to the pool where it stands.
class FxEarnProxy : public engine::Component {
public:
    static constexpr const char* TEXT_NODE = "Text";
    static constexpr float LIFE_TIME = 2.0f;
    static constexpr float RISE = 1.8f;   // world units the text floats up during its life
    // Texts of credits that come in quick succession would pile up where they are earned: each rises fast at
    // first (easing out), so the next one starts clear below it, and fades out over the end of its life, so
    // only the few newest read at full strength.
    static constexpr float FADE_TIME = 0.8f;
    // A new text fades every older one that rose from the same spot (where they were placed, not where they
    // have risen to: a busy store's texts climb through one another), so that credits landing on one spot
    // show the newest amount over fading ones, never a stack. Texts of a larger scale (a sale's) are left
    // to live out their time under the small ones that follow them.
    static constexpr float PILE_RADIUS = 1.0f;    // world units at scale 1
    static constexpr float PILE_FADE_TIME = 0.2f;

    engine::Animator* animEarn = nullptr;
    engine::Text* txtEarn = nullptr;
    engine::CanvasGroup* fade = nullptr;   // on the template, optional

    void Awake() override;
    // Shows `gain` and starts the life. `creditMultiplier` is what the credit of `gain` is multiplied by (the
    // income boost for the factory coin, 1 for gold paid as it stands); above 1 it shows as a tag after the
    // amount, so the text always adds up to what was credited.
    void SetData(double gain, float creditMultiplier);
    void ClearData();
    void OnDestroy() override;

    // "+" and the money text of `gain`, and " <size=36>x2</size>" for a credit multiplied by 2.
    static std::string EarnText(double gain, float creditMultiplier);

    // Where the text was placed when it was shown, and the game seconds since then.
    engine::Vec3 Origin() const { return origin; }
    float Age() const;

private:
    engine::Routine Life();
    void FadeOut(float seconds);
    void FadeOlderTextsOnThisSpot();

    bool fadingEarly = false;
    engine::Vec3 origin;
    double shownAt = 0.0;
};

}  // namespace scene
