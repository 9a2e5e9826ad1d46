#include "model/Money.h"

#include "engine/core/Log.h"

#include <string>

namespace model {

bool ToFiniteMoney(double& amount, std::string_view what)
{
    if (std::isnan(amount)) {
        engine::LogWarning(std::string(what) + ": refused an amount that is not a number");
        return false;
    }
    if (std::fabs(amount) > MAX_MONEY) {
        engine::LogWarning(std::string(what) + ": amount beyond the largest money, clamped to 1e308");
        amount = std::copysign(MAX_MONEY, amount);
    }
    return true;
}

}  // namespace model
