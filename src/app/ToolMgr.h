#pragma once

#include "app/Singleton.h"

#include <functional>
#include <string>
#include <vector>

namespace app {

// Number and time texts, delayed calls, interpolation and random picks.
class ToolMgr : public Singleton<ToolMgr> {
public:
    // The money text of every amount the player sees: "999", "1.5K", "12.34K", "2.5M".
    std::string ACNum(double num, bool getFloat, int unitCount) const;
    std::string ACNumToRound(double num, int unitCount) const;
    std::string GetUnit(int Units) const;
    std::string GetNumToUnit(double num) const;
    // "mm:ss"; "--:--" for 0 unless containZero.
    std::string GetTimeDesc(float _second, bool containZero) const;
    // Calls `callBack` after `delayTime` seconds of scaled game time, on the routine runner.
    void DelayCallBack(std::function<void()> callBack, float delayTime);
    static long Lerp(long a, long b, float t);
    static int Lerp(int a, int b, float t);

    int RandomRange(const std::vector<int>& list) const;
    int Range(int min, int max) const;          // [min, max)
    int RangeWithMax(int min, int max) const;   // [min, max]
    bool RangeTrueOrFalse() const;
};

// Invariant-culture number patterns: "#0", "#0.0", "#0.00" (and "0" as "#0"), rounding half away from zero on
// the value's 15 significant digits, so 1.005 with two decimals reads 1.01. "0%" multiplies by 100 first.
std::string FormatNumber(double value, std::string_view pattern);

}  // namespace app
