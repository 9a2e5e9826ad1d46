#pragma once

#include "engine/core/InlineFunction.h"
#include "engine/core/Math.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class ParticleEffect;
class Text;
class Transform;
}

namespace scene {

class FactoryView;
class ProductView;

// A machine's extra store: the cartons beside it that take what its own store has no room for, the text of how
// full they are, the attention animation once they are full, and the cash effect when the player sells them.
// Processing machines keep extra eggs here, product lines extra jars; the model counts, this shows the count.
class ExtraStore {
public:
    std::vector<engine::GameObject*> itemList;     // every place of every carton, in order
    std::vector<engine::GameObject*> cartonList;
    int itemsPerCarton = 20;
    engine::Text* txtDesc = nullptr;
    engine::Animator* animFull = nullptr;
    engine::ParticleEffect* psCash = nullptr;
    double earn = 0.0;   // what the stored items pay when sold

    // Binds "<folder>/<cartonPrefix>_1" .. "_3" (each holding cartons with their "Item" places), the text and
    // attention animation of "<folder>/TipUI" and the effect "<folder>/FX_cash" below `machine`.
    void Bind(engine::Transform& machine, std::string_view folder, std::string_view cartonPrefix);
    // Shows `number` items, as many cartons as `maxNumber` needs, the text, and the attention when full.
    void Refresh(int number, int maxNumber, const std::string& desc) const;
    bool HasPlaces() const { return !itemList.empty(); }
    // Where the earn texts of the store rise from: above its text, else above `owner`.
    engine::Vec3 EarnPosition(const engine::Transform& owner) const;
    // Flies `item` in an arc into place `number` (from 1; clamped to the places there are), then `arrived` runs.
    void FlyIn(ProductView& item, int number, engine::Action arrived) const;
    // The player sold the store: the earn goes to gold with a large earn text above `owner`, `emptyModel`
    // empties the model's count (and shows it), the cash effect plays and the tutorial's step moves on.
    void Sell(FactoryView* view, const engine::Transform& owner, const std::function<void()>& emptyModel);
};

}  // namespace scene
