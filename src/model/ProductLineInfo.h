#pragma once

#include "app/SendType.h"
#include "model/BaseMachineInfo.h"
#include "model/EggWhiteProductType.h"
#include "model/EggYolkProductType.h"
#include "model/UpgradeData.h"
#include "model/UpgradeDataType.h"

#include <map>
#include <string>

namespace model {

// What tells an egg white line from an egg yolk line.
template <class ProductEnum>
struct ProductLineTraits;

template <>
struct ProductLineTraits<EggWhiteProductType> {
    static constexpr MachineType MACHINE = MachineType::EggWhiteProduct;
    static constexpr UpgradeDataType STORAGE = UpgradeDataType::EggWhiteStorageLimit;
    static constexpr UpgradeDataType SALE_PRICE = UpgradeDataType::EggWhiteSalePrice;
    static constexpr app::SendType JARS_TAKEN = app::SendType::ProcessEggWhite;
    static constexpr app::SendType PRODUCT_MADE = app::SendType::AddEggWhiteProduct;
};

template <>
struct ProductLineTraits<EggYolkProductType> {
    static constexpr MachineType MACHINE = MachineType::EggYolkProduct;
    static constexpr UpgradeDataType STORAGE = UpgradeDataType::EggYolkStorageLimit;
    static constexpr UpgradeDataType SALE_PRICE = UpgradeDataType::EggYolkSalePrice;
    static constexpr app::SendType JARS_TAKEN = app::SendType::ProcessEggYolk;
    static constexpr app::SendType PRODUCT_MADE = app::SendType::AddEggYolkProduct;
};

// A product line: collects jars on a rack of three (overflow goes to an extra store the player empties for
// gold), takes the three jars when the rack is full (the view carries them in and calls AddProductCount),
// makes one product on a timer and announces it; the view packs it and credits `price`. The egg white and the
// egg yolk lines share this logic and differ only in their traits and names.
template <class ProductEnum>
class ProductLineInfo : public BaseMachineInfo {
public:
    using Traits = ProductLineTraits<ProductEnum>;
    static constexpr int RACK_JARS = 3;

    ProductLineInfo(FactoryInfo& factory, int id);

    void InitUpgrade();
    // profitSpeed, price and exMaxJarNumber from the three attributes.
    void RefreshData();
    void Update(float speed) override;

    bool CanAddJar() const { return jarCount < maxJarCount; }
    // The three jars announced by the jars-taken message have entered the machine.
    void AddProductCount();
    bool CanAddExJar() const { return exJarNumber < exMaxJarNumber; }
    void AddExJar();
    void CollectExJar() { exJarNumber = 0; }
    // "Max" when the extra store is full, else "count/capacity".
    std::string GetExJarDesc() const;
    // Product progress, 0 while waiting, rising to 1 while a product is made.
    float GetFill() const;
    bool CanUpgrade() const;

    std::map<UpgradeDataType, UpgradeData>& UpgradeDataDic() { return upgradeDataDic; }
    const std::map<UpgradeDataType, UpgradeData>& UpgradeDataDic() const { return upgradeDataDic; }

    ProductEnum ProductType;
    float addInterval = 1.0f;
    float addTimer = 0.0f;
    float profitSpeed = 1.0f;
    float processingTime = 3.0f;
    float processingTimer = 0.0f;
    bool onProcessing = false;
    double price = 0.0;
    int exMaxJarNumber = 0;
    int exJarNumber = 0;

protected:
    void AddJar();

    int jarCount = 0;
    int maxJarCount = RACK_JARS;

private:
    std::map<UpgradeDataType, UpgradeData> upgradeDataDic;
};

extern template class ProductLineInfo<EggWhiteProductType>;
extern template class ProductLineInfo<EggYolkProductType>;

}  // namespace model
