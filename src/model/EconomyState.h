#pragma once

#include <nlohmann/json.hpp>

namespace model {

// Adds the economy to the headless driver's state report: gold, the total income, both boosts and, per
// factory, its coin and income, every machine with its flag and counters, and every attribute with its level,
// value, next cost and texts.
void AddEconomyState(nlohmann::json& state);

}  // namespace model
