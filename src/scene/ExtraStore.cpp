/*
 * Shows and sells the items a machine's own store cannot hold, while the model keeps the count.
 * Bind collects the scene nodes; Refresh then displays a given count and FlyIn sends an item to
 * its place, both by position in the list Bind built. Sell pays out the earn and has the caller
 * empty the model.
 */
#include "scene/ExtraStore.h"

#include "ads/MyAdManager.h"
#include "app/SoundCues.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Animator.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/ui/Text.h"
#include "model/CurrencyMgr.h"
#include "scene/FactoryView.h"
#include "scene/MachineParts.h"
#include "scene/NodeBindings.h"
#include "scene/ProductView.h"
#include "tutorial/TutorialMgr.h"

#include <algorithm>

namespace scene {

void ExtraStore::Bind(engine::Transform& machine, std::string_view folder, std::string_view cartonPrefix)
{
    itemList.clear();
    cartonList.clear();
    const std::string base(folder);
    for (int i = 1; i <= 3; ++i) {
        engine::Transform* carton = NodeBindings::Node(machine, base + "/" + std::string(cartonPrefix) + "_" + std::to_string(i));
        if (!carton)
            continue;
        // Places of the three groups end up in one flat list in carton order, so a plain item
        // count is enough to address a place.
        for (engine::Transform* child : carton->Children()) {
            cartonList.push_back(child->gameObject);
            AppendItems(child, itemList);
        }
    }
    txtDesc = NodeBindings::Control<engine::Text>(machine, base + "/TipUI/Canvas/bg/Text");
    animFull = NodeBindings::Control<engine::Animator>(machine, base + "/TipUI");
    psCash = NodeBindings::Control<engine::ParticleEffect>(machine, base + "/FX_cash");
    if (animFull)
        animFull->SetEnabled(false);
}

void ExtraStore::Refresh(int number, int maxNumber, const std::string& desc) const
{
    ShowFirst(itemList, number);
    // Rounds up, so a partly used carton is still shown: with 20 per carton, a maximum of 45 gives
    // 2 + 1 = 3 cartons, while 40 gives 2.
    const int cartons = maxNumber / itemsPerCarton + (maxNumber % itemsPerCarton != 0 ? 1 : 0);
    ShowFirst(cartonList, cartons);
    if (txtDesc)
        txtDesc->text = desc;
    if (animFull)
        animFull->SetEnabled(number >= maxNumber);
}

engine::Vec3 ExtraStore::EarnPosition(const engine::Transform& owner) const
{
    const engine::Vec3 at = txtDesc ? txtDesc->transform().Position() : owner.Position();
    return at + engine::Vec3{0.0f, 1.0f, 0.0f};
}

void ExtraStore::FlyIn(ProductView& item, int number, engine::Action arrived) const
{
    // Places count from 1 and the list from 0. With 60 places, number 75 is clamped to 60 and
    // lands at index 59. The list must hold at least one place, which HasPlaces tells.
    const int k = std::clamp(number, 1, static_cast<int>(itemList.size()));
    const engine::Vec3 from = item.transform().Position();
    const engine::Vec3 to = itemList[static_cast<size_t>(k - 1)]->transform.Position();
    item.ToTarget({from, (from + to) * 0.5f + engine::Vec3{0.0f, 0.5f, 0.0f}, to}, std::move(arrived));
}

void ExtraStore::Sell(FactoryView* view, const engine::Transform& owner, const std::function<void()>& emptyModel)
{
    auto& gold = model::CurrencyMgr::Instance();
    gold.SetGold(gold.Gold() + earn);
    if (view)
        view->ShowEarn(earn, EarnPosition(owner), 2.0f);
    // Cleared only after gold and the earn text have used it, and before the callback, so whatever
    // the callback refreshes already sees nothing left to pay.
    earn = 0.0;
    emptyModel();
    if (psCash)
        psCash->Play();
    app::PlayCue(app::Cue::Cash);
    tutorial::TutorialMgr::Instance().NextTutorial(tutorial::TutorialType::CollectBox);
    ads::MyAdManager::ShowInterstitialAD();
}

}  // namespace scene
