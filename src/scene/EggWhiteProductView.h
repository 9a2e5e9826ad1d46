#pragma once

#include "engine/core/Math.h"
#include "model/EggWhiteProductInfo.h"
#include "scene/ProductLineView.h"
#include "windows/EggWhiteProcessingWindow.h"

#include <vector>

namespace scene {

// One egg white product line (Protein Powder, Mask, Protein Bar): white jars from the tube gather on its rack,
// three at a time go into the machine, and its packed products fill cartons for the white hall's car.
class EggWhiteProductView : public ProductLineView<model::EggWhiteProductInfo, windows::EggWhiteProcessingWindow> {
public:
    EggWhiteProductView() : ProductLineView("EggWhiteJarBox") {}

    std::vector<engine::GameObject*>& whiteJarList = jarList;

    // The way of a jar from `startPos` (world) through the hall's middle point to this line.
    ItemPath GetEnterPath(engine::Vec3 startPos) const override;
    // A jar has reached the end of that way.
    void AddWhiteJar(ProductView* product);
    void RefreshWhiteJar();

    void TakeJar(ProductView* product) override { AddWhiteJar(product); }
    int JarsOnRack() const override { return Info ? Info->WhiteJarCount() : 0; }
    void RefreshRack() override { RefreshWhiteJar(); }
};

}  // namespace scene
