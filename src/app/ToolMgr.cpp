/*
 * Shortens large amounts to a number with a unit suffix, and supplies clock text, interpolation,
 * random draws, curve points and delayed calls. An amount that reaches 10^unitCount is divided by
 * 1000 step by step, the count of divisions picks the suffix from the RefUnits table, and
 * FormatNumber writes what is left. The table's row count limits the divisions, so it must be
 * loaded before amounts are formatted with suffixes. The number text is built from decimal digits
 * and not by binary arithmetic, so rounding follows the digits a reader would see.
 */
#include "app/ToolMgr.h"

#include "app/CoDelegator.h"
#include "engine/core/FloatChars.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/motion/Routine.h"
#include "refdata/RefUnits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

namespace app {

namespace {

constexpr const char* INFINITY_TEXT = "∞";
constexpr const char* NEGATIVE_INFINITY_TEXT = "-∞";
// Dividing the largest double by 1000 reaches any positive threshold in far fewer steps; the cap only stops
// a threshold of zero (a unitCount below -323) from looping forever.
constexpr int MAX_SCALE_STEPS = 256;
// A double keeps 15 decimal digits faithfully. Cutting there hides binary noise: 0.1 + 0.2 is read
// as 0.300000000000000.
constexpr int SIGNIFICANT_DIGITS = 15;

struct Pattern {
    int decimals = 0;
    bool percent = false;
};

// Only these exact spellings are known; the leading "#" makes no difference to the result.
std::optional<Pattern> ReadPattern(std::string_view p)
{
    if (p == "#0" || p == "0")
        return Pattern{0, false};
    if (p == "#0.0" || p == "0.0")
        return Pattern{1, false};
    if (p == "#0.00" || p == "0.00")
        return Pattern{2, false};
    if (p == "0%" || p == "#0%")
        return Pattern{0, true};
    return std::nullopt;
}

// The value's 15 significant digits and the power of ten of the first one: 1234.5 gives "123450000000000", 3.
struct Significant {
    bool negative = false;
    std::array<char, SIGNIFICANT_DIGITS> digits{};
    int exponent = 0;
};

// The value must be finite: the parsing relies on the "e" of the scientific form, which "inf" and
// "nan" do not have.
Significant SignificantDigitsOf(double value)
{
    // to_chars is locale independent: "-d.dddddddddddddde+XX".
    std::array<char, 40> buf{};
    const auto written = engine::chars::ToChars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific,
                                       SIGNIFICANT_DIGITS - 1);
    std::string_view s(buf.data(), static_cast<size_t>(written.ptr - buf.data()));
    Significant out;
    if (s.front() == '-') {
        out.negative = true;
        s.remove_prefix(1);
    }
    out.digits[0] = s[0];
    // The + 1 skips the decimal point after the first digit.
    for (int i = 1; i < SIGNIFICANT_DIGITS; ++i)
        out.digits[static_cast<size_t>(i)] = s[static_cast<size_t>(i) + 1];
    std::string_view exponent = s.substr(s.find('e') + 1);
    // from_chars accepts a leading minus but not a plus.
    if (exponent.front() == '+')
        exponent.remove_prefix(1);
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), out.exponent);
    return out;
}

// Fixed-point text with `decimals` digits, rounding half away from zero on the 15 significant digits.
// `shift` multiplies by a power of ten first (2 for percent), exactly, on the digits.
std::string FormatFixed(double value, int decimals, int shift)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? INFINITY_TEXT : NEGATIVE_INFINITY_TEXT;

    const Significant sig = SignificantDigitsOf(value);
    const int exponent = sig.exponent + shift;
    // kept[j] has the place value 10^(point - 1 - j).
    int point = exponent + 1;
    // How many significant digits survive the rounding. 1234.5 with one decimal has point 4 and
    // keeps 5. A negative count means the value is too small to reach even the rounding digit, and
    // the result is zero.
    const int keep = point + decimals;
    std::string kept;
    if (value != 0.0 && keep >= 0) {
        kept.assign(sig.digits.data(), static_cast<size_t>(std::min(keep, SIGNIFICANT_DIGITS)));
        // The first dropped digit decides. 2.675 with two decimals keeps "267", sees a 5 and
        // becomes 2.68, although the stored double lies slightly below 2.675.
        if (keep < SIGNIFICANT_DIGITS && sig.digits[static_cast<size_t>(keep)] >= '5') {
            size_t pos = kept.size();
            while (pos > 0 && kept[pos - 1] == '9')
                kept[--pos] = '0';
            // The carry ran through all kept digits, or none were kept. 9.96 with one decimal goes
            // from "99" to "00" to "100" while point moves from 1 to 2, giving "10.0". 0.05 with
            // one decimal keeps nothing, gains a "1" and gives "0.1".
            if (pos == 0) {
                kept.insert(kept.begin(), '1');
                ++point;
            } else {
                ++kept[pos - 1];
            }
        }
    }
    // Tested after rounding, so -0.4 without decimals gives "0" and not "-0".
    const bool isZero = kept.find_first_not_of('0') == std::string::npos;

    // Places outside the kept digits read as zero: those before them are the zeros after the point
    // in "0.05", those after them fill up numbers longer than 15 digits.
    auto digitAt = [&](int j) { return j >= 0 && j < static_cast<int>(kept.size()) ? kept[static_cast<size_t>(j)] : '0'; };
    std::string text;
    if (sig.negative && !isZero)
        text += '-';
    if (point <= 0 || isZero) {
        text += '0';
    } else {
        for (int j = 0; j < point; ++j)
            text += digitAt(j);
    }
    if (decimals > 0) {
        text += '.';
        for (int j = point; j < point + decimals; ++j)
            text += isZero ? '0' : digitAt(j);
    }
    return text;
}

// Powers up to 10^22 are exact in a double, so the table keeps thresholds exact whatever precision
// pow has.
double PowerOfTen(int exponent)
{
    static constexpr std::array<double, 23> exact = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (exponent >= 0 && exponent < static_cast<int>(exact.size()))
        return exact[static_cast<size_t>(exponent)];
    return std::pow(10.0, exponent);
}

// How many times an amount may be divided by 1000: once per suffix of the unit table, whose last row only
// closes it. Scaling further would drop the suffix and show 10^12 as "1" beside the 1 of 10^0.
int SuffixSteps()
{
    // Fewer than two rows hold no suffix, and testing for that first keeps rows - 1 from wrapping
    // around on an empty table.
    const size_t rows = refdata::RefUnits::cacheMap.size();
    return rows < 2 ? 0 : static_cast<int>(std::min<size_t>(rows - 1, MAX_SCALE_STEPS));
}

// Divides by 1000 while the amount is at least `threshold` (at least once), at most `maxSteps` times; returns
// how many times.
int ScaleDown(double& num, double threshold, int maxSteps)
{
    // The first division ignores the threshold because callers have already tested it. With
    // maxSteps 0 the amount stays as it is and 0 is returned.
    int i = 0;
    while (i < maxSteps && (i == 0 || num >= threshold)) {
        num /= 1000.0;
        ++i;
    }
    return i;
}

// Drops trailing zeros of a decimal text, and the point when nothing is left after it; the first
// character always stays.
void StripTrailingZeros(std::string& text)
{
    // "1.50" becomes "1.5" and "2.00" becomes "2". The text must not be empty and must contain a
    // point: "100" would shrink to "1", which is why ACNum leaves whole-number text out.
    size_t len = text.size();
    for (size_t p = text.size() - 1; p >= 1; --p) {
        const char c = text[p];
        if (c < '0' || c > '9') {
            --len;
            break;
        }
        if (c != '0')
            break;
        --len;
    }
    text.resize(len);
}

// The parameters are taken by value so that they live in the coroutine's frame; references could
// dangle once the caller has returned during the wait.
engine::Routine DelayRoutine(engine::Action callBack, float delayTime)
{
    co_await engine::Wait(delayTime);
    if (callBack)
        callBack();
}

}  // namespace

std::string FormatNumber(double value, std::string_view pattern)
{
    auto parsed = ReadPattern(pattern);
    if (!parsed) {
        engine::LogError("FormatNumber: unknown pattern \"" + std::string(pattern) + "\", using \"#0\"");
        parsed = Pattern{};
    }
    // For percent the digits shift by two places before rounding: 0.256 gives "26%". NaN and the
    // infinities get no percent sign.
    std::string text = FormatFixed(value, parsed->decimals, parsed->percent ? 2 : 0);
    if (parsed->percent && std::isfinite(value))
        text += '%';
    return text;
}

std::string ToolMgr::ACNum(double num, bool getFloat, int unitCount) const
{
    if (std::isnan(num))
        return "0";
    const double threshold = PowerOfTen(unitCount);
    // Amounts below the threshold, negative ones included, are written in full without a suffix.
    if (!(num >= threshold))
        return FormatNumber(num, getFloat ? "#0.0" : "#0");
    if (std::isinf(num))
        return INFINITY_TEXT;

    // ScaleDown changes num in place, so the full amount is kept for the error report.
    const double amount = num;
    const int i = ScaleDown(num, threshold, SuffixSteps());
    // Still at the threshold after all allowed steps means that the table has run out of suffixes.
    if (num >= threshold)
        ReportShortUnitTable(amount);
    // No division took place because the table holds no suffix, so the amount is written plainly.
    if (i == 0)
        return FormatNumber(num, getFloat ? "#0.0" : "#0");
    std::string_view format = "#0";
    // Below 100 two decimals are shown, above that one at most. With unitCount 3, 1234567 is
    // divided twice to 1.234567 and gives "1.23" with the second suffix.
    if (num < 100) {
        format = "#0.00";
    } else {
        // The first decimal is cut, not rounded: 250.07 has d = 0 and shows "250". 250.96 has d =
        // 9, rounds to "251.0" and is stripped to "251".
        const int d = static_cast<int>((num - std::trunc(num)) * 10);
        if (d > 0)
            format = "#0.0";
    }
    std::string text = FormatNumber(num, format);
    if (format != "#0")
        StripTrailingZeros(text);
    return text + GetUnit(i);
}

// Rounds to a whole number at every size: 2600 with unitCount 3 becomes 2.6 and shows "3" with the
// first suffix. An unscaled amount keeps i at 0, for which GetUnit returns nothing.
std::string ToolMgr::ACNumToRound(double num, int unitCount) const
{
    if (std::isnan(num))
        return "0";
    const double threshold = PowerOfTen(unitCount);
    int i = 0;
    if (num >= threshold) {
        if (std::isinf(num))
            return INFINITY_TEXT;
        const double amount = num;
        i = ScaleDown(num, threshold, SuffixSteps());
        if (num >= threshold)
            ReportShortUnitTable(amount);
    }
    return FormatNumber(num, "0") + GetUnit(i);
}

void ToolMgr::ReportShortUnitTable(double amount) const
{
    const size_t rows = refdata::RefUnits::cacheMap.size();
    // Remembering the row count logs a short table once instead of on every amount; a table of
    // another size that is still too short is reported again.
    if (reportedUnitRows == rows)
        return;
    reportedUnitRows = rows;
    engine::LogError("The money suffix table refdata/units has " + std::to_string(rows) + " rows, too few for " +
                     FormatNumber(amount, "#0") +
                     ": larger amounts keep the last suffix (add a row per suffix, and one more to close the table)");
}

std::string ToolMgr::GetUnit(int Units) const
{
    if (Units < 1)
        return {};
    // The last row only closes the table: suffixes run to row n - 2, reached at Units = n - 1.
    if (static_cast<size_t>(Units) < refdata::RefUnits::cacheMap.size()) {
        const refdata::RefUnits* unit = refdata::RefUnits::GetRef(Units - 1);
        return unit ? unit->Part : std::string();
    }
    return {};
}

std::string ToolMgr::GetNumToUnit(double num) const
{
    // The comparison is strict, so exactly 1000 has no suffix here, while ACNum with unitCount 3
    // scales it. NaN fails the test and also gives an empty text.
    if (!(num > 1000))
        return {};
    const int maxSteps = SuffixSteps();
    // The loop divides once even when maxSteps is 0; GetUnit(1) is then past the table and returns
    // an empty text.
    int i = 0;
    do {
        num /= 1000;
        ++i;
    } while (num > 1000 && i < maxSteps);
    return GetUnit(i);
}

std::string ToolMgr::GetTimeDesc(float _second, bool containZero) const
{
    if (_second == 0 && !containZero)
        return "--:--";
    // Converting a float outside the int range is undefined, hence the limits first. NaN leaves s
    // at 0 and shows "00:00". Fractions are cut: 125.9 gives "02:05". Minutes do not roll over
    // into hours, so 3661 gives "61:01".
    int s = 0;
    if (_second >= static_cast<float>(INT_MAX))
        s = INT_MAX;
    else if (_second <= static_cast<float>(INT_MIN))
        s = INT_MIN;
    else if (!std::isnan(_second))
        s = static_cast<int>(_second);
    const int m = s / 60;
    const int r = s - 60 * m;
    const std::string minutes = (s < 600 ? "0" : "") + std::to_string(m);
    const std::string seconds = (r < 10 ? "0" : "") + std::to_string(r);
    return minutes + ":" + seconds;
}

void ToolMgr::DelayCallBack(engine::Action callBack, float delayTime)
{
    CoDelegator::Coroutine(DelayRoutine(std::move(callBack), delayTime));
}

// The step is cut towards zero, so the result leans towards a: from 0 to 10 at 0.25 gives 2, from
// 10 to 0 gives 8. A NaN t returns a.
long ToolMgr::Lerp(long a, long b, float t)
{
    if (t <= 0)
        return a;
    if (t >= 1 || std::isnan(t))
        return t >= 1 ? b : a;
    // The difference may not fit in a long; the result always lies between a and b.
    const float diff = static_cast<float>(static_cast<long double>(b) - static_cast<long double>(a));
    const long double stepped = static_cast<long double>(a) + std::trunc(static_cast<long double>(diff * t));
    const long double lo = static_cast<long double>(std::min(a, b));
    const long double hi = static_cast<long double>(std::max(a, b));
    return static_cast<long>(std::clamp(stepped, lo, hi));
}

int ToolMgr::Lerp(int a, int b, float t)
{
    if (t <= 0)
        return a;
    if (t >= 1 || std::isnan(t))
        return t >= 1 ? b : a;
    // Subtracted as long long because two ints can lie further apart than an int holds. The float
    // difference may be rounded, so the result is clamped between a and b.
    const float diff = static_cast<float>(static_cast<long long>(b) - static_cast<long long>(a));
    const double stepped = static_cast<double>(a) + std::trunc(static_cast<double>(diff * t));
    return static_cast<int>(std::clamp(stepped, static_cast<double>(std::min(a, b)), static_cast<double>(std::max(a, b))));
}

// The first two entries are the lowest and highest result, both included; later entries are
// ignored. A single entry is returned as it is.
int ToolMgr::RandomRange(const std::vector<int>& list) const
{
    if (list.empty()) {
        engine::LogError("getrandom list is null");
        return 0;
    }
    if (list.size() == 1)
        return list[0];
    return RangeWithMax(list[0], list[1]);
}

int ToolMgr::Range(int min, int max) const { return engine::Random::Range(min, max); }

int ToolMgr::RangeWithMax(int min, int max) const
{
    // Range leaves out its upper bound, so one is added to include max. For the full int range, a
    // 32-bit draw is shifted instead: 0 becomes the smallest int and 4294967295 the largest.
    if (max < std::numeric_limits<int>::max())
        return engine::Random::Range(min, max + 1);
    // max + 1 does not fit: draw from [min - 1, max) and shift up.
    if (min == std::numeric_limits<int>::min())
        return static_cast<int>(static_cast<long long>(engine::Random::NextU32()) + min);
    return engine::Random::Range(min - 1, max) + 1;
}

bool ToolMgr::RangeTrueOrFalse() const { return engine::Random::Value() >= 0.5f; }

// A quadratic Bezier curve: the three weights add up to 1, and at t = 0.5 they are 0.25, 0.5 and
// 0.25. The curve bends towards mid without generally passing through it.
engine::Vec3 ToolMgr::GetPoint(engine::Vec3 start, engine::Vec3 mid, engine::Vec3 end, float t)
{
    const float u = 1.0f - t;
    return start * (u * u) + mid * (2.0f * u * t) + end * (t * t);
}

std::vector<engine::Vec3> ToolMgr::Bezier(engine::Vec3 start, engine::Vec3 mid, engine::Vec3 end, int vertexCount)
{
    std::vector<engine::Vec3> points;
    if (vertexCount <= 0)
        return points;
    points.reserve(static_cast<size_t>(vertexCount));
    for (int k = 0; k < vertexCount; ++k)
        points.push_back(GetPoint(start, mid, end, static_cast<float>(k) / static_cast<float>(vertexCount)));
    // t is k / vertexCount and stays below 1, so the last point is set to end. Four points use t =
    // 0, 0.25 and 0.5, then end; a single point is end itself.
    points.back() = end;
    return points;
}

}  // namespace app
