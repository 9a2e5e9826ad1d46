#pragma once

#include "model/EggYolkProductInfo.h"
#include "windows/ProductLineWindow.h"

namespace windows {

// One egg yolk line's attributes: jar storage, production speed and sale price.
class EggYolkProcessingWindow : public ProductLineWindow<EggYolkProcessingWindow, model::EggYolkProductInfo> {};

}  // namespace windows
