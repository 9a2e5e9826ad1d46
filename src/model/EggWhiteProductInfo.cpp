/*
 * Turns a white line's product type into display text, with Mask as the default case.
 */
#include "model/EggWhiteProductInfo.h"

namespace model {

std::string EggWhiteProductInfo::GetTitle() const
{
    switch (ProductType) {
    case EggWhiteProductType::ProteinPowder: return "Protein Powder";
    case EggWhiteProductType::ProteinBar: return "Protein Bar";
    default: return "Mask";
    }
}

}  // namespace model
