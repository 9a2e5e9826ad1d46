#pragma once

#include "app/Singleton.h"
#include "engine/core/InlineFunction.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

private:
    void ReportShortUnitTable(double amount) const;

    // The unit table's row count when an amount last outgrew it: one error per table, not one per label.
    mutable size_t reportedUnitRows = SIZE_MAX;
};

// Invariant-culture number patterns: "#0", "#0.0", "#0.00" (and "0" as "#0"), rounding half away from zero on
// the value's 15 significant digits, so 1.005 with two decimals reads 1.01. "0%" multiplies by 100 first.
// No group separators; a result that rounds to zero has no minus sign. Not-a-number reads "NaN", infinities
// "∞" and "-∞". Any other pattern logs an error and formats as "#0".
std::string FormatNumber(double value, std::string_view pattern);

}  // namespace app
