#pragma once

#include "model/EggYolkProductInfo.h"
#include "scene/ProductLineView.h"
#include "windows/EggYolkProcessingWindow.h"

namespace scene {

// One egg yolk product line (Mayonnaise, Egg Tart, Cookie).
class EggYolkProductView : public ProductLineView<model::EggYolkProductInfo, windows::EggYolkProcessingWindow> {
public:
    EggYolkProductView() : ProductLineView("EggYolkJarBox") {}
};

}  // namespace scene
