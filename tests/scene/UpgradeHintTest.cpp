// The green upgrade hints and the lines' progress bars stand beside their machines, never over what moves:
// measured on the real template through the real camera while the whole factory works, every frame, against
// the screen rectangles of the machines' animated parts, the items at work on them, the plates, the chickens,
// the live particles (the upgrade fountains played again and again, the smoke) and the extra stores' tips.
#include "SceneTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/ShapeBounds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/CurrencyMgr.h"
#include "model/FactoryInfo.h"
#include "model/FactoryMgr.h"
#include "scene/CarProxy.h"
#include "scene/Chicken.h"
#include "scene/CollectArmView.h"
#include "scene/EggProcessingView.h"
#include "scene/EggWhiteProductView.h"
#include "scene/EggYolkProductView.h"
#include "scene/FactoryView.h"
#include "scene/HenRoostView.h"
#include "scene/OnScreen.h"
#include "scene/ProductView.h"
#include "scene/WalkChickenProxy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace scene_tests {

namespace {

bool Intersect(const engine::Rect& a, const engine::Rect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::optional<engine::Rect> Union(const std::optional<engine::Rect>& a, const engine::Rect& b)
{
    if (!a)
        return b;
    const float x0 = std::min(a->x, b.x), y0 = std::min(a->y, b.y);
    const float x1 = std::max(a->x + a->width, b.x + b.width), y1 = std::max(a->y + a->height, b.y + b.height);
    return engine::Rect{x0, y0, x1 - x0, y1 - y0};
}

bool IsBelow(const engine::Transform& node, const engine::Transform& root)
{
    for (const engine::Transform* t = &node; t; t = t->Parent())
        if (t == &root)
            return true;
    return false;
}

std::string NodePath(const engine::Transform& node, const engine::Transform& root)
{
    std::string path = node.gameObject->name;
    for (const engine::Transform* t = node.Parent(); t && t != &root; t = t->Parent())
        path = t->gameObject->name + "/" + path;
    return path;
}

// The pixels a node's solids and its drawn UI cover.
std::optional<engine::Rect> DrawnRect(const engine::Camera& camera, const engine::Transform& node)
{
    std::optional<engine::Rect> out = engine::ShapeScreenBounds(camera, node);
    std::vector<const engine::Transform*> open{&node};
    while (!open.empty()) {
        const engine::Transform* t = open.back();
        open.pop_back();
        if (!t->gameObject->ActiveInHierarchy())
            continue;
        const auto* rect = t->gameObject->GetComponent<engine::RectTransform>();
        const auto* graphic = t->gameObject->GetComponent<engine::Graphic>();
        if (rect && graphic && graphic->IsActiveAndEnabled())
            out = Union(out, rect->ScreenRect());
        for (const engine::Transform* child : t->Children())
            open.push_back(child);
    }
    return out;
}

struct Hint {
    std::string name;
    const engine::GameObject* node;   // the hint's button or bar
};

// Something a hint must leave in sight, where it is on screen.
struct Seen {
    std::string name;
    engine::Rect rect;
};

bool IsParkedCar(const engine::Transform& node) { return node.gameObject->GetComponent<scene::CarProxy>() != nullptr; }

// The bursts of a sale and of a purchase are thrown wide for a moment over everything around; they are no
// machine's work.
bool IsBurst(const engine::ParticleEffect& effect)
{
    const std::string& name = effect.gameObject->name;
    return name == "FX_cash" || name == "FX_unlock";
}

class UpgradeHintTest : public SceneTest {
protected:
    UpgradeHintTest()
    {
        BuyEverything();
        // Every upgrade affordable: every hint shows.
        model::CurrencyMgr::Instance().SetGold(1e15);
        view->RefreshUpgradeTip();
        ReleaseChickens();
        // The lines start with a product in the making, so their presses, smoke, packers and bars work from
        // the first seconds instead of after the first jars have come all the way.
        for (auto& [type, line] : Factory().EggWhiteDic())
            line.AddProductCount();
        for (auto& [type, line] : Factory().EggYolkDic())
            line.AddProductCount();
        StepSeconds(1.0);
    }

    static engine::Camera& Camera() { return *engine::Camera::Main(); }

    std::vector<Hint> Hints() const
    {
        std::vector<Hint> hints;
        auto add = [&](const std::string& name, const engine::Button* button) {
            if (button)
                hints.push_back({name, button->gameObject});
        };
        add("egg collection hint", view->btnUpgradeTip);
        for (const auto& [id, machine] : view->eggProcessingViewDic)
            add("processing " + std::to_string(id) + " hint", machine->btnUpgradeTip);
        auto addLine = [&](const std::string& name, scene::ProductLine* line) {
            add(name + " hint", line->btnUpgradeTip);
            if (engine::Transform* bar = line->transform().Find("Machine/UpUI/Canvas/fillbg"))
                hints.push_back({name + " progress bar", bar->gameObject});
        };
        for (const auto& [type, line] : view->eggWhiteViewDic)
            addLine(std::string(line->gameObject->name), line);
        for (const auto& [type, line] : view->eggYolkViewDic)
            addLine(std::string(line->gameObject->name), line);
        return hints;
    }

    // The animators that move a machine's parts while it works; the rises of a purchase are not among them.
    bool IsWorkAnimator(const engine::Animator& animator) const
    {
        if (!animator.IsActiveAndEnabled() || !IsBelow(animator.transform(), view->transform()))
            return false;
        for (const scene::MachineViewEntry& e : scene::MachineViewsOf(*view)) {
            const engine::Animator* unlock = nullptr;
            if (auto* roost = dynamic_cast<scene::HenRoostView*>(e.view))
                unlock = roost->animUnlock;
            else if (auto* arm = dynamic_cast<scene::CollectArmView*>(e.view))
                unlock = arm->animUnlock;
            else if (auto* processing = dynamic_cast<scene::EggProcessingView*>(e.view))
                unlock = processing->animUnlock;
            else if (auto* line = dynamic_cast<scene::ProductLine*>(e.view))
                unlock = line->animUnlock;
            if (unlock == &animator)
                return false;
        }
        return true;
    }

    std::vector<Seen> InSight() const
    {
        std::vector<Seen> out;
        const engine::Camera& camera = Camera();
        auto add = [&](std::string name, const engine::Transform& node) {
            if (const auto r = DrawnRect(camera, node))
                out.push_back({std::move(name), *r});
        };
        for (const engine::Animator* animator : engine::Animator::All(*world))
            if (IsWorkAnimator(*animator))
                add("animated " + NodePath(animator->transform(), view->transform()), animator->transform());
        // Items at work on a machine; those on their way between machines cross the halls' floors.
        const std::vector<Footprint> footprints = Footprints();
        for (scene::ProductView* item : world->FindObjectsOfType<scene::ProductView>()) {
            const engine::Vec3 at = item->transform().Position();
            for (const Footprint& f : footprints)
                if (at.x > f.box.minX && at.x < f.box.maxX && at.z > f.box.minZ && at.z < f.box.maxZ) {
                    add(item->gameObject->name + " on " + f.name, item->transform());
                    break;
                }
        }
        for (scene::Chicken* chicken : world->FindObjectsOfType<scene::Chicken>())
            add("line chicken", chicken->transform());
        for (scene::WalkChickenProxy* chicken : world->FindObjectsOfType<scene::WalkChickenProxy>())
            add("roost chicken", chicken->transform());
        for (const auto& [id, machine] : view->eggProcessingViewDic)
            if (machine->productPlate && machine->productPlate->gameObject->ActiveInHierarchy())
                add("plate of processing " + std::to_string(id), *machine->productPlate);
        // The extra stores' tips are read as often as anything moves.
        auto addTip = [&](const std::string& owner, const scene::ExtraStore& store) {
            if (store.txtDesc && store.txtDesc->gameObject->ActiveInHierarchy())
                add("store tip of " + owner, *store.txtDesc->transform().Parent());
        };
        for (const auto& [id, machine] : view->eggProcessingViewDic)
            addTip("processing " + std::to_string(id), machine->extra);
        for (const auto& [type, line] : view->eggWhiteViewDic)
            addTip(line->gameObject->name, line->extra);
        for (const auto& [type, line] : view->eggYolkViewDic)
            addTip(line->gameObject->name, line->extra);
        const float pixelsPerUnit = static_cast<float>(engine::Platform().screenHeight) / (2.0f * camera.orthographicSize);
        for (const engine::ParticleEffect* effect : engine::ParticleEffect::All(*world)) {
            if (!effect->IsActiveAndEnabled() || !IsBelow(effect->transform(), view->transform()) || !effect->Preset() ||
                IsBurst(*effect))
                continue;
            const engine::ParticlePreset& preset = *effect->Preset();
            for (const engine::ParticleEffect::Particle& p : effect->Particles()) {
                const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
                const float half = 0.5f * pixelsPerUnit * (preset.size[0] + (preset.size[1] - preset.size[0]) * t);
                const engine::Vec3 at = camera.WorldToScreenPoint(effect->DrawPosition(p));
                out.push_back({"particle of " + NodePath(effect->transform(), view->transform()),
                               {at.x - half, at.y - half, 2 * half, 2 * half}});
            }
        }
        return out;
    }

    struct Footprint {
        std::string name;
        engine::GroundBox box;
    };

    // The ground each bought machine stands on, its parked cars left out.
    std::vector<Footprint> Footprints() const
    {
        std::vector<Footprint> out;
        for (const scene::MachineViewEntry& e : scene::MachineViewsOf(*view))
            if (e.view->machine && e.view->machine->ActiveInHierarchy())
                if (const auto box = engine::ShapeGroundBox(e.view->machine->transform, IsParkedCar))
                    out.push_back({std::string(model::ToString(e.type)) + " " + std::to_string(e.id), *box});
        return out;
    }

    void PlayUpgradeEffects() const
    {
        auto play = [](engine::ParticleEffect* effect) {
            if (effect)
                effect->Play();
        };
        play(view->psEggCollectionUpgrade);
        for (const auto& [id, machine] : view->eggProcessingViewDic)
            play(machine->psUpgrade);
        for (const auto& [type, line] : view->eggWhiteViewDic)
            play(line->psUpgrade);
        for (const auto& [type, line] : view->eggYolkViewDic)
            play(line->psUpgrade);
    }
};

TEST_F(UpgradeHintTest, NoHintCoversWhatMovesOrAStoreTipWhileTheFactoryWorks)
{
    // Twice the speed: more of everything in the frames looked at.
    model::FactoryMgr::Instance().boostSpeed = 2.0f;
    const std::vector<Hint> hints = Hints();
    ASSERT_EQ(hints.size(), 1u + 3u + 2u * 6u);   // every hint, and every line's progress bar
    std::map<std::string, int> covered;   // "hint covers what" -> frames
    std::map<std::string, int> shown;     // hint -> frames
    int frames = 0, seenCount = 0;
    for (double t = 0.0; t < 30.0; t += FRAME, ++frames) {
        if (frames % 150 == 0)
            PlayUpgradeEffects();
        Step();
        const std::vector<Seen> seen = InSight();
        seenCount += static_cast<int>(seen.size());
        for (const Hint& hint : hints) {
            if (!hint.node->ActiveInHierarchy())
                continue;
            ++shown[hint.name];
            const engine::Rect r = hint.node->GetComponent<engine::RectTransform>()->ScreenRect();
            for (const Seen& s : seen)
                if (Intersect(r, s.rect))
                    ++covered[hint.name + " covers " + s.name];
        }
    }
    EXPECT_GT(seenCount, frames * 100);   // the factory was busy all along
    for (const Hint& hint : hints)
        EXPECT_GT(shown[hint.name], 0) << hint.name << " never showed";
    for (const auto& [what, count] : covered)
        ADD_FAILURE() << what << " in " << count << " frames";
}

}  // namespace

}  // namespace scene_tests
