/*
 * Keeps the carton count and hands each carton to the car, which does the moving.
 */
#include "scene/CarLoader.h"

#include "engine/core/Transform.h"
#include "scene/CarProxy.h"

namespace scene {

bool CarLoader::CanLoad() const { return car && car->canAddBox; }

void CarLoader::Load(const engine::Transform& box)
{
    if (!car)
        return;
    boxCount += 1;
    // The count is already raised, so the third carton goes to place index 2.
    car->AddBox(box.Position(), box.EulerAngles(), boxCount - 1);
    if (boxCount >= car->BoxCount()) {
        boxCount = 0;
        car->SaleBox();
    }
}

void CarLoader::Refresh() const
{
    if (car)
        car->RefreshBox(boxCount);
}

}  // namespace scene
