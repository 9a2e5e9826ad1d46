#pragma once

#include "app/Singleton.h"
#include "engine/core/InlineFunction.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/SystemLanguage.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class Camera;
}

namespace app {

// Number and time texts, delayed calls, interpolation and random picks.
class ToolMgr : public Singleton<ToolMgr> {
public:
    // The money text of every amount the player sees: "999", "1.5K", "12.34K", "2.5M". Amounts below
    // 10^unitCount (negative ones too) are whole numbers without a suffix. A not-a-number amount reads "0" and an
    // infinite one "∞" ("-∞" below zero), so a broken amount shows as broken instead of hanging the scaling loop.
    // Amounts are scaled no further than the unit table has suffixes: with rows K, M and a closing row,
    // 10^9 reads "1000M", and an empty table shows every amount whole. An amount beyond the table logs one
    // error (once per table size) naming the table and the fix.
    std::string ACNum(double num, bool getFloat, int unitCount) const;
    std::string ACNumToRound(double num, int unitCount) const;
    std::string GetUnit(int Units) const;
    std::string GetNumToUnit(double num) const;
    // "mm:ss"; "--:--" for 0 unless containZero.
    std::string GetTimeDesc(float _second, bool containZero) const;
    // Calls `callBack` after `delayTime` seconds of scaled game time, on the routine runner.
    void DelayCallBack(engine::Action callBack, float delayTime);
    static long Lerp(long a, long b, float t);
    static int Lerp(int a, int b, float t);

    int RandomRange(const std::vector<int>& list) const;
    int Range(int min, int max) const;          // [min, max)
    int RangeWithMax(int min, int max) const;   // [min, max]
    bool RangeTrueOrFalse() const;

    // Quadratic Bezier point at t; Bezier gives vertexCount points from t = 0 with the last one put on `end`.
    static engine::Vec3 GetPoint(engine::Vec3 start, engine::Vec3 mid, engine::Vec3 end, float t);
    static std::vector<engine::Vec3> Bezier(engine::Vec3 start, engine::Vec3 mid, engine::Vec3 end, int vertexCount);

    // The helpers below serve the starter features; the factory game calls none of them.

    // A random element taken out of `list` (the others keep their order); nothing for an empty list, after
    // logging "getrandom list is null".
    template <class T>
    std::optional<T> RandomAndRemove(std::vector<T>& list) const;
    // An element drawn with the chance of its weight: `weights[i]` belongs to `list[i]`, elements beyond the
    // shorter of the two take no part, and a weight below 0 counts as 0. Nothing when no weight is above 0.
    template <class T>
    std::optional<T> RandomWithWeight(const std::vector<T>& list, const std::vector<int>& weights) const;

    // `count` points on the circle of radius `r` around `center` (in its x-y plane, z kept), from the top
    // clockwise: at a degrees, (center.x + r sin a, center.y + r cos a). None for a count below 1.
    static std::vector<engine::Vec3> GetCirclePoint(engine::Vec3 center, float r, int count);
    // `pos1` turned by `angle` degrees around `centerPos`: about the y axis when `yAxis`, else about the z axis.
    static engine::Vec3 GetRotPos(engine::Vec3 pos1, engine::Vec3 centerPos, float angle, bool yAxis);
    // Where the pick ray from screen point `pos` (pixels, origin bottom left) first meets a collider of layer
    // `layerName` within `RAY_DIS`; nothing without a hit, a camera or a layer of that name.
    static std::optional<engine::Vec3> RayToPoint(engine::Vec2 pos, float RAY_DIS, std::string_view layerName,
                                                  const engine::Camera* camera);
    // "RRGGBB" in upper-case hex, each channel clamped to 0..1 and rounded; alpha is left out.
    static std::string ColorToHex(engine::Graphic::Color color);
    // The colour of "RRGGBB", "RRGGBBAA", "RGB" or "RGBA" hex text, with or without a leading "#"; any other
    // text logs "Hex " + hex + " is not a colour" and gives opaque white.
    static engine::Graphic::Color HexToColor(std::string_view hex);
    // The language's own name for itself, for the fifteen languages the language switch offers; "English"
    // for any other.
    static std::string GetLangDesc(engine::SystemLanguage lang);
    // The length in seconds of the animator's clip named `clipName` (the last part of its asset path); 0 for
    // a clip it has not, or no animator.
    static float GetAnimatorClipTime(const engine::Animator* anim, std::string_view clipName);
    // The platform's rating prompt. No build of this game has a native one, so the request is logged only.
    void ShowRate() const;

private:
    void ReportShortUnitTable(double amount) const;

    // The unit table's row count when an amount last outgrew it: one error per table, not one per label.
    mutable size_t reportedUnitRows = SIZE_MAX;
};

template <class T>
std::optional<T> ToolMgr::RandomAndRemove(std::vector<T>& list) const
{
    if (list.empty()) {
        engine::LogError("getrandom list is null");
        return std::nullopt;
    }
    const auto index = static_cast<std::ptrdiff_t>(Range(0, static_cast<int>(list.size())));
    T picked = std::move(list[static_cast<size_t>(index)]);
    list.erase(list.begin() + index);
    return picked;
}

template <class T>
std::optional<T> ToolMgr::RandomWithWeight(const std::vector<T>& list, const std::vector<int>& weights) const
{
    const size_t count = std::min(list.size(), weights.size());
    std::uint64_t total = 0;
    for (size_t i = 0; i < count; ++i)
        total += static_cast<std::uint64_t>(std::max(weights[i], 0));
    if (total == 0)
        return std::nullopt;
    // Two draws make 64 random bits: a total beyond the int range is still drawn from evenly enough.
    const std::uint64_t bits = (static_cast<std::uint64_t>(engine::Random::NextU32()) << 32) | engine::Random::NextU32();
    std::uint64_t ticket = bits % total;
    for (size_t i = 0; i < count; ++i) {
        const auto weight = static_cast<std::uint64_t>(std::max(weights[i], 0));
        if (ticket < weight)
            return list[i];
        ticket -= weight;
    }
    return std::nullopt;   // not reached: the tickets add up to `total`
}

// Invariant-culture number patterns: "#0", "#0.0", "#0.00" (and "0" as "#0"), rounding half away from zero on
// the value's 15 significant digits, so 1.005 with two decimals reads 1.01. "0%" multiplies by 100 first.
// No group separators; a result that rounds to zero has no minus sign. Not-a-number reads "NaN", infinities
// "∞" and "-∞". Any other pattern logs an error and formats as "#0".
std::string FormatNumber(double value, std::string_view pattern);

}  // namespace app
