#include "scene/EggWhiteProductView.h"

#include "engine/core/GameObject.h"
#include "scene/MachineParts.h"
#include "scene/ProductHall.h"

namespace scene {

// The first line stands in front of the hall's middle point; the others are reached along its x and y.
ItemPath EggWhiteProductView::GetEnterPath(engine::Vec3 startPos) const
{
    const engine::Vec3 mid = PositionOf(hall ? hall->midPoint : nullptr);
    const engine::Vec3 end = PositionOf(enterPoint);
    if (Info && Info->ProductType == model::EggWhiteProductType::ProteinPowder)
        return {startPos, mid, end};
    return {startPos, mid, {mid.x, mid.y, end.z}, end};
}

void EggWhiteProductView::AddWhiteJar(ProductView* product)
{
    ReceiveJar(product, [this] {
        Info->AddEggWhiteJar();
        return Info->WhiteJarCount();
    });
}

void EggWhiteProductView::RefreshWhiteJar()
{
    if (Info)
        ShowFirst(whiteJarList, Info->WhiteJarCount());
}

}  // namespace scene
