#include "windows/CoinFlight.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>

namespace windows {

namespace {

// How far a coin's curve bows out, as a share of the way: alternating sides, a different depth for each coin
// of a throw, so a throw reads as a spray and not as one coin.
constexpr float BOW[CoinFlight::COINS_PER_THROW] = {0.22f, -0.16f, 0.1f, -0.25f, 0.18f, -0.07f};

engine::Vec2 Bezier(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, float t)
{
    const float u = 1.0f - t;
    return a * (u * u) + b * (2.0f * u * t) + c * (t * t);
}

}  // namespace

CoinFlight::CoinFlight(engine::Transform& coinsNode, const engine::Transform* fromNode, const engine::Transform* toNode)
    : root(coinsNode), from(fromNode), to(toNode)
{
    for (engine::Transform* child : root.Children()) {
        Coin coin;
        coin.go = child->gameObject;
        coins.push_back(coin);
        child->gameObject->SetActive(false);
    }
}

int CoinFlight::Flying() const
{
    return static_cast<int>(std::count_if(coins.begin(), coins.end(), [](const Coin& c) { return c.flying; }));
}

CoinFlight::Coin* CoinFlight::FreeCoin()
{
    for (Coin& c : coins)
        if (!c.flying)
            return &c;
    return nullptr;
}

std::optional<engine::Vec2> CoinFlight::LocalCentre(const engine::Transform& node) const
{
    const auto frame = engine::UiFrameOf(node);
    const auto space = engine::UiFrameOf(root);
    if (!frame || !space)
        return std::nullopt;
    // Back through the coins' node's frame: a coin with centred anchors stands at its rectangle's centre plus
    // its local position.
    const engine::Vec3 canvas = frame->ToCanvasSpace(frame->rect.Center());
    const engine::Vec3 inside = space->rotation.Inverse().Rotate(canvas - space->position);
    const engine::Vec2 centre = space->rect.Center();
    return engine::Vec2{inside.x / space->scale.x - centre.x, inside.y / space->scale.y - centre.y};
}

void CoinFlight::Throw()
{
    if (coins.empty() || !from || !to)
        return;
    const auto start = LocalCentre(*from);
    const auto end = LocalCentre(*to);
    if (!start || !end)
        return;
    const engine::Vec2 way = *end - *start;
    const engine::Vec2 across{-way.y, way.x};
    for (int i = 0; i < COINS_PER_THROW; ++i) {
        Coin* free = FreeCoin();
        if (!free)
            return;
        Coin& coin = *free;
        coin.flying = true;
        coin.wait = STAGGER * static_cast<float>(i);
        coin.elapsed = 0.0f;
        coin.start = *start;
        coin.end = *end;
        coin.bend = (*start + *end) * 0.5f + across * BOW[thrown++ % COINS_PER_THROW];
        coin.go->SetActive(coin.wait <= 0.0f);
        Place(coin, 0.0f);
    }
}

void CoinFlight::Place(Coin& coin, float t) const
{
    const float eased = t * t * (3.0f - 2.0f * t);   // smooth start and landing
    const engine::Vec2 at = Bezier(coin.start, coin.bend, coin.end, eased);
    engine::Transform& node = coin.go->transform;
    node.SetLocalPosition({at.x, at.y, 0.0f});
    // A coin swells as it rises out of the button and shrinks into the bar.
    const float size = 0.8f + 0.5f * 4.0f * t * (1.0f - t);
    node.SetLocalScale({size, size, 1.0f});
}

void CoinFlight::Step(float seconds)
{
    for (Coin& coin : coins) {
        if (!coin.flying)
            continue;
        float flown = seconds;
        if (coin.wait > 0.0f) {
            coin.wait -= seconds;
            if (coin.wait > 0.0f)
                continue;
            flown = -coin.wait;   // the part of the step after it left
            coin.wait = 0.0f;
            coin.go->SetActive(true);
        }
        coin.elapsed += flown;
        const float t = std::min(coin.elapsed / FLIGHT_TIME, 1.0f);
        Place(coin, t);
        if (t >= 1.0f) {
            coin.flying = false;
            coin.go->SetActive(false);
        }
    }
}

}  // namespace windows
