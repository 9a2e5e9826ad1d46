#pragma once

#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/scene/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scene/BaseMachineView.h"
#include "scene/BoxProxy.h"
#include "engine/scene/ParticleEffect.h"

#include <string>
#include <vector>

namespace engine {
class Image;
}

namespace scene {

class CarProxy;
class ProductView;

// What the egg white and the egg yolk product line views share: the machine with its upgrade hint and
// progress bar, the lock plate with the unlock button, the jar rack, the extra jar cartons the player sells by
// a tap, the production and packing machines and the product box that is baled onto the hall's car. `LineInfo`
// is the line's model and `Window` its upgrade window; the jar nodes are named after the line's jar kind. The
// two kinds fill in how a jar reaches the line, which rack count they show and which car takes their boxes.
template <class LineInfo, class Window>
class ProductLineView : public BaseMachineView {
public:
    // Each extra jar pays this when the cartons are sold.
    static constexpr double EX_JAR_EARN = 100.0;

    explicit ProductLineView(const char* jarBoxName) : jarBox(jarBoxName) {}

    LineInfo* Info = nullptr;
    engine::Button* btnUpgradeTip = nullptr;
    engine::GameObject* goUpgradeTip = nullptr;
    engine::Animator* animUnlock = nullptr;
    BoxProxy* productJarBox = nullptr;
    int productJarCount = 0;
    int MaxProductJarCount = 6;
    engine::Transform* machinePoint = nullptr;
    engine::Transform* enterPoint = nullptr;
    engine::Image* imgFill = nullptr;
    engine::ParticleEffect* psUpgrade = nullptr;
    // The rack's jar places; every jar place of every extra carton, the extra cartons, and jars per carton.
    std::vector<engine::GameObject*> jarList;
    std::vector<engine::GameObject*> exJarList;
    std::vector<engine::GameObject*> exJarBoxList;
    int boxJarCount = 20;
    engine::Text* txtExEggDesc = nullptr;
    engine::ParticleEffect* psCollect = nullptr;
    engine::Animator* animEx = nullptr;
    engine::Animator* animProduct = nullptr;
    engine::Animator* animPack = nullptr;
    engine::ParticleEffect* psProduct = nullptr;
    engine::ParticleEffect* psPack = nullptr;
    double earn = 0.0;

    void Awake() override;
    void Update() override;
    void SetData(model::BaseMachineInfo& info, FactoryView& view) override;
    void Unlock() override;
    model::BaseMachineInfo* MachineInfo() const override { return Info; }

    void RefreshUpgradeTip();
    void RefreshExJar();
    void OnBtnUpgradeTipClick();

    // The three jars have entered the machine; a product has been made; a product is being packed.
    void PlayAct();
    void PlayProductAnim();
    void PlayPackAnim();
    // A packed product has reached the product box; a full box is baled onto the hall's car when it is there.
    void AddProductBox();
    // Sells the extra jars for gold.
    void CollectExProduct();

protected:
    // Takes over a jar that has reached `enterPoint`: the rack when it has room, else the extra cartons, else
    // the jar is lost. `addToRack` reserves a rack place on the model and returns the jars then on it.
    template <class AddToRack>
    void ReceiveJar(ProductView* product, AddToRack addToRack);
    virtual void RefreshRack() = 0;
    virtual CarProxy* ProductCar() const = 0;
    virtual void HandBoxToCar(engine::Transform& box) = 0;
    static void ShowFirst(const std::vector<engine::GameObject*>& list, int number);

private:
    void BindRack();
    void BindExCartons();
    void MoveToRack(ProductView* product, int jarsOnRack);
    void MoveToExCarton(ProductView* product);
    void LoseJar(ProductView* product);
    void RefreshFill();
    engine::Vec3 DescPosition() const;

    const char* jarBox;
    engine::GameObject* fillFrame = nullptr;
};

template <class LineInfo, class Window>
template <class AddToRack>
void ProductLineView<LineInfo, Window>::ReceiveJar(ProductView* product, AddToRack addToRack)
{
    if (Info && Info->CanAddJar()) {
        MoveToRack(product, addToRack());
        return;
    }
    if (Info && Info->CanAddExJar()) {
        Info->AddExJar();
        MoveToExCarton(product);
        return;
    }
    LoseJar(product);
}

}  // namespace scene
