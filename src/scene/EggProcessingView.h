#pragma once

#include "engine/core/Math.h"
#include "engine/motion/Routine.h"
#include "scene/BaseMachineView.h"
#include "scene/CarLoader.h"
#include "scene/ExtraStore.h"
#include "scene/ItemPath.h"

#include <string_view>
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
    // One of the machine's two jar outputs, white or yolk. A full bowl flies from `bowl` to `jarPoint`, where
    // it becomes a jar; the jar leaves from `tubeStart`, through the tube when the hall of its kind is bought,
    // else along its own short way (with a step sideways of `startStep` after the start and `endStep` before
    // the end, where those are not 0) to `endPoint`, into this machine's jar box, which its small car takes.
    struct JarOutput {
        engine::Transform* bowl = nullptr;
        engine::Transform* jarPoint = nullptr;
        engine::Transform* tubeStart = nullptr;
        engine::Transform* endPoint = nullptr;
        float startStep = 0.0f;
        float endStep = 0.0f;
        engine::Animator* jarAnim = nullptr;
        engine::GameObject* goOutput = nullptr;   // the short belt to the jar box
        BoxProxy* jarBox = nullptr;
        CarLoader car;
        int jarCount = 0;
        int maxJarCount = 6;
    };

    model::EggProcessingInfo* Info = nullptr;
    engine::Button* btnUpgradeTip = nullptr;
    engine::GameObject* goUpgradeTip = nullptr;
    JarOutput white;
    JarOutput yolk;
    engine::Animator* animUnlock = nullptr;
    engine::Animator* animCatchArm = nullptr;
    engine::Animator* animYolkArm = nullptr;
    engine::ParticleEffect* psUpgrade = nullptr;
    engine::Transform* enterPoint = nullptr;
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
    ExtraStore extra;   // the extra egg cartons
    engine::Animator*& animEx = extra.animFull;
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
    ItemPath GetEnterPath(engine::Vec3 startPos) const;
    // An egg has arrived at the end of that way: into the egg box, else the extra cartons, else it is lost.
    void AddEgg(ProductView* egg);
    void RefreshEgg();
    void RefreshExEgg();
    void RefreshBowl();
    void RefreshTrash();

    // The model has taken an egg out of its store: the catch arm shows it.
    void CatchEgg();
    ItemPath GetPlatePath() const;
    // The plate item has reached `productPlate`; the model is told as its own AddPlate would be.
    void AddPlate(ProductView* arrived);
    // The model has started a processing run: the yolk arm splits the egg on the plate into the bowls.
    void ProcessingEgg();

    // World paths of a full bowl to its jar point and of a jar into this machine's own jar box.
    ItemPath GetBowlPath(const JarOutput& output) const;
    ItemPath GetOwnBoxPath(const JarOutput& output) const;
    // A jar has reached this machine's own jar box (only while the matching product hall is not bought): it is
    // counted into the box, which is baled onto the output's car when full and the car is there.
    void AddJar(JarOutput& output);
    void PlayJarAnim(const JarOutput& output);

    // The player tapped the extra cartons: their eggs are sold for gold.
    void CollectExProduct();

private:
    void BindEggPlaces();
    void BindProcessingParts();
    void BindJarOutput(JarOutput& output, std::string_view kind, std::string_view part, std::string_view line);
    engine::Routine CatchRoutine();
    engine::Routine ProcessingRoutine();
    float WorkSpeed() const;
};

}  // namespace scene
