#pragma once

#include "model/EggWhiteProductInfo.h"
#include "windows/ProductLineWindow.h"

namespace windows {

// One egg white line's attributes: jar storage, production speed and sale price.
class EggWhiteProcessingWindow : public ProductLineWindow<EggWhiteProcessingWindow, model::EggWhiteProductInfo> {};

}  // namespace windows
