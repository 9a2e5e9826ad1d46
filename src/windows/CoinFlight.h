#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}

namespace windows {

// Coins thrown from the collect button to the money bar when the factory's coin is collected. The coins are
// the children of one node of the window (each a small coin image), hidden until thrown and hidden again
// when they land: the same few flight after flight, so nothing is made or allocated once the window is built.
// Each flies its own curve, bowing out to one side or the other, and they leave one after another. A throw
// while coins are still in the air throws those that are free; a coin in the air always lands.
class CoinFlight {
public:
    static constexpr int COINS_PER_THROW = 6;
    static constexpr float FLIGHT_TIME = 0.45f;   // seconds of one coin's flight
    static constexpr float STAGGER = 0.04f;       // seconds between two coins leaving

    // `coins` holds the coin images; `from` and `to` are where they leave and land.
    CoinFlight(engine::Transform& coins, const engine::Transform* from, const engine::Transform* to);

    void Throw();
    // Advances every coin in the air by `seconds` (real time).
    void Step(float seconds);

    int Flying() const;
    int PoolSize() const { return static_cast<int>(coins.size()); }

private:
    struct Coin {
        engine::GameObject* go = nullptr;
        bool flying = false;
        float wait = 0.0f;      // before it leaves
        float elapsed = 0.0f;   // since it left
        engine::Vec2 start, bend, end;   // local to the coins' node
    };

    Coin* FreeCoin();
    // The centre of `node` in the coins' node's own units, or nothing outside a canvas.
    std::optional<engine::Vec2> LocalCentre(const engine::Transform& node) const;
    void Place(Coin& coin, float t) const;

    engine::Transform& root;
    const engine::Transform* from;
    const engine::Transform* to;
    std::vector<Coin> coins;
    int thrown = 0;   // coins thrown so far: picks each coin's side of the curve
};

}  // namespace windows
