#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "model/EggWhiteProductType.h"
#include "model/EggYolkProductType.h"
#include "model/MachineType.h"
#include "model/UpgradeDataType.h"

#include <map>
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
// one of each kind), forwards unlocks and refreshes, and carries the eggs of the egg line into the egg box,
// crediting each, baling full cartons onto the egg car.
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
    engine::GameObject* goEggWhiteDoor = nullptr;
    engine::GameObject* goEggYolkDoor = nullptr;
    engine::GameObject* goLineWhite = nullptr;
    engine::GameObject* goLineYolk = nullptr;
    std::vector<Chicken*> chickens;
    std::vector<ProductView*> productViews;
    engine::Transform* chickEnterPoint = nullptr;
    engine::Transform* tubeEndPoint = nullptr;
    engine::Transform* outPoint = nullptr;
    engine::Transform* eggProcessingEnterPoint = nullptr;
    engine::Transform* whiteTubePoint = nullptr;
    engine::Transform* yolkTubePoint = nullptr;
    engine::Transform* whiteTubeEndPoint = nullptr;
    engine::Transform* yolkTubeEndPoint = nullptr;
    engine::Transform* whiteProductMidPoint = nullptr;
    engine::Transform* yolkProductMidPoint = nullptr;
    BoxProxy* eggBox = nullptr;
    CarProxy* eggCollectCar = nullptr;
    int carCollectBoxCount = 0;
    CarProxy* eggWhiteProductCar = nullptr;
    int carWhiteBoxCount = 0;
    CarProxy* eggYolkProductCar = nullptr;
    int carYolkBoxCount = 0;
    engine::Transform* trTutorial = nullptr;
    tutorial::TutorialProxy* tutorialProxy = nullptr;
    engine::ParticleEffect* psEggCollectionUpgrade = nullptr;
    int eggCount = 0;
    int MaxEggCount = 25;
    bool onBaleCollectBox = false;   // declared; no operation uses it
    int eggProcessingIndex = 1;
    int eggWhiteProductIndex = 1;
    int eggYolkProductIndex = 4;

    static constexpr double EGG_EARN = 10.0;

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
    void ShowEarn(double earn, engine::Vec3 pos, float scale);

    // Screen position of the first machine that can be bought now; zero when none.
    engine::Vec3 GetCanUnlockMachinePos() const;
    void ShowEggCollectionEffect();
    void OnBtnUpgradeTipClick();

    // Eggs into the processing hall, machines taken in turn.
    void EggToEggProcessing(ProductView* egg);
    EggProcessingView* GetAddEggProcessingView();
    EggWhiteProductView* GetAddEggWhiteProductView();
    EggYolkProductView* GetAddEggYolkProductView();

    // The processing models' announcements, each for the machine `machineID`; ids without a view are ignored.
    void StartCatchEgg(int machineID);
    void StartProcessingEgg(int machineID);
    // A plate carries the caught egg into the machine; a full bowl of whites or yolks becomes a jar.
    void AddPlate(int id);
    void AddEggWhite(int id);
    void AddEggYolk(int id);
    void AddEggWhiteJar(int id);
    void AddEggYolkJar(int id);
    // The way of a jar of machine `id` through the tube into its product hall.
    std::vector<engine::Vec3> GetWhiteJarPath(int id) const;
    std::vector<engine::Vec3> GetYolkJarPath(int id) const;
    void EggWhiteJarToProductLine(ProductView* product);
    void EggYolkJarToProductLine(ProductView* product);

    // A line's model has taken three jars off its rack: they are carried into the line's machine.
    void ProcessingWhiteJar(model::EggWhiteProductType type);
    void ProcessingYolkJar(model::EggYolkProductType type);
    // A line has made a product: it leaves the machine and becomes a pack, credited at the line's price.
    void AddEggWhiteProduct(model::EggWhiteProductType type);
    void AddEggYolkProduct(model::EggYolkProductType type);
    void AddEggWhiteProductJar(model::EggWhiteProductType type);
    void AddEggYolkProductJar(model::EggYolkProductType type);
    // A line's full product carton flies onto the hall's car, which leaves when full.
    void CarAddWhiteBox(engine::Transform& box);
    void CarAddYolkBox(engine::Transform& box);

    // Credited for each jar a processing machine stores while its product hall is not bought.
    static constexpr double JAR_EARN = 100.0;

private:
    void BindMachineViews();
    void BindNodes();
    void RefreshMachineVisibility();
    engine::Transform* Node(std::string_view path) const;
    EggProcessingView* ProcessingViewOrNull(int id) const;
    // A fresh bowl of machine `id` grows back while the full one (`name`) flies to its jar point.
    void SendBowl(int id, std::string_view name, bool white);
    void SendJar(int id, bool white);
    engine::GameObject* NodeObject(std::string_view path) const;
    template <class Line, class Type>
    void ShipProduct(Line& line, Type type, void (FactoryView::*packed)(Type));
    template <class Line>
    void PackProduct(Line& line, std::string_view product, engine::Vec3 packStart);
    EggWhiteProductView* WhiteLineOrNull(model::EggWhiteProductType type) const;
    EggYolkProductView* YolkLineOrNull(model::EggYolkProductType type) const;
    void CarAddBox(CarProxy* car, int& boxCount, engine::Transform& box);
};

}  // namespace scene
