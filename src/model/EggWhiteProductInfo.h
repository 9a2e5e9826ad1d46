#pragma once

#include "model/EggWhiteProductType.h"
#include "model/ProductLineInfo.h"

#include <string>

namespace model {

// An egg white line (Protein Powder, Mask, Protein Bar): turns three white jars into one product.
class EggWhiteProductInfo final : public ProductLineInfo<EggWhiteProductType> {
public:
    EggWhiteProductInfo(FactoryInfo& factory, int id) : ProductLineInfo(factory, id) {}

    int WhiteJarCount() const { return jarCount; }
    int MaxWhiteJarCount() const { return maxJarCount; }
    // A jar reaches the rack; ignored when the rack is full (the view sends it to the extra store instead).
    void AddEggWhiteJar() { AddJar(); }
    // The display name, also the upgrade window's title.
    std::string GetTitle() const;
};

}  // namespace model
