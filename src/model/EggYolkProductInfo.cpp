/*
 * Turns a yolk line's product type into display text, with Cookie as the default case.
 */
#include "model/EggYolkProductInfo.h"

namespace model {

std::string EggYolkProductInfo::GetTitle() const
{
    switch (ProductType) {
    case EggYolkProductType::Mayonnaise: return "Mayonnaise";
    case EggYolkProductType::EggTart: return "Egg Tart";
    default: return "Cookie";
    }
}

}  // namespace model
