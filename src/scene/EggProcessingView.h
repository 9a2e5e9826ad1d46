#pragma once

#include "engine/core/Math.h"
#include "scene/BaseMachineView.h"

#include <vector>

namespace engine {
class ParticleEffect;
}

namespace model {
class EggProcessingInfo;
}

namespace scene {

class BoxProxy;
class CarProxy;
class ProductView;

// An egg processing machine of the processing hall: its lock and unlock button, its upgrade hint, the egg box
// and extra egg cartons that arriving eggs fill, and its own jar outputs (jar box and small car per kind),
// which give way to the tube once the matching product hall is bought.
class EggProcessingView : public BaseMachineView {
public:
    model::EggProcessingInfo* Info = nullptr;
    engine::Button* btnUpgradeTip = nullptr;
    engine::GameObject* goUpgradeTip = nullptr;
    engine::GameObject* goWhiteOutput = nullptr;
    engine::GameObject* goYolkOutput = nullptr;
    BoxProxy* eggWhiteJarBox = nullptr;
    BoxProxy* eggYolkJarBox = nullptr;
    CarProxy* eggWhiteCollectCar = nullptr;
    CarProxy* eggYolkCollectCar = nullptr;
    engine::Animator* animEx = nullptr;
    engine::Animator* animUnlock = nullptr;
    engine::ParticleEffect* psUpgrade = nullptr;
    engine::Transform* enterPoint = nullptr;
    std::vector<engine::GameObject*> eggList;
    std::vector<engine::GameObject*> exEggList;
    std::vector<engine::GameObject*> exEggBoxList;
    int boxEggCount = 20;
    engine::Text* txtExEggDesc = nullptr;
    double earn = 0.0;   // what the extra eggs will pay when collected

    void Awake() override;
    void SetData(model::BaseMachineInfo& info, FactoryView& view) override;
    void Unlock() override;
    model::BaseMachineInfo* MachineInfo() const override;

    void RefreshUpgradeTip();
    void SetOutput(bool whiteUnlock, bool yolkUnlock);
    void OnBtnUpgradeTipClick();

    // The way of an egg from `startPos` into this machine.
    std::vector<engine::Vec3> GetEnterPath(engine::Vec3 startPos) const;
    // An egg has arrived at the end of that way: into the egg box, else the extra cartons, else it is lost.
    void AddEgg(ProductView* egg);
    void RefreshEgg();
    void RefreshExEgg();

private:
    void BindEggPlaces();
};

}  // namespace scene
