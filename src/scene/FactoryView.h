#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "model/EggWhiteProductType.h"
#include "model/EggYolkProductType.h"
#include "model/MachineType.h"
#include "model/UpgradeDataType.h"
#include "scene/CarLoader.h"
#include "scene/ItemPath.h"
#include "scene/ProductHall.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class GameObject;
class ParticleEffect;
}

namespace model {
class FactoryInfo;
}

namespace tutorial {
class TutorialProxy;
}

namespace scene {

class BoxProxy;
class CarProxy;
class Chicken;
class CollectArmView;
class EggProcessingView;
class EggWhiteProductView;
class EggYolkProductView;
class HenRoostView;
class ProductView;

// The hub of one factory's scene, on the root node of its template: it binds every machine view inside the
// template, hands each its model, decides which machines are shown (every bought machine and the single next
// one of each kind), forwards unlocks and refreshes, and carries the items between the machines: the eggs of
// the egg line into the egg box (crediting each, baling full cartons onto the egg car) or into the processing
// hall, and the jars and products through the two product halls.
class FactoryView : public engine::Component {
public:
    model::FactoryInfo* FactoryInfo = nullptr;
    int henRoostNumber = 3;
    int collectArmNumber = 10;
    int eggProcessingNumber = 3;
    engine::Button* btnUpgradeTip = nullptr;
    engine::GameObject* goUpgradeTip = nullptr;
    std::map<int, HenRoostView*> henRoostViewDic;
    std::map<int, CollectArmView*> collectArmViewDic;
    std::map<int, EggProcessingView*> eggProcessingViewDic;
    std::map<model::EggWhiteProductType, EggWhiteProductView*> eggWhiteViewDic;
    std::map<model::EggYolkProductType, EggYolkProductView*> eggYolkViewDic;
    engine::GameObject* goEggProcessingConnect = nullptr;
    std::vector<Chicken*> chickens;
    std::vector<ProductView*> productViews;
    engine::Transform* chickEnterPoint = nullptr;
    engine::Transform* tubeEndPoint = nullptr;
    engine::Transform* outPoint = nullptr;
    engine::Transform* eggProcessingEnterPoint = nullptr;
    BoxProxy* eggBox = nullptr;
    CarLoader eggCar;
    ProductHall white;
    ProductHall yolk;
    engine::Transform* trTutorial = nullptr;
    tutorial::TutorialProxy* tutorialProxy = nullptr;
    engine::ParticleEffect* psEggCollectionUpgrade = nullptr;
    int eggCount = 0;
    int MaxEggCount = 25;
    bool onBaleCollectBox = false;   // declared; no operation uses it
    int eggProcessingIndex = 1;

    static constexpr double EGG_EARN = 10.0;
    // Credited for each jar a processing machine stores while its product hall is not bought.
    static constexpr double JAR_EARN = 100.0;
    // A bought machine whose middle lies further from the screen's middle than this share of the screen's
    // width (or height), or that is not wholly on screen, is brought to the middle.
    static constexpr float OFF_CENTRE_SHARE = 0.25f;

    FactoryView();
    void Awake() override;
    void SetData(model::FactoryInfo& factoryInfo);

    void UnlockMachine(model::MachineType machineType, int machineID);
    void RefreshConnect();
    void RefreshUpgradeTip();
    void RefreshData(model::UpgradeDataType type);
    void RefreshTutorial();
    void RefreshEgg();

    // Roost `henRoostId` lets a chicken out towards the line; nothing when there is no such roost view.
    void CreateChicken(int henRoostId);
    void AddChicken(Chicken* chicken);
    void RemoveChicken(Chicken* chicken);
    CollectArmView* GetArmViewByID(int id) const;

    // Pooled moving items, children of this view's node.
    ProductView* GetProductView(std::string_view name);
    void RecycleProductView(ProductView* product);

    // An egg laid at `pos` (world) by arm `armID`: it rides the tube and is sold or processed.
    void AddEgg(int armID, engine::Vec3 pos);
    void ReachEggProcessing(ProductView* egg);
    void AddBoxEgg();
    void BaleEggBox();

    // Shows `earn` at `pos` and credits the factory coin with it times the income boost.
    void AddCoin(double earn, engine::Vec3 pos);
    // Shows the credit of `earn` times `creditMultiplier` (1: paid as it stands) at `pos`.
    void ShowEarn(double earn, engine::Vec3 pos, float scale, float creditMultiplier = 1.0f);

    // Screen position of the first machine that can be bought now; zero when none.
    engine::Vec3 GetCanUnlockMachinePos() const;
    void ShowEggCollectionEffect();
    void OnBtnUpgradeTipClick();

    // Eggs into the processing hall, machines taken in turn (the chooser gives null when no bought processing
    // machine has its node in the template; the egg is then put back in the pool).
    void EggToEggProcessing(ProductView* egg);
    EggProcessingView* GetAddEggProcessingView();

    // The processing models' announcements, each for the machine `machineID`; ids without a view are ignored.
    void StartCatchEgg(int machineID);
    void StartProcessingEgg(int machineID);
    // A plate carries the caught egg into the machine; a full bowl of whites or yolks becomes a jar.
    void AddPlate(int id);
    void AddEggWhite(int id) { SendBowl(white, id); }
    void AddEggYolk(int id) { SendBowl(yolk, id); }
    void AddEggWhiteJar(int id) { SendJar(white, id); }
    void AddEggYolkJar(int id) { SendJar(yolk, id); }

    // The way of a jar of machine `id` through the tube into a product hall; a line of the hall takes it.
    ItemPath GetJarPath(const ProductHall& hall, int id) const;
    ItemPath GetWhiteJarPath(int id) const { return GetJarPath(white, id); }
    ItemPath GetYolkJarPath(int id) const { return GetJarPath(yolk, id); }
    void JarToProductLine(ProductHall& hall, ProductView* jar);
    void EggWhiteJarToProductLine(ProductView* product) { JarToProductLine(white, product); }
    void EggYolkJarToProductLine(ProductView* product) { JarToProductLine(yolk, product); }
    EggWhiteProductView* GetAddEggWhiteProductView();
    EggYolkProductView* GetAddEggYolkProductView();

    // A line's model has taken three jars off its rack: they are carried into the line's machine.
    void ProcessingJar(ProductHall& hall, int type);
    void ProcessingWhiteJar(model::EggWhiteProductType type) { ProcessingJar(white, static_cast<int>(type)); }
    void ProcessingYolkJar(model::EggYolkProductType type) { ProcessingJar(yolk, static_cast<int>(type)); }
    // A line has made a product: it leaves the machine and becomes a pack, credited at the line's price.
    void AddProduct(ProductHall& hall, int type);
    void AddEggWhiteProduct(model::EggWhiteProductType type) { AddProduct(white, static_cast<int>(type)); }
    void AddEggYolkProduct(model::EggYolkProductType type) { AddProduct(yolk, static_cast<int>(type)); }
    void AddProductPack(ProductHall& hall, int type);
    void AddEggWhiteProductJar(model::EggWhiteProductType type) { AddProductPack(white, static_cast<int>(type)); }
    void AddEggYolkProductJar(model::EggYolkProductType type) { AddProductPack(yolk, static_cast<int>(type)); }
    // A line's full product carton flies onto the hall's car, which leaves when full.
    void CarAddBox(ProductHall& hall, const engine::Transform& box) { hall.car.Load(box); }
    void CarAddWhiteBox(const engine::Transform& box) { CarAddBox(white, box); }
    void CarAddYolkBox(const engine::Transform& box) { CarAddBox(yolk, box); }

private:
    // The machine views in the order the unlock tip searches them: processing, whites, yolks, roosts, arms,
    // each map by key. The tip asks every frame; the list is made from the maps again whenever one of
    // their sizes differs from when it was made (they are filled once, when the views bind).
    const std::vector<BaseMachineView*>& UnlockSearchOrder() const;
    std::array<size_t, 5> MachineMapSizes() const;

    void CentreIfOffCentre(const BaseMachineView& bought);
    void BindMachineViews();
    void BindHall(ProductHall& hall, const std::string& name, std::string_view firstLine);
    void BindNodes();
    void RefreshMachineVisibility();
    EggProcessingView* ProcessingViewOrNull(int id) const;
    // A fresh bowl of machine `id` grows back while the full one flies to its jar point.
    void SendBowl(ProductHall& hall, int id);
    void SendJar(ProductHall& hall, int id);

    mutable std::vector<BaseMachineView*> unlockSearchOrder;
    mutable std::array<size_t, 5> unlockSearchSizes{};
    // A pack's template name is built here, in a buffer kept from one pack to the next: "ProteinPowderPack"
    // is longer than a string holds without allocating.
    std::string packName;
};

}  // namespace scene
