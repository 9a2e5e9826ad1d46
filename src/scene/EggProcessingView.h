#pragma once

#include "engine/core/Math.h"
#include "engine/motion/Routine.h"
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
// and extra egg cartons that arriving eggs fill, the two arms that take an egg out (its shell into the trash
// can) and split it on the plate into the white and yolk bowls, and its own jar outputs (jar box and small car
// per kind), which give way to the tube once the matching product hall is bought. The model's timers decide
// when a catch or a processing run starts; the routines here only animate them and report the plate's arrival
// and the end of each run back to the model.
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
    int whiteCarCollectBoxCount = 0;
    int yolkCarCollectBoxCount = 0;
    int whiteJarCount = 0;
    int yolkJarCount = 0;
    int MaxWhiteJarCount = 6;
    int MaxYolkJarCount = 6;
    engine::Animator* animEx = nullptr;
    engine::Animator* animUnlock = nullptr;
    engine::Animator* animWhite = nullptr;
    engine::Animator* animYolk = nullptr;
    engine::Animator* animCatchArm = nullptr;
    engine::Animator* animYolkArm = nullptr;
    engine::ParticleEffect* psUpgrade = nullptr;
    engine::ParticleEffect* psCollect = nullptr;
    engine::Transform* enterPoint = nullptr;
    engine::Transform* whitePoint = nullptr;
    engine::Transform* yolkPoint = nullptr;
    engine::Transform* whiteJarPoint = nullptr;
    engine::Transform* yolkJarPoint = nullptr;
    engine::Transform* whiteEndPoint = nullptr;
    engine::Transform* yolkEndPoint = nullptr;
    engine::Transform* bowlWhite = nullptr;
    engine::Transform* bowlYolk = nullptr;
    engine::Transform* eggWhiteAndYolk = nullptr;
    engine::Transform* eggWhite = nullptr;
    engine::Transform* eggYolk = nullptr;
    engine::Transform* productPlate = nullptr;
    engine::Transform* startPlate = nullptr;
    std::vector<engine::GameObject*> eggWhiteList;
    std::vector<engine::GameObject*> eggYolkList;
    std::vector<engine::GameObject*> eggList;
    std::vector<engine::GameObject*> trashShellList;
    int trashCount = 0;
    std::vector<engine::GameObject*> exEggList;
    std::vector<engine::GameObject*> exEggBoxList;
    int boxEggCount = 20;
    engine::Text* txtExEggDesc = nullptr;
    double earn = 0.0;   // what the extra eggs will pay when collected
    engine::Vec3 eggWhiteLocalPos{-0.013f, -0.0173f, 0.0068f};
    ProductView* plate = nullptr;   // the plate that has arrived and waits for the next processing run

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
    void RefreshBowl();
    void RefreshTrash();

    // The model has taken an egg out of its store: the catch arm shows it.
    void CatchEgg();
    std::vector<engine::Vec3> GetPlatePath() const;
    // The plate item has reached `productPlate`; the model is told as its own AddPlate would be.
    void AddPlate(ProductView* arrived);
    // The model has started a processing run: the yolk arm splits the egg on the plate into the bowls.
    void ProcessingEgg();

    // World paths of a full bowl to its jar point and of a jar into this machine's own jar box.
    std::vector<engine::Vec3> GetBowlWhitePath() const;
    std::vector<engine::Vec3> GetBowlYolkPath() const;
    std::vector<engine::Vec3> GetWhiteJarPath() const;
    std::vector<engine::Vec3> GetYolkJarPath() const;
    void PlayWhiteJarAnim();
    void PlayYolkJarAnim();
    // A jar has reached this machine's own jar box (only while the matching product hall is not bought).
    void AddWhiteJar();
    void AddYolkJar();
    void CarAddWhiteBox(engine::Transform& box);
    void CarAddYolkBox(engine::Transform& box);

    // The player tapped the extra cartons: their eggs are sold for gold.
    void CollectExProduct();

private:
    void BindEggPlaces();
    void BindProcessingParts();
    engine::Routine CatchRoutine();
    engine::Routine ProcessingRoutine();
    float WorkSpeed() const;
    // Shared by both jar kinds: counts the jar into `box`, bales it onto `car` when full and the car is there.
    void AddJar(int& jarCount, int maxJarCount, BoxProxy* box, CarProxy* car, int& carBoxCount);
    static void CarAddBox(CarProxy* car, int& carBoxCount, engine::Transform& box);
};

}  // namespace scene
