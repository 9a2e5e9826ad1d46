#include "input/CameraCtrl.h"

#include "app/ToolMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Camera.h"
#include "tutorial/TutorialMgr.h"
#include "ui/WindowMgr.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace input {

namespace {

// std::clamp would let a NaN through. One arises in ClampToArea when the area has no width, as 0 /
// 0; it becomes 0 here, which selects the first end of the range.
float Clamp01(float t) { return std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f); }
float LerpClamped(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

Area LerpClamped(const Area& a, const Area& b, float t)
{
    return {LerpClamped(a.x, b.x, t), LerpClamped(a.y, b.y, t), LerpClamped(a.z, b.z, t), LerpClamped(a.w, b.w, t)};
}

// Lower bound first, then the upper one, so a range that has turned over still gives an answer.
float ClampLowThenHigh(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

bool IsFinite(engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The squares summed in double and rounded once: what the desktop's C library (glibc) does for hypotf, to the
// bit. The browser's (musl) rounds the sum to a float before the root and differs in the last bit for about
// one pair in eight, which let a replay from the browser start a drag or end a pinch on another frame.
float Distance(engine::Vec2 a, engine::Vec2 b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

engine::Vec3 TurnAboutVertical(engine::Vec3 v, float degrees)
{
    return engine::Quat::AngleAxis(degrees, engine::Vec3::Up()).Rotate(v);
}

// Critically damped smoothing towards `to`, without a speed limit; never overshoots.
engine::Vec3 SmoothDamp(engine::Vec3 current, engine::Vec3 to, engine::Vec3& velocity, float smoothTime, float dt)
{
    // A frame without time must not reach the division by dt below.
    if (dt <= 0.0f)
        return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) without calling it: for x = 1 it gives 1 / 2.715, about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const engine::Vec3 change = current - to;
    const engine::Vec3 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * decay;
    engine::Vec3 output = to + (change + temp) * decay;
    // A positive product means the step went past the target. The output is then set to the
    // target, which makes the velocity zero, so the rest check in GlideTowardsTarget can succeed.
    if (engine::Dot(to - current, output - to) > 0.0f) {
        output = to;
        velocity = (output - to) / dt;
    }
    return output;
}

// What opening the halls moves: the right (x) limit of the default, the zoomed-out and the zoomed-in areas and
// the upper (z) limit of the zoomed-in one. Row i is RefreshArea's unlock index i + 1.
struct HallPanLimits {
    float defaultRight, zoomedOutRight, zoomedInRight, zoomedInTop;
};
constexpr HallPanLimits HALL_PAN_LIMITS[] = {
    {0.0f, -2.0f, 5.0f, 15.0f},     // 1: only the egg line
    {16.0f, 16.0f, 20.0f, 5.0f},    // 2: the processing hall is open
    {23.0f, 23.0f, 28.0f, 5.0f},    // 3: the egg white product hall is open too
};

bool StartsOrEnds(const engine::Touch& t)
{
    return t.phase == engine::TouchPhase::Began || t.phase == engine::TouchPhase::Ended ||
           t.phase == engine::TouchPhase::Canceled;
}

}  // namespace

void CameraCtrl::Init()
{
    m_camera = engine::Camera::Main();
    if (m_camera) {
        cameraObject = m_camera->gameObject->Id();
        defaultOrthsize = m_camera->orthographicSize;
        defaultPos = m_camera->transform().Position();
    } else {
        engine::LogWarning("CameraCtrl: no main camera in the scene");
    }
    // Starts at the camera's own position, so nothing glides until a drag or a follow sets another
    // target.
    targetPos = defaultPos;
    InitMsg();
    // Last, because others can reach the controller through the slot from here on.
    scene::CameraHookSlot::Install(this);
}

void CameraCtrl::InitMsg()
{
    subs.Add<&CameraCtrl::OnPointerDown>(app::SendType::PointerDown, this);
    subs.Add<&CameraCtrl::OnDrag>(app::SendType::Drag, this);
    subs.Add<&CameraCtrl::OnPointerUp>(app::SendType::PointerUp, this);
}

void CameraCtrl::ClearMsg() { subs.Clear(); }

void CameraCtrl::Clear() { ClearMsg(); }

engine::Camera* CameraCtrl::LiveCamera() const
{
    const engine::World* world = engine::World::CurrentOrNull();
    const engine::GameObject* go = world ? world->Resolve(cameraObject) : nullptr;
    return go ? go->GetComponent<engine::Camera>() : nullptr;
}

engine::Transform* CameraCtrl::Target() const
{
    const engine::World* world = engine::World::CurrentOrNull();
    engine::GameObject* go = world ? world->Resolve(target) : nullptr;
    return go ? &go->transform : nullptr;
}

// Gates the glide as well as the zoom: while a third window is open the camera stands still, and a
// target set meanwhile is reached once control returns.
bool CameraCtrl::CanCtrl() const
{
    const engine::Camera* camera = LiveCamera();
    return camera && camera->Enabled() && ui::WindowMgr::Instance().OpenList().size() <= 2 && !isFollow &&
           !tutorial::TutorialMgr::Instance().InTutorial(tutorial::TutorialType::CameraFollw);
}

void CameraCtrl::Update()
{
    // A window resized wider or narrower: the area follows the new view.
    if (ExtraHalfWidth() != areaNarrowedBy)
        RefreshAreaAndClampTarget();
    if (CanCtrl()) {
        GlideTowardsTarget();
        ScaleViewMobile();
        ZoomByWheel();
        return;
    }
    if (!isFollow)
        return;
    const engine::Transform* followed = Target();
    if (!followed) {
        // The followed egg is gone without an EndFollow: stop where the camera is rather than chase nothing.
        EndFollow();
        return;
    }
    const engine::Vec3 p = followed->Position();
    const engine::Vec3 followPos{p.x + targetOffset.x, FOLLOW_HEIGHT, p.z + targetOffset.z};
    if (IsFinite(followPos))
        targetPos = followPos;
    GlideTowardsTarget();
}

void CameraCtrl::GlideTowardsTarget()
{
    engine::Camera* camera = LiveCamera();
    if (!camera)
        return;
    engine::Transform& node = camera->transform();
    const engine::Vec3 at = node.Position();
    // At rest on the target the glide would write the same position every frame.
    if (at == targetPos && velocity == engine::Vec3::Zero())
        return;
    // SmoothDamp updates velocity, which has to carry over to the next frame for the motion to
    // stay smooth.
    node.SetPosition(SmoothDamp(at, targetPos, velocity, smoothTime, engine::Time::deltaTime()));
}

void CameraCtrl::OnPointerDown(app::Payload)
{
    downPos = engine::Input::MousePosition();
    inputPos = downPos;
    // The drag is measured from the target rather than from the camera, which may still be
    // gliding. The point is turned back by the pan angle, so that OnDrag can apply screen movement
    // straight to x and z.
    lastPos = TurnAboutVertical(targetPos, -PAN_FRAME_ANGLE);
    isDown = true;
}

void CameraCtrl::OnDrag(app::Payload)
{
    inputPos = engine::Input::MousePosition();
    if (!isDown)
        return;
    if (inputPos == downPos || Distance(inputPos, downPos) < DRAG_THRESHOLD)
        return;
    const engine::Camera* camera = LiveCamera();
    // The view's height as the screen shows it: a tall phone's view is taller than its size says, and the
    // ground under the finger must keep up with the finger there too.
    const float size = camera ? camera->HalfHeight() : defaultOrthsize;
    const float s = size / defaultOrthsize;
    // Both axes are measured against the screen height, so a drag covers the same ground either way.
    const float h = static_cast<float>(engine::Platform().screenHeight);
    engine::Vec3 panned = lastPos;
    panned.x = lastPos.x - s * ((inputPos.x - downPos.x) / h) * 20.0f;
    panned.z = lastPos.z - s * ((inputPos.y - downPos.y) / h) * 20.0f;
    targetPos = ClampToArea(TurnAboutVertical(panned, PAN_FRAME_ANGLE));
}

void CameraCtrl::OnPointerUp(app::Payload) { isDown = false; }

engine::Vec3 CameraCtrl::ClampToArea(engine::Vec3 pos) const
{
    // A NaN passes every comparison of the clamp, and a camera sent to NaN or infinity never comes back.
    if (!IsFinite(pos)) {
        engine::LogWarning("CameraCtrl: a camera target that is not a finite point was refused");
        return targetPos;
    }
    pos.x = ClampLowThenHigh(pos.x, panRangeX.x, panRangeX.y);
    const float upperZ = LerpClamped(maxZ, area.w, 1.0f - (pos.x - area.x) / (area.y - area.x));
    pos.z = ClampLowThenHigh(pos.z, area.z, upperZ);
    return pos;
}

// Adding enlarges the orthographic size, which zooms out. The area is refreshed when the tween
// completes, because its limits depend on the size reached.
void CameraCtrl::ChangeOrthSize(bool add)
{
    engine::Camera* camera = LiveCamera();
    if (!camera)
        return;
    const float step = add ? CAMERA_ORTHSIZE_SPEED : -CAMERA_ORTHSIZE_SPEED;
    const float size = std::clamp(camera->orthographicSize + step, CAMERA_MIN_ORTHSIZE, CAMERA_MAX_ORTHSIZE);
    engine::Tweens::OrthoSize(*camera, size, CAMERA_CHANGE_TIME).OnComplete([this] { RefreshAreaAndClampTarget(); });
}

void CameraCtrl::RefreshAreaAndClampTarget()
{
    // Has to come first, or the target would be clamped to the limits of the previous zoom.
    RefreshAreaByOrthSize();
    targetPos = ClampToArea(targetPos);
}

void CameraCtrl::ZoomByWheel()
{
    const int notches = engine::Input::WheelNotches();
    if (notches == 0)
        return;
    engine::Camera* camera = LiveCamera();
    if (!camera)
        return;
    // While a glide runs, a notch adds to where the camera is going, not to where it is now.
    const float from = wheelZoom.IsActive() ? wheelTargetSize : camera->orthographicSize;
    // Positive notches enlarge the size and so zoom out. The clamp applies to the goal, so notches
    // beyond a limit are not stored up.
    wheelTargetSize = std::clamp(from + static_cast<float>(notches) * CAMERA_ORTHSIZE_SPEED, CAMERA_MIN_ORTHSIZE,
                                 CAMERA_MAX_ORTHSIZE);
    // Otherwise the old and the new tween would both drive the size.
    wheelZoom.Kill();
    wheelZoom = engine::Tweens::OrthoSize(*camera, wheelTargetSize, CAMERA_CHANGE_TIME).OnComplete([this] {
        RefreshAreaAndClampTarget();
    });
}

void CameraCtrl::ScaleViewMobile()
{
    if (engine::Input::TouchCount() < 2)
        return;
    inDrag = true;
    const engine::Touch touch1 = engine::Input::GetTouch(0);
    const engine::Touch touch2 = engine::Input::GetTouch(1);
    // A finger landing or lifting sets the reference for the pinch. Later frames compare with this
    // stored pair, not with the previous frame, so the direction depends on the whole pinch.
    if (StartsOrEnds(touch1) || StartsOrEnds(touch2)) {
        lastTouch1 = touch1;
        lastTouch2 = touch2;
        return;
    }
    // Fingers closer together than at the start of the pinch zoom out; otherwise, equal included, zoom in.
    const float before = Distance(lastTouch1.position, lastTouch2.position);
    const float now = Distance(touch1.position, touch2.position);
    ChangeOrthSize(before - now > 0.0f);
}

void CameraCtrl::RefreshArea(int unlockIndex)
{
    // An index outside 1 to 3 keeps the limits set before, but the current area is still
    // recomputed.
    if (unlockIndex >= 1 && unlockIndex <= static_cast<int>(std::size(HALL_PAN_LIMITS))) {
        const HallPanLimits& limits = HALL_PAN_LIMITS[unlockIndex - 1];
        defaultArea.y = limits.defaultRight;
        MaxArea.y = limits.zoomedOutRight;
        MinArea.y = limits.zoomedInRight;
        MinArea.w = limits.zoomedInTop;
    }
    RefreshAreaByOrthSize();
}

void CameraCtrl::RefreshAreaByOrthSize()
{
    const engine::Camera* camera = LiveCamera();
    const float z = camera ? camera->orthographicSize : defaultOrthsize;
    const float d = defaultOrthsize;
    if (z >= d) {
        const float t = (z - d) / (CAMERA_MAX_ORTHSIZE - d);
        area = LerpClamped(defaultArea, MaxArea, t);
        maxZ = LerpClamped(-12.0f, -10.0f, t);
    } else {
        const float t = (z - d) / (CAMERA_MIN_ORTHSIZE - d);
        area = LerpClamped(defaultArea, MinArea, t);
        maxZ = LerpClamped(-12.0f, -5.0f, t);
    }
    NarrowAreaForWideScreen();
}

float CameraCtrl::ExtraHalfWidth() const
{
    const engine::Camera* camera = LiveCamera();
    if (!camera || camera->referenceScreen.x <= 0.0f || camera->referenceScreen.y <= 0.0f)
        return 0.0f;
    const auto& screen = engine::Platform();
    const float aspect =
        static_cast<float>(screen.screenWidth) / static_cast<float>(std::max(1, screen.screenHeight));
    const float referenceAspect = camera->referenceScreen.x / camera->referenceScreen.y;
    if (aspect <= referenceAspect)
        return 0.0f;
    return camera->HalfHeight(aspect) * aspect - camera->orthographicSize * referenceAspect;
}

void CameraCtrl::NarrowAreaForWideScreen()
{
    areaNarrowedBy = ExtraHalfWidth();
    panRangeX = {area.x, area.y};
    if (areaNarrowedBy <= 0.0f)
        return;
    // A screen wider than the reference sees further to each side; the x range closes in by as much (along the
    // world's x, which the view's sides cross at the pan frame's angle), so the view's sides stop where the
    // reference view's stop. A range narrower than that pins the camera to its middle.
    const float by = areaNarrowedBy * std::cos(PAN_FRAME_ANGLE * engine::DEG_TO_RAD);
    const float middle = (area.x + area.y) * 0.5f;
    panRangeX = {std::min(area.x + by, middle), std::max(area.y - by, middle)};
}

void CameraCtrl::FollowTarget(engine::Transform& followed, engine::Vec3 startPos)
{
    // Stored at once, although the follow begins only after the delay; until then the player keeps
    // control. An egg 5 units away from startPos gives a delay of 2 seconds.
    target = followed.gameObject->Id();
    // The time the egg needs at the default item speed to reach `startPos`, where the follow takes over.
    const float delay = engine::Distance(followed.Position(), startPos) / 2.5f;
    app::ToolMgr::Instance().DelayCallBack(
        [this, startPos] {
            // With this offset an egg at startPos puts the target's x and z exactly on those of
            // defaultPos, so the follow takes over from the default view and then moves along with
            // the egg.
            targetOffset = defaultPos - startPos;
            isFollow = true;
        },
        delay);
}

void CameraCtrl::GlideToCentre(engine::Vec3 world)
{
    if (isFollow || Target() || tutorial::TutorialMgr::Instance().InTutorial(tutorial::TutorialType::CameraFollw))
        return;
    const engine::Camera* camera = LiveCamera();
    if (!camera || !IsFinite(world))
        return;
    // An orthographic camera shows in the middle what lies along its forward axis: the point of that line at
    // the camera's own height is where it must stand.
    const engine::Vec3 forward = camera->transform().Forward();
    if (std::abs(forward.y) < 1e-4f)
        return;
    const float height = camera->transform().Position().y;
    const engine::Vec3 at = world - forward * ((world.y - height) / forward.y);
    targetPos = ClampToArea({at.x, height, at.z});
}

void CameraCtrl::AddState(nlohmann::json& state) const
{
    const engine::Camera* camera = LiveCamera();
    if (!camera) {
        state["camera"] = nullptr;
        return;
    }
    const engine::Vec3 p = camera->transform().Position();
    const engine::Vec3 r = camera->transform().EulerAngles();
    state["camera"] = {{"position", {p.x, p.y, p.z}},
                       {"rotation", {r.x, r.y, r.z}},
                       {"orthographicSize", camera->orthographicSize},
                       {"following", isFollow}};
}

void CameraCtrl::EndFollow()
{
    if (!isFollow)
        return;
    target = {};
    isFollow = false;
    // The follow may end beside a wide screen's narrower range; the camera glides back into it rather than
    // jumping there at the next drag. On other screens the follow ends inside the area and stays put.
    if (areaNarrowedBy > 0.0f)
        targetPos = ClampToArea(targetPos);
}

}  // namespace input
