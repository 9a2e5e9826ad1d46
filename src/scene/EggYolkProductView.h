#pragma once

#include "engine/core/Math.h"
#include "model/EggYolkProductInfo.h"
#include "scene/ProductLineView.h"
#include "windows/EggYolkProcessingWindow.h"

#include <vector>

namespace scene {

// One egg yolk product line (Mayonnaise, Egg Tart, Cookie): yolk jars from the tube gather on its rack, three
// at a time go into the machine, and its packed products fill cartons for the yolk hall's car.
class EggYolkProductView : public ProductLineView<model::EggYolkProductInfo, windows::EggYolkProcessingWindow> {
public:
    EggYolkProductView() : ProductLineView("EggYolkJarBox") {}

    std::vector<engine::GameObject*>& yolkJarList = jarList;

    // The way of a jar from `startPos` (world) past the hall's middle point to this line.
    ItemPath GetEnterPath(engine::Vec3 startPos) const override;
    // A jar has reached the end of that way.
    void AddYolkJar(ProductView* product);
    void RefreshYolkJar();

    void TakeJar(ProductView* product) override { AddYolkJar(product); }
    int JarsOnRack() const override { return Info ? Info->YolkJarCount() : 0; }
    void RefreshRack() override { RefreshYolkJar(); }
};

}  // namespace scene
