/*
 * Runs one floating credit text from the moment it is placed until it is recycled. SetData reads
 * the position and scale the node already has, so the caller places and scales it first; it then
 * restarts the tweens, enters the text in a shared list and starts the Life routine, which fades
 * it out and ends in ClearData. The list lets a new text find the older ones on its spot and fade
 * them early. ClearData and OnDestroy both take the text off it, so no recycled or destroyed text
 * is touched there.
 */
#include "scene/FxEarnProxy.h"

#include "app/ObjectPool.h"
#include "app/TextFormat.h"
#include "app/ToolMgr.h"
#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <any>
#include <vector>

namespace scene {

namespace {

// The label sits inside the text's own canvas, which keeps its small scale while the root takes the earn's.
engine::Text* FindLabel(engine::Transform& node, std::string_view name)
{
    for (engine::Transform* child : node.Children()) {
        // A node with the right name but no Text does not end the search; its children are looked
        // through next.
        if (child->gameObject->name == name)
            if (auto* label = child->gameObject->GetComponent<engine::Text>())
                return label;
        if (engine::Text* label = FindLabel(*child, name))
            return label;
    }
    return nullptr;
}

// The texts between SetData and ClearData, oldest first.
std::vector<FxEarnProxy*>& LiveTexts()
{
    static std::vector<FxEarnProxy*> live;
    return live;
}

}  // namespace

void FxEarnProxy::Awake()
{
    animEarn = gameObject->GetComponent<engine::Animator>();
    txtEarn = FindLabel(transform(), TEXT_NODE);
    fade = gameObject->GetComponentInChildren<engine::CanvasGroup>(true);
}

std::string FxEarnProxy::EarnText(double gain, float creditMultiplier)
{
    std::string text = "+" + app::ToolMgr::Instance().ACNum(gain, false, 3);
    if (creditMultiplier > 1.0f)
    {
        const std::any mul = creditMultiplier;
        text += app::FormatWithValues(" <size=36>x{0}</size>", app::Payload(&mul, 1));
    }
    return text;
}

void FxEarnProxy::SetData(double gain, float creditMultiplier)
{
    if (animEarn)
        animEarn->Rebind();
    if (txtEarn)
        txtEarn->text = EarnText(gain, creditMultiplier);
    gameObject->SetActive(true);
    // The controller only keeps the state; the rise itself is a tween that restarts with every use.
    engine::Tweens::KillAll(transform());
    // The target counts from where the text stands now: placed at y 3.0 it climbs to 4.8, whatever
    // its scale.
    engine::Tweens::MoveY(transform(), transform().Position().y + RISE, LIFE_TIME).SetEase(engine::Ease::OutQuad);
    if (fade) {
        // A fade left from an earlier use would go on pulling the alpha down after the reset.
        engine::Tweens::KillAll(fade->transform());
        fade->alpha = 1.0f;
    }
    fadingEarly = false;
    origin = transform().Position();
    shownAt = engine::Time::time();
    FadeOlderTextsOnThisSpot();
    // Erasing first keeps a text that is shown again before its end from being listed twice.
    std::erase(LiveTexts(), this);
    LiveTexts().push_back(this);
    // The Life of an earlier showing would otherwise recycle the text in the middle of this one.
    StopAllRoutines();
    StartRoutine(Life());
}

void FxEarnProxy::ClearData()
{
    std::erase(LiveTexts(), this);
    app::ObjectPool::Instance().Recycle(gameObject, false);
}

void FxEarnProxy::OnDestroy() { std::erase(LiveTexts(), this); }

void FxEarnProxy::FadeOut(float seconds)
{
    if (!fade)
        return;
    engine::Tweens::KillAll(fade->transform());
    engine::Tweens::Fade(*fade, 0.0f, seconds);
}

float FxEarnProxy::Age() const { return static_cast<float>(engine::Time::time() - shownAt); }

void FxEarnProxy::FadeOlderTextsOnThisSpot()
{
    const float scale = transform().LossyScale().x;
    for (FxEarnProxy* older : LiveTexts()) {
        if (older == this || older->fadingEarly || older->transform().LossyScale().x > scale)
            continue;
        if (engine::Distance(older->origin, origin) < PILE_RADIUS * scale) {
            // The flag makes Life skip its own slower fade and keeps the next new text from
            // restarting this one.
            older->fadingEarly = true;
            older->FadeOut(PILE_FADE_TIME);
        }
    }
}

engine::Routine FxEarnProxy::Life()
{
    // 1.2 seconds at full strength, then 0.8 of fading, make up the 2 seconds.
    co_await engine::Wait(LIFE_TIME - FADE_TIME);
    if (!fadingEarly)
        FadeOut(FADE_TIME);
    co_await engine::Wait(FADE_TIME);
    ClearData();
}

}  // namespace scene
