/*
 * Runs a product line as two alternating states, both driven by Update. While waiting, it checks
 * the rack at intervals and, once three jars are there, removes them and announces it. The line
 * keeps waiting until AddProductCount is called from outside, which starts the processing timer;
 * when that runs out, the product is announced and waiting resumes. Speed, price and extra
 * capacity are copies of attribute values, so they change only when RefreshData runs.
 */
#include "model/ProductLineInfo.h"

#include "app/Send.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace model {

template <class ProductEnum>
ProductLineInfo<ProductEnum>::ProductLineInfo(FactoryInfo& factory, int id)
    : BaseMachineInfo(factory, Traits::MACHINE, id), ProductType(static_cast<ProductEnum>(id))
{
    baseCost = 1000.0;
    costMul = 10.0f;
    cost = GetCost();
    // Staggered so the six lines never check their racks in the same frame.
    addTimer = 0.1f * static_cast<float>(ID);
    // The attributes must exist before RefreshData, whose at() throws on a missing kind.
    InitUpgrade();
    RefreshData();
}

template <class ProductEnum>
void ProductLineInfo<ProductEnum>::InitUpgrade()
{
    // try_emplace builds each attribute inside the map, since UpgradeData cannot be copied, and
    // leaves existing entries alone if called again.
    for (const UpgradeDataType kind : {Traits::STORAGE, UpgradeDataType::ProductWorkProcess, Traits::SALE_PRICE})
        upgradeDataDic.try_emplace(kind, factoryInfo, kind, ID);
}

template <class ProductEnum>
void ProductLineInfo<ProductEnum>::RefreshData()
{
    // The attribute holds only the bonus, so 1 is added: level 4 gives 4 x 0.05 + 1 = 1.2.
    profitSpeed = upgradeDataDic.at(UpgradeDataType::ProductWorkProcess).GetProfit(0) + 1.0f;
    price = upgradeDataDic.at(Traits::SALE_PRICE).GetProfit(0);
    exMaxJarNumber = static_cast<int>(upgradeDataDic.at(Traits::STORAGE).GetProfit(0));
}

template <class ProductEnum>
void ProductLineInfo<ProductEnum>::Update(float speed)
{
    if (!IsUnlock())
        return;
    // The bonus shortens the rack check as well as the processing: at 1.2 and speed 1, the 3
    // seconds take 2.5.
    const float step = engine::Time::deltaTime() * speed * profitSpeed;
    if (onProcessing) {
        if (processingTimer < processingTime) {
            processingTimer += step;
            return;
        }
        onProcessing = false;
        processingTimer = 0.0f;
        app::Send::SendMsg(Traits::PRODUCT_MADE, {FactoryID, ProductType});
        return;
    }
    // While waiting the rack is checked every addInterval; while a product is made it is left alone.
    if (addTimer < addInterval) {
        addTimer += step;
        return;
    }
    addTimer = 0.0f;
    if (jarCount >= RACK_JARS) {
        jarCount -= RACK_JARS;
        app::Send::SendMsg(Traits::JARS_TAKEN, {FactoryID, ProductType});
    }
}

template <class ProductEnum>
void ProductLineInfo<ProductEnum>::AddJar()
{
    if (CanAddJar())
        ++jarCount;
}

template <class ProductEnum>
void ProductLineInfo<ProductEnum>::AddProductCount()
{
    // A call during processing is ignored, so it cannot restart the running timer.
    if (onProcessing)
        return;
    processingTimer = 0.0f;
    onProcessing = true;
}

template <class ProductEnum>
void ProductLineInfo<ProductEnum>::AddExJar()
{
    if (CanAddExJar())
        ++exJarNumber;
}

template <class ProductEnum>
std::string ProductLineInfo<ProductEnum>::GetExJarDesc() const
{
    if (exJarNumber >= exMaxJarNumber)
        return "Max";
    return std::to_string(exJarNumber) + "/" + std::to_string(exMaxJarNumber);
}

// The timer overshoots its end by up to one frame before the line notices; the bar stops at full.
template <class ProductEnum>
float ProductLineInfo<ProductEnum>::GetFill() const
{
    return std::min(processingTimer / processingTime, 1.0f);
}

template <class ProductEnum>
bool ProductLineInfo<ProductEnum>::CanUpgrade() const
{
    for (const auto& [kind, data] : upgradeDataDic)
        if (data.CanUpgrade())
            return true;
    return false;
}

// The templates are defined in this file and declared extern in the header, so each product enum
// needs its own line here to link.
template class ProductLineInfo<EggWhiteProductType>;
template class ProductLineInfo<EggYolkProductType>;

}  // namespace model
