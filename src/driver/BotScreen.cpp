/*
 * Converts the JSON state report into a BotScreen and answers simple questions about it. Read
 * fills the plain fields first, then ReadMachines and ReadUpgrades work on the first factory, in
 * that order, because upgrades are offered only for machines already listed as bought. Buttons,
 * hints and offers are tied together by the "type id" text that BotOffer::Key and OwnerKey also
 * produce, so these forms must stay the same.
 */
#include "driver/BotScreen.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace driver {

namespace {

using nlohmann::json;

constexpr const char* EGG_COLLECT = "EggCollect";

// The machine kind whose window lists an attribute. The product lines share their speed attribute; its id is
// the line's, and the line ids of the two halls never overlap, so the machine with that id owns it.
std::string OwnerKind(const std::string& attribute, int id, const std::map<int, std::string>& lineKindById)
{
    if (attribute == "FrequencyOfChickens" || attribute == "NumberOfEggs" || attribute == "ArmWorkingSpeed")
        return EGG_COLLECT;
    if (attribute.starts_with("Processing"))
        return "EggProcessing";
    if (attribute.starts_with("EggWhite"))
        return "EggWhiteProduct";
    if (attribute.starts_with("EggYolk"))
        return "EggYolkProduct";
    // Reached by attributes shared between the lines: with id 4 and an EggYolkProduct machine of
    // id 4, the owner is EggYolkProduct. An id that no line has gives an empty owner.
    const auto line = lineKindById.find(id);
    return line == lineKindById.end() ? "" : line->second;
}

// A member of `parent`, or an empty one when it has none; a reference, so that nothing large is copied.
const json& Member(const json& parent, const char* key)
{
    // Static because a reference to it is returned. Being null, it can be passed to Member again
    // or looped over as if empty, so callers need no check for missing keys.
    static const json none;
    const auto it = parent.find(key);
    return it == parent.end() ? none : *it;
}

// A missing, null or non-numeric value reads as 0.
double Number(const json& value) { return value.is_number() ? value.get<double>() : 0.0; }

void ReadMachines(const json& factory, const json& onScreen, BotScreen& screen)
{
    std::map<std::string, std::string> buyPaths;
    for (const json& button : Member(onScreen, "buyButtons")) {
        // Same form as BotOffer::Key(), which looks the path up below.
        buyPaths[button.value("type", "") + " " + std::to_string(button.value("id", 0))] = button.value("path", "");
        screen.buttons[button.value("path", "")] = button.value("pressable", false);
    }
    for (const json& machine : Member(factory, "machines")) {
        BotOffer offer;
        offer.kind = BotOffer::Kind::Machine;
        offer.type = machine.value("type", "");
        offer.id = machine.value("id", 0);
        offer.price = Number(Member(machine, "cost"));
        // A machine is its own owner, so its Key and OwnerKey are equal.
        offer.owner = offer.type;
        offer.ownerId = offer.id;
        if (machine.value("unlocked", false)) {
            screen.machinesBought.push_back(offer.Key());
            continue;
        }
        // Counted before the button lookup, so a machine without a shown buy button still keeps
        // the run from being complete, though it is not an offer.
        ++screen.machinesLeft;
        if (const auto path = buyPaths.find(offer.Key()); path != buyPaths.end()) {
            offer.buyPath = path->second;
            screen.offers.push_back(std::move(offer));
        }
    }
}

void ReadUpgrades(const json& factory, BotScreen& screen)
{
    // Filled from bought and unbought line machines alike, before the upgrades are read, as
    // OwnerKind needs the ids.
    std::map<int, std::string> lineKindById;
    for (const json& machine : Member(factory, "machines"))
        if (const std::string kind = machine.value("type", ""); kind == "EggWhiteProduct" || kind == "EggYolkProduct")
            lineKindById[machine.value("id", 0)] = kind;
    // Each window lists its owner's attributes in the order the state lists them (both walk the owner's
    // attribute map), so an attribute's row is its place among its owner's.
    std::map<std::string, int> rowsSoFar;
    for (const json& upgrade : Member(factory, "upgrades")) {
        BotOffer offer;
        offer.kind = BotOffer::Kind::Upgrade;
        offer.type = upgrade.value("type", "");
        offer.id = upgrade.value("id", 0);
        offer.level = upgrade.value("level", 0);
        offer.price = Number(Member(upgrade, "cost"));
        offer.owner = OwnerKind(offer.type, offer.id, lineKindById);
        // The egg collection attributes share one window whatever their own ids, so they take the
        // factory's id. In factory 1, "NumberOfEggs 1" and "NumberOfEggs 2" both belong to
        // "EggCollect 1" and get different rows.
        offer.ownerId = offer.owner == EGG_COLLECT ? screen.factoryId : offer.id;
        // Must run before the fully upgraded attributes are skipped: they still take up a row, and
        // later rows would otherwise be numbered too low.
        offer.row = rowsSoFar[offer.OwnerKey()]++;
        screen.levels[offer.Key()] = offer.level;
        // Level 3 of 10 adds 7 to levelsLeft. A missing maxLevel counts as 0, and the clamp keeps
        // such an entry from lowering the total.
        const int levelsToGo = std::max(0, upgrade.value("maxLevel", 0) - offer.level);
        screen.levelsLeft += levelsToGo;
        if (levelsToGo == 0)
            continue;
        // Levels of an unbought machine count in levelsLeft but are not offered. Egg collection
        // has no machine to buy first.
        if (offer.owner == EGG_COLLECT || screen.IsBought(offer.OwnerKey()))
            screen.offers.push_back(std::move(offer));
    }
}

}  // namespace

BotScreen BotScreen::Read(const json& state)
{
    BotScreen screen;
    screen.frame = state.value("frame", 0L);
    screen.gold = Number(Member(state, "gold"));
    screen.income = Number(Member(state, "totalPerSecondIncome"));
    for (const json& window : Member(state, "windows"))
        screen.windows.push_back(window.get<std::string>());
    for (const auto& [path, pressable] : Member(state, "buttons").items())
        screen.buttons[path] = pressable.get<bool>();
    for (const auto& [path, text] : Member(state, "texts").items())
        if (text.is_string())
            screen.texts[path] = text.get<std::string>();
    const json& onScreen = Member(state, "onScreen");
    for (const json& hint : Member(onScreen, "upgradeButtons")) {
        screen.upgradeHints[hint.value("type", "") + " " + std::to_string(hint.value("id", 0))] = hint.value("path", "");
        // Hints are entered among the buttons too, so CanPress answers for their paths as well.
        screen.buttons[hint.value("path", "")] = hint.value("pressable", false);
    }
    const json& factories = Member(state, "factories");
    // hasFactory stays false here, which keeps EverythingBought from being true just because both
    // counts are 0.
    if (!factories.is_array() || factories.empty())
        return screen;
    const json& factory = factories[0];
    screen.hasFactory = true;
    // Set before ReadUpgrades, which uses it as the owner id of the egg collection attributes.
    screen.factoryId = factory.value("id", 1);
    screen.coin = Number(Member(factory, "coin"));
    screen.factoryIncome = Number(Member(factory, "perSecondIncome"));
    ReadMachines(factory, onScreen, screen);
    ReadUpgrades(factory, screen);
    return screen;
}

bool BotScreen::IsOpen(const std::string& window) const
{
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

bool BotScreen::CanPress(const std::string& path) const
{
    // A path that is not on the screen counts as not pressable.
    const auto it = buttons.find(path);
    return it != buttons.end() && it->second;
}

std::optional<BotOffer> BotScreen::FindOffer(const std::string& key) const
{
    for (const BotOffer& offer : offers)
        if (offer.Key() == key)
            return offer;
    return std::nullopt;
}

bool BotScreen::IsBought(const std::string& machineKey) const
{
    return std::find(machinesBought.begin(), machinesBought.end(), machineKey) != machinesBought.end();
}

const BotOffer* BotScreen::Cheapest() const
{
    const BotOffer* best = nullptr;
    for (const BotOffer& offer : offers)
        if (!best || offer.price < best->price)
            best = &offer;
    return best;
}

// Expects the bare kind (BotOffer::owner), not the owner key: "EggProcessing 2" matches nothing
// and gives an empty name, as does any unknown owner.
std::string UpgradeWindowOf(const std::string& owner)
{
    if (owner == EGG_COLLECT)
        return "EggCollectionWindow";
    if (owner == "EggProcessing")
        return "EggProcessingWindow";
    if (owner == "EggWhiteProduct")
        return "EggWhiteProcessingWindow";
    if (owner == "EggYolkProduct")
        return "EggYolkProcessingWindow";
    return "";
}

}  // namespace driver
