/*
 * Drives tweens frame by frame in a test world and checks where the target stands after a known
 * time. A tween is made by a call in Tweens, shaped by chained setters, and advanced by the
 * world's runner after the components' Update. Path geometry and easing curves are also checked
 * directly, without a world. Much of the rest concerns lifetime: handles that are killed,
 * completions that change the set of running tweens, and targets destroyed under way. Expected
 * positions follow from distance, duration and ease, and a tween given no ease uses OutQuad.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/motion/Tween.h"
#include "engine/motion/TweenRunner.h"
#include "engine/scene/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Ease;
using engine::PathType;
using engine::Tween;
using engine::Vec3;
namespace Tweens = engine::Tweens;

constexpr float NEAR = 1e-4f;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = NEAR)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TweenTest : public testing_support::GameTest {
protected:
    // Declared before the reference below, which is initialized from it; members are initialized
    // in the order they are declared.
    engine::GameObject* object = world->CreateObject("mover");
    engine::Transform& target = object->transform;
};

// Three points one unit apart from the item's own position: two units of path.
const std::vector<Vec3> THREE_POINTS{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};

// The number is read as units per second when speedBased is set and as seconds otherwise. Both
// cases describe the same motion: 2 units at 2.5 units per second take 0.8 s.
struct PathTiming {
    const char* name;
    bool speedBased;
    float durationOrSpeed;
};

class TweenPathTiming : public TweenTest, public ::testing::WithParamInterface<PathTiming> {};

TEST_P(TweenPathTiming, ThreePointsOneUnitApartAtTwoAndAHalfUnitsPerSecondArriveAfterPointEightSeconds)
{
    bool arrived = false;
    Tweens::MovePath(target, THREE_POINTS, GetParam().durationOrSpeed, PathType::Linear, 10)
        .SetEase(Ease::Linear)
        .SetSpeedBased(GetParam().speedBased)
        .OnComplete([&] { arrived = true; });
    StepSeconds(0.4);
    ExpectNear(target.Position(), {1, 0, 0});   // the corner, half way along at constant speed
    Step(23);                                     // 47 frames: one short of 0.8 s
    EXPECT_FALSE(arrived);
    // One frame before the end, 2/48 of a unit is still to go, about 0.04, which is well clear of
    // the 0.01 limit.
    EXPECT_GT(Distance(target.Position(), {1, 1, 0}), 0.01f);
    Step(1);
    EXPECT_TRUE(arrived);
    ExpectNear(target.Position(), {1, 1, 0});
}

INSTANTIATE_TEST_SUITE_P(Ways, TweenPathTiming,
    ::testing::Values(PathTiming{"SpeedBased", true, 2.5f}, PathTiming{"Duration", false, 0.8f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TweenTest, PathStartsFromWhereTheTargetIsAtItsFirstStep)
{
    target.SetPosition({-1, 0, 0});
    // The target's own position is the start of the path without being listed: 1 unit leads to the
    // origin and 2 more go up. A third of the time covers a third of the 3 units, so the target is
    // at the origin after 0.5 s.
    Tweens::MovePath(target, {{0, 0, 0}, {0, 2, 0}}, 1.5f).SetEase(Ease::Linear);   // 3 units in 1.5 s
    StepSeconds(0.5);
    ExpectNear(target.Position(), {0, 0, 0});
    StepSeconds(1.0);
    ExpectNear(target.Position(), {0, 2, 0});
}

TEST_F(TweenTest, CatmullRomPathPassesThroughEveryPointAndCurvesBetweenThem)
{
    const std::vector<Vec3> points{{0, 0, 0}, {2, 0, 1}, {2, 2, 2}, {0, 3, 2}};
    Tweens::MovePath(target, points, 3.0f, PathType::CatmullRom, 10).SetEase(Ease::Linear);
    // Starts far above any real distance, so the first frame replaces it.
    std::vector<float> closest(points.size(), 1e9f);
    float farthestFromChord = 0.0f;   // between the first two points
    // 200 frames are more than the 180 the tween needs, so it has ended by the time the last point
    // is checked.
    for (int frame = 0; frame < 200; ++frame) {
        Step();
        const Vec3 p = target.Position();
        for (size_t i = 0; i < points.size(); ++i)
            closest[i] = std::min(closest[i], Distance(p, points[i]));
        const Vec3 chord = engine::Normalized(points[1] - points[0]);
        // Only positions beside the chord count: ahead of the first point and behind the second.
        // As the chord has length 1, the length of the cross product is the distance from its
        // line. A straight path would leave this at 0.
        if (Dot(p - points[0], chord) > 0.0f && Dot(p - points[1], chord) < 0.0f)
            farthestFromChord = std::max(farthestFromChord, Length(Cross(p - points[0], chord)));
    }
    // The path is a few units long and sampled every frame of 3 s: each point lies within one frame's step.
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_LT(closest[i], 0.05f) << "point " << i;
    ExpectNear(target.Position(), points.back());
    EXPECT_GT(farthestFromChord, 0.05f);
}

// A path tween lands on exactly the point its path's own lookup gives for the eased distance, frame after
// frame, as the cursor moves on one segment at a time, jumps several at once, or stays put (a frame of no
// time), across a segment of no length too.
struct PathStepCase {
    const char* name;
    PathType type;
    Ease ease;
};

class TweenPathSteps : public TweenTest, public ::testing::WithParamInterface<PathStepCase> {};

TEST_P(TweenPathSteps, LandExactlyOnThePathsOwnPointsWhileTheCursorMovesOn)
{
    const PathStepCase& c = GetParam();
    // The second point is given twice, which makes the segment of no length.
    const std::vector<Vec3> points{{1, 0, 0}, {1, 1, 0}, {1, 1, 0}, {3, 1, 1}, {4, 0, 2}};
    constexpr float duration = 1.3f;
    Tweens::MovePath(target, points, duration, c.type, 4).SetEase(c.ease);
    // Built from the origin, where the new target stands, so that it is the same path the tween
    // builds for itself.
    const engine::Path path = engine::Path::Build({0, 0, 0}, points, c.type, 4);
    std::size_t cursor = 0;
    // The runner's clock: seconds summed in double, the share of the duration taken in float.
    double elapsed = 0.0;
    for (int frame = 0; elapsed + 1e-6 < duration; ++frame) {
        // Frames 3, 10, 17 and so on take 0.13 s and can pass several samples at once. Frames 5,
        // 16 and 27 take no time. Frame 38 fits both patterns and takes the long step, as that is
        // tested first.
        const float dt = frame % 7 == 3 ? 0.13f : frame % 11 == 5 ? 0.0f : 1.0f / 60.0f;
        // The runner is stepped directly, because the frame length has to vary.
        world->Tweens().Step(dt, dt);
        elapsed += static_cast<double>(dt);
        // On the last frame the tween lands on its end, which is checked after the loop, so there
        // is no share of the way to compare.
        if (elapsed + 1e-6 >= duration)
            break;
        // The checks below ask for exact equality, so the arithmetic has to keep this form.
        // Dividing in float, for instance, could differ in the last bit.
        const float share = static_cast<float>(elapsed * (1.0 / static_cast<double>(duration)));
        SCOPED_TRACE(frame);
        EXPECT_EQ(target.Position(), path.PointAt(path.Length() * engine::Evaluate(c.ease, share), cursor));
    }
    // The end has to be the last sample itself and not a point interpolated close to it.
    EXPECT_EQ(target.Position(), path.Samples().back().point);
    EXPECT_TRUE(world->Tweens().IsIdle());
}

INSTANTIATE_TEST_SUITE_P(Paths, TweenPathSteps,
                         ::testing::Values(PathStepCase{"LinearEvenly", PathType::Linear, Ease::Linear},
                                           PathStepCase{"LinearInOut", PathType::Linear, Ease::InOutQuad},
                                           PathStepCase{"CurveOutQuad", PathType::CatmullRom, Ease::OutQuad},
                                           PathStepCase{"CurveInOut", PathType::CatmullRom, Ease::InOutQuad}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(TweenPath, CatmullRomSamplesHoldTheWaypointsAtTheEndOfEachSegment)
{
    const std::vector<Vec3> points{{1, 0, 0}, {1, 1, 0}, {3, 1, 1}};
    const engine::Path path = engine::Path::Build({0, 0, 0}, points, PathType::CatmullRom, 4);
    // One sample for the start and 4 for each of the 3 segments make 13. Waypoint i is the last
    // sample of its segment, at index (i + 1) * 4: the first at 4, the third at 12.
    ASSERT_EQ(path.Samples().size(), 1u + 3u * 4u);
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(path.Samples()[(i + 1) * 4].point, points[i]);
    // Longer than the straight path through the same points, as any curve through them is.
    const engine::Path straight = engine::Path::Build({0, 0, 0}, points, PathType::Linear, 4);
    EXPECT_GT(path.Length(), straight.Length());
    // The first unit of distance ends at (1, 0, 0), and the other half unit goes up from there.
    ExpectNear(straight.PointAt(1.5f), {1, 0.5f, 0});
}

TEST(TweenPath, LookupsFromAKeptCursorMatchFreshLookupsInAnyOrder)
{
    // The repeated point puts a segment of no length in the middle, where a lookup must not divide
    // by that length.
    const std::vector<Vec3> points{{1, 0, 0}, {1, 1, 0}, {3, 1, 1}, {3, 1, 1}, {4, 0, 2}};
    for (const PathType type : {PathType::Linear, PathType::CatmullRom}) {
        const engine::Path path = engine::Path::Build({0, 0, 0}, points, type, 5);
        const float length = path.Length();
        // Forward in small steps as a tween goes, then back, then jumps, past both ends and onto the corners.
        std::vector<float> distances;
        for (int i = 0; i <= 50; ++i)
            distances.push_back(length * static_cast<float>(i) / 50.0f);
        for (int i = 50; i >= 0; i -= 3)
            distances.push_back(length * static_cast<float>(i) / 50.0f);
        for (const auto& sample : path.Samples())
            distances.push_back(sample.distance);
        distances.insert(distances.end(), {length * 0.9f, length * 0.1f, -1.0f, length + 1.0f, length * 0.5f, 0.0f});
        // On a corner the two may pick the segments either side of it: the same point, give or take rounding.
        std::size_t cursor = 0;
        for (const float d : distances) {
            SCOPED_TRACE(d);
            ExpectNear(path.PointAt(d, cursor), path.PointAt(d), 1e-5f);
            // The cursor names the sample its segment begins with, so there must be another sample
            // after it, even for a distance past the end.
            EXPECT_LT(cursor + 1, path.Samples().size());
        }
        EXPECT_EQ(path.PointAt(length, cursor), path.Samples().back().point);
    }
}

TEST(TweenPath, RebuildingGivesWhatBuildGivesAndKeepsTheStorageOfALongPath)
{
    const std::vector<Vec3> longWay{{1, 0, 0}, {1, 1, 0}, {3, 1, 1}, {4, 0, 2}};
    const std::vector<Vec3> otherLongWay{{0, 2, 0}, {2, 2, 0}, {2, 0, 1}, {5, 5, 5}};
    const std::vector<Vec3> shortWay{{0, 0, 1}};
    engine::Path path = engine::Path::Build({0, 0, 0}, longWay, PathType::CatmullRom, 10);
    // Kept only to compare addresses: as long as the samples stay in the same storage, this
    // pointer stays equal.
    const auto* storage = path.Samples().data();
    struct Case { const std::vector<Vec3>* points; PathType type; };
    // The short path comes first, so the later ones have to grow back into storage that was partly
    // given up. Each result is compared with a freshly built path, so a sample left over from an
    // earlier one would show.
    for (const Case c : {Case{&shortWay, PathType::Linear}, Case{&otherLongWay, PathType::CatmullRom},
                         Case{&longWay, PathType::Linear}, Case{&longWay, PathType::CatmullRom}}) {
        path.Rebuild({0, 0, 0}, *c.points, c.type, 10);
        const engine::Path fresh = engine::Path::Build({0, 0, 0}, *c.points, c.type, 10);
        ASSERT_EQ(path.Samples().size(), fresh.Samples().size());
        for (size_t i = 0; i < fresh.Samples().size(); ++i) {
            EXPECT_EQ(path.Samples()[i].point, fresh.Samples()[i].point);
            EXPECT_EQ(path.Samples()[i].distance, fresh.Samples()[i].distance);
        }
        EXPECT_EQ(path.Length(), fresh.Length());
    }
    EXPECT_EQ(path.Samples().data(), storage);   // the same number of samples as at first: no new storage
}

// The first tween ends within the 0.6 s and leaves its place to the second. The second has 2 units
// to go in 1 s and must be at x = 1 half way; samples kept from the longer curve would lead it
// elsewhere.
TEST_F(TweenTest, PathTweenInTheSlotOfAnEndedLongerPathFollowsItsOwnPath)
{
    Tweens::MovePath(target, {{1, 0, 0}, {1, 1, 0}, {3, 1, 1}, {4, 0, 2}}, 0.5f, PathType::CatmullRom, 10);
    StepSeconds(0.6);
    target.SetPosition({0, 0, 0});
    Tweens::MovePath(target, {{2, 0, 0}}, 1.0f).SetEase(Ease::Linear);
    StepSeconds(0.5);
    ExpectNear(target.Position(), {1, 0, 0});
    StepSeconds(0.6);
    ExpectNear(target.Position(), {2, 0, 0});
}

// The start and the only point coincide, so the whole length is 0. A distance past the end still
// has to give that point, not the result of a division by zero.
TEST(TweenPath, ASinglePointAtTheStartHasNoLength)
{
    const engine::Path path = engine::Path::Build({2, 0, 0}, std::vector<Vec3>{{2, 0, 0}}, PathType::CatmullRom, 10);
    EXPECT_EQ(path.Length(), 0.0f);
    ExpectNear(path.PointAt(1.0f), {2, 0, 0});
}

TEST_F(TweenTest, SpeedBasedPathOfNoLengthCompletesAtTheFirstStep)
{
    int completions = 0;
    // No distance at 2.5 units per second gives a duration of 0, so the first step is also the
    // last. The extra frames show that the completion does not run again.
    Tweens::MovePath(target, {{0, 0, 0}}, 2.5f).SetSpeedBased().OnComplete([&] { ++completions; });
    Step();
    EXPECT_EQ(completions, 1);
    Step(5);
    EXPECT_EQ(completions, 1);
}

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

class TweenEase : public ::testing::TestWithParam<EaseCase> {};

TEST_P(TweenEase, GivesTheShareOfTheWay)
{
    EXPECT_NEAR(engine::Evaluate(GetParam().ease, GetParam().t), GetParam().expected, 1e-6f);
}

// OutQuad is 1 - (1 - t)², so 0.25 gives 1 - 0.5625 = 0.4375. InOutQuad is 2t² in the first half,
// 0.125 at 0.25, and mirrored in the second, 0.875 at 0.75. The last two cases show that a time
// outside 0 to 1 is clamped before the curve is applied.
INSTANTIATE_TEST_SUITE_P(Curves, TweenEase, ::testing::Values(
    EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::Linear, 1.0f, 1.0f},
    EaseCase{Ease::OutQuad, 0.25f, 0.4375f}, EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::OutQuad, 1.0f, 1.0f},
    EaseCase{Ease::InOutQuad, 0.25f, 0.125f}, EaseCase{Ease::InOutQuad, 0.5f, 0.5f},
    EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InOutQuad, 0.0f, 0.0f},
    EaseCase{Ease::Linear, -1.0f, 0.0f}, EaseCase{Ease::OutQuad, 2.0f, 1.0f}));

TEST_F(TweenTest, DefaultEaseIsOutQuad)
{
    Tweens::Move(target, {4, 0, 0}, 1.0f);
    StepSeconds(0.5);
    ExpectNear(target.Position(), {3, 0, 0});   // 0.75 of the way
    StepSeconds(0.5);
    ExpectNear(target.Position(), {4, 0, 0});
}

TEST_F(TweenTest, WorldSpacePathMovesAParentedTargetAndItsChildrenWhileTheParentMoves)
{
    auto* parent = world->CreateObject("parent");
    parent->transform.SetPosition({5, 0, 0});
    parent->transform.SetEulerAngles({0, 90, 0});
    parent->transform.SetLocalScale({2, 2, 2});
    // With false the target keeps its local position, so it jumps to the parent's place at (5, 0,
    // 0). The path below must therefore be built after this line.
    target.SetParent(&parent->transform, false);
    auto* child = world->CreateObject("child", &target);
    child->transform.SetLocalPosition({0, 0, 1});
    const std::vector<Vec3> points{{1, 0, 0}, {1, 2, 0}};
    const engine::Path path = engine::Path::Build(target.Position(), points, PathType::Linear, 10);
    Tweens::MovePath(target, points, 1.0f, PathType::Linear, 10).SetEase(Ease::Linear);
    for (int frame = 1; frame <= 60; ++frame) {
        if (frame == 30)
            parent->transform.SetPosition({5, 0, 3});   // the path is in world space: the parent's move changes nothing
        Step();
        const Vec3 expected = path.PointAt(path.Length() * static_cast<float>(frame) / 60.0f);
        // The tolerance is wider here because the world position passes through the rotation and
        // scale of the parent and back.
        ExpectNear(target.Position(), expected, 1e-3f);
        ExpectNear(child->transform.Position(), target.TransformPoint({0, 0, 1}), 1e-3f);
    }
    ExpectNear(target.Position(), {1, 2, 0}, 1e-4f);
    ExpectNear(child->transform.Position(), Vec3{1, 2, 0} + Vec3{2, 0, 0}, 1e-3f);   // +Z turned to +X, twice as long
}

TEST_F(TweenTest, LocalMoveAndAxisMovesWorkInTheirOwnSpace)
{
    engine::GameObject* parent = world->CreateObject("parent");
    parent->transform.SetPosition({10, 0, 0});
    target.SetParent(&parent->transform, false);
    Tweens::LocalMove(target, {0, 2, 0}, 1.0f).SetEase(Ease::Linear);
    // Both tweens write the position of one target in the same frame. The z from this one has to
    // hold beside the whole vector written by the other: half way, y is 1 of 2 and z is 2 of 4.
    Tweens::MoveZ(target, 4.0f, 1.0f).SetEase(Ease::Linear);
    StepSeconds(0.5);
    ExpectNear(target.LocalPosition(), {0, 1, 2});
    StepSeconds(0.5);
    ExpectNear(target.Position(), {10, 2, 4});

    // The path starts from the local position (0, 2, 4) reached above and is 6 units long. Half
    // the time covers 3 units, which leaves z at 1. The end at local x = 2 is world x = 12 under
    // the parent at 10.
    Tweens::LocalMovePath(target, {{0, 2, 0}, {2, 2, 0}}, 1.0f).SetEase(Ease::Linear);   // 4 then 2 units
    StepSeconds(0.5);
    ExpectNear(target.LocalPosition(), {0, 2, 1});
    StepSeconds(0.5);
    ExpectNear(target.Position(), {12, 2, 0});
}

TEST_F(TweenTest, RelativeEndValuesAreOffsetsFromTheStart)
{
    target.SetPosition({2, 0, 0});
    Tweens::Move(target, {1, 0, 0}, 1.0f).SetRelative();
    Tweens::MoveY(target, -3.0f, 1.0f).SetRelative();
    target.SetLocalScale({2, 2, 2});
    // Relative scale is added to the start and not multiplied with it: 2 + 1 = 3 on each axis.
    Tweens::Scale(target, 1.0f, 1.0f).SetRelative();
    StepSeconds(1.0);
    ExpectNear(target.Position(), {3, -3, 0});
    ExpectNear(target.LocalScale(), {3, 3, 3});

    // Path points are offsets from the start, not from the point before. From (3, -3, 0) the last
    // one leads to (4, -2, 0); chained offsets would end at (4, -1, 0).
    Tweens::MovePath(target, {{0, 1, 0}, {1, 1, 0}}, 1.0f).SetRelative();
    StepSeconds(1.0);
    ExpectNear(target.Position(), {4, -2, 0});
}

TEST_F(TweenTest, IgnoringTheTimeScaleRunsWhileTheGameIsPaused)
{
    world->Clock().timeScale = 0.0f;
    engine::GameObject* other = world->CreateObject("other");
    bool realDone = false;
    Tweens::Move(target, {1, 0, 0}, 0.5f).SetIgnoreTimeScale().OnComplete([&] { realDone = true; });
    // The control: the same move without the setting has to stay at its start, as scaled time
    // stands still.
    Tweens::Move(other->transform, {1, 0, 0}, 0.5f);
    StepSeconds(0.5);
    EXPECT_TRUE(realDone);
    ExpectNear(target.Position(), {1, 0, 0});
    ExpectNear(other->transform.Position(), {0, 0, 0});
}

TEST_F(TweenTest, KillStopsWhereItIsAndNeverCompletes)
{
    bool completed = false;
    Tween tween = Tweens::Move(target, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    StepSeconds(0.5);
    EXPECT_TRUE(tween.IsActive());
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    StepSeconds(1.0);
    EXPECT_FALSE(completed);
    // A kill leaves the target where the last step put it, here half way, and does not move it to
    // the end value.
    ExpectNear(target.Position(), {0.5f, 0, 0});
    EXPECT_TRUE(world->Tweens().IsIdle());
}

TEST_F(TweenTest, KillOnAFinishedKilledOrEmptyHandleIsHarmless)
{
    Tween finished = Tweens::Move(target, {1, 0, 0}, 0.1f);
    // A copied handle refers to the same tween, so killing through either one after it has ended
    // must do nothing.
    Tween copy = finished;
    StepSeconds(0.2);
    EXPECT_FALSE(finished.IsActive());
    finished.Kill();
    copy.Kill();
    copy.Kill();
    Tween none;
    none.Kill();
    EXPECT_FALSE(none.IsActive());
    Tween running = Tweens::Move(target, {5, 0, 0}, 1.0f);
    finished.Kill();   // an old handle does not reach the next tween
    EXPECT_TRUE(running.IsActive());
}

TEST_F(TweenTest, KillBeforeTheFirstStepLeavesTheTargetUntouched)
{
    target.SetPosition({7, 0, 0});
    Tween tween = Tweens::Move(target, {0, 0, 0}, 1.0f);
    // The start is not written back either: a tween killed before its first step never touches the
    // target, which stays at 7.
    tween.Kill();
    Step(10);
    ExpectNear(target.Position(), {7, 0, 0});
}

TEST_F(TweenTest, CompletionThatKillsItsOwnTweenIsSafe)
{
    int completions = 0;
    // Declared before the tween is made, so the callback can reach the handle assigned afterwards.
    // At the time it runs, the tween it kills is the one whose completion is under way.
    Tween tween;
    tween = Tweens::Move(target, {1, 0, 0}, 0.1f).OnComplete([&] {
        ++completions;
        tween.Kill();
    });
    StepSeconds(0.5);
    EXPECT_EQ(completions, 1);
    ExpectNear(target.Position(), {1, 0, 0});
}

TEST_F(TweenTest, CompletionThatStartsATweenChainsFromTheEndOnTheNextFrame)
{
    std::vector<Vec3> seenAtSecondStart;
    Tweens::Move(target, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        // The position is taken inside the completion, to show that the end value is already in
        // place when the callback runs.
        seenAtSecondStart.push_back(target.Position());
        Tweens::Move(target, {1, 1, 0}, 0.5f).SetEase(Ease::Linear);
    });
    StepSeconds(0.5);
    ASSERT_EQ(seenAtSecondStart.size(), 1u);
    ExpectNear(target.Position(), {1, 0, 0});   // the new tween waits for the next frame
    // The finished tween no longer counts, while the one waiting for its first step does.
    EXPECT_EQ(world->Tweens().ActiveCount(), 1u);
    StepSeconds(0.25);
    ExpectNear(target.Position(), {1, 0.5f, 0});
    StepSeconds(0.25);
    ExpectNear(target.Position(), {1, 1, 0});
}

TEST_F(TweenTest, CompletionThatStartsManyTweensLeavesTheOthersRunning)
{
    // Enough new tweens to make the runner's lists grow while it walks them.
    std::vector<engine::GameObject*> spawned;
    int spawnedDone = 0;
    engine::GameObject* other = world->CreateObject("other");
    bool otherDone = false;
    Tweens::Move(target, {1, 0, 0}, 0.1f).OnComplete([&] {
        for (int i = 0; i < 100; ++i) {
            spawned.push_back(world->CreateObject("spawned"));
            Tweens::Move(spawned.back()->transform, {0, 1, 0}, 0.1f).OnComplete([&] { ++spawnedDone; });
        }
    });
    Tweens::Move(other->transform, {2, 0, 0}, 0.2f).SetEase(Ease::Linear).OnComplete([&] { otherDone = true; });
    StepSeconds(0.1);
    // The first tween has ended, so the 100 new ones and the one on the other object remain.
    EXPECT_EQ(world->Tweens().ActiveCount(), 101u);
    // Half of 0.2 s over 2 units gives x = 1: the walk did not skip or repeat this tween while the
    // lists grew under it.
    ExpectNear(other->transform.Position(), {1, 0, 0});
    StepSeconds(0.1);
    EXPECT_TRUE(otherDone);
    EXPECT_EQ(spawnedDone, 100);
    for (const engine::GameObject* g : spawned)
        ExpectNear(g->transform.Position(), {0, 1, 0});
}

TEST_F(TweenTest, CompletionThatKillsAnotherTweenStopsIt)
{
    engine::GameObject* other = world->CreateObject("other");
    bool otherCompleted = false;
    Tween second = Tweens::Move(other->transform, {1, 0, 0}, 0.2f).OnComplete([&] { otherCompleted = true; });
    // The kill comes at 0.1 s, half way through the other tween's 0.2 s, so that one must stop
    // short of x = 1.
    Tweens::Move(target, {1, 0, 0}, 0.1f).OnComplete([&] { second.Kill(); });
    StepSeconds(0.5);
    EXPECT_FALSE(otherCompleted);
    EXPECT_LT(other->transform.Position().x, 1.0f);
}

TEST_F(TweenTest, DestroyedTargetStopsQuietly)
{
    bool completed = false;
    Tweens::Move(target, {1, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    StepSeconds(0.25);
    world->Destroy(object);
    StepSeconds(1.0);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(world->Tweens().IsIdle());
    // A target that goes away is an ordinary end for a tween, so nothing may be logged about it.
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(TweenTest, DestroyedDuringAFrameTheTargetStillMovesThatFrameThenStops)
{
    struct Destroyer : engine::Component {
        engine::GameObject* victim = nullptr;
        void Update() override
        {
            // The pointer is cleared after the one call, since the victim is gone on later frames
            // while this component goes on updating.
            if (victim)
                GetWorld().Destroy(victim);
            victim = nullptr;
        }
    };
    bool completed = false;
    Tweens::Move(target, {1, 0, 0}, 0.05f).OnComplete([&] { completed = true; });
    // The component sits on an object of its own, so that it outlives the one it destroys.
    world->CreateObject("destroyer")->AddComponent<Destroyer>()->victim = object;
    StepSeconds(0.5);
    // Destroyed at the end of the first frame, before the tween could reach its end.
    EXPECT_FALSE(completed);
    EXPECT_TRUE(world->Tweens().IsIdle());
}

TEST_F(TweenTest, ATargetDestroyedAtOnceStopsItsTweenAtTheNextStepNotBefore)
{
    bool completed = false;
    Tween tween = Tweens::Move(target, {1, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    StepSeconds(0.25);
    world->DestroyImmediate(object);
    // The object made next takes the freed place in the world: the old tween must not move it.
    engine::GameObject* successor = world->CreateObject("successor");
    // The tween learns of the loss only when it is stepped, so right after the destruction the
    // handle still reports it as active.
    EXPECT_TRUE(tween.IsActive());   // until the step finds the target gone
    StepSeconds(1.0);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(completed);
    ExpectNear(successor->transform.Position(), {0, 0, 0});
}

TEST_F(TweenTest, ACompletionThatDestroysTheTargetOfALaterTweenStopsItInTheSameStep)
{
    engine::GameObject* victim = world->CreateObject("victim");
    // Both tweens end in the same step and this one was started first, so its completion runs
    // before the other is reached. The order in which they are made is part of the test.
    Tweens::Move(target, {1, 0, 0}, 0.1f).OnComplete([&] { world->DestroyImmediate(victim); });
    bool victimCompleted = false;
    Tween later = Tweens::Move(victim->transform, {1, 0, 0}, 0.1f).OnComplete([&] { victimCompleted = true; });
    StepSeconds(0.1);
    EXPECT_FALSE(victimCompleted);
    EXPECT_FALSE(later.IsActive());
    EXPECT_TRUE(world->Tweens().IsIdle());
}

TEST_F(TweenTest, IgnoringTheTimeScaleCanBeAskedOfARunningTween)
{
    Tween tween = Tweens::Move(target, {1, 0, 0}, 0.5f).SetEase(Ease::Linear);
    StepSeconds(0.25);
    world->Clock().timeScale = 0.0f;
    // The half already done on scaled time is kept, and the remaining 0.25 s run on real time
    // although the scale is now 0.
    tween.SetIgnoreTimeScale();
    StepSeconds(0.25);
    ExpectNear(target.Position(), {1, 0, 0});
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, TweensStepAfterTheComponentsUpdate)
{
    struct Watcher : engine::Component {
        std::vector<float> seen;
        bool started = false;
        void Update() override
        {
            if (!started)
                Tweens::Move(transform(), {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
            started = true;
            // Recorded after the tween is started but before the runner's step of the same frame,
            // so the first value is still 0. At 1 unit per second each later frame adds one
            // frame's time.
            seen.push_back(transform().Position().x);
        }
    };
    auto* watcher = object->AddComponent<Watcher>();
    Step(3);
    ASSERT_EQ(watcher->seen.size(), 3u);
    // Started in the first Update and advanced in that same frame's tween step.
    EXPECT_FLOAT_EQ(watcher->seen[0], 0.0f);
    EXPECT_NEAR(watcher->seen[1], FRAME, 1e-6f);
    EXPECT_NEAR(watcher->seen[2], 2 * FRAME, 1e-6f);
}

// In the relative cases toEuler is a turn added to the start; otherwise it is the orientation to
// reach. The yaw half way tells the direction of the turn, which the end alone would not.
struct RotateCase {
    const char* name;
    Vec3 fromEuler;
    Vec3 toEuler;
    bool relative;
    float halfwayYaw;   // degrees, in [0, 360)
    float endYaw;
};

class TweenRotate : public TweenTest, public ::testing::WithParamInterface<RotateCase> {};

// The yaw is taken from the forward axis, because one orientation can have several sets of Euler
// angles. +Z gives 0 and +X gives 90.
float YawOf(const engine::Transform& t)
{
    const Vec3 f = t.Forward();
    float yaw = std::atan2(f.x, f.z) * engine::RAD_TO_DEG;
    // A negative yaw is brought into the range up to 360, so -25 becomes 335. A value just below 0
    // from rounding becomes 0 instead of nearly 360.
    return yaw < -1e-3f ? yaw + 360.0f : std::max(yaw, 0.0f);
}

// Measures around the circle, so 359.9 and 0 are 0.1 apart and not 359.9.
float AngleDifference(float a, float b)
{
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

TEST_P(TweenRotate, TurnsTheExpectedWay)
{
    const RotateCase& c = GetParam();
    target.SetEulerAngles(c.fromEuler);
    Tweens::Rotate(target, c.toEuler, 1.0f).SetEase(Ease::Linear).SetRelative(c.relative);
    StepSeconds(0.5);
    EXPECT_LT(AngleDifference(YawOf(target), c.halfwayYaw), 0.05f) << YawOf(target);
    StepSeconds(0.5);
    EXPECT_LT(AngleDifference(YawOf(target), c.endYaw), 0.05f) << YawOf(target);
}

// From 350 to 10 the short way is 20 degrees across zero, with 0 in the middle. From 10 to 300 it
// is 70 degrees backwards, passing -25, which is 335. A relative turn keeps its full size: 360
// degrees stands at 180 half way and ends where it began, while the shortest way would not move at
// all.
INSTANTIATE_TEST_SUITE_P(Cases, TweenRotate, ::testing::Values(
    RotateCase{"ShortestAcrossZero", {0, 350, 0}, {0, 10, 0}, false, 0.0f, 10.0f},
    RotateCase{"ShortestBackwards", {0, 10, 0}, {0, 300, 0}, false, 335.0f, 300.0f},
    RotateCase{"RelativeHalfTurn", {0, 45, 0}, {0, 180, 0}, true, 135.0f, 225.0f},
    RotateCase{"RelativeFullTurn", {0, 0, 0}, {0, 360, 0}, true, 180.0f, 0.0f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TweenTest, LocalRotateTurnsRelativeToTheParent)
{
    engine::GameObject* parent = world->CreateObject("parent");
    parent->transform.SetEulerAngles({0, 90, 0});
    target.SetParent(&parent->transform, false);
    Tweens::LocalRotate(target, {0, 0, 90}, 1.0f);
    StepSeconds(1.0);
    const Vec3 local = target.LocalEulerAngles();
    EXPECT_NEAR(local.z, 90.0f, 0.05f);
    // Turning about the local z axis leaves the forward axis alone, so the yaw in the world stays
    // the parent's 90 degrees.
    EXPECT_LT(AngleDifference(YawOf(target), 90.0f), 0.05f);
}

TEST_F(TweenTest, LookAtTurnsTheForwardAxisTowardsThePoint)
{
    target.SetPosition({1, 0, 1});
    // The point lies straight behind the target, a half turn away. Both ways round are equally
    // short, so only the end is checked.
    Tweens::LookAt(target, {1, 0, -5}, 0.3f);
    StepSeconds(0.3);
    ExpectNear(target.Forward(), {0, 0, -1}, 1e-3f);
}

TEST_F(TweenTest, FadeAndOrthographicSizeTweenTheirComponents)
{
    auto* group = object->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.0f;
    auto* camera = world->CreateObject("camera")->AddComponent<engine::Camera>();
    camera->orthographicSize = 4.0f;
    Tweens::Fade(*group, 1.0f, 0.5f).SetEase(Ease::Linear);
    Tweens::OrthoSize(*camera, 6.0f, 0.5f).SetEase(Ease::Linear);
    StepSeconds(0.25);
    // Half way, the alpha has gone from 0 to 0.5 and the size from 4 to 5, which shows that each
    // tween starts from the value its component holds.
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(camera->orthographicSize, 5.0f, 1e-4f);
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 6.0f);
}

TEST_F(TweenTest, FadeOfADestroyedGroupStopsQuietly)
{
    auto* group = object->AddComponent<engine::CanvasGroup>();
    bool completed = false;
    Tweens::Fade(*group, 0.0f, 0.5f).OnComplete([&] { completed = true; });
    Step();
    // Only the component goes and the object stays alive, so the tween has to watch the group
    // itself and not the object that carries it.
    object->DestroyComponent(group);
    StepSeconds(1.0);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(world->Tweens().IsIdle());
}

TEST_F(TweenTest, KillAllStopsEveryTweenOfOneTarget)
{
    engine::GameObject* other = world->CreateObject("other");
    Tweens::Move(target, {1, 0, 0}, 1.0f);
    Tweens::Scale(target, 2.0f, 1.0f);
    Tween kept = Tweens::Move(other->transform, {1, 0, 0}, 1.0f);
    // The count covers tweens of different kinds on one target. They are killed before their first
    // step, so the position below is still the start.
    EXPECT_EQ(Tweens::KillAll(target), 2);
    Step();
    ExpectNear(target.Position(), {0, 0, 0});
    EXPECT_TRUE(kept.IsActive());
}

TEST_F(TweenTest, KillAllFromTheTeardownOfItsTargetCountsItsTweensOnceEach)
{
    // OnDisable runs while the object is live, OnDestroy once it is torn down: the first kills both tweens
    // (one running, one waiting for its first step), the second finds none left.
    struct Killer : engine::Component {
        std::vector<int> killed;
        void OnDisable() override { killed.push_back(Tweens::KillAll(transform())); }
        void OnDestroy() override { killed.push_back(Tweens::KillAll(transform())); }
    };
    Killer* killer = object->AddComponent<Killer>();
    engine::GameObject* other = world->CreateObject("other");
    Tweens::Move(target, {1, 0, 0}, 1.0f);
    Step();
    Tweens::Scale(target, 2.0f, 1.0f);
    // Belongs to another target, so neither teardown callback may count or kill it.
    Tween kept = Tweens::Move(other->transform, {1, 0, 0}, 1.0f);
    world->DestroyImmediate(object);
    EXPECT_EQ(killer->killed, (std::vector<int>{2, 0}));
    Step();
    EXPECT_TRUE(kept.IsActive());
    EXPECT_EQ(world->Tweens().ActiveCount(), 1u);
}

TEST_F(TweenTest, KillAllFromOnDestroyCountsTheTweensOfTheTornDownTarget)
{
    // Its tweens have not yet found the target gone: they are still active, and killed here.
    struct Killer : engine::Component {
        // -1 tells a callback that never ran from one that found no tweens to kill.
        int killed = -1;
        void OnDestroy() override { killed = Tweens::KillAll(transform()); }
    };
    Killer* killer = object->AddComponent<Killer>();
    Tweens::Move(target, {1, 0, 0}, 1.0f);
    Tweens::Scale(target, 2.0f, 1.0f);
    Step();
    world->DestroyImmediate(object);
    EXPECT_EQ(killer->killed, 2);
}

TEST_F(TweenTest, SpeedBasedMoveTakesDistanceOverSpeed)
{
    bool arrived = false;
    Tweens::Move(target, {0, 0, 5}, 2.0f).SetSpeedBased().OnComplete([&] { arrived = true; });
    // 5 units at 2 units per second take 2.5 s. Stopping one frame short and then stepping once
    // pins the arrival to the exact frame.
    StepSeconds(2.5 - FRAME);
    EXPECT_FALSE(arrived);
    Step();
    EXPECT_TRUE(arrived);
}

}  // namespace
