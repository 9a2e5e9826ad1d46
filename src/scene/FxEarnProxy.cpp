#include "scene/FxEarnProxy.h"

#include "app/ObjectPool.h"
#include "app/TextFormat.h"
#include "app/ToolMgr.h"
#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Animator.h"
#include "engine/ui/Text.h"
#include "model/FactoryMgr.h"

#include <any>

namespace scene {

namespace {

// The label sits inside the text's own canvas, which keeps its small scale while the root takes the earn's.
engine::Text* FindLabel(engine::Transform& node, std::string_view name)
{
    for (engine::Transform* child : node.Children()) {
        if (child->gameObject->name == name)
            if (auto* label = child->gameObject->GetComponent<engine::Text>())
                return label;
        if (engine::Text* label = FindLabel(*child, name))
            return label;
    }
    return nullptr;
}

}  // namespace

void FxEarnProxy::Awake()
{
    animEarn = gameObject->GetComponent<engine::Animator>();
    txtEarn = FindLabel(transform(), TEXT_NODE);
}

std::string FxEarnProxy::EarnText(double gain, float incomeBoostMul)
{
    std::string text = "+" + app::ToolMgr::Instance().ACNum(gain, false, 3);
    if (incomeBoostMul > 1.0f)
    {
        const std::any mul = incomeBoostMul;
        text += app::FormatWithValues(" <size=36>x{0}</size>", app::Payload(&mul, 1));
    }
    return text;
}

void FxEarnProxy::SetData(double gain)
{
    if (animEarn)
        animEarn->Rebind();
    if (txtEarn)
        txtEarn->text = EarnText(gain, model::FactoryMgr::Instance().incomeBoostMul);
    gameObject->SetActive(true);
    // The controller only keeps the state; the rise itself is a tween that restarts with every use.
    engine::Tweens::KillAll(transform());
    engine::Tweens::MoveY(transform(), transform().Position().y + RISE, LIFE_TIME);
    StopAllRoutines();
    StartRoutine(Life());
}

void FxEarnProxy::ClearData() { app::ObjectPool::Instance().Recycle(gameObject, false); }

engine::Routine FxEarnProxy::Life()
{
    co_await engine::Wait(LIFE_TIME);
    ClearData();
}

}  // namespace scene
