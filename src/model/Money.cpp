/*
 * Guards the range of money amounts and turns saved text into a usable starting amount.
 * ReadSavedMoney parses the text, passes it through ToFiniteMoney, and only then checks the sign
 * and rounds.
 */
#include "model/Money.h"

#include "app/Util.h"
#include "engine/core/Log.h"

#include <string>

namespace model {

bool ToFiniteMoney(double& amount, std::string_view what)
{
    // NaN has to be caught first: it compares false with everything, so the range check below
    // would let it through.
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

double ReadSavedMoney(std::string_view text, std::string_view key)
{
    double parsed = 0.0;
    if (!app::Util::TryDoubleParse(text, parsed) || !ToFiniteMoney(parsed, key))
        return 0.0;
    if (parsed < 0.0) {
        engine::LogWarning(std::string(key) + ": the saved amount " + std::string(text) + " is below zero; it reads as 0");
        return 0.0;
    }
    // A hand-edited fraction is rounded like any stored amount, so the amount stays a whole number.
    return RoundMoney(parsed);
}

}  // namespace model
