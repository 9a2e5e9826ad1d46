#pragma once

#include "model/EggWhiteProductInfo.h"
#include "scene/ProductLineView.h"
#include "windows/EggWhiteProcessingWindow.h"

namespace scene {

// One egg white product line (Protein Powder, Mask, Protein Bar).
class EggWhiteProductView : public ProductLineView<model::EggWhiteProductInfo, windows::EggWhiteProcessingWindow> {
public:
    EggWhiteProductView() : ProductLineView("EggWhiteJarBox") {}
};

}  // namespace scene
