/*
 * Feeds a run of wheel deltas to one WheelNotchShare and compares the whole notches it returns,
 * event by event, with an expected list. The remainder lives in the share object between calls, so
 * the order of the deltas matters. A second test checks the cap for plain integers, which keeps no
 * state.
 */
#include "engine/backend/WheelNotchShare.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <vector>

namespace {

using engine::WheelNotchShare;

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr int CAP = WheelNotchShare::MAX_NOTCHES_PER_EVENT;

struct ShareCase {
    const char* name;
    std::vector<double> deltas;   // one wheel event each, in notches
    std::vector<int> notches;     // what each event hands the input feed
};

void PrintTo(const ShareCase& c, std::ostream* out) { *out << c.name; }

class WheelShare : public ::testing::TestWithParam<ShareCase> {};

TEST_P(WheelShare, GivesWholeNotchesAndCarriesTheRest)
{
    WheelNotchShare share;
    std::vector<int> got;
    // A new share per event would lose the remainder: 0.4, 0.4, 0.4 gives 0, 0, 1 because the
    // third sum is 1.2, and the 0.2 left over then takes the -0.3 without reaching a backward
    // notch.
    for (const double delta : GetParam().deltas)
        got.push_back(share.Add(delta));
    EXPECT_EQ(got, GetParam().notches);
}

INSTANTIATE_TEST_SUITE_P(Deltas, WheelShare, ::testing::Values(
    ShareCase{"OneMouseNotchEachWay", {1.0, -1.0}, {1, -1}},
    ShareCase{"TouchpadStepsAddUp", {0.4, 0.4, 0.4, -0.3}, {0, 0, 1, 0}},
    ShareCase{"ABackwardStepEatsTheCarriedShare", {0.7, -0.4, 0.6}, {0, 0, 0}},
    ShareCase{"SeveralNotchesInOneEvent", {2.5, 0.5}, {2, 1}},
    // 1e20 pixels is 1e18 notches: the cast gave the most negative int (full zoom in, whichever way) and
    // the share kept 1e18 for every later event.
    ShareCase{"AHugeDeltaTowardsThePlayerIsCappedAndDrains", {1e18, 1.0, 0.5, 0.5}, {CAP, 1, 0, 1}},
    ShareCase{"AHugeDeltaAwayIsCappedAndDrains", {-1e18, -1.0, 1.0}, {-CAP, -1, 1}},
    ShareCase{"TheLargestDoubles", {1.7e308, -1.7e308}, {CAP, -CAP}},
    ShareCase{"InfinityAndNaNAreDropped", {INF, -INF, NOT_A_NUMBER, 1.0}, {0, 0, 0, 1}},
    ShareCase{"NaNKeepsWhatWasCarried", {0.6, NOT_A_NUMBER, 0.6}, {0, 0, 1}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(WheelNotchCap, KeepsAnyIntWithinTheCap)
{
    struct Case { int notches; int capped; };
    // The smallest int has no positive counterpart, so code that negated it before comparing would
    // overflow.
    const Case cases[] = {{0, 0}, {3, 3}, {-CAP, -CAP}, {CAP + 1, CAP}, {std::numeric_limits<int>::min(), -CAP},
                          {std::numeric_limits<int>::max(), CAP}};
    for (const Case& c : cases)
        EXPECT_EQ(engine::CapWheelNotches(c.notches), c.capped) << c.notches;
}

}  // namespace
