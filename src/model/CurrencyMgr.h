#pragma once

#include "app/Singleton.h"

#include <string_view>

namespace model {

// The player's gold: the spendable money. Collected coin, emptied extra stores and free cash add to it;
// unlocks and upgrade levels take from it. Every change is saved at once and announced with GoldChange.
class CurrencyMgr : public app::Singleton<CurrencyMgr> {
public:
    static constexpr std::string_view GOLD = "Gold";

    // Reads the saved gold; a text that does not parse leaves 0 (the parse logs why).
    void Init();
    void Clear() {}

    double Gold() const { return m_gold; }
    // Rounds to a whole number (ties to even), saves, then sends GoldChange with [v - old gold, new gold].
    // Callers compute the new total themselves and check affordability first; negative totals are accepted.
    void SetGold(double value);

private:
    double m_gold = 0.0;
};

}  // namespace model
