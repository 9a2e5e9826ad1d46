#pragma once

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace driver {

// One purchase a player can see: a machine behind a shown buy button, or the next level of an attribute of a
// bought machine. `owner` is the machine whose upgrade window lists the attribute ("EggCollect" for the egg
// collection line) and `row` the attribute's row in that window.
struct BotOffer {
    enum class Kind { Machine, Upgrade } kind = Kind::Machine;
    std::string type;   // the machine kind, or the attribute
    int id = 0;
    int level = 0;      // an upgrade's current level; 0 for a machine
    double price = 0.0;
    std::string owner;
    int ownerId = 0;
    int row = 0;
    std::string buyPath;   // a machine's buy button

    // "HenRoost 2", "NumberOfEggs 1": names the offer across levels.
    std::string Key() const { return type + " " + std::to_string(id); }
    // The owner's name as the milestones and upgrade hints name it: "EggProcessing 2".
    std::string OwnerKey() const { return owner + " " + std::to_string(ownerId); }
};

// What the bot reads from the state report: the player's screen in words. It holds no more than a player can
// see or work out from what is shown (prices, levels, the income figure, open windows, shown buttons).
struct BotScreen {
    long frame = 0;
    double gold = 0.0;
    double coin = 0.0;             // the current factory's coin, waiting for Collect
    double income = 0.0;           // the game's total income figure per second
    double factoryIncome = 0.0;    // the current factory's share of it
    std::vector<std::string> windows;
    // Every shown button of the open windows and every shown buy button and upgrade hint of the factory, by
    // path, and whether it can be pressed now.
    std::map<std::string, bool> buttons;
    std::map<std::string, std::string> texts;
    std::vector<BotOffer> offers;          // every purchase in sight, whether affordable or not
    std::map<std::string, std::string> upgradeHints;   // owner key -> the shown "UP" button's path
    int machinesLeft = 0;    // machines not bought yet, shown or not
    int levelsLeft = 0;      // attribute levels not bought yet, of every machine
    std::vector<std::string> machinesBought;   // "HenRoost 1", ...
    std::map<std::string, int> levels;         // every attribute's level by offer key, "NumberOfEggs 1"
    int factoryId = 1;
    bool hasFactory = false;   // false before the first frame has built the factory

    static BotScreen Read(const nlohmann::json& state);

    bool IsOpen(const std::string& window) const;
    bool CanPress(const std::string& path) const;
    std::optional<BotOffer> FindOffer(const std::string& key) const;
    bool IsBought(const std::string& machineKey) const;
    bool EverythingBought() const { return hasFactory && machinesLeft == 0 && levelsLeft == 0; }
    // The cheapest offer in sight, or null when there is none.
    const BotOffer* Cheapest() const;
};

// The upgrade window that lists an owner's attributes, by the owner's kind.
std::string UpgradeWindowOf(const std::string& owner);

}  // namespace driver
