#include "scene/EggYolkProductView.h"

#include "engine/core/GameObject.h"
#include "scene/MachineParts.h"
#include "scene/ProductHall.h"

namespace scene {

// Every yolk jar comes in from the left of the hall's middle point and turns at it towards its line.
ItemPath EggYolkProductView::GetEnterPath(engine::Vec3 startPos) const
{
    const engine::Vec3 mid = PositionOf(hall ? hall->midPoint : nullptr);
    const engine::Vec3 end = PositionOf(enterPoint);
    return {startPos, mid + engine::Vec3{-1.0f, 0.0f, 0.0f} * 2.6f, mid, {mid.x, end.y, end.z}, end};
}

void EggYolkProductView::AddYolkJar(ProductView* product)
{
    ReceiveJar(product, [this] {
        Info->AddEggYolkJar();
        return Info->YolkJarCount();
    });
}

void EggYolkProductView::RefreshYolkJar()
{
    if (Info)
        ShowFirst(yolkJarList, Info->YolkJarCount());
}

}  // namespace scene
