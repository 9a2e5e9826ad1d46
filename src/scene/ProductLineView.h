#pragma once

#include "engine/core/Math.h"
#include "scene/BaseMachineView.h"
#include "scene/ExtraStore.h"
#include "scene/ItemPath.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Image;
class ParticleEffect;
}

namespace scene {

class BoxProxy;
class ProductView;
struct ProductHall;

// A product line as its hall sees it, whichever its jar kind: the machine with its upgrade hint and progress
// bar, the lock plate with the unlock button, the jar rack, the extra jar store the player sells by a tap, the
// production and packing machines, and the product box that is baled onto the hall's car.
class ProductLine : public BaseMachineView {
public:
    // Each extra jar pays this when the cartons are sold.
    static constexpr double EX_JAR_EARN = 100.0;

    ProductHall* hall = nullptr;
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
    std::vector<engine::GameObject*> jarList;   // the rack's jar places
    ExtraStore extra;
    engine::Animator* animProduct = nullptr;
    engine::Animator* animPack = nullptr;
    engine::ParticleEffect* psProduct = nullptr;
    engine::ParticleEffect* psPack = nullptr;

    // The way of a jar from `startPos` (world) through the hall to this line's enter point.
    virtual ItemPath GetEnterPath(engine::Vec3 startPos) const = 0;
    // A jar has reached the enter point: onto the rack when it has room, else the extra store, else it is lost.
    virtual void TakeJar(ProductView* product) = 0;
    virtual int JarsOnRack() const = 0;
    virtual void RefreshRack() = 0;
    virtual void RefreshExJar() = 0;
    // The three jars of a batch have entered the machine (the model's count of them).
    virtual void AddProductCount() = 0;
    virtual float ProfitSpeed() const = 0;
    virtual double Price() const = 0;
    virtual std::string_view ProductName() const = 0;

    // The batch has entered the machine; a product has been made; a product is being packed.
    void PlayAct();
    void PlayProductAnim();
    void PlayPackAnim();
    // A packed product has reached the product box; a full box is baled onto the hall's car when it is there.
    void AddProductBox();

protected:
    explicit ProductLine(const char* jarBoxName) : jarBox(jarBoxName) {}

    void BindParts();
    void MoveToRack(ProductView* product, int jarsOnRack);
    // Flies a jar into place `exJarNumber` of the extra store.
    void MoveToExCarton(ProductView* product, int exJarNumber);
    void LoseJar(ProductView* product);

    const char* jarBox;
    engine::GameObject* fillFrame = nullptr;
};

// The line with its model: `LineInfo` is the line's model and `Window` its upgrade window. The two kinds fill
// in how a jar reaches the line and which rack count they show.
template <class LineInfo, class Window>
class ProductLineView : public ProductLine {
public:
    explicit ProductLineView(const char* jarBoxName) : ProductLine(jarBoxName) {}

    LineInfo* Info = nullptr;

    void Awake() override;
    void Update() override;
    void SetData(model::BaseMachineInfo& info, FactoryView& view) override;
    void Unlock() override;
    model::BaseMachineInfo* MachineInfo() const override { return Info; }

    void RefreshUpgradeTip();
    void RefreshExJar() override;
    void OnBtnUpgradeTipClick();
    // Sells the extra jars for gold.
    void CollectExProduct();

    void AddProductCount() override;
    float ProfitSpeed() const override;
    double Price() const override;
    std::string_view ProductName() const override;

protected:
    // Takes over a jar that has reached `enterPoint`; `addToRack` reserves a rack place on the model and
    // returns the jars then on it.
    template <class AddToRack>
    void ReceiveJar(ProductView* product, AddToRack addToRack);

private:
    void RefreshFill();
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
        MoveToExCarton(product, Info->exJarNumber);
        return;
    }
    LoseJar(product);
}

}  // namespace scene
