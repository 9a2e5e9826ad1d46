#pragma once

#include "model/EggYolkProductType.h"
#include "model/ProductLineInfo.h"

#include <string>

namespace model {

// An egg yolk line (Mayonnaise, Egg Tart, Cookie): turns three yolk jars into one product.
class EggYolkProductInfo final : public ProductLineInfo<EggYolkProductType> {
public:
    EggYolkProductInfo(FactoryInfo& factory, int id) : ProductLineInfo(factory, id) {}

    int YolkJarCount() const { return jarCount; }
    int MaxYolkJarCount() const { return maxJarCount; }
    // A jar reaches the rack; ignored when the rack is full (the view sends it to the extra store instead).
    void AddEggYolkJar() { AddJar(); }
    // The display name, also the upgrade window's title.
    std::string GetTitle() const;
};

}  // namespace model
